#!/bin/sh
# The hooks scenario: clone drags in Maya's move tool (one copy, then three through the dialog), a
# right click that takes a move drag back, and Tab in a view running the Tab commands of the options,
# with pictures of the view. Usage: examples/hooks/run.sh BUILD_DIR PREFS_DIR
set -u
BUILD=$(cd "${1:?usage: run.sh BUILD_DIR PREFS_DIR}" && pwd)
PREFS=${2:?usage: run.sh BUILD_DIR PREFS_DIR}
MAYASIM="$BUILD/bin/mayasim"
HERE=$(cd "$(dirname "$0")" && pwd)

. "$HERE/../lib/mayasim.sh"

picture_session "Hooks: Shift+Ctrl middle drags clone a cube in the move tool, a right click cancels a move drag, Tab runs its option commands (input script examples/hooks/gesture.txt)" \
    hooks "$HERE/gesture.txt"
