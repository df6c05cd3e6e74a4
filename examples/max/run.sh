#!/bin/sh
# Demo of VorlundMax's Alt navigation: examples/max/run.sh BUILD_DIR PREFS_DIR
set -u
BUILD=${1:?usage: run.sh BUILD_DIR PREFS_DIR}
PREFS=${2:?usage: run.sh BUILD_DIR PREFS_DIR}
HERE=$(cd "$(dirname "$0")" && pwd)
CONFIG="$PREFS/max-config"
mkdir -p "$CONFIG"
printf '\n=== %s\n$ maxsim --config %s %s\n' "3ds Max: Alt + left orbits, Alt + middle pans, Alt + right zooms with the edge wrap" \
    "$CONFIG" "navigation.maxsim"
"$BUILD/bin/maxsim" --config "$CONFIG" "$HERE/navigation.maxsim"
printf '(exit status %s)\n' "$?"
