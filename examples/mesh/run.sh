#!/bin/sh
# The mesh services on a mesh made by MEL and on one loaded from an OBJ file: neighbours, edge chains,
# normals, the screen-space edge pick and the smooth-preview proxy. The plug-in has no MEL command
# that prints these, so a small test program hosts the Maya stand-in and asks the walker directly.
# Usage: examples/mesh/run.sh BUILD_DIR PREFS_DIR
set -u
HERE=$(cd "$(dirname "$0")" && pwd)
. "$HERE/../lib/mayasim.sh"
demo_args "$@"

walk() {  # a title, then the demo program's arguments
    title "$1"
    shift
    host_program meshwalk_demo "$@"
}

walk "Mesh services: the walker on a 3 x 3 polyPlane, inner vertex 5 and middle face 4" \
    -c 'polyPlane -sx 3 -sy 3' pPlane1 5 4
walk "Mesh services: a pyramid loaded from an OBJ file, its apex and a side face" \
    -c "file -import \"$HERE/pyramid.obj\"" polySurface1 4 1
exit 0
