// The mesh cache registry.
#include "meshCache.h"

void onNodeRemoved(MObject& node, void* clientData) {}
