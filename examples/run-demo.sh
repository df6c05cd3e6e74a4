#!/bin/sh
# Runs the demo scenarios against a build: examples/run-demo.sh <build-dir>
# The preferences live in <build-dir>/demo/prefs, emptied at the start and kept afterwards, so that
# every printed command can be run again as shown from the repository's root.
set -u
HERE=$(cd "$(dirname "$0")" && pwd)
BUILD=$(cd "${1:?usage: run-demo.sh BUILD_DIR}" && pwd) || exit 1
export VORLUND_ROOT=$(cd "$HERE/.." && pwd)
PREFS="$BUILD/demo/prefs"
rm -rf "$PREFS" && mkdir -p "$PREFS"
. "$HERE/lib/mayasim.sh"
demo_args "$BUILD" "$PREFS"

scene "Start-up: VorlundMaya loads and builds the ZEM runtime commands (the menu follows with the commands)" \
    --show-runtime-commands ZEM --short-lists "$HERE/maya/startup.mel"
scene "Unloading is refused; the plug-in keeps working" \
    -c "unloadPlugin VorlundMaya" -c "exists zemOpt"
scene "A missing installation: the bootstrap cannot be sourced" --base /nonexistent
scene "Maya's resource library is missing: start-up fails with an incident report" \
    --without-module MayaRes.dll --short-lists
# The scenario folders in the order of the README's list; any other folder with a run.sh follows.
ORDER="commands options host mesh tool clickSelection zemCtx drag snapshot optionCallbacks hooks overlay
       split cut manipulators connect selection polyop operations weld quaddraw hotkeys max"
for name in $ORDER; do
    "$HERE/$name/run.sh" "$BUILD" "$PREFS"
done
for extra in "$HERE"/*/run.sh; do
    name=$(basename "$(dirname "$extra")")
    case " $(echo $ORDER) " in *" $name "*) continue ;; esac
    [ -x "$extra" ] && "$extra" "$BUILD" "$PREFS"
done
exit 0
