#!/bin/sh
# The manipulators: the handle primitives at one point of the perspective view from two camera
# distances, the same size on screen, with what a pick answers at a few pixels (a small host program,
# since no MEL reaches the primitives before the transform modes draw them); then Delete in the ZEM
# tool with an object selected and a face of another under the cursor, and the four transform modes on
# a cube (input scripts).
# Usage: examples/manipulators/run.sh BUILD_DIR PREFS_DIR
set -u
HERE=$(cd "$(dirname "$0")" && pwd)
. "$HERE/../lib/mayasim.sh"
demo_args "$@"

title "Handle primitives: the move handle set at one point of the persp view from 14 and 40 units away"
pictures_folder manipulators
host_program manipulators_demo "$pictures/near.png" "$pictures/far.png"

picture_session "Delete: pCube2 selected, the cursor on a face of pCube1; only the face goes (input script examples/manipulators/delete.txt)" \
    manipulators/delete "$HERE/delete.txt"

picture_session "Transform modes: move, rotate, scale, the pivot snapped onto a vertex, a move in custom space (input script examples/manipulators/modes.txt)" \
    manipulators/modes "$HERE/modes.txt"
