// The matrices a view draws with, from its camera and port size (conventions in M3dView.h).
// Matrices are Maya's row-vector matrices, which glLoadMatrixd takes as they are.
#pragma once

#include <maya/MMatrix.h>

namespace mayasim {
namespace detail {

struct SceneNode;

// How close and how far the camera may stand from its centre of interest, and how narrow and wide an
// orthographic view may be: the navigation and Frame Selected keep cameras within them, so that their
// places and matrices stay finite however far off the scene lies. setAttr refuses a narrower width.
constexpr double kNearestDistance = 1e-3, kFarthestDistance = 1e8;
constexpr double kNarrowestWidth = 1e-4, kWidestWidth = 1e8;

double cameraAttr(const SceneNode* camera, const char* name);
double horizontalFov(const SceneNode* camera);
void portFieldOfView(const SceneNode* camera, int width, int height, double& hfov, double& vfov);
MMatrix projectionOf(const SceneNode* camera, int width, int height);
MMatrix modelViewOf(const SceneNode* camera);

}  // namespace detail
}  // namespace mayasim
