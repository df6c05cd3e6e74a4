// The texture watcher: its thread, its watch list and the file-node callbacks.
#include "textureWatcher.h"

bool startTextureWatcher() {
    return true;
}

void scanFileTextures() {}

void onFileNodeAdded(MObject& node, void* clientData) {}

void onFileNodeRemoved(MObject& node, void* clientData) {}
