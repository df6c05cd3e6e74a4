// The drag steps of the transform snapshot on a grid of 1000 x 1000 quads (1001^2 vertices) against the
// floor: one MFnMesh::setPoints of every world point of the same mesh, the write every bulk step ends
// in. Steady-state steps of move, rotate and scale with every vertex moved, the soft-selected move and
// scale of one vertex whose radius reaches the whole mesh, the edge and surface slides of 100 edge
// loops (the surface slide also dragged far), the surface slide of every vertex, and the first step
// after a load (locks, slide tree, soft frames). Each is printed at the end as a ratio to the floor.
#include <benchmark/benchmark.h>

#include <maya/MEulerRotation.h>
#include <maya/MFnMesh.h>
#include <maya/MFnSingleIndexedComponent.h>
#include <maya/MSelectionList.h>
#include <mayasim/host.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "../support/benchSupport.h"
#include "context/transformSnapshot.h"
#include "frame/zemOptionRows.h"

namespace {

const int kQuads = 1000;
const int kSide = kQuads + 1;

// The plane, moved off the origin so that world space is not object space.
const MDagPath& grid() {
    static MDagPath shape = [] {
        if (!benchsupport::startQuietHost("bench_drag")) std::abort();
        mayasim::executeUserCommand(
            "polyPlane -w 1000 -h 1000 -sx 1000 -sy 1000 -n dragGrid; "
            "setAttr dragGrid.translate 1 2 3");
        MSelectionList list;
        list.add("dragGrid");
        MDagPath path;
        list.getDagPath(0, path);
        path.extendToShape();
        return path;
    }();
    return shape;
}

// A second plane of the same size whose surface rises and falls, so that every vertex has a frame of its
// own: on the flat grid all of them share one.
const MDagPath& hills() {
    static MDagPath shape = [] {
        grid();
        mayasim::executeUserCommand("polyPlane -w 1000 -h 1000 -sx 1000 -sy 1000 -n dragHills");
        MSelectionList list;
        list.add("dragHills");
        MDagPath path;
        list.getDagPath(0, path);
        path.extendToShape();
        MFnMesh mesh(path);
        MPointArray points;
        mesh.getPoints(points);
        for (unsigned v = 0; v < points.length(); ++v)
            points[v].y = 40.0 * std::sin(points[v].x / 37.0) * std::cos(points[v].z / 53.0);
        mesh.setPoints(points);
        return path;
    }();
    return shape;
}

MSelectionList everyVertex(const MDagPath& mesh = grid()) {
    MFnSingleIndexedComponent fn;
    MObject all = fn.create(MFn::kMeshVertComponent);
    fn.setCompleteData(MFnMesh(mesh).numVertices());
    MSelectionList list;
    list.add(mesh, all);
    return list;
}

MSelectionList middleVertex() {
    MFnSingleIndexedComponent fn;
    MObject one = fn.create(MFn::kMeshVertComponent);
    fn.addElement(kSide * (kSide / 2) + kSide / 2);
    MSelectionList list;
    list.add(grid(), one);
    return list;
}

// 100 loops across the grid: the edges joining rows at every tenth column (10^5 vertices).
MSelectionList hundredLoops() {
    MFnMesh mesh(grid());
    MFnSingleIndexedComponent fn;
    MObject edges = fn.create(MFn::kMeshEdgeComponent);
    for (int e = 0; e < mesh.numEdges(); ++e) {
        int2 ends;
        mesh.getEdgeVertices(e, ends);
        const int low = std::min(ends[0], ends[1]), high = std::max(ends[0], ends[1]);
        if (high - low == kSide && low % kSide % 10 == 5) fn.addElement(e);
    }
    MSelectionList list;
    list.add(grid(), edges);
    return list;
}

struct Options {
    int soft = 0, slide = 0;
    const char* space = "world";
    const char* slideType = "edge";
};

void setOptions(const Options& o) {
    gOptionTable[zemOptionSlot::useSoftSel].intValue = o.soft;
    gOptionTable[zemOptionSlot::softSelDistanceType].intValue = 3;
    gOptionTable[zemOptionSlot::softSelFalloffType].intValue = 2;
    gOptionTable[zemOptionSlot::softSelFalloff].doubleValue = 2000.0;
    gOptionTable[zemOptionSlot::slide].intValue = o.slide;
    gOptionTable[zemOptionSlot::setPointsThresh].intValue = 5;
    gOptionTable[zemOptionSlot::manipType].stringValue = "move";
    gOptionTable[zemOptionSlot::manipCoordSpace].stringValue = o.space;
    gOptionTable[zemOptionSlot::slideType].stringValue = o.slideType;
}

// kMoveFar drags 2 to 3 units, past the nearest slide point of every vertex: each surface-slide query
// then walks the tree.
enum Op { kMove, kRotate, kScale, kMoveFar };

void step(zemTransformSnapshot& s, Op op, bool odd) {
    const double a = odd ? 0.3 : 0.2;
    if (op == kMove) s.moveSnapshot(MVector(a, 0.1, -a));
    if (op == kMoveFar) s.moveSnapshot(MVector(10 * a, 0.1, -10 * a));
    if (op == kRotate) s.rotateSnapshot(MEulerRotation(0.1, a, 0.05));
    if (op == kScale) s.scaleSnapshot(MMatrix(), MVector(1 + a, 1, 1 - a));
}

// Whether the last (odd) local move put every moved vertex where its own frame takes it: the steps read
// the frames in a compact form of their own.
bool movedAlongFrames(const zemMeshRecord& r) {
    const MVector delta(0.3, 0.1, -0.3);
    for (unsigned i = 0; i < r.movedVertices.length(); ++i) {
        const int v = r.movedVertices[i];
        if (!r.points[v].isEquivalent(r.startPoints[v] + delta * r.vertexFrames[v], 1e-12)) return false;
    }
    return true;
}

using Clock = std::chrono::steady_clock;

void runSteps(benchmark::State& state, const MSelectionList& selection, const Options& o, Op op) {
    setOptions(o);
    zemTransformSnapshot snapshot;
    if (!snapshot.loadSnapshotFromSelection(selection, false, false)) state.SkipWithError("nothing loaded");
    step(snapshot, op, true);  // the first step builds what the later ones reuse
    if (op == kMove && std::string(o.space) == "local" && !movedAlongFrames(snapshot.records[0]))
        state.SkipWithError("the local move left its frames");
    benchsupport::PairedFloor floor(snapshot.records[0].path, snapshot.records[0].points);
    double steps = 0.0;
    bool odd = false;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        step(snapshot, op, odd = !odd);
        steps += std::chrono::duration<double>(Clock::now() - start).count();
        floor.measure(state);
    }
    floor.report(state, steps);
}

