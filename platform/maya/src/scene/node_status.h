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
// An MPlug-style read by value: the value a getter answers, its status handed back when asked for.
template <class T, class Plug>
T readPlugAs(const Plug& plug, MStatus* s) {
    T v{};
    MStatus st = plug.getValue(v);
    if (s) *s = st;
    return v;
}
inline SceneNode* live(SceneNode* n) {
    return n && n->alive ? n : nullptr;
}

}  // namespace mayasim::detail
