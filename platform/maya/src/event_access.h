// What the host sets on an MEvent beyond its public setters: the mouse button.
#pragma once

#include <maya/MEvent.h>

namespace mayasim {
namespace detail {

struct EventAccess {
    static void setButton(MEvent& event, MEvent::MouseButtonType button) { event.button_ = button; }
};

}  // namespace detail
}  // namespace mayasim
