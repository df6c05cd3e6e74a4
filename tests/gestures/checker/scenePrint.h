// What the gesture checker reads from the scene: a print of every mesh (what undo and redo must give
// back exactly), soundness, the mirror test under symmetry and the screen positions of components.
#pragma once

#include <string>
#include <vector>

#include "mesh_soundness.h"

namespace gesturecheck {

struct MeshPrint {
    std::string path;  // the shape's full path
    meshcheck::MeshState state;
    std::vector<double> matrix;  // the shape's world matrix, row by row
};
// Every mesh shape of the scene that is not an intermediate object, by path.
using ScenePrint = std::vector<MeshPrint>;

ScenePrint sceneprint();
// "" when equal, else the first difference in words. `tiny` (when given) tells whether the meshes differ
// only in points, each within a billionth of its size: the rounding of a trip through another space.
std::string difference(const ScenePrint& expected, const ScenePrint& actual, bool* tiny = nullptr);
// "" when every mesh is sound (with the vertex fans) and every point finite, else what is wrong.
std::string unsoundness(const ScenePrint& scene);

// Whether the mesh is its own mirror image across its object-space plane x = 0 within `tolerance`:
// every vertex has a vertex at its mirror position, and every face's mirrored corners are a face.
// `why` says what breaks it. A mesh that is not in the print counts as mirrored.
bool mirrored(const ScenePrint& scene, const std::string& mesh, double tolerance, std::string* why);

// One line per component whose world position shows in a view's port, for every model view:
// "probe PANEL WIDTH HEIGHT MESH KIND INDEX X Y" (KIND v, e or f; edges at their middle, faces at
// their centre), after one "probe-mesh MESH V E F" line per mesh.
std::vector<std::string> probeLines();

}  // namespace gesturecheck
