// Host-side access to the handles the Maya API hands out (MObject and friends).
#pragma once

#include <memory>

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
    // A handle that shares ownership of what it refers to (components, mesh data).
    static MObject makeOwned(std::shared_ptr<void> held, MFn::Type type) {
        MObject o;
        o.ptr_ = held.get();
        o.type_ = type;
        o.hold_ = std::move(held);
        return o;
    }
    static void* ptr(const MObject& o) { return o.ptr_; }
    static const std::shared_ptr<void>& held(const MObject& o) { return o.hold_; }
};

}  // namespace detail
}  // namespace mayasim
