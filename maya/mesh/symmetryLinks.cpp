// Symmetry through the walker and the manipulation record: thin adapters over the index-based
// operations, which need only the mesh path, the current index and the stored positions.
#include "mesh/symmetryLinks.h"

#include "mesh/componentWalker.h"
#include "mesh/meshRecord.h"
#include "mesh/symmetryQueries.h"
#include "mesh/symmetrySelection.h"

bool mirrorHitComponent(zemComponentWalker& walker, zemComponentWalker& other) {
    int current = -1;
    MIntArray polygonVertices;
    switch (walker.kind) {
        case kZemEdge:
            current = walker.edgeIter->index();
            break;
        case kZemVertex:
            current = walker.vertexIter->index();
            break;
        case kZemFace:
            current = static_cast<int>(walker.polyIter->index());
            walker.polyIter->getVertices(polygonVertices);
            break;
        default:
            return false;
    }
    int mirror = -1;
    if (!mirrorHitIndex(walker.meshPath, walker.kind, current, polygonVertices, mirror)) return false;
    other.setComponentIndex(mirror);
    return true;
}

void expandSideBoxes(const zemMeshRecord& record, int vertex) {
    expandSideBoxes(record.path, record.startPoints, vertex);
}

bool mirroredRotationOk(const zemMeshRecord& record, int vertex, const MEulerRotation& rotation) {
    return mirroredRotationOk(record.path, record.startPoints, vertex, rotation);
}
