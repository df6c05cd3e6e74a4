#!/bin/sh
# The ZEM tool scenario: an input script enters the tool from the Move tool, selects two vertices with
# a click and a Shift-click, asks zemCtx about the selection, undoes and leaves, with pictures of the
# view. Usage: examples/tool/run.sh BUILD_DIR PREFS_DIR
set -u
BUILD=$(cd "${1:?usage: run.sh BUILD_DIR PREFS_DIR}" && pwd)
PREFS=${2:?usage: run.sh BUILD_DIR PREFS_DIR}
MAYASIM="$BUILD/bin/mayasim"
HERE=$(cd "$(dirname "$0")" && pwd)

. "$HERE/../lib/mayasim.sh"

picture_session "ZEM tool: entered from the Move tool, two vertices selected, zemCtx -q -hasValidSel, undo (input script examples/tool/gesture.txt)" \
    tool "$HERE/gesture.txt"
