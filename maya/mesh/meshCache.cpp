// The mesh cache registry: proxies found or created per mesh, dirty notifications, and the cleanup
// when a mesh node is removed.
#include "mesh/meshCache.h"

#include "mesh/symmetryRevalidate.h"
#include "mesh/topoSymmetry.h"

#include <maya/MCallbackIdArray.h>
#include <maya/MFn.h>
#include <maya/MGlobal.h>
#include <maya/MMessage.h>
#include <maya/MNodeMessage.h>

namespace {

zemMeshCacheRegistry gMeshCaches;

// The path moved down to its mesh shape; false when it names no mesh.
bool meshShapePath(MDagPath& path) {
    if (!path.isValid()) return false;
    path.extendToShape();
    return path.hasFn(MFn::kMesh);
}

void freeMeshAccelerator(const MDagPath& path) {
    MStatus status;
    MFnMesh mesh(path, &status);
    if (status) mesh.freeCachedIntersectionAccelerator();
}

}  // namespace

zemMeshCacheRegistry::~zemMeshCacheRegistry() {
    for (zemSmoothProxy& entry : entries) releaseSmoothProxy(entry);
    entries.clear();
}

zemMeshCacheRegistry& meshCacheRegistry() {
    return gMeshCaches;
}

bool findMeshCache(MDagPath meshPath, zemSmoothProxy*& entry) {
    entry = nullptr;
    if (!meshShapePath(meshPath)) return false;
    zemSmoothProxy* found = nullptr;
    for (zemSmoothProxy& candidate : gMeshCaches.entries)
        if (candidate.meshPath == meshPath) {
            found = &candidate;
            break;
        }
    if (found) {
        if (watchMeshDirty(meshPath))
            rebuildSmoothMesh(*found);
        else
            refreshSmoothProxy(*found);
    } else {
        // The dirty watch of a new mesh starts with its next lookup.
        gMeshCaches.entries.emplace_back();
        found = &gMeshCaches.entries.back();
        found->meshPath = meshPath;
        buildSmoothProxy(*found);
    }
    if (!smoothProxyHasMesh(*found)) return false;
    entry = found;
    return true;
}

bool watchMeshDirty(MDagPath meshPath) {
    if (!meshShapePath(meshPath)) return false;
    MObject node = meshPath.node();
    MCallbackIdArray ids;
    MMessage::nodeCallbacks(node, ids);
    for (unsigned i = 0; i < ids.length(); ++i) {
        auto key = gMeshCaches.dirtyWatch.find(ids[i]);
        if (key == gMeshCaches.dirtyWatch.end()) continue;
        if (!key->second) return false;
        freeMeshAccelerator(meshPath);
        for (unsigned j = 0; j < ids.length(); ++j) {
            auto other = gMeshCaches.dirtyWatch.find(ids[j]);
            if (other != gMeshCaches.dirtyWatch.end()) other->second = 0;
        }
        return true;
    }
    MStatus status;
    MCallbackId id = MNodeMessage::addNodeDirtyCallback(node, onMeshDirty, nullptr, &status);
    if (status) gMeshCaches.dirtyWatch[id] = 0;
    freeMeshAccelerator(meshPath);
    return true;
}

// The registry registers one dirty callback per node, so the callback that runs is the node's key.
void onMeshDirty(void*) {
    auto key = gMeshCaches.dirtyWatch.find(MMessage::currentCallbackId());
    if (key != gMeshCaches.dirtyWatch.end()) key->second = 1;
}

void invalidateMeshCaches() {
    for (auto& key : gMeshCaches.dirtyWatch) key.second = 1;
    for (zemSmoothProxy& entry : gMeshCaches.entries) rebuildSmoothMesh(entry);
}

MMeshIsectAccelParams meshIntersectParams(MDagPath meshPath) {
    watchMeshDirty(meshPath);
    return MFnMesh::autoUniformGridParams();
}

void onNodeRemoved(MObject& node, void*) {
    MCallbackIdArray ids;
    MMessage::nodeCallbacks(node, ids);
    for (unsigned i = 0; i < ids.length(); ++i) {
        auto key = gMeshCaches.dirtyWatch.find(ids[i]);
        if (key != gMeshCaches.dirtyWatch.end()) {
            MMessage::removeCallback(ids[i]);
            gMeshCaches.dirtyWatch.erase(key);
        }
        if (ids[i] != 0 && ids[i] == topoSymmetry.topologyCallbackId) {
            symmetryMeshRemoved();
        }
    }
    // Whether or not the node was ever watched: a mesh looked up once and deleted would otherwise
    // leave an entry that a later node could be mistaken for.
    for (auto it = gMeshCaches.entries.begin(); it != gMeshCaches.entries.end(); ++it)
        if (it->meshPath.node() == node) {
            releaseSmoothProxy(*it);
            gMeshCaches.entries.erase(it);
            break;
        }
}
