#!/bin/sh
# The cut scenario: an input script makes a multi-cut, a plane cut and a ring cut on a 4 x 4 plane in
# the cut mode of the ZEM tool, printing the face count after each, with pictures before and after.
# Usage: examples/cut/run.sh BUILD_DIR PREFS_DIR
set -u
HERE=$(cd "$(dirname "$0")" && pwd)
. "$HERE/../lib/mayasim.sh"
demo_args "$@"

picture_session "Cut mode: a multi-cut of two clicks and Enter, a plane cut drawn in one drag, a Ctrl-click ring cut (input script examples/cut/gesture.txt)" \
    cut "$HERE/gesture.txt"
