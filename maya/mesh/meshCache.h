// The per-mesh caches (smooth-preview proxies) and their invalidation.
#pragma once

#include <maya/MObject.h>

// A mesh node left the scene: its cache entry goes with it.
void onNodeRemoved(MObject& node, void* clientData);
