// Select Similar (selectSimilarHandler) with one quad selected on an n x n grid, where every face
// matches, and with every face of a jittered grid selected (about one reference per face), against one
// pass over the faces that reads each face's vertices and their world positions through the same
// iterators. In the same program: the hover step (updateHoverHilite) at random pixels over grids of
// 10^4 and 10^6 vertices beside the walker's neighbour query on the same meshes.
#include <benchmark/benchmark.h>

#include <maya/M3dView.h>
#include <maya/MFnComponent.h>
#include <maya/MGlobal.h>
#include <maya/MItMeshPolygon.h>
#include <maya/MItMeshVertex.h>
#include <maya/MSelectionList.h>
#include <mayasim/host.h>
#include <mayasim/scene.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "../support/benchSupport.h"
#include "commands/rowHandlers.h"
#include "frame/zemOptionRows.h"
#include "frame/zemOptionTable.h"
#include "mesh/componentWalker.h"
#include "mesh/trackedView.h"
#include "overlay/hiliteRedraw.h"
#include "overlay/redrawManager.h"

namespace {

// The top view at 1200 x 1000 pixels, drawn in a real GL view and tracked, so that a hover step draws
// its highlight frame as it does under the cursor.
void startHostOnce() {
    static const bool ready = [] {
        mayasim::setOutput([](const std::string&) {});
        mayasim::HostOptions options;
        options.prefsDir = "/tmp/bench_selection-" + std::to_string(getpid());
        if (!mayasim::startHost(options)) {
            std::fprintf(stderr, "bench_selection: the host did not start\n");
            std::exit(1);
        }
        mayasim::setViewPortSize("modelPanel1", 1200, 1000);
        mayasim::setActiveView("modelPanel1");
        M3dView view;
        M3dView::getM3dViewFromModelPanel("modelPanel1", view);
        watchModelPanels();
        redrawManager().trackedView = view;
        redrawManager().viewTracked = 1;
        gOptionTable[zemOptionSlot::selType].stringValue = "vertex";
        return true;
    }();
    (void)ready;
}

// An n x n quad grid of 20 x 20 units in the y = 0 plane (pixels 200 to 1000 across, 100 to 900 up in
// the top view); with `jitter` every vertex moves by up to a tenth of a quad in x and z.
MDagPath grid(int n, bool jitter) {
    static std::map<std::pair<int, bool>, MDagPath> grids;
    const auto key = std::make_pair(n, jitter);
    const auto found = grids.find(key);
    if (found != grids.end()) return found->second;
    startHostOnce();
    std::mt19937 random(11);
    const double step = 20.0 / n;
    std::uniform_real_distribution<double> offset(-0.1 * step, 0.1 * step);
    std::vector<double> xyz;
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i)
            xyz.insert(xyz.end(), {-10 + i * step + (jitter ? offset(random) : 0), 0.0,
                                   10 - j * step + (jitter ? offset(random) : 0)});
    std::vector<int> counts(n * n, 4), connects;
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            const int v = j * (n + 1) + i;
            connects.insert(connects.end(), {v, v + 1, v + n + 2, v + n + 1});
        }
    MSelectionList list;
    list.add(mayasim::createMesh(xyz, counts, connects).c_str());
    MDagPath path;
    list.getDagPath(0, path);
    path.extendToShape();
    return grids[key] = path;
}

void selectFaces(const MDagPath& path, int first, int last) {
    MGlobal::executeCommand(MString("select -r ") + path.fullPathName() + ".f[" + first + ":" + last + "]", false,
                            false);
}

void perFace(benchmark::State& state, int n) {
    state.counters["faces"] = double(n) * n;
    state.counters["perFace"] =
        benchmark::Counter(double(n) * n, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_FacePass(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const MDagPath path = grid(n, false);
    MItMeshPolygon faces(path);
    MItMeshVertex vertices(path);
    MIntArray ids;
    for (auto _ : state) {
        double sum = 0;
        int previous = 0;
        for (faces.reset(); !faces.isDone(); faces.next()) {
            faces.getVertices(ids);
            for (unsigned k = 0; k < ids.length(); ++k) {
                vertices.setIndex(ids[k], previous);
                sum += vertices.position(MSpace::kWorld).x;
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    perFace(state, n);
}

void BM_SelectSimilarOneQuad(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const MDagPath path = grid(n, false);
    for (auto _ : state) {
        state.PauseTiming();
        selectFaces(path, n + 1, n + 1);
        state.ResumeTiming();
        selectSimilarHandler();
    }
    MSelectionList active;
    MGlobal::getActiveSelectionList(active);
    MDagPath selected;
    MObject component;
    active.getDagPath(0, selected, component);
    if (MFnComponent(component).elementCount() != n * n) state.SkipWithError("not every face matched");
    perFace(state, n);
}

void BM_SelectSimilarAllJittered(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const MDagPath path = grid(n, true);
    for (auto _ : state) {
        state.PauseTiming();
        selectFaces(path, 0, n * n - 1);
        state.ResumeTiming();
        selectSimilarHandler();
    }
    perFace(state, n);
}

struct Pixel {
    short x, y;
};

// The hover step at random pixels over the grid (select mode, selType "vertex", default options).
void BM_HoverStep(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const MDagPath path = grid(n, false);
    MSelectionList list;
    list.add(path);
    MGlobal::setHiliteList(list);
    gOptionTable[zemOptionSlot::manipType].stringValue = "select";
    // The view drawn with this grid alone, which records its GL context and saves its image for the
    // highlight frames to put back.
    mayasim::pumpIdle();
    redrawManager().trackedView.refresh(false, true);
    updateHoverHilite(600, 500);  // builds the intersection accelerator
    std::mt19937 random(7);
    std::uniform_int_distribution<int> x(210, 990), y(110, 890);
    std::vector<Pixel> pixels(4096);
    for (Pixel& p : pixels) p = {static_cast<short>(x(random)), static_cast<short>(y(random))};
    size_t k = 0, found = 0;
    for (auto _ : state) {
        const Pixel& p = pixels[k++ % pixels.size()];
        found += updateHoverHilite(p.x, p.y) ? 1 : 0;
    }
    if (found != k) state.SkipWithError("a hover found nothing");
    state.counters["vertices"] = double(n + 1) * (n + 1);
}

// The walker's neighbour query: a random vertex and the vertices one edge away.
void BM_NeighbourQuery(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    zemComponentWalker walker(kZemVertex, grid(n, false));
    std::mt19937 random(7);
    std::uniform_int_distribution<int> vertex(0, (n + 1) * (n + 1) - 1);
    std::vector<int> vertices(4096);
    for (int& v : vertices) v = vertex(random);
    MIntArray out;
    size_t k = 0;
    for (auto _ : state) {
        walker.setComponentIndex(vertices[k++ % vertices.size()]);
        walker.getConnectedComponents(out);
        benchmark::DoNotOptimize(out.length());
    }
    state.counters["vertices"] = double(n + 1) * (n + 1);
}

}  // namespace

// 100 x 100 faces (10^4) and 316 x 316 (10^5).
BENCHMARK(BM_FacePass)->Arg(100)->Arg(316)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SelectSimilarOneQuad)->Arg(100)->Arg(316)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SelectSimilarAllJittered)->Arg(100)->Arg(316)->Unit(benchmark::kMillisecond);
// 99 x 99 faces (10^4 vertices) and 999 x 999 (10^6 vertices).
BENCHMARK(BM_HoverStep)->Arg(99)->Arg(999);
BENCHMARK(BM_NeighbourQuery)->Arg(99)->Arg(999);
