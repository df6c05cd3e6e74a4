// A test-only route into the transform snapshot for the demo: no MEL command reaches it before the
// tool's own command does. Starts the Maya stand-in with its views, builds a plane, selects a face and
// an edge, and prints what the snapshot makes of them: the moved vertices, the local-space groups, the
// manipulator frame in each coordinate space and soft weights under each distance measure. Then it
// draws the soft selection in the persp view and writes the view as a PNG.
// Usage: snapshot_demo PICTURE.png
#include <maya/M3dView.h>
#include <maya/MGlobal.h>
#include <maya/MSelectionList.h>
#include <maya/MUiMessage.h>
#include <mayasim/host.h>
#include <mayasim/scene.h>

#include <cmath>
#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>

#include "context/transformSnapshot.h"
#include "frame/zemOptionRows.h"
#include "frame/zemOptionTable.h"
#include "manipulators/vLManipulator.h"
#include "mesh/trackedView.h"
#include "demoSupport.h"

namespace {

using demo::load;
using demo::num;
using demo::runMel;

std::string row(const MMatrix& m, int r) {
    return "(" + num(m[r][0]) + ", " + num(m[r][1]) + ", " + num(m[r][2]) + ")";
}

std::string list(const MIntArray& a) {
    std::ostringstream out;
    for (unsigned i = 0; i < a.length(); ++i) out << (i ? " " : "") << a[i];
    return out.str();
}

void printSelection(const zemTransformSnapshot& snapshot) {
    for (const zemMeshRecord& r : snapshot.records) {
        if (!r.holdsMesh()) continue;
        std::cout << r.path.partialPathName().asChar() << ": moved vertices [" << list(r.movedVertices) << "]\n";
        for (int g = 0; g < r.groupCount; ++g)
            std::cout << "  group " << g << ": " << r.groupSizes[g] << " vertices, centre (" << num(r.groupCenters[g].x)
                      << ", " << num(r.groupCenters[g].y) << ", " << num(r.groupCenters[g].z) << ")\n";
    }
}

void printFrames(zemTransformSnapshot& snapshot) {
    for (const char* space : {"world", "object", "local", "custom"}) {
        setOptionString(zemOptionSlot::manipCoordSpace, space);
        vLManipulator manip;
        snapshot.computeManipFrame(&manip);
        const MMatrix& f = manip.manipFrame;
        std::cout << "frame in " << space << " space: X " << row(f, 0) << " Y " << row(f, 1) << " Z " << row(f, 2)
                  << " at " << row(f, 3) << "\n";
    }
}

// From the selected edge's vertex 60: moved, then one and two steps along the row, one and two steps
// along the diagonal (where the measures part), and one outside the radius.
void printWeights(zemTransformSnapshot& snapshot) {
    const char* measures[] = {"Along Faces", "Along Edges", "Spherical"};
    const int row[] = {60, 61, 62, 72, 84, 64};
    for (int measure = 1; measure <= 3; ++measure) {
        setOptionInt(zemOptionSlot::softSelDistanceType, measure);
        load(snapshot);
        const zemMeshRecord& r = snapshot.records[0];
        std::cout << "soft weights " << measures[measure - 1] << " (radius "
                  << num(gOptionTable[zemOptionSlot::softSelFalloff].doubleValue) << "):";
        for (int v : row) std::cout << " v" << v << "=" << num(r.softWeights[v]);
        std::cout << "\n";
    }
}

void drawWeights(const MString&, void* snapshot) {
    M3dView view;
    M3dView::getM3dViewFromModelPanel("modelPanel4", view);
    static_cast<zemTransformSnapshot*>(snapshot)->drawSoftSelWeights(view, true);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: snapshot_demo PICTURE.png\n";
        return 2;
    }
    mayasim::HostOptions options;
    if (!mayasim::startHost(options)) return 1;
    // The bootstrap (not sourced here) defines the procedure the tool calls after a selection change.
    if (!runMel("global proc vL_updateHUD() {}")) return 1;
    // A 2 x 2 unit grid of 10 x 10 faces; face 44 and edge 118 lie apart, so they make two groups.
    if (!runMel("polyPlane -w 10 -h 10 -sx 10 -sy 10") || !runMel("select -r pPlane1.f[44] pPlane1.e[118]")) return 1;

    zemTransformSnapshot snapshot;
    setOptionInt(zemOptionSlot::useSoftSel, 0);
    if (!load(snapshot)) return 1;
    printSelection(snapshot);
    printFrames(snapshot);

    // The value only: its callback would enter the tool, which this program does not register.
    gOptionTable[zemOptionSlot::useSoftSel].intValue = 1;
    setOptionDouble(zemOptionSlot::softSelFalloff, 3);
    printWeights(snapshot);

    // The weights as the tool shows them: points over the persp view, inside its drawing.
    setOptionInt(zemOptionSlot::softSelDistanceType, 1);
    load(snapshot);
    if (!mayasim::setViewPortSize("modelPanel4", 800, 600) || !mayasim::setActiveView("modelPanel4")) return 1;
    runMel("move -a 8 6 8 persp");  // closer than the start-up camera, looking at the same point
    M3dView persp;
    M3dView::getM3dViewFromModelPanel("modelPanel4", persp);
    redrawManager().trackedView = persp;
    redrawManager().viewTracked = 1;
    MUiMessage::add3dViewPostRenderMsgCallback("modelPanel4", drawWeights, &snapshot);
    persp.refresh(false, true);
    std::string error;
    if (!mayasim::savePng(argv[1], &error)) {
        std::cerr << "snapshot_demo: " << error << "\n";
        return 1;
    }
    std::cout << "picture of the soft selection in the persp view: " << argv[1] << "\n";
    mayasim::stopHost();
    return 0;
}
