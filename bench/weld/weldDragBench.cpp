// The weld mode's drag step: the re-pick under the cursor with the weld rules (a vertex pressed, so the
// target is a vertex of the same object and never the pressed one), as the mode's doDrag runs it through
// updateHoverHilite. The host has no GL, so the overlay frame after the pick draws nothing: what is
// timed is the pick and the hover's bookkeeping. Grids of 10^4, 10^5 and 10^6 faces, each beside one
// k = 1 query of the project's kd-tree on the same grid's vertices at the same world points.
#include <maya/M3dView.h>
#include <maya/MFnMesh.h>
#include <maya/MGlobal.h>
#include <maya/MPoint.h>
#include <maya/MPointArray.h>
#include <maya/MSelectionList.h>
#include <mayasim/scene.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "frame/zemOptionRows.h"
#include "frame/zemOptionTable.h"
#include "mesh/componentWalker.h"
#include "mesh/trackedView.h"
#include "overlay/hiliteRedraw.h"
#include "../support/benchSupport.h"
#include "../support/pointKdTree.h"

namespace {

// The top view at 1200 x 1000 pixels, 40 pixels a unit with the origin at (600, 500), tracked.
constexpr int kWidth = 1200, kHeight = 1000;
constexpr double kPixelsPerUnit = 40;

void startViewOnce() {
    static const bool ready = [] {
        benchsupport::startQuietHostOnce("bench_weld");
        mayasim::setViewPortSize("modelPanel1", kWidth, kHeight);
        M3dView view;
        M3dView::getM3dViewFromModelPanel("modelPanel1", view);
        view.setDisplayStyle(M3dView::kGouraudShaded);
        redrawManager().trackedView = view;
        redrawManager().viewTracked = 1;
        return true;
    }();
    (void)ready;
}

// An n x n quad grid of 10 x 10 units in the ground plane: pixels 400 to 800 across, 300 to 700 up.
MDagPath dragGrid(int n) {
    static std::map<int, MDagPath> grids;
    auto it = grids.find(n);
    if (it != grids.end()) return it->second;
    startViewOnce();
    MSelectionList list;
    const std::string name = "weldDrag" + std::to_string(n);
    list.add(benchsupport::createQuadGrid(n, n, -5, 5, 10.0 / n, -10.0 / n, name).c_str());
    MDagPath path;
    list.getDagPath(0, path);
    path.extendToShape();
    return grids[n] = path;
}

int sideOf(int faces) {
    return faces == 10000 ? 100 : faces == 100000 ? 316 : 1000;
}

struct Pixel {
    short x, y;
};

// Pixels over the grid, away from its border; the same sequence for every size.
std::vector<Pixel> dragPixels() {
    std::mt19937 random(11);
    std::uniform_int_distribution<int> x(410, 790), y(310, 690);
    std::vector<Pixel> pixels(4096);
    for (Pixel& p : pixels) p = {static_cast<short>(x(random)), static_cast<short>(y(random))};
    return pixels;
}

// The world point under a pixel of the top view (pixel rows count upwards, -z is up), on the grid's plane.
MPoint worldAt(const Pixel& p) {
    return MPoint((p.x - kWidth / 2) / kPixelsPerUnit, 0, (kHeight / 2 - p.y) / kPixelsPerUnit);
}

// The weld mode's state in the middle of a drag: the mode is current, the grid is the only hilited
// object and the vertex at the grid's centre is the pressed source. The intersection accelerator and
// the walker's caches are warm before the timing.
void pressSource(const MDagPath& grid, int n) {
    gOptionTable[zemOptionSlot::manipType].stringValue = "weld";
    gOptionTable[zemOptionSlot::selType].stringValue = "vertex";
    MSelectionList list;
    list.add(grid);
    MGlobal::setHiliteList(list);
    hiliteRedraw* hilite = getHiliteRedraw();
    hilite->pressed = zemHitRecord();
    hilite->pressed.valid = true;
    hilite->pressed.kind = kZemVertex;
    hilite->pressed.meshPath = grid;
    hilite->pressed.index = (n / 2) * (n + 1) + n / 2;
    updateHoverHilite(hilite, 600, 500, true, nullptr);
}

void BM_WeldDragStep(benchmark::State& state) {
    const int faces = static_cast<int>(state.range(0));
    const int n = sideOf(faces);
    const MDagPath grid = dragGrid(n);
    pressSource(grid, n);
    const std::vector<Pixel> pixels = dragPixels();
    hiliteRedraw* hilite = getHiliteRedraw();
    size_t k = 0, found = 0;
    for (auto _ : state) {
        const Pixel& p = pixels[k++ & 4095];
        benchmark::DoNotOptimize(updateHoverHilite(hilite, p.x, p.y, true, nullptr));
        found += hilite->current.valid && hilite->current.kind == kZemVertex ? 1 : 0;
    }
    if (found != k) state.SkipWithError("a drag step over the grid found no vertex");
    hilite->pressed.valid = false;
    state.counters["faces"] = faces;
}

void BM_WeldDragKdTreeFloor(benchmark::State& state) {
    const int faces = static_cast<int>(state.range(0));
    MFnMesh mesh(dragGrid(sideOf(faces)));
    MPointArray points;
    mesh.getPoints(points, MSpace::kWorld);
    const benchsupport::PointKdTree tree(points);
    std::vector<MPoint> at;
    for (const Pixel& p : dragPixels()) at.push_back(worldAt(p));
    size_t k = 0;
    for (auto _ : state) benchmark::DoNotOptimize(tree.nearest(at[k++ & 4095]));
    state.counters["faces"] = faces;
}

}  // namespace

BENCHMARK(BM_WeldDragStep)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WeldDragKdTreeFloor)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
