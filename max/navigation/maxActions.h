// 3ds Max's own actions, command modes and toolbar buttons as the navigation code tests and switches them.
#pragma once

#include <actiontable.h>

// Action tables of 3ds Max: the main UI, the Track View key window, the snaps and the UV editor.
const ActionTableId mainUiTable = 0, trackViewTable = 1, snapTable = 0x4B0F747F, uvEditorTable = 0x7BD55E42;

bool maxActionChecked(ActionTableId table, int id);  // false for an unknown action
void executeMaxAction(ActionTableId table, int id);
// Executes the toggling action once when its checked state differs from `on`.
void setMaxAction(ActionTableId table, int id, bool on);
// Executes the action until it reports `checked`, at most `attempts` times, pausing `pauseMs` after each
// execution; answers whether it got there. 3ds Max may switch an editor mode late or not at all.
bool driveMaxAction(ActionTableId table, int id, bool checked, int attempts, DWORD pauseMs);

// The main toolbar's Move button (50027): -1 when it does not exist, else whether it is enabled.
int moveButtonEnabled();

// The current command mode lets the selection modifiers act: a select or transform mode (1 to 12), or any
// mode at a sub-object level, except three whose clicks must stay as they are. False without a mode.
bool commandModeTakesModifiers();
