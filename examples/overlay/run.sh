#!/bin/sh
# The viewport overlay scenario: the safe-frame mask and the Caps Lock notice drawn after each render
# of the persp view, with pictures before and after. Usage: examples/overlay/run.sh BUILD_DIR PREFS_DIR
set -u
BUILD=$(cd "${1:?usage: run.sh BUILD_DIR PREFS_DIR}" && pwd)
PREFS=${2:?usage: run.sh BUILD_DIR PREFS_DIR}
MAYASIM="$BUILD/bin/mayasim"
HERE=$(cd "$(dirname "$0")" && pwd)

. "$HERE/../lib/mayasim.sh"

picture_session "Viewport overlay: the safe frame toggled from the ZEM menu's row, then Caps Lock (input script examples/overlay/gesture.txt)" \
    overlay "$HERE/gesture.txt"
status=$?

# The picker's hit records, printed by a test-only program.
"$HERE/hits.sh" "$BUILD" "$PREFS" || status=1
exit $status
