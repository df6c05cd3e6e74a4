#!/bin/sh
# Click selection of edges and loops with the ZEM tool, with undo, and pictures of the view.
# Usage: examples/clickSelection/run.sh BUILD_DIR PREFS_DIR
set -u
HERE=$(cd "$(dirname "$0")" && pwd)
. "$HERE/../lib/mayasim.sh"
demo_args "$@"

picture_session "Click selection: an edge, its loop, the edge again, undo (input script examples/clickSelection/gesture.txt)" \
    clickSelection "$HERE/gesture.txt"
