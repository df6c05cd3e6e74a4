// The hover preview of the second click of an add-mode ring segment of 10^3 edges, with 10^4 edges
// selected, on grids of 10 x 1000 and 1000 x 1000 faces: its cost must not grow with the mesh.
// And the release of a manipulator drag of every vertex of a 10^6-vertex mesh with 200 click records
// in the history: the copy into the command next to the floor, copying the records' two point arrays.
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
    std::vector<double> xyz;
    std::vector<int> counts, connects;
    for (int j = 0; j <= ny; ++j)
        for (int i = 0; i <= nx; ++i) xyz.insert(xyz.end(), {double(i), 0.0, double(-j)});
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) {
            const int v = j * (nx + 1) + i;
            counts.push_back(4);
            connects.insert(connects.end(), {v, v + 1, v + nx + 2, v + nx + 1});
        }
    MSelectionList list;
    list.add(mayasim::createMesh(xyz, counts, connects, name).c_str());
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

struct ReleaseScene {
    zemTransformSnapshot dragged;
};

// Every vertex of a 1000 x 1000-vertex plane moved, and 200 click records as long as the mesh.
ReleaseScene& releaseScene() {
    static ReleaseScene* s = nullptr;
    if (s) return *s;
    benchsupport::startQuietHostOnce("bench_clickSelection");
    s = new ReleaseScene;
    mayasim::executeUserCommand("polyPlane -w 10 -h 10 -sx 999 -sy 999 -n plane");
    MSelectionList list;
    list.add("plane");
    MDagPath shape;
    list.getDagPath(0, shape);
    shape.extendToShape();
    MFnSingleIndexedComponent fn;
    MObject all = fn.create(MFn::kMeshVertComponent);
    fn.setCompleteData(1000 * 1000);
    MSelectionList selection;
    selection.add(shape, all);
    s->dragged.loadSnapshotFromSelection(selection, true, false);
    for (zemMeshRecord& record : s->dragged.records)
        for (unsigned int i = 0; i < record.points.length(); ++i) record.points[i] += MVector(0.5, 0.25, -1);
    zemComponentRecord click;
    click.isClick = true;
    click.kind = kZemVertex;
    click.mesh = shape;
    click.directionTable.setLength(1000 * 1000);
    s->dragged.clickHistory.assign(200, click);
    return *s;
}

void BM_FloorCopyPointArrays(benchmark::State& state) {
    ReleaseScene& s = releaseScene();
    MPointArray start, points;
    for (auto _ : state) {
        start = s.dragged.records[0].startPoints;
        points = s.dragged.records[0].points;
        benchmark::DoNotOptimize(points.length());
    }
}

void BM_CopyIntoCommand(benchmark::State& state) {
    ReleaseScene& s = releaseScene();
    zemCtxCmd cmd;
    for (auto _ : state) copySnapshotWithoutHistory(cmd.snapshot, s.dragged);
}

}  // namespace

BENCHMARK(BM_PreviewRingSegment)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FloorCopyPointArrays)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyIntoCommand)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
