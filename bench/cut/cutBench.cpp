// The multi-cut's hover and walk and the plane cut on quad grids of 10^4 and 10^6 faces:
// - BM_CutHover: vLCutManipulator::hover at a fixed pixel with a 50-point path, pick included; the
//   10^6-face grid within 1.5x of the 10^4-face one.
// - BM_ComputeCutPathScratch: computeCutPath on a scratch copy of paths of 100 and 1000 points; the
//   long path within 12x of the short one.
// - BM_PlaneCut beside BM_TrianglePass: performPlaneCut with a 500-pixel line across the 10^6-face grid
//   in a perspective view, within 10x of one pass that reads every triangle's three points.
#include <benchmark/benchmark.h>

#include <maya/M3dView.h>
#include <maya/MFnMesh.h>
#include <maya/MGlobal.h>
#include <maya/MIntArray.h>
#include <maya/MItMeshVertex.h>
#include <maya/MPointArray.h>
#include <maya/MSelectionList.h>
#include <mayasim/host.h>
#include <mayasim/scene.h>

#include <deque>
#include <map>
#include <string>

#include "frame/zemOptionRows.h"
#include "frame/zemOptionTable.h"
#include "mesh/componentWalker.h"
#include "mesh/trackedView.h"
#include "overlay/hiliteRedraw.h"
#include "split/cutPath.h"
#include "split/planeCut.h"
#include "split/vLCutManipulator.h"
#include "../support/benchSupport.h"

