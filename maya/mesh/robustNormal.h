// A vertex normal that survives collapsed faces.
#pragma once

#include <maya/MDagPath.h>
#include <maya/MVector.h>

// World-space normal of a vertex: Maya's vertex normal, or the normalised sum of its face normals on a
// border. A vertex whose faces have all collapsed borrows the normal of a coincident neighbour (within
// 1e-5) that still has an intact face; with none, or for a vertex the mesh lacks, the zero vector.
// Faces with a coordinate that is not a number count as collapsed.
MVector robustVertexNormal(const MDagPath& meshPath, int vertex);
