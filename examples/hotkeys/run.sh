#!/bin/sh
# The tap-or-hold mode keys: the cut key held over the move mode and released, then the connect key
# tapped, with manipType and currentCtx printed after each step and pictures of the view.
# Usage: examples/hotkeys/run.sh BUILD_DIR PREFS_DIR
set -u
HERE=$(cd "$(dirname "$0")" && pwd)
. "$HERE/../lib/mayasim.sh"
demo_args "$@"

picture_session "Mode keys: cut held (the move handles go while it is down and come back), connect tapped (input script examples/hotkeys/keys.txt)" \
    hotkeys "$HERE/keys.txt"
