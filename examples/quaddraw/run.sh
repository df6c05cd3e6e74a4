#!/bin/sh
# The Quad Draw scenario: an input script places dots on a sphere, builds quads from them with Shift
# clicks and draws a strip, with pictures of the view after each stage.
# Usage: examples/quaddraw/run.sh BUILD_DIR PREFS_DIR
set -u
HERE=$(cd "$(dirname "$0")" && pwd)
. "$HERE/../lib/mayasim.sh"
demo_args "$@"

picture_session "Quad Draw: dots on a live reference sphere, two quads by Shift clicks and a strip, then one undo (input script examples/quaddraw/gesture.txt)" \
    quaddraw "$HERE/gesture.txt"
