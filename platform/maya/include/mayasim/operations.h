// Driver API of the Maya stand-in's operation nodes (polyExtrudeFacet, polyExtrudeEdge,
// polyExtrudeVertex, polyBevel, polyBridgeEdge).
#pragma once

#include <string>

#include <maya/MTypes.h>

namespace mayasim {

// How often the operation node built its output's faces and connectivity since it was made; a
// compute that only placed the points of the last output again does not count. 0 for an unknown node.
OPENMAYA_EXPORT unsigned long long operationTopologyBuilds(const std::string& node);

}  // namespace mayasim
