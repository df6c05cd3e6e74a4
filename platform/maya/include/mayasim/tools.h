// Driver API of the Maya stand-in's tools: mouse events with the button a press came from, for
// driving a tool's handlers.
#pragma once

#include <maya/MEvent.h>
#include <maya/MTypes.h>

namespace mayasim {

// MEvent has no public setter for its button (events start as left-button events).
OPENMAYA_EXPORT void setEventButton(MEvent& event, MEvent::MouseButtonType button);

}  // namespace mayasim
