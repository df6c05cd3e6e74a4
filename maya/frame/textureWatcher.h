// Reloading file textures whose image changes on disk.
#pragma once

#include <maya/MObject.h>

// Starts the watcher thread; true when it runs.
bool startTextureWatcher();
// Puts the scene's existing file-texture nodes on the watch list.
void scanFileTextures();

void onFileNodeAdded(MObject& node, void* clientData);
void onFileNodeRemoved(MObject& node, void* clientData);
