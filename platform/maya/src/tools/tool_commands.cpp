// The driver's access to tools.
#include <mayasim/tools.h>

#include "../event_access.h"

namespace mayasim {

void setEventButton(MEvent& event, MEvent::MouseButtonType button) {
    detail::EventAccess::setButton(event, button);
}

}  // namespace mayasim
