// Driver API of the Maya stand-in's messages: making the next registration or removal of a callback
// fail as Maya's does when it runs out of room or no longer knows the id, and counting what is left.
#pragma once

#include <maya/MTypes.h>

namespace mayasim {

// The next MModelMessage::addCallback answers id 0 with a failure status; one call only.
OPENMAYA_EXPORT void failNextModelCallbackAdd();
// The next MMessage::removeCallback fails and leaves the callback registered; one call only.
OPENMAYA_EXPORT void failNextCallbackRemoval();
// The number of registered MModelMessage callbacks.
OPENMAYA_EXPORT int modelCallbackCount();

}  // namespace mayasim
