// The symmetry operations that work through records of other subsystems: the component walker (the
// highlighted component's mirror) and the per-mesh manipulation record (side boxes, rotations).
#pragma once

#include <maya/MEulerRotation.h>

class zemComponentWalker;
struct zemMeshRecord;

// Puts `other` (same mesh and kind) on the mirror of the component `walker` stands on.
bool mirrorHitComponent(zemComponentWalker& walker, zemComponentWalker& other);
// The record's stored world position of vertex v goes into the side boxes.
void expandSideBoxes(const zemMeshRecord& record, int vertex);
bool mirroredRotationOk(const zemMeshRecord& record, int vertex, const MEulerRotation& rotation);
