#!/bin/sh
# The weld scenario: an input script welds the plane's centre vertex onto its right-hand neighbour
# with a drag of the weld mode, then undoes it, with pictures of the view.
# Usage: examples/weld/run.sh BUILD_DIR PREFS_DIR
set -u
HERE=$(cd "$(dirname "$0")" && pwd)
. "$HERE/../lib/mayasim.sh"
demo_args "$@"

picture_session "Weld: a drag from the centre vertex to its neighbour welds them; undo brings both back (input script examples/weld/weld.txt)" \
    weld "$HERE/weld.txt"
