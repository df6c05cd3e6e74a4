// A test-only route into the picker for the demo: starts the Maya stand-in without a display, lays a
// 10 x 10 plane of 2 x 2 faces in the top view (300 x 300 pixels, 10 pixels a unit, the origin at
// (150, 150)), hilites it and prints the hit record that a pick at each of five pixels leaves: a vertex,
// an edge, a face, a near miss beside the plane and empty space.
// Usage: overlay_hits_demo
#include <maya/M3dView.h>
#include <maya/MFnDependencyNode.h>
#include <mayasim/host.h>
#include <mayasim/scene.h>

#include <cmath>
#include <cstdio>
#include <iostream>
#include <string>

#include "frame/zemOptionRows.h"
#include "frame/zemOptionTable.h"
#include "mesh/trackedView.h"
#include "overlay/hiliteRedraw.h"

namespace {

std::string point(const MPoint& p) {
    auto clean = [](double value) { return std::fabs(value) < 5e-4 ? 0.0 : value; };
    char text[96];
    std::snprintf(text, sizeof text, "(%.3f, %.3f, %.3f)", clean(p.x), clean(p.y), clean(p.z));
    return text;
}

const char* kindName(int kind) {
    return kind == 541 ? "vertex" : kind == 538 ? "edge" : kind == 539 ? "face" : "?";
}

void show(const char* what, const char* selType, short x, short y) {
    gOptionTable[zemOptionSlot::selType].stringValue = selType;
    const bool hit = pickHiliteComponent(x, y, false, nullptr);
    const zemHitRecord& r = getHiliteRedraw()->current;
    std::cout << what << ": selType " << selType << ", pixel (" << x << ", " << y
              << "), pickHiliteComponent -> " << (hit ? "true" : "false") << "\n";
    if (!r.valid) {
        std::cout << "  valid false: no component under the cursor\n";
        return;
    }
    std::cout << "  valid true, kind " << r.kind << " (" << kindName(r.kind) << "), mesh "
              << MFnDependencyNode(r.meshPath.transform()).name().asChar() << ", index " << r.index
              << ", hitFace " << r.hitFace << ", key " << r.key << "\n"
              << "  nearMiss " << (r.nearMiss ? "true" : "false") << ", hitPoint " << point(r.hitPoint)
              << ", smoothProxy " << (r.smoothProxy ? "set" : "none") << "\n";
    if (r.kind == 538) {
        char param[32];
        std::snprintf(param, sizeof param, "%.3f", r.edgeParam);
        std::cout << "  edgeParam " << param << ", edgePoint " << point(r.edgePoint) << "\n";
    }
}

}  // namespace

int main() {
    mayasim::HostOptions options;
    options.openGL = false;
    options.batch = true;
    mayasim::setOutput([](const std::string&) {});
    if (!mayasim::startHost(options)) return 1;
    const std::string mel = "polyPlane -w 10 -h 10 -sx 2 -sy 2; hilite pPlane1";
    std::cout << "mel> " << mel << "\n";
    if (!mayasim::executeUserCommand(mel) || !mayasim::setViewPortSize("modelPanel1", 300, 300)) return 1;
    M3dView top;
    M3dView::getM3dViewFromModelPanel("modelPanel1", top);
    top.setDisplayStyle(M3dView::kGouraudShaded);
    vlRedrawManager& manager = redrawManager();
    manager.trackedView = top;
    manager.viewTracked = 1;
    std::cout << "The top view, 300 x 300 pixels; vertex 0 at pixel (100, 100), 4 at (150, 150), 8 at "
                 "(200, 200); pick radius "
              << gOptionTable[zemOptionSlot::selectDeadSpaceRange].intValue << " pixels\n";

    show("A vertex", "vertex", 145, 140);
    show("An edge", "edge", 140, 103);
    show("A face", "face", 125, 125);
    show("A near miss, 3 pixels left of the plane (found by the ring search)", "vertex", 97, 125);
    show("Empty space", "vertex", 40, 250);
    mayasim::stopHost();
    return 0;
}
