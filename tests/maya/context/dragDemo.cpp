// A test-only route into the drag operations for the demo: no MEL command reaches them before the
// tool's own actions do. Starts the Maya stand-in in batch mode, selects a cube's top face and moves it
// in world and local space, rotates and scales it, then moves it again with two corners in a "_Y"
// lock set, and slides an edge loop of a plane along its rails, printing the points after each step.
// Usage: drag_demo
#include <maya/MEulerRotation.h>
#include <maya/MGlobal.h>
#include <maya/MSelectionList.h>
#include <mayasim/host.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <iostream>
#include <string>

#include "context/transformSnapshot.h"
#include "frame/zemOptionRows.h"
#include "frame/zemOptionTable.h"
#include "demoSupport.h"

namespace {

using demo::load;
using demo::num;
using demo::runMel;

void printMoved(const zemTransformSnapshot& snapshot) {
    const zemMeshRecord& r = snapshot.records[0];
    for (unsigned i = 0; i < r.movedVertices.length(); ++i) {
        const MPoint& p = r.points[r.movedVertices[i]];
        std::cout << "  vtx[" << r.movedVertices[i] << "] (" << num(p.x) << ", " << num(p.y) << ", "
                  << num(p.z) << ")\n";
    }
}

void show(zemTransformSnapshot& snapshot, const std::string& what,
          const std::function<void(zemTransformSnapshot&)>& drag) {
    std::cout << what << "\n";
    drag(snapshot);
    printMoved(snapshot);
    snapshot.restoreStartState();
}

}  // namespace

int main() {
    mayasim::HostOptions options;
    options.openGL = false;
    options.batch = true;
    if (!mayasim::startHost(options)) return 1;
    gOptionTable[zemOptionSlot::useSoftSel].intValue = 0;
    gOptionTable[zemOptionSlot::slide].intValue = 0;
    gOptionTable[zemOptionSlot::manipType].stringValue = "move";
    if (!runMel("polyCube -w 2 -h 2 -d 2 -n box") || !runMel("select -r box.f[1]")) return 1;

    zemTransformSnapshot snapshot;
    if (!load(snapshot)) return 1;
    std::cout << "top face at the start:\n";
    printMoved(snapshot);
    gOptionTable[zemOptionSlot::manipCoordSpace].stringValue = "world";
    show(snapshot, "move (0.5, 1, 0) in world space:", [](auto& s) { s.moveSnapshot(MVector(0.5, 1, 0)); });
    gOptionTable[zemOptionSlot::manipCoordSpace].stringValue = "local";
    show(snapshot, "move (0, 0, 1) in local space (along the face normal):", [](auto& s) {
        s.moveSnapshot(MVector(0, 0, 1));
    });
    gOptionTable[zemOptionSlot::manipCoordSpace].stringValue = "world";
    show(snapshot, "rotate 45 degrees about Y in world space:", [](auto& s) {
        s.rotateSnapshot(MEulerRotation(0, std::atan(1.0), 0));
    });
    show(snapshot, "scale (2, 1, 2) about the face centre:", [](auto& s) {
        s.scaleSnapshot(MMatrix(), MVector(2, 1, 2));
    });

    if (!runMel("sets -n zemAxisLockSet_Y box.vtx[2:3]") || !load(snapshot)) return 1;
    show(snapshot,
         "move (0.5, 1, 0) with vtx[2:3] locked in Y:", [](auto& s) { s.moveSnapshot(MVector(0.5, 1, 0)); });

    gOptionTable[zemOptionSlot::slide].intValue = 1;
    gOptionTable[zemOptionSlot::slideType].stringValue = "edge";
    if (!runMel("polyPlane -w 4 -h 4 -sx 4 -sy 4 -n sheet") ||
        !runMel("select -r sheet.e[5] sheet.e[14] sheet.e[23] sheet.e[32]") || !load(snapshot))
        return 1;
    std::cout << "edge loop of the plane at the start:\n";
    printMoved(snapshot);
    show(snapshot, "slide the loop by a drag of (0.4, 0.3, 0) along its rails:", [](auto& s) {
        s.moveSnapshot(MVector(0.4, 0.3, 0));
    });
    show(snapshot, "a drag of (3, 0, 0) stops at the end of the rails:", [](auto& s) {
        s.moveSnapshot(MVector(3, 0, 0));
    });
    mayasim::stopHost();
    return 0;
}
