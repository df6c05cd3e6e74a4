// The matrices a view draws with, from its camera and port size (conventions in M3dView.h).
// Matrices are Maya's row-vector matrices, which glLoadMatrixd takes as they are.
#pragma once

#include <maya/MMatrix.h>

namespace mayasim {
namespace detail {

struct SceneNode;

double cameraAttr(const SceneNode* camera, const char* name);
double horizontalFov(const SceneNode* camera);
void portFieldOfView(const SceneNode* camera, int width, int height, double& hfov, double& vfov);
MMatrix projectionOf(const SceneNode* camera, int width, int height);
MMatrix modelViewOf(const SceneNode* camera);

}  // namespace detail
}  // namespace mayasim
