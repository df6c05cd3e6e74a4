#include "extrudeModeState.h"

#include <vector>

#include "topology_tools/zemPolyOpParams.h"

bool extrudeFromHotkey = false;

namespace {

// The extrusions a visit of the mode edited one after the other (Shift continuations), oldest first.
std::vector<zemPolyOpParams> extrusionsMade;

bool sameNodes(const zemPolyOpParams& a, const zemPolyOpParams& b) {
    if (a.nodeNames.length() != b.nodeNames.length()) return false;
    for (unsigned int i = 0; i < a.nodeNames.length(); ++i)
        if (a.nodeNames[i] != b.nodeNames[i]) return false;
    return true;
}

}  // namespace

void forgetExtrusionsMade() {
    extrusionsMade.clear();
}

void noteExtrusionContinued(const zemPolyOpParams& next) {
    if (extrusionsMade.empty()) extrusionsMade.push_back(extrudeOpParams);
    extrusionsMade.push_back(next);
}

void followLiveExtrusion() {
    // Only while the mode edits what it was entered with: once it waits (left for the paint mode, whose
    // presses it goes on taking), a press extrudes what it picks and its record holds that extrusion
    // alone. An older continuation put in its place would take the press's drag, which no step records,
    // and an undo in the press would write the press's values back to it.
    if (extrudeActive != 1 || extrusionsMade.size() < 2) return;
    // The record being edited keeps its values in its own slot.
    for (zemPolyOpParams& made : extrusionsMade)
        if (sameNodes(made, extrudeOpParams)) made = extrudeOpParams;
    for (auto made = extrusionsMade.rbegin(); made != extrusionsMade.rend(); ++made) {
        if (!anyObjectExists(*made)) continue;
        if (!sameNodes(*made, extrudeOpParams)) extrudeOpParams = *made;
        return;
    }
}
