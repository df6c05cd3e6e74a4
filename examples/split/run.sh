#!/bin/sh
# The split scenario: an input script splits a 2 x 2 plane with vlPolySplit and undoes it, printing
# the mesh's counts and history after each step, with pictures of the view.
# Usage: examples/split/run.sh BUILD_DIR PREFS_DIR
set -u
HERE=$(cd "$(dirname "$0")" && pwd)
. "$HERE/../lib/mayasim.sh"
demo_args "$@"

picture_session "vlPolySplit: a 2 x 2 plane split across its first row of faces through a polySplit node, then undone (input script examples/split/gesture.txt)" \
    split "$HERE/gesture.txt"
