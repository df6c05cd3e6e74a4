// Reloading file textures whose image changes on disk: the watch list kept by the file-node
// callbacks, and the low-priority thread that compares file times once a second.
#pragma once

#include <windows.h>

#include <maya/MMessage.h>
#include <maya/MObject.h>
#include <maya/MPlug.h>
#include <maya/MString.h>

// One watched file-texture node. The time and path are those of the last successful check (zero
// and empty before it). The plug's name is kept up to date by the UI thread, so that the watcher
// never reads a node name that a rename is changing.
struct watchedTexture {
    MPlug plug;  // the node's "fileTextureName"; null when the node has none
    FILETIME lastWriteTime;
    MString path;
    MString plugName;
    MCallbackId renameCallback;  // 0 for a null plug
};

// Milliseconds the watcher sleeps between passes.
constexpr DWORD kTextureWatchIntervalMs = 1000;

extern HANDLE gTextureWatchThread;

// Starts the watcher thread at the lowest priority; true when it runs.
bool startTextureWatcher();
// Puts the scene's existing file-texture nodes on the watch list.
void scanFileTextures();

void onFileNodeAdded(MObject& node, void* clientData);
void onFileNodeRemoved(MObject& node, void* clientData);

// One wake of the watcher: when option autoloadTextures is on, checks every record under the list's
// lock and posts a reload to Maya's idle queue for each file whose last-write time changed.
void textureWatchPass();
// Checks one record; the caller holds the list's lock.
void checkTextureFile(watchedTexture& record);
// A copy of `text` with every `find` replaced by `replacement`.
MString replaceCharInPath(const MString& text, char find, const char* replacement);
// The number of records on the list (taken under the lock).
size_t textureWatchCount();
