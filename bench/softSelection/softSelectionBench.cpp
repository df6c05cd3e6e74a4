// Soft selection on a grid of 1000 x 1000 quads (1001^2 vertices, unit spacing) against the floor: one
// MFnMesh::setPoints of every world point of the same mesh, the write every drag step ends in. The
// radius-drag step (refreshSoftSelection with a new radius) and the weights computed at drag start from
// a 10 x 10-face patch ("Along Faces", "Along Edges": full distances, and bounded by a radius of 100, a
// tenth of the mesh) and through the kd-trees of "Spherical" (a 100 x 100-vertex patch moved). Each is
// printed at the end as a ratio to the floor.
#include <benchmark/benchmark.h>

#include <maya/MFnMesh.h>
#include <maya/MSelectionList.h>
#include <mayasim/host.h>
#include <mayasim/scene.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "context/transformSnapshot.h"
#include "frame/zemOptionRows.h"
#include "../support/benchSupport.h"

namespace {

const int kQuads = 1000;  // per side
const int kSide = kQuads + 1;

void startHostOnce() {
    benchsupport::startQuietHostOnce("bench_softSelection");
}

// The grid in the y = 0 plane, x and z from 0 to 1000; vertex (i, j) is j * 1001 + i.
MDagPath grid() {
    static MDagPath path = [] {
        startHostOnce();
        MSelectionList list;
        list.add(benchsupport::createQuadGrid(kQuads, kQuads, 0, 0, 1, 1).c_str());
        MDagPath shape;
        list.getDagPath(0, shape);
        shape.extendToShape();
        return shape;
    }();
    return path;
}

// The vertices of a square patch of `vertices` x `vertices` at the middle of the grid, ascending.
std::vector<int> centrePatch(int vertices) {
    std::vector<int> moved;
    const int first = (kSide - vertices) / 2;
    for (int j = first; j < first + vertices; ++j)
        for (int i = first; i < first + vertices; ++i) moved.push_back(j * kSide + i);
    return moved;
}

// A snapshot of one record as the load leaves it for the soft selection.
void loadRecord(zemTransformSnapshot& snapshot, const std::vector<int>& moved) {
    snapshot.records.resize(1);
    zemMeshRecord& record = snapshot.records[0];
    record.recordKind = 1;
    record.path = grid();
    MFnMesh(record.path).getPoints(record.startPoints, MSpace::kWorld);
    record.points = record.startPoints;
    record.movedVertices.clear();
    for (int v : moved) record.movedVertices.append(v);
}

void setSoftOptions(int distanceType, double radius) {
    setOptionInt(zemOptionSlot::useSoftSel, 1);
    setOptionInt(zemOptionSlot::softSelDistanceType, distanceType);
    setOptionDouble(zemOptionSlot::softSelFalloff, radius);
}

void BM_Floor_SetPoints(benchmark::State& state) {
    MFnMesh mesh(grid());
    MPointArray points;
    mesh.getPoints(points, MSpace::kWorld);
    for (auto _ : state) mesh.setPoints(points, MSpace::kWorld);
}

void BM_RadiusDragStep(benchmark::State& state) {
    zemTransformSnapshot snapshot;
    loadRecord(snapshot, centrePatch(11));
    setSoftOptions(1, 100.0);
    snapshot.computeSoftWeights(snapshot.records[0], true);
    double radius = 100.0;
    for (auto _ : state) {
        radius = radius == 100.0 ? 101.0 : 100.0;
        setOptionDouble(zemOptionSlot::softSelFalloff, radius);
        snapshot.refreshSoftSelection();
        benchmark::DoNotOptimize(snapshot.records[0].softVertices.length());
    }
}

// state.range(0): the distance type; range(1): 1 for full distances.
void BM_Weights(benchmark::State& state) {
    const int distanceType = static_cast<int>(state.range(0));
    const bool full = state.range(1) != 0;
    zemTransformSnapshot snapshot;
    loadRecord(snapshot, centrePatch(distanceType == 3 ? 100 : 11));
    setSoftOptions(distanceType, 100.0);
    for (auto _ : state) {
        snapshot.computeSoftWeights(snapshot.records[0], full);
        benchmark::DoNotOptimize(snapshot.records[0].softVertices.length());
    }
}

const char* const kFloor = "BM_Floor_SetPoints";

}  // namespace

BENCHMARK(BM_Floor_SetPoints)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RadiusDragStep)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Weights)
    ->Args({1, 1})
    ->Args({1, 0})
    ->Args({2, 1})
    ->Args({2, 0})
    ->Args({3, 0})
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchsupport::FloorRatioReporter reporter(
        kFloor,
        "ratio = time / one setPoints of the " + std::to_string(kSide * kSide) +
            " world points (goal for the radius-drag step: 3)",
        {{kFloor, "floor: MFnMesh::setPoints"},
         {"BM_RadiusDragStep", "refreshSoftSelection, new radius"},
         {"BM_Weights/1/1", "Along Faces, full distances"},
         {"BM_Weights/1/0", "Along Faces, radius 100"},
         {"BM_Weights/2/1", "Along Edges, full distances"},
         {"BM_Weights/2/0", "Along Edges, radius 100"},
         {"BM_Weights/3/0", "Spherical, tree, 10^4 moved"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
