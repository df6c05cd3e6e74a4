// What the snapshot and drag demo programs share: MEL shown as it runs, numbers printed without
// rounding noise, and the active selection loaded into a snapshot as the tool loads it.
#pragma once

#include <maya/MGlobal.h>
#include <maya/MSelectionList.h>
#include <mayasim/host.h>

#include <cmath>
#include <cstdio>
#include <iostream>
#include <string>

#include "context/transformSnapshot.h"

namespace demo {

// Rounding noise must not print as -0.000.
inline std::string num(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", std::fabs(value) < 5e-4 ? 0.0 : value);
    return text;
}

inline bool runMel(const std::string& text) {
    std::cout << "mel> " << text << "\n";
    return mayasim::executeUserCommand(text);
}

inline bool load(zemTransformSnapshot& snapshot) {
    MSelectionList active;
    MGlobal::getActiveSelectionList(active);
    return snapshot.loadSnapshotFromSelection(active, true, false);
}

}  // namespace demo
