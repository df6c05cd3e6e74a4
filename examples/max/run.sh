#!/bin/sh
# Demo of VorlundMax: examples/max/run.sh BUILD_DIR PREFS_DIR
set -u
HERE=$(cd "$(dirname "$0")" && pwd)
. "$HERE/../lib/mayasim.sh"
demo_args "$@"
CONFIG="$PREFS/max-config"
mkdir -p "$CONFIG"
play() {
    title "$1"
    printf '$ %s\n' "$(quoted_from "$ROOT" "$BUILD/bin/maxsim" --config "$CONFIG" "$HERE/$2")"
    "$BUILD/bin/maxsim" --config "$CONFIG" "$HERE/$2"
    printf '(exit status %s)\n' "$?"
}
play "3ds Max: Alt + left orbits, Alt + middle pans, Alt + right zooms with the edge wrap" navigation.maxsim
play "3ds Max: quick move with Shift-clone, Ctrl and Ctrl + Shift clicks, a sticky snap, a pixel nudge, a time scrub" \
    tools.maxsim
