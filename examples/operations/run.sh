#!/bin/sh
# The interactive operations of the ZEM tool, each an input script with pictures before and after:
# an extrusion of a box's top face, a bevel of one of its edges, and a bridge across a gap in a plane.
# Usage: examples/operations/run.sh BUILD_DIR PREFS_DIR
set -u
HERE=$(cd "$(dirname "$0")" && pwd)
. "$HERE/../lib/mayasim.sh"
demo_args "$@"

picture_session "Extrude: entering the mode extrudes the top face, a drag raises it (input script examples/operations/extrude.txt)" \
    operations/extrude "$HERE/extrude.txt"
picture_session "Bevel: entering the mode bevels the edge, a drag widens it, three divisions round it (input script examples/operations/bevel.txt)" \
    operations/bevel "$HERE/bevel.txt"
picture_session "Bridge: entering the mode bridges the two borders, a drag gives three divisions (input script examples/operations/bridge.txt)" \
    operations/bridge "$HERE/bridge.txt"
