#!/bin/sh
# The viewport overlay scenario: the safe-frame mask and the Caps Lock notice drawn after each render
# of the persp view, with pictures before and after. Usage: examples/overlay/run.sh BUILD_DIR PREFS_DIR
set -u
HERE=$(cd "$(dirname "$0")" && pwd)
. "$HERE/../lib/mayasim.sh"
demo_args "$@"

picture_session "Viewport overlay: the safe frame toggled from the ZEM menu's row, then Caps Lock (input script examples/overlay/gesture.txt)" \
    overlay "$HERE/gesture.txt"
status=$?

# The picker's hit records, printed by a test-only program.
"$HERE/hits.sh" "$BUILD" "$PREFS" || status=1
exit $status
