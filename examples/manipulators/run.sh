#!/bin/sh
# The manipulators: the handle primitives at one point of the perspective view from two camera
# distances, the same size on screen, with what a pick answers at a few pixels (a small host program,
# since no MEL reaches the primitives before the transform modes draw them); then Delete in the ZEM
# tool with an object selected and a face of another under the cursor, and the four transform modes on
# a cube (input scripts).
# Usage: examples/manipulators/run.sh BUILD_DIR PREFS_DIR
set -u
BUILD=$(cd "${1:?usage: run.sh BUILD_DIR PREFS_DIR}" && pwd)
PREFS=${2:?usage: run.sh BUILD_DIR PREFS_DIR}
MAYASIM="$BUILD/bin/mayasim"
HERE=$(cd "$(dirname "$0")" && pwd)
PICTURES="$BUILD/demo-pictures/manipulators"

. "$HERE/../lib/mayasim.sh"

title "Handle primitives: the move handle set at one point of the persp view from 14 and 40 units away"
rm -rf "$PICTURES" && mkdir -p "$PICTURES"
printf '$ manipulators_demo %s %s\n' "$PICTURES/near.png" "$PICTURES/far.png"
# Pictures are read from the view's front buffer, which needs Mesa's softpipe.
GALLIUM_DRIVER=${GALLIUM_DRIVER:-softpipe} MAYASIM_PREFS_DIR="$PREFS" "$BUILD/bin/manipulators_demo" \
    "$PICTURES/near.png" "$PICTURES/far.png"
printf '(exit status %s)\n' "$?"

picture_session "Delete: pCube2 selected, the cursor on a face of pCube1; only the face goes (input script examples/manipulators/delete.txt)" \
    manipulators/delete "$HERE/delete.txt"

picture_session "Transform modes: move, rotate, scale, the pivot snapped onto a vertex, a move in custom space (input script examples/manipulators/modes.txt)" \
    manipulators/modes "$HERE/modes.txt"