// The first step after a load: what it builds once is thrown away before every step.
void runFirstSteps(benchmark::State& state, const MSelectionList& selection, const Options& o, Op op) {
    setOptions(o);
    zemTransformSnapshot snapshot;
    if (!snapshot.loadSnapshotFromSelection(selection, false, false)) state.SkipWithError("nothing loaded");
    zemMeshRecord& r = snapshot.records[0];
    benchsupport::PairedFloor floor(r.path, r.points);
    double steps = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        r.lockMask.clear();
        r.slideTree.reset();
        for (unsigned j = 0; j < r.softVertices.length(); ++j) r.normalSums[r.softVertices[j]] = MVector();
        r.softFramesMade = false;
        r.movedFrameRows.clear();
        r.movedFrameIndex.clear();
        state.ResumeTiming();
        const Clock::time_point start = Clock::now();
        step(snapshot, op, true);
        steps += std::chrono::duration<double>(Clock::now() - start).count();
        floor.measure(state);
    }
    floor.report(state, steps);
}

void BM_Floor_SetPoints(benchmark::State& state) {
    MFnMesh mesh(grid());
    MPointArray points;
    mesh.getPoints(points, MSpace::kWorld);
    for (auto _ : state) mesh.setPoints(points, MSpace::kWorld);
}

