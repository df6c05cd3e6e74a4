#!/bin/sh
# Runs the demo scenarios against a build: examples/run-demo.sh <build-dir>
set -u
BUILD=${1:?usage: run-demo.sh BUILD_DIR}
HERE=$(cd "$(dirname "$0")" && pwd)
MAYASIM="$BUILD/bin/mayasim"
PREFS=$(mktemp -d)
trap 'rm -rf "$PREFS"' EXIT
. "$HERE/lib/mayasim.sh"

scene "Start-up: VorlundMaya loads, builds the ZEM menu and its runtime commands" \
    --show-menu ZEMMenu --show-runtime-commands ZEM "$HERE/maya/startup.mel"
scene "Unloading is refused; the plug-in keeps working" \
    -c "unloadPlugin VorlundMaya" -c "exists zemOpt"
scene "A missing installation: the bootstrap cannot be sourced" --base /nonexistent
scene "Maya's resource library is missing: start-up fails with an incident report" \
    --without-module MayaRes.dll
# Each further scenario folder brings its own script, run with the same build and preferences.
for extra in "$HERE"/*/run.sh; do
    [ -x "$extra" ] && "$extra" "$BUILD" "$PREFS"
done
exit 0
