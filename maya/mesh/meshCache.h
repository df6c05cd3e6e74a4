// The per-mesh caches: smooth-preview proxies keyed by mesh path, and the node-dirty watch that tells
// when a mesh changed and its proxy and intersection accelerator must be rebuilt.
#pragma once

#include <maya/MDagPath.h>
#include <maya/MFnMesh.h>
#include <maya/MObject.h>
#include <maya/MTypes.h>

#include <list>
#include <map>

#include "mesh/smoothProxy.h"

struct zemMeshCacheRegistry {
    // In creation order; a list, so that entry pointers handed out stay valid while others come and go.
    std::list<zemSmoothProxy> entries;
    // One key per node-dirty callback the registry registered; the value is the dirty flag.
    std::map<MCallbackId, unsigned char> dirtyWatch;

    ~zemMeshCacheRegistry();
};

zemMeshCacheRegistry& meshCacheRegistry();

// Finds or creates the mesh's entry and brings it up to date. True when it has a smoothed mesh, with
// `entry` on it; otherwise `entry` is null (the entry stays cached). A path that names no mesh gets
// no entry.
bool findMeshCache(MDagPath meshPath, zemSmoothProxy*& entry);
// True when the mesh is newly watched or changed since the last call.
bool watchMeshDirty(MDagPath meshPath);
void onMeshDirty(void* clientData);
void invalidateMeshCaches();
MMeshIsectAccelParams meshIntersectParams(MDagPath meshPath);

// A mesh node left the scene: its dirty callbacks and its cache entry go with it.
void onNodeRemoved(MObject& node, void* clientData);
