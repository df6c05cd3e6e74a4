#!/bin/sh
# zemCtx's manipulator values and axis locks from MEL: a cube's top face moved by setting the
# manipulator's Y, the undo queue, undo and redo, then two plane vertices locked on Y and moved, with
# pictures of the view. Usage: examples/zemCtx/run.sh BUILD_DIR PREFS_DIR
set -u
HERE=$(cd "$(dirname "$0")" && pwd)
. "$HERE/../lib/mayasim.sh"
demo_args "$@"

picture_session "zemCtx: a face moved through the manipulator's position, undone and redone; vertices locked on Y and moved (input script examples/zemCtx/gesture.txt)" \
    zemCtx "$HERE/gesture.txt"
