// The texture watcher: its thread, its watch list and the file-node callbacks.
//
// The UI thread appends and erases records and keeps their plug names current; the watcher thread
// reads each record's path and file under the same lock, so a node's removal waits for a running
// pass and the watcher never reads the plug of a node that is gone, nor a name being changed.
#include "textureWatcher.h"

#include <maya/MFnDependencyNode.h>
#include <maya/MGlobal.h>
#include <maya/MItDependencyNodes.h>
#include <maya/MNodeMessage.h>

#include <deque>
#include <string>
#include <vector>

#include "zemOptionRows.h"

HANDLE gTextureWatchThread = nullptr;

namespace {

// The lock and the list are made at load and never destroyed: the file-node callbacks may run even
// when start-up fails before the watcher starts, and the thread, which has no stop signal, may still
// be in a pass while the library's globals are torn down at process exit.
CRITICAL_SECTION& makeWatchLock() {
    auto* section = new CRITICAL_SECTION;
    InitializeCriticalSection(section);
    return *section;
}

CRITICAL_SECTION& gTextureWatchLock = makeWatchLock();
std::deque<watchedTexture>& gTextureWatchList = *new std::deque<watchedTexture>;

class WatchListLock {
  public:
    WatchListLock() { EnterCriticalSection(&gTextureWatchLock); }
    ~WatchListLock() { LeaveCriticalSection(&gTextureWatchLock); }
    WatchListLock(const WatchListLock&) = delete;
    WatchListLock& operator=(const WatchListLock&) = delete;
};

MPlug fileTextureNamePlug(const MObject& node) {
    MFnDependencyNode fn(node);
    return fn.findPlug("fileTextureName");
}

void onWatchedNodeRenamed(MObject& node, const MString&, void*) {
    MPlug plug = fileTextureNamePlug(node);
    MString name = plug.name();
    WatchListLock hold;
    for (watchedTexture& record : gTextureWatchList)
        if (record.plug == plug) record.plugName = name;
}

void watchNode(MObject& node) {
    MPlug plug = fileTextureNamePlug(node);
    MString name;
    MCallbackId renamed = 0;
    if (!plug.isNull()) {
        name = plug.name();
        renamed = MNodeMessage::addNameChangedCallback(node, onWatchedNodeRenamed);
    }
    WatchListLock hold;
    gTextureWatchList.push_back(watchedTexture{plug, FILETIME{0, 0}, MString(), name, renamed});
}

DWORD WINAPI textureWatchThread(LPVOID) {
    for (;;) {
        textureWatchPass();
        Sleep(kTextureWatchIntervalMs);
    }
}

}  // namespace

bool startTextureWatcher() {
    // A second start (a failed load retried) would double every reload.
    if (gTextureWatchThread) return true;
    HANDLE thread = CreateThread(nullptr, 0, textureWatchThread, nullptr, 0, nullptr);
    if (!thread) return false;
    gTextureWatchThread = thread;
    SetThreadPriority(thread, THREAD_PRIORITY_LOWEST);
    return true;
}

void scanFileTextures() {
    for (MItDependencyNodes it(MFn::kFileTexture); !it.isDone(); it.next()) {
        MObject node = it.item();
        watchNode(node);
    }
}

void onFileNodeAdded(MObject& node, void*) {
    watchNode(node);
}

// Records without a plug are dropped with any removal: they never post anything.
void onFileNodeRemoved(MObject& node, void*) {
    MPlug plug = fileTextureNamePlug(node);
    std::vector<MCallbackId> renameCallbacks;
    {
        WatchListLock hold;
        for (auto it = gTextureWatchList.begin(); it != gTextureWatchList.end();) {
            if (it->plug == plug || it->plug.isNull()) {
                if (it->renameCallback) renameCallbacks.push_back(it->renameCallback);
                it = gTextureWatchList.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (MCallbackId id : renameCallbacks) MMessage::removeCallback(id);
}

MString replaceCharInPath(const MString& text, char find, const char* replacement) {
    int length = 0;
    const char* chars = text.asChar(length);
    std::string out;
    out.reserve(static_cast<size_t>(length));
    for (int i = 0; i < length; ++i) {
        if (chars[i] == find)
            out += replacement;
        else
            out += chars[i];
    }
    return MString(out.c_str(), static_cast<int>(out.size()));
}

void checkTextureFile(watchedTexture& record) {
    if (record.plug.isNull()) return;
    MString path;
    if (!record.plug.getValue(path) || path.length() == 0) return;
    MString windowsPath = replaceCharInPath(path, '/', "\\");
    HANDLE file = CreateFileA(windowsPath.asChar(), FILE_READ_ATTRIBUTES,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    FILETIME written = {0, 0};
    BOOL gotTime = GetFileTime(file, nullptr, nullptr, &written);
    CloseHandle(file);
    // Without a time there is nothing to compare; the next pass tries again.
    if (!gotTime) return;
    // An older copy put over the image counts as a change too, hence "differs", not "is later".
    if (record.path == path && CompareFileTime(&record.lastWriteTime, &written) != 0)
        MGlobal::executeCommandOnIdle("vL_reloadTexture " + record.plugName, false);
    record.lastWriteTime = written;
    record.path = path;
}

void textureWatchPass() {
    if (gOptionTable[zemOptionSlot::autoloadTextures].intValue == 0) return;
    WatchListLock hold;
    for (watchedTexture& record : gTextureWatchList) checkTextureFile(record);
}

size_t textureWatchCount() {
    WatchListLock hold;
    return gTextureWatchList.size();
}
