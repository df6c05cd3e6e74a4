#!/bin/sh
# The interactive extrude scenario: the tool's Ctrl+Shift middle drag extrudes a cube's top face and
# drags its depth with the heads-up text, then undo takes it back, with pictures of the view.
# Usage: examples/polyop/run.sh BUILD_DIR PREFS_DIR
set -u
HERE=$(cd "$(dirname "$0")" && pwd)
. "$HERE/../lib/mayasim.sh"
demo_args "$@"

picture_session "Interactive extrude: a Ctrl+Shift middle drag extrudes a face and drags its depth, then undo (input script examples/polyop/gesture.txt)" \
    polyop "$HERE/gesture.txt"
