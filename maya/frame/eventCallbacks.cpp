// The frame's Maya message callbacks.
#include "eventCallbacks.h"

void onUndoRedo(void* clientData) {}

void onToolChanged(void* clientData) {}

void onSceneUpdate(void* clientData) {}

void onQuitApplication(void* clientData) {}

void onActiveListModified(void* clientData) {}

void onSelectTypeChanged(void* clientData) {}

void onSelectModeChanged(void* clientData) {}

void onCommandOutput(const MString& message, MCommandMessage::MessageType type, void* clientData) {}
