// Small helpers of the node function sets: report a status and hand back a value, and skip deleted nodes.
#pragma once

#include <maya/MStatus.h>

#include "scene.h"

namespace mayasim::detail {

template <class T>
T fail(MStatus* s, T value) {
    if (s) *s = MS::kFailure;
    return value;
}
template <class T>
T ok(MStatus* s, T value) {
    if (s) *s = MS::kSuccess;
    return value;
}
inline SceneNode* live(SceneNode* n) {
    return n && n->alive ? n : nullptr;
}

}  // namespace mayasim::detail
