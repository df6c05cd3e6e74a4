// The hover preview of the second click of an add-mode ring segment of 10^3 edges, with 10^4 edges
// selected, on grids of 10 x 1000 and 1000 x 1000 faces: its cost must not grow with the mesh.
#include <benchmark/benchmark.h>

#include <maya/MDagPath.h>
#include <maya/MFnSingleIndexedComponent.h>
#include <maya/MGlobal.h>
#include <maya/MItMeshEdge.h>
#include <maya/MSelectionList.h>
#include <mayasim/host.h>
#include <mayasim/scene.h>

#include <string>
#include <vector>

#include "context/clickSelection.h"
#include "context/transformSnapshot.h"
#include "context/zemCtxCmd.h"
#include "mesh/componentWalker.h"
#include "../support/benchSupport.h"

namespace {

// nx by ny quads; vertex (i, j) = j(nx + 1) + i.
MDagPath grid(int nx, int ny, const std::string& name) {
    MSelectionList list;
    list.add(benchsupport::createQuadGrid(nx, ny, 0, 0, 1, -1, name).c_str());
    MDagPath path;
    list.getDagPath(0, path);
    path.extendToShape();
    return path;
}

int edgeJoining(const MDagPath& mesh, int a, int b) {
    for (MItMeshEdge it(mesh); !it.isDone(); it.next())
        if ((it.index(0) == a && it.index(1) == b) || (it.index(0) == b && it.index(1) == a)) return it.index();
    return -1;
}

struct PreviewScene {
    MDagPath mesh;
    MSelectionList selection;
    zemTransformSnapshot snapshot;
    int second = -1;
};

// A was clicked in add mode; B lies 1000 ring steps from it; 10^4 edges are selected.
PreviewScene& previewScene(int nx) {
    static PreviewScene* scenes[2] = {nullptr, nullptr};
    PreviewScene*& s = scenes[nx > 10];
    if (s) return *s;
    benchsupport::startQuietHostOnce("bench_clickSelection");
    s = new PreviewScene;
    s->mesh = grid(nx, 1000, nx > 10 ? "large" : "small");
    const int w = nx + 1;
    MFnSingleIndexedComponent fn;
    MObject edges = fn.create(MFn::kMeshEdgeComponent);
    for (int e = 0; e < 10000; ++e) fn.addElement(e);
    s->selection.add(s->mesh, edges);
    zemComponentRecord first;
    first.isClick = true;
    first.mergeMode = 2;
    first.kind = kZemEdge;
    first.index = edgeJoining(s->mesh, 0, 1);
    first.mesh = s->mesh;
    s->snapshot.pushSelHistory(first);
    s->second = edgeJoining(s->mesh, 1000 * w, 1000 * w + 1);
    return *s;
}

void BM_PreviewRingSegment(benchmark::State& state) {
    PreviewScene& s = previewScene(static_cast<int>(state.range(0)));
    MGlobal::setActiveSelectionList(s.selection);
    std::vector<zemClickElement> elements;
    for (auto _ : state) s.snapshot.previewLoopRingClick(s.mesh, kZemEdge, s.second, 2, elements);
    state.counters["elements"] = static_cast<double>(elements.size());
}

}  // namespace

BENCHMARK(BM_PreviewRingSegment)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