void BM_MoveWorld(benchmark::State& s) {
    runSteps(s, everyVertex(), {0, 0, "world"}, kMove);
}
void BM_MoveObject(benchmark::State& s) {
    runSteps(s, everyVertex(), {0, 0, "object"}, kMove);
}
void BM_MoveLocal(benchmark::State& s) {
    runSteps(s, everyVertex(), {0, 0, "local"}, kMove);
}
void BM_MoveLocalHills(benchmark::State& s) {
    runSteps(s, everyVertex(hills()), {0, 0, "local"}, kMove);
}
void BM_RotateWorld(benchmark::State& s) {
    runSteps(s, everyVertex(), {0, 0, "world"}, kRotate);
}
void BM_RotateLocal(benchmark::State& s) {
    runSteps(s, everyVertex(), {0, 0, "local"}, kRotate);
}
void BM_ScaleWorld(benchmark::State& s) {
    runSteps(s, everyVertex(), {0, 0, "world"}, kScale);
}
void BM_ScaleLocal(benchmark::State& s) {
    runSteps(s, everyVertex(), {0, 0, "local"}, kScale);
}
void BM_SoftMove(benchmark::State& s) {
    runSteps(s, middleVertex(), {1, 0, "world"}, kMove);
}
void BM_SoftScale(benchmark::State& s) {
    runSteps(s, middleVertex(), {1, 0, "world"}, kScale);
}
void BM_EdgeSlide(benchmark::State& s) {
    runSteps(s, hundredLoops(), {0, 1, "world", "edge"}, kMove);
}
void BM_SurfaceSlide(benchmark::State& s) {
    runSteps(s, hundredLoops(), {0, 1, "world", "surface"}, kMove);
}
void BM_SurfaceSlideFar(benchmark::State& s) {
    runSteps(s, hundredLoops(), {0, 1, "world", "surface"}, kMoveFar);
}
void BM_SurfaceSlideAll(benchmark::State& s) {
    runSteps(s, everyVertex(), {0, 1, "world", "surface"}, kMove);
}
void BM_FirstMoveWorld(benchmark::State& s) {
    runFirstSteps(s, everyVertex(), {0, 0, "world"}, kMove);
}
void BM_FirstMoveLocal(benchmark::State& s) {
    runFirstSteps(s, everyVertex(), {0, 0, "local"}, kMove);
}
void BM_FirstMoveLocalHills(benchmark::State& s) {
    runFirstSteps(s, everyVertex(hills()), {0, 0, "local"}, kMove);
}
void BM_FirstSoftMove(benchmark::State& s) {
    runFirstSteps(s, middleVertex(), {1, 0, "world"}, kMove);
}
void BM_FirstEdgeSlide(benchmark::State& s) {
    runFirstSteps(s, hundredLoops(), {0, 1, "world", "edge"}, kMove);
}

// 10^5 nearest-point queries of the loops' own slide tree, the search part of the surface slide.
void BM_TreeQueries(benchmark::State& state) {
    setOptions({0, 1, "world", "surface"});
    zemTransformSnapshot snapshot;
    snapshot.loadSnapshotFromSelection(hundredLoops(), false, false);
    step(snapshot, kMove, true);
    zemMeshRecord& r = snapshot.records[0];
    benchsupport::PairedFloor floor(r.path, r.points);
    double queries = 0.0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        for (unsigned i = 0; i < r.movedVertices.length(); ++i) {
            const MPoint p = r.startPoints[r.movedVertices[i]] + MVector(0.3, 0.1, -0.3);
            const double q[3] = {p.x, p.y, p.z};
            int nearest;
            double squared;
            r.slideTree->kNearestSearch(q, 1, &nearest, &squared, 0.0);
            benchmark::DoNotOptimize(nearest);
        }
        queries += std::chrono::duration<double>(Clock::now() - start).count();
        floor.measure(state);
    }
    floor.report(state, queries);
}

const char* const kFloor = "BM_Floor_SetPoints";

}  // namespace

BENCHMARK(BM_Floor_SetPoints)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MoveWorld)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MoveObject)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MoveLocal)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MoveLocalHills)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RotateWorld)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RotateLocal)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScaleWorld)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScaleLocal)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SoftMove)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SoftScale)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EdgeSlide)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SurfaceSlide)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TreeQueries)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SurfaceSlideFar)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SurfaceSlideAll)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstMoveWorld)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstMoveLocal)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstMoveLocalHills)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstSoftMove)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstEdgeSlide)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchsupport::FloorRatioReporter reporter(
        kFloor, "ratio = time / one setPoints of the " + std::to_string(kSide * kSide) + " world points");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
