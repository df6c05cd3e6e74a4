#!/bin/sh
# The drag operations on the transform snapshot: a cube's top face moved in world and local space,
# rotated and scaled, moved again with two corners in a "_Y" axis-lock set, and an edge loop of a plane
# slid along its rails, with pictures of the persp view before and after each drag. No MEL command
# reaches these operations before the tool's own actions do, so a small test program hosts the Maya
# stand-in and calls them directly.
# Usage: examples/drag/run.sh BUILD_DIR PREFS_DIR
set -u
BUILD=$(cd "${1:?usage: run.sh BUILD_DIR PREFS_DIR}" && pwd)
PREFS=${2:?usage: run.sh BUILD_DIR PREFS_DIR}
HERE=$(cd "$(dirname "$0")" && pwd)
PICTURES="$BUILD/demo-pictures/drag"

. "$HERE/../lib/mayasim.sh"

title "Move, rotate, scale, axis locks and edge sliding on the transform snapshot"
rm -rf "$PICTURES" && mkdir -p "$PICTURES"
printf '$ drag_demo %s\n' "$PICTURES"
# Pictures are read from the view's front buffer, which needs Mesa's softpipe.
GALLIUM_DRIVER=${GALLIUM_DRIVER:-softpipe} MAYASIM_PREFS_DIR="$PREFS" "$BUILD/bin/drag_demo" "$PICTURES"
printf '(exit status %s)\n' "$?"
printf 'Pictures of the view: %s/\n' "$PICTURES"
ls "$PICTURES" | sed 's/^/  /'
exit 0
