#!/bin/sh
# Demo of VorlundMax: examples/max/run.sh BUILD_DIR PREFS_DIR
set -u
BUILD=${1:?usage: run.sh BUILD_DIR PREFS_DIR}
PREFS=${2:?usage: run.sh BUILD_DIR PREFS_DIR}
HERE=$(cd "$(dirname "$0")" && pwd)
CONFIG="$PREFS/max-config"
mkdir -p "$CONFIG"
play() {
    printf '\n=== %s\n$ maxsim --config %s %s\n' "$1" "$CONFIG" "$2"
    "$BUILD/bin/maxsim" --config "$CONFIG" "$HERE/$2"
    printf '(exit status %s)\n' "$?"
}
play "3ds Max: Alt + left orbits, Alt + middle pans, Alt + right zooms with the edge wrap" navigation.maxsim
play "3ds Max: quick move with Shift-clone, Ctrl and Ctrl + Shift clicks, a sticky snap, a pixel nudge, a time scrub" \
    tools.maxsim
