// Cost of the edge-ring walk per hover: walkEdgeRing on a closed ring of 200 edges in cylinders of
// 200 x 50 (10^4) and 200 x 5000 (10^6) faces, next to walkComponentLoops alone on the same edge. The
// closing lines give each case as a ratio to the walk alone on the small cylinder.
#include <benchmark/benchmark.h>

#include <maya/MItMeshEdge.h>
#include <maya/MItMeshVertex.h>
#include <maya/MSelectionList.h>
#include <mayasim/host.h>
#include <mayasim/scene.h>

#include <string>

#include "mesh/componentWalker.h"
#include "mesh/loopWalks.h"
#include "split/edgeRing.h"
#include "../support/benchSupport.h"

namespace {

constexpr int kAround = 200;

// A cylinder of kAround x rows quads and the vertical edge in its middle row (the band's edges along
// rows come first, then those between rows, row by row).
struct Cylinder {
    MDagPath shape;
    int edge = 0;
};

Cylinder cylinder(int rows) {
    benchsupport::startQuietHostOnce("bench_split_ring");
    static int madeRows = -1;
    static Cylinder c;
    if (madeRows == rows) return c;
    mayasim::resetScene();
    mayasim::executeUserCommand("polyCylinder -sx " + std::to_string(kAround) + " -sy " +
                                std::to_string(rows) + " -n tube");
    MSelectionList list;
    list.add("tube");
    list.getDagPath(0, c.shape);
    c.shape.extendToShape();
    // The edge from a vertex of the middle row to the one above it (vertices go row by row).
    const int v = (rows / 2) * kAround + kAround / 2;
    MItMeshVertex around(c.shape);
    int previous;
    MIntArray edges;
    around.setIndex(v, previous);
    around.getConnectedEdges(edges);
    MItMeshEdge edge(c.shape);
    for (unsigned i = 0; i < edges.length(); ++i) {
        edge.setIndex(edges[i], previous);
        if (edge.index(0) + edge.index(1) == 2 * v + kAround) c.edge = edges[i];
    }
    madeRows = rows;
    return c;
}

void BM_WalkEdgeRing(benchmark::State& state) {
    const Cylinder c = cylinder(static_cast<int>(state.range(0)));
    zemHitRecord record;
    record.meshPath = c.shape;
    record.index = c.edge;
    record.edgeParam = 0.3f;
    for (auto _ : state) {
        MFloatArray t;
        MIntArray edges;
        MPointArray points, line;
        if (!walkEdgeRing(record, t, edges, points, line, false) || edges.length() != kAround + 1) {
            state.SkipWithError(("a ring of " + std::to_string(edges.length()) + " entries").c_str());
            break;
        }
    }
}

void BM_WalkComponentLoops(benchmark::State& state) {
    const Cylinder c = cylinder(static_cast<int>(state.range(0)));
    static MIntArray lists[4];
    static MIntArray table;
    int meets[4];
    for (auto _ : state) {
        zemComponentWalker walker(kZemEdge, c.shape);
        walkComponentLoops(walker, c.edge, lists, table, meets, true);
        benchmark::DoNotOptimize(lists[0].length());
    }
}

BENCHMARK(BM_WalkComponentLoops)->Arg(50)->Arg(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WalkEdgeRing)->Arg(50)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchsupport::FloorRatioReporter reporter(
        "BM_WalkComponentLoops/50",
        "goals: walkEdgeRing at 10^6 faces within 1.2x of 10^4; walkEdgeRing within 1.5x of "
        "walkComponentLoops on the same edge",
        {{"BM_WalkComponentLoops/50", "walkComponentLoops, 10^4 faces"},
         {"BM_WalkComponentLoops/5000", "walkComponentLoops, 10^6 faces"},
         {"BM_WalkEdgeRing/50", "walkEdgeRing, 10^4 faces"},
         {"BM_WalkEdgeRing/5000", "walkEdgeRing, 10^6 faces"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
