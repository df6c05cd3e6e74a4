#!/bin/sh
# The command table in use: the ZEM menu as built, a hotkey's runtime command, a menu item and the
# dispatcher's refusals. Usage: examples/commands/run.sh BUILD_DIR PREFS_DIR
set -u
HERE=$(cd "$(dirname "$0")" && pwd)
. "$HERE/../lib/mayasim.sh"
demo_args "$@"
LOG="$PREFS/commands-mel.log"

# What the plug-in executed once start-up was over: the MEL log from the first dispatch on.
dispatched() {
    printf -- '--- MEL the plug-in ran:\n'
    sed -n '/^exec: commandEcho -q -st$/,$p' "$LOG"
}

scene "Commands: the ZEM menu as built from the command table, its first two levels" --show-menu ZEMMenu --short-lists

scene "Commands: a hotkey runs its runtime command vL_objectHideTGL, which dispatches the row" \
    --mel-log "$LOG" -c 'runTimeCommand -q -command vL_objectHideTGL' -c 'vL_objectHideTGL'
dispatched

scene "Commands: the menu item Edit Poly > Selection > Selection Types > Raycast is chosen" \
    --mel-log "$LOG" -c 'menuItem -q -command ZEMMenu_selectModeRaycast' \
    -c 'eval `menuItem -q -command ZEMMenu_selectModeRaycast`'
dispatched

scene "Commands: vL_DoCmd without a row name, then with a name that no row has (names are case-sensitive)" \
    -c 'vL_DoCmd' -c 'vL_DoCmd "ObjectHideTGL"'
exit 0
