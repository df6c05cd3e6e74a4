#!/bin/sh
# The options scenario: zemOpt queries, edits, toggles, saves, reverts and resets options, and a saved
# value comes back in the next session. Usage: examples/options/run.sh BUILD_DIR PREFS_DIR
set -u
HERE=$(cd "$(dirname "$0")" && pwd)
. "$HERE/../lib/mayasim.sh"
demo_args "$@"

title "Options: query, edit and toggle with zemOpt (edits last for the session only)"
session -c "zemOpt -q softSelFalloff" -c "zemOpt -e softSelFalloff 2.5" -c "zemOpt -q softSelFalloff" \
    -c "zemOpt -q useColorMarquee" -c "zemOpt -t useColorMarquee" -c "zemOpt -q useColorMarquee" \
    -c "zemOpt -e connectColor 0 0.5 1 1" -c "zemOpt -q connectColor"

title "Options: saved with -s, the value comes back in the next session (same preferences)"
session -c "zemOpt -e -s softSelFalloff 2.5"
session -c "zemOpt -q softSelFalloff"

title "Options: -r reverts to the saved value, -d resets to the default, -s saves the default"
session -c "zemOpt -e softSelFalloff 4" -c "zemOpt -q softSelFalloff" -c "zemOpt -r softSelFalloff" \
    -c "zemOpt -q softSelFalloff" -c "zemOpt -d softSelFalloff" -c "zemOpt -q softSelFalloff" \
    -c "zemOpt -s softSelFalloff"
session -c "zemOpt -q softSelFalloff"

title "Options: usage errors fail the command; a toggle of a string option is refused without failing"
session -c "zemOpt -q -s useSoftSel" -c "zemOpt -e connectColor 1 0 0" -c "zemOpt -t manipType" \
    -c "zemOpt -q manipType"
exit 0
