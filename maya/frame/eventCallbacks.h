// The Maya message callbacks through which the plug-in follows undo, tool, selection and scene changes.
#pragma once

#include <maya/MCommandMessage.h>
#include <maya/MString.h>

// An undo when clientData is &undoEventTag (the Undo event's callback is added with it), else a redo.
void onUndoRedo(void* clientData);
extern int undoEventTag;
void onToolChanged(void* clientData);
void onSceneUpdate(void* clientData);
void onQuitApplication(void* clientData);
void onActiveListModified(void* clientData);
void onSelectTypeChanged(void* clientData);
void onSelectModeChanged(void* clientData);
void onCommandOutput(const MString& message, MCommandMessage::MessageType type, void* clientData);

// Set through zemCtx while the tool changes the selection type itself: the selection-type callbacks
// then request nothing.
extern bool skipSelTypeCallback;

// Maya's undo is on ("undoInfo -q -state").
int isUndoEnabled();
