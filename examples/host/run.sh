#!/bin/sh
# The interactive host scenario: an input script played in the simulated Maya, with a picture of the
# view after each step. Usage: examples/host/run.sh BUILD_DIR PREFS_DIR
set -u
HERE=$(cd "$(dirname "$0")" && pwd)
. "$HERE/../lib/mayasim.sh"
demo_args "$@"

picture_session "Interactive host: tumble, click, marquee and move in a drawn view (input script examples/host/gesture.txt)" \
    host "$HERE/gesture.txt"
