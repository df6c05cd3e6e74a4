#!/bin/sh
# The transform snapshot on a plane with a face and an edge selected: the moved vertices, the local-space
# groups, the manipulator frame in each coordinate space, soft weights under each distance measure and
# a picture of the soft selection drawn in the persp view. No MEL command reaches the snapshot before the
# tool's own command does, so a small test program hosts the Maya stand-in and asks it directly.
# Usage: examples/snapshot/run.sh BUILD_DIR PREFS_DIR
set -u
HERE=$(cd "$(dirname "$0")" && pwd)
. "$HERE/../lib/mayasim.sh"
demo_args "$@"

title "Transform snapshot: face 44 and edge 118 of a 10 x 10 polyPlane, soft selection radius 3"
pictures_folder snapshot
host_program snapshot_demo "$pictures/soft-selection.png"
exit 0
