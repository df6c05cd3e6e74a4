// Host-side access to the handles the Maya API hands out (MObject and friends).
#pragma once

#include <maya/MObject.h>

namespace mayasim {
namespace detail {

struct ObjectAccess {
    static MObject make(void* ptr, MFn::Type type) {
        MObject o;
        o.ptr_ = ptr;
        o.type_ = type;
        return o;
    }
    static void* ptr(const MObject& o) { return o.ptr_; }
};

}  // namespace detail
}  // namespace mayasim
