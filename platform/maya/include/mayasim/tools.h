// Driver API of the Maya stand-in's tools: the current tool's context object and what Maya's help
// line shows, and mouse events with the button a press came from, for driving a tool's handlers.
#pragma once

#include <string>

#include <maya/MEvent.h>
#include <maya/MTypes.h>

class MPxContext;

namespace mayasim {

// The current tool's context object: a plug-in's context, or one of Maya's own tools (selectSuperContext,
// moveSuperContext, RotateSuperContext, scaleSuperContext); null when the current tool has none.
OPENMAYA_EXPORT MPxContext* currentToolContext();

// The current tool's help string (MPxContext::setHelpString); empty when it has none.
OPENMAYA_EXPORT std::string helpLine();
// MEvent has no public setter for its button (events start as left-button events).
OPENMAYA_EXPORT void setEventButton(MEvent& event, MEvent::MouseButtonType button);

}  // namespace mayasim
