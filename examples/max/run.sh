#!/bin/sh
# Demo of VorlundMax: examples/max/run.sh BUILD_DIR PREFS_DIR
set -u
HERE=$(cd "$(dirname "$0")" && pwd)
. "$HERE/../lib/mayasim.sh"
demo_args "$@"
CONFIG="$PREFS/max-config"
mkdir -p "$CONFIG"
# Both scripts in one session, as a user would go on in 3ds Max.
title "3ds Max: Alt + left orbits, Alt + middle pans, Alt + right zooms with the edge wrap; then the quick move with Shift-clone, Ctrl and Ctrl + Shift clicks, a sticky snap, a pixel nudge, a time scrub"
printf '$ %s\n' "$(quoted_from "$ROOT" "$BUILD/bin/maxsim" --config "$CONFIG" "$HERE/navigation.maxsim" "$HERE/tools.maxsim")"
"$BUILD/bin/maxsim" --config "$CONFIG" "$HERE/navigation.maxsim" "$HERE/tools.maxsim"
printf '(exit status %s)\n' "$?"
