#!/bin/sh
# The hit records the picker leaves for a vertex, an edge, a face, a near miss and empty space, on a
# plane in the top view. No MEL command prints a hit record, so a small test program hosts the Maya
# stand-in and calls the picker directly.
# Usage: examples/overlay/hits.sh BUILD_DIR PREFS_DIR
set -u
HERE=$(cd "$(dirname "$0")" && pwd)
. "$HERE/../lib/mayasim.sh"
demo_args "$@"

title "Picking: the hit records under five pixels of the top view"
host_program overlay_hits_demo
exit 0
