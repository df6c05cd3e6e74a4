#!/bin/sh
# The drag operations on the transform snapshot: a cube's top face moved in world and local space,
# rotated and scaled, moved again with two corners in a "_Y" axis-lock set, and an edge loop of a plane
# slid along its rails, with pictures of the persp view before and after each drag. No MEL command
# reaches these operations before the tool's own actions do, so a small test program hosts the Maya
# stand-in and calls them directly.
# Usage: examples/drag/run.sh BUILD_DIR PREFS_DIR
set -u
HERE=$(cd "$(dirname "$0")" && pwd)
. "$HERE/../lib/mayasim.sh"
demo_args "$@"

title "Move, rotate, scale, axis locks and edge sliding on the transform snapshot"
pictures_folder drag
host_program drag_demo "$pictures"
list_pictures "$pictures"
exit 0
