#!/bin/sh
# The interactive host scenario: an input script played in the simulated Maya, with a picture of the
# view after each step. Usage: examples/host/run.sh BUILD_DIR PREFS_DIR
set -u
BUILD=$(cd "${1:?usage: run.sh BUILD_DIR PREFS_DIR}" && pwd)
PREFS=${2:?usage: run.sh BUILD_DIR PREFS_DIR}
MAYASIM="$BUILD/bin/mayasim"
HERE=$(cd "$(dirname "$0")" && pwd)
PICTURES="$BUILD/demo-pictures/host"

. "$HERE/../lib/mayasim.sh"

title "Interactive host: tumble, click, marquee and move in a drawn view (input script examples/host/gesture.txt)"
rm -rf "$PICTURES" && mkdir -p "$PICTURES"
(cd "$PICTURES" && session --input "$HERE/gesture.txt")
printf 'Pictures of the view after each step: %s/\n' "$PICTURES"
ls "$PICTURES" | sed 's/^/  /'
