// The redraw manager as the plug-in's load leaves it, for the next session of a test host.
#pragma once

#include <algorithm>
#include <vector>

#include "mesh/trackedView.h"

namespace testsupport {

// Everything of the ending session goes (tracking, windows, GL names, saved image, matrices). The post-
// render callbacks the plug-in added for the panels it watched outlive the session, so every panel
// watched so far in the process keeps a record (its name only): watching it afresh would add a second
// callback to it, and each render would draw the overlay twice. A case may drop records itself.
inline void resetRedrawManager() {
    static std::vector<MString> watched;
    for (const zemViewRecord& record : redrawManager().viewRecords)
        if (std::find(watched.begin(), watched.end(), record.panelName) == watched.end())
            watched.push_back(record.panelName);
    redrawManager() = vlRedrawManager();
    for (const MString& panel : watched) {
        zemViewRecord record;
        record.panelName = panel;
        redrawManager().viewRecords.push_back(record);
    }
}

}  // namespace testsupport
