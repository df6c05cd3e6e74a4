#!/bin/sh
# The selection scenario: the pre-selection highlight under the cursor, a marquee, a paint stroke and
# Select Similar in the ZEM tool, with pictures of the view. Usage: examples/selection/run.sh BUILD_DIR PREFS_DIR
set -u
HERE=$(cd "$(dirname "$0")" && pwd)
. "$HERE/../lib/mayasim.sh"
demo_args "$@"

picture_session "Selection: hover highlight, marquee, paint stroke and Select Similar in the ZEM tool (input script examples/selection/gesture.txt)" \
    selection "$HERE/gesture.txt"
