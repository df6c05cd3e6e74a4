#!/bin/sh
# The option callbacks scenario: the tumble pivot following a selected vertex, and the manipulator
# mode entering the ZEM tool and leading back out of it or to the mode before, with pictures of the
# view. Usage: examples/optionCallbacks/run.sh BUILD_DIR PREFS_DIR
set -u
HERE=$(cd "$(dirname "$0")" && pwd)
. "$HERE/../lib/mayasim.sh"
demo_args "$@"

picture_session "Option callbacks: the tumble pivot follows a vertex; zemOpt -e manipType enters the tool and, chosen again, leads back (input script examples/optionCallbacks/gesture.txt)" \
    optionCallbacks "$HERE/gesture.txt"
