#!/bin/sh
# The ZEM tool scenario: an input script enters the tool from the Move tool, selects two vertices with
# a click and a Shift-click, asks zemCtx about the selection, undoes and leaves, with pictures of the
# view. Usage: examples/tool/run.sh BUILD_DIR PREFS_DIR
set -u
HERE=$(cd "$(dirname "$0")" && pwd)
. "$HERE/../lib/mayasim.sh"
demo_args "$@"

picture_session "ZEM tool: entered from the Move tool, two vertices selected, zemCtx -q -hasValidSel, undo (input script examples/tool/gesture.txt)" \
    tool "$HERE/gesture.txt"