namespace {

const short kPixelX = 600, kPixelY = 500;

void track(const char* panel) {
    M3dView view;
    M3dView::getM3dViewFromModelPanel(panel, view);
    redrawManager().trackedView = view;
    redrawManager().viewTracked = 1;
}

// The top view at 1200 x 1000 pixels (40 pixels a unit, the origin at (600, 500)) and the perspective
// view at the same size, looking at the grids from above.
void startHostOnce() {
    static const bool ready = [] {
        benchsupport::startQuietHostOnce("bench_cut");
        mayasim::setViewPortSize("modelPanel1", 1200, 1000);
        mayasim::setViewPortSize("modelPanel4", 1200, 1000);
        MGlobal::executeCommand("setAttr persp.translate 0 30 20; setAttr persp.rotate -56 0 0");
        gOptionTable[zemOptionSlot::selType].stringValue = "vertex";
        gOptionTable[zemOptionSlot::manipType].stringValue = "cut";
        return true;
    }();
    (void)ready;
}

// An n x n quad grid of `size` x `size` units centred on the origin in the y = 0 plane (vertex (i, j)
// at (-size / 2 + i * size / n, 0, size / 2 - j * size / n)), the only hilited mesh.
MDagPath grid(int n, double size) {
    static std::map<std::pair<int, double>, MDagPath> grids;
    startHostOnce();
    auto it = grids.find({n, size});
    MDagPath path;
    if (it != grids.end()) {
        path = it->second;
    } else {
        MSelectionList list;
        list.add(benchsupport::createQuadGrid(n, n, -size / 2, size / 2, size / n, -size / n).c_str());
        list.getDagPath(0, path);
        path.extendToShape();
        grids[{n, size}] = path;
    }
    MSelectionList only;
    only.add(path);
    MGlobal::setHiliteList(only);
    return path;
}

vLCutManipulator& manipulator() {
    static vLCutManipulator* manip = new vLCutManipulator;
    return *manip;
}

// The hover grids: faces of 0.2 units (8 pixels) on both, so that the fixed pixel sees the same faces
// around it and only the mesh's size differs.
MDagPath hoverGrid(int n) {
    return grid(n, 0.2 * n);
}

// The edge between vertices a and b; -1 when none.
int edgeBetween(const MDagPath& mesh, int a, int b) {
    MItMeshVertex around(mesh);
    int previous = 0;
    MIntArray edges;
    if (!around.setIndex(a, previous)) return -1;
    around.getConnectedEdges(edges);
    MFnMesh fn(mesh);
    for (unsigned i = 0; i < edges.length(); ++i) {
        int2 ends = {-1, -1};
        fn.getEdgeVertices(edges[i], ends);
        if (ends[0] == b || ends[1] == b) return edges[i];
    }
    return -1;
}

// A path of `length` points that the cut can make: the middles of the horizontal edges down and up
// the columns left of the origin, 40 rows a column, turning at the vertical edge between two columns,
// so that every piece runs across one face. It ends on the edge three and a half faces left of and one
// face below the origin, 29 pixels from the vertex under the fixed pixel: the walk to it crosses a few
// edges, and no placed point but the first lies within the 16 pixels of the placed-point snap.
void buildPath(vLCutManipulator& manip, const MDagPath& mesh, int n, int length) {
    track("modelPanel1");
    manip.workPath = SplitPath();
    manip.workPath.path = mesh;
    MFnMesh fn(mesh);
    auto vertex = [n](int i, int j) { return j * (n + 1) + i; };
    auto edgePoint = [&](int a, int b) {
        SplitPoint p;
        p.kind = kZemEdge;
        p.index = edgeBetween(mesh, a, b);
        int2 ends = {-1, -1};
        fn.getEdgeVertices(p.index, ends);
        MPoint p0, p1;
        fn.getPoint(ends[0], p0, MSpace::kWorld);
        fn.getPoint(ends[1], p1, MSpace::kWorld);
        p.position = (p0 + p1) * 0.5;
        return p;
    };
    const int rows = 40, bottom = n / 2 - 1, top = bottom - rows + 1;
    // Built from the end backwards: the last column runs down to the end, the one before it up.
    std::deque<SplitPoint> points;
    for (int column = n / 2 - 4, down = 1; static_cast<int>(points.size()) < length; --column, down = !down) {
        for (int k = 0; k < rows && static_cast<int>(points.size()) < length; ++k) {
            const int row = down ? bottom - k : top + k;
            points.push_front(edgePoint(vertex(column, row), vertex(column + 1, row)));
        }
        // Into this column from the one on its left, across the face at the turn.
        const int turn = down ? top : bottom - 1;
        if (static_cast<int>(points.size()) < length)
            points.push_front(edgePoint(vertex(column, turn), vertex(column, turn + 1)));
    }
    manip.workPath.points = points;
}

// The component under the fixed pixel, and whether the path reaches it.
bool reachesFixedPixel(vLCutManipulator& manip) {
    pickHiliteComponent(kPixelX, kPixelY, false, nullptr);
    const zemHitRecord hit = getHiliteRedraw()->current;
    return hit.valid && computeCutPath(manip, hit, manip.workPath, false) != 0;
}

void BM_CutHover(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const MDagPath mesh = hoverGrid(n);
    vLCutManipulator& manip = manipulator();
    buildPath(manip, mesh, n, 50);
    if (!reachesFixedPixel(manip)) state.SkipWithError("the path does not reach the fixed pixel");
    for (auto _ : state) benchmark::DoNotOptimize(manip.hover(kPixelX, kPixelY, false));
    state.counters["faces"] = double(n) * n;
}

void BM_ComputeCutPathScratch(benchmark::State& state) {
    const int length = static_cast<int>(state.range(0));
    const MDagPath mesh = hoverGrid(100);
    vLCutManipulator& manip = manipulator();
    buildPath(manip, mesh, 100, length);
    if (!reachesFixedPixel(manip)) state.SkipWithError("the path does not reach the fixed pixel");
    const zemHitRecord hit = getHiliteRedraw()->current;
    for (auto _ : state) benchmark::DoNotOptimize(computeCutPath(manip, hit, manip.workPath, false));
    state.counters["points"] = length;
}

void BM_PlaneCut(benchmark::State& state) {
    grid(1000, 20);
    track("modelPanel4");
    vLCutManipulator& manip = manipulator();
    manip.workPath = SplitPath();
    for (auto _ : state) {
        manip.drawnLine.clear();
        manip.drawnLine.append(MPoint(350, 500, 0));
        manip.drawnLine.append(MPoint(850, 500, 0));
        performPlaneCut(manip);
        state.PauseTiming();
        bool queued = false;
        for (const mayasim::ExecRecord& record : mayasim::execLog())
            queued = queued || (record.idle && record.text.find("polyCut") != std::string::npos);
        if (!queued) state.SkipWithError("the line cut nothing");
        // The queued polyCut texts are never run: the grid stays as it is for the next pass.
        mayasim::clearLogs();
        state.ResumeTiming();
    }
}

void BM_TrianglePass(benchmark::State& state) {
    MFnMesh mesh(grid(1000, 20));
    MIntArray counts, vertices;
    mesh.getTriangles(counts, vertices);
    MPointArray points;
    for (auto _ : state) {
        mesh.getPoints(points, MSpace::kWorld);
        double sum = 0;
        for (unsigned i = 0; i < vertices.length(); ++i) sum += points[vertices[i]].x;
        benchmark::DoNotOptimize(sum);
    }
}

BENCHMARK(BM_CutHover)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ComputeCutPathScratch)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TrianglePass)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlaneCut)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchsupport::FloorRatioReporter reporter(
        "BM_TrianglePass",
        "Goals: BM_CutHover/1000 within 1.5x of /100; BM_ComputeCutPathScratch/1000 within "
        "12x of /100; BM_PlaneCut within 10x of BM_TrianglePass (its ratio above).");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
