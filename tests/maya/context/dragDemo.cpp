// A test-only route into the drag operations for the demo: no MEL command reaches them before the
// tool's own actions do. Starts the Maya stand-in with its views, selects a cube's top face and moves it
// in world and local space, rotates and scales it, then moves it again with two corners in a "_Y"
// lock set, and slides an edge loop of a plane along its rails, printing the points after each step and
// writing pictures of the persp view before and after each one into the folder given.
// Usage: drag_demo PICTURE_FOLDER
#include <maya/M3dView.h>
#include <maya/MEulerRotation.h>
#include <maya/MGlobal.h>
#include <maya/MSelectionList.h>
#include <mayasim/host.h>
#include <mayasim/scene.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>

#include "context/transformSnapshot.h"
#include "frame/zemOptionRows.h"
#include "frame/zemOptionTable.h"
#include "demoSupport.h"

namespace {

using demo::load;
using demo::runMel;

// A coordinate in at most four significant digits, without rounding noise.
std::string coordinate(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4g", std::fabs(value) < 5e-4 ? 0.0 : value);
    return text;
}

// The moved points, ending the line.
void printMoved(const zemTransformSnapshot& snapshot) {
    const zemMeshRecord& r = snapshot.records[0];
    for (unsigned i = 0; i < r.movedVertices.length(); ++i) {
        const MPoint& p = r.points[r.movedVertices[i]];
        std::cout << "  vtx[" << r.movedVertices[i] << "] (" << coordinate(p.x) << ", " << coordinate(p.y)
                  << ", " << coordinate(p.z) << ")";
    }
    std::cout << "\n";
}

std::string pictureFolder;
bool picturesOk = true;

// The persp view as it is drawn now, as PICTURE_FOLDER/NAME.png; false when it cannot be written.
bool picture(const std::string& name) {
    M3dView persp;
    M3dView::getM3dViewFromModelPanel("modelPanel4", persp);
    persp.refresh(false, true);
    const std::string file = pictureFolder + "/" + name + ".png";
    std::string error;
    if (!mayasim::savePng(file, &error)) {
        std::cerr << "drag_demo: " << error << "\n";
        picturesOk = false;
        return false;
    }
    return true;
}

// One scenario: the view before, the drag, the points and the view after, then back to the start.
void show(zemTransformSnapshot& snapshot, const std::string& name, const std::string& what,
          const std::function<void(zemTransformSnapshot&)>& drag) {
    const bool before = picture(name + "-before");
    drag(snapshot);
    const bool after = picture(name + "-after");
    std::cout << what;
    if (before) std::cout << " picture " << name << "-before.png" << (after ? "," : "");
    if (after) std::cout << (before ? " then" : "") << " picture " << name << "-after.png";
    std::cout << "\n";
    printMoved(snapshot);
    snapshot.restoreStartState();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: drag_demo PICTURE_FOLDER\n";
        return 2;
    }
    pictureFolder = argv[1];
    std::error_code made;
    std::filesystem::create_directories(pictureFolder, made);
    mayasim::HostOptions options;
    if (!mayasim::startHost(options)) return 1;
    if (!mayasim::setViewPortSize("modelPanel4", 640, 480) || !mayasim::setActiveView("modelPanel4"))
        return 1;
    gOptionTable[zemOptionSlot::useSoftSel].intValue = 0;
    gOptionTable[zemOptionSlot::slide].intValue = 0;
    gOptionTable[zemOptionSlot::manipType].stringValue = "move";
    // The camera closer than at start-up, looking at the same point; the cube's edges over the shading
    // and the selected face in the pictures.
    if (!runMel("polyCube -w 2 -h 2 -d 2 -n box; select -r box.f[1]; move -a 5 3.75 5 persp; hilite box"))
        return 1;

    zemTransformSnapshot snapshot;
    if (!load(snapshot)) return 1;
    std::cout << "top face at the start:";
    printMoved(snapshot);
    gOptionTable[zemOptionSlot::manipCoordSpace].stringValue = "world";
    show(snapshot, "move-world",
         "move (0.5, 1, 0) in world space:", [](auto& s) { s.moveSnapshot(MVector(0.5, 1, 0)); });
    gOptionTable[zemOptionSlot::manipCoordSpace].stringValue = "local";
    show(snapshot, "move-local", "move (0, 0, 1) in local space (along the face normal):", [](auto& s) {
        s.moveSnapshot(MVector(0, 0, 1));
    });
    gOptionTable[zemOptionSlot::manipCoordSpace].stringValue = "world";
    show(snapshot, "rotate", "rotate 45 degrees about Y in world space:", [](auto& s) {
        s.rotateSnapshot(MEulerRotation(0, std::atan(1.0), 0));
    });
    show(snapshot, "scale", "scale (2, 1, 2) about the face centre:", [](auto& s) {
        s.scaleSnapshot(MMatrix(), MVector(2, 1, 2));
    });

    if (!runMel("sets -n zemAxisLockSet_Y box.vtx[2:3]") || !load(snapshot)) return 1;
    show(snapshot, "move-locked",
         "move (0.5, 1, 0) with vtx[2:3] locked in Y:", [](auto& s) { s.moveSnapshot(MVector(0.5, 1, 0)); });

    gOptionTable[zemOptionSlot::slide].intValue = 1;
    gOptionTable[zemOptionSlot::slideType].stringValue = "edge";
    // The cube is hidden so that the pictures show the plane alone.
    if (!runMel("setAttr box.visibility 0; polyPlane -w 4 -h 4 -sx 4 -sy 4 -n sheet; "
                "select -r sheet.e[5] sheet.e[14] sheet.e[23] sheet.e[32]; hilite sheet") ||
        !load(snapshot))
        return 1;
    std::cout << "edge loop of the plane at the start:";
    printMoved(snapshot);
    show(snapshot, "slide", "slide the loop by a drag of (0.4, 0.3, 0) along its rails:", [](auto& s) {
        s.moveSnapshot(MVector(0.4, 0.3, 0));
    });
    show(snapshot, "slide-to-end", "a drag of (3, 0, 0) stops at the end of the rails:", [](auto& s) {
        s.moveSnapshot(MVector(3, 0, 0));
    });
    mayasim::stopHost();
    return picturesOk ? 0 : 1;
}
