// The cost of one pick under the cursor (pickHiliteComponent) on quad grids of 10^4 and 10^6 faces with
// a warm accelerator: direct hits at random pixels over the grid, and misses beside it with the
// tweak-mode radius of 120 pixels (543 rays). It must grow at most 2x from 10^4 to 10^6 faces. In the
// same run: the walker's edge pick of one face, and the accelerator's build per face.
#include <benchmark/benchmark.h>

#include <maya/M3dView.h>
#include <maya/MFloatArray.h>
#include <maya/MFloatPointArray.h>
#include <maya/MFnMesh.h>
#include <maya/MGlobal.h>
#include <maya/MSelectionList.h>
#include <mayasim/host.h>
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

namespace {

// The top view at 1200 x 1000 pixels (40 pixels a unit, the origin at (600, 500)), tracked.
void startHostOnce() {
    static const bool ready = [] {
        benchsupport::startQuietHostOnce("bench_pick");
        mayasim::setViewPortSize("modelPanel1", 1200, 1000);
        M3dView view;
        M3dView::getM3dViewFromModelPanel("modelPanel1", view);
        view.setDisplayStyle(M3dView::kGouraudShaded);
        redrawManager().trackedView = view;
        redrawManager().viewTracked = 1;
        gOptionTable[zemOptionSlot::selType].stringValue = "vertex";
        return true;
    }();
    (void)ready;
}

// An n x n quad grid of 20 x 20 units in the y = 0 plane: pixels 200 to 1000 across, 100 to 900 up.
MDagPath grid(int n) {
    static std::map<int, MDagPath> grids;
    auto it = grids.find(n);
    if (it != grids.end()) return it->second;
    startHostOnce();
    MSelectionList list;
    list.add(benchsupport::createQuadGrid(n, n, -10, 10, 20.0 / n, -20.0 / n).c_str());
    MDagPath path;
    list.getDagPath(0, path);
    return grids[n] = path;
}

// Only this grid is a candidate of the picks; its accelerator is built before the timing starts.
void hiliteOnly(const MDagPath& path) {
    MSelectionList list;
    list.add(path);
    MGlobal::setHiliteList(list);
    pickHiliteComponent(600, 500, false, nullptr);
}

struct Pixel {
    short x, y;
};

std::vector<Pixel> randomPixels(int x0, int x1, int y0, int y1) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> x(x0, x1), y(y0, y1);
    std::vector<Pixel> pixels(4096);
    for (Pixel& p : pixels) p = {static_cast<short>(x(random)), static_cast<short>(y(random))};
    return pixels;
}

void setCounters(benchmark::State& state, int n) {
    state.counters["faces"] = double(n) * n;
}

void BM_PickDirectHit(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    hiliteOnly(grid(n));
    gOptionTable[zemOptionSlot::selectDeadSpaceRange].intValue = 4;
    const std::vector<Pixel> pixels = randomPixels(210, 990, 110, 890);
    size_t k = 0, valid = 0;
    for (auto _ : state) {
        const Pixel& p = pixels[k++ % pixels.size()];
        benchmark::DoNotOptimize(pickHiliteComponent(p.x, p.y, false, nullptr));
        valid += getHiliteRedraw()->current.valid ? 1 : 0;
    }
    if (valid != k) state.SkipWithError("a direct pick found nothing");
    setCounters(state, n);
}

// Beside the grid, more than 120 pixels from it: every ring of the search is cast and misses.
void BM_PickMissInTweakRadius(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    hiliteOnly(grid(n));
    gOptionTable[zemOptionSlot::selectDeadSpaceRange].intValue = 120;
    const std::vector<Pixel> pixels = randomPixels(20, 70, 100, 900);
    size_t k = 0;
    const unsigned long long before = mayasim::intersectionQueries();
    for (auto _ : state) {
        const Pixel& p = pixels[k++ % pixels.size()];
        if (pickHiliteComponent(p.x, p.y, false, nullptr)) state.SkipWithError("a miss hit the grid");
    }
    state.counters["rays"] = double(mayasim::intersectionQueries() - before) / double(k ? k : 1);
    setCounters(state, n);
}

// The walker's edge pick of one face, from its centre.
void BM_ClosestEdgeInView(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    zemComponentWalker walker(kZemFace, grid(n));
    std::mt19937 random(7);
    std::uniform_int_distribution<int> face(0, n * n - 1);
    std::vector<int> faces(4096);
    for (int& f : faces) f = face(random);
    std::vector<edgePickCandidate> picks;
    size_t k = 0;
    for (auto _ : state) {
        walker.setComponentIndex(faces[k++ % faces.size()]);
        const MPoint centre = walker.polyIter->center(MSpace::kWorld);
        walker.closestEdgeInView(centre, picks);
        benchmark::DoNotOptimize(picks.data());
    }
    setCounters(state, n);
}

// Freeing and building the accelerator again with one query; "perFace" is the time per face.
void BM_AcceleratorBuild(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    MFnMesh mesh(grid(n));
    MMeshIsectAccelParams accel = MFnMesh::autoUniformGridParams();
    MFloatPointArray points;
    MFloatArray params;
    MIntArray faces;
    for (auto _ : state) {
        mesh.freeCachedIntersectionAccelerator();
        mesh.allIntersections(MFloatPoint(0.01f, 5, 0.01f), MFloatVector(0, -1, 0), nullptr, nullptr, true,
                              MSpace::kWorld, 9999999, false, &accel, true, points, &params, &faces, nullptr,
                              nullptr, nullptr);
    }
    setCounters(state, n);
    state.counters["perFace"] = benchmark::Counter(
        double(n) * n, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

}  // namespace

// 100 x 100 faces (10^4) and 1000 x 1000 (10^6).
BENCHMARK(BM_PickDirectHit)->Arg(100)->Arg(1000);
BENCHMARK(BM_PickMissInTweakRadius)->Arg(100)->Arg(1000);
BENCHMARK(BM_ClosestEdgeInView)->Arg(100)->Arg(1000);
BENCHMARK(BM_AcceleratorBuild)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
