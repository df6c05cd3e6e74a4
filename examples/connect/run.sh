#!/bin/sh
# The connect scenario: an edge ring of a plane connected with three segments set by a middle drag in
# the connect mode, performed with Enter and undone, with pictures of the view.
# Usage: examples/connect/run.sh BUILD_DIR PREFS_DIR
set -u
HERE=$(cd "$(dirname "$0")" && pwd)

. "$HERE/../lib/mayasim.sh"
demo_args "$@"

picture_session "Connect: an edge ring of a 4 x 4 plane, three segments by a middle drag with the dashed preview, Enter, undo (input script examples/connect/gesture.txt)" \
    connect "$HERE/gesture.txt"
