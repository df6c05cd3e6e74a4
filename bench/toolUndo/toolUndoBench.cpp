// Cost of a manipulator drag's undo step on a plane of 10^6 vertices, every vertex selected and
// moved: copying the context's snapshot into the tool command at release (copySnapshot), then undo and
// redo of the finalized command through Maya's undo queue, next to the floor, one MFnMesh::setPoints
// of 10^6 world points. The closing lines give undo and redo as ratios to the floor.
// And the whole release with 200 click records in the history, each as long as the mesh: the copy into
// the command (without the history) and its finalising, next to copying the record's two point arrays.
#include <benchmark/benchmark.h>

#include <maya/MDagPath.h>
#include <maya/MFnMesh.h>
#include <maya/MFnPlugin.h>
#include <maya/MFnSingleIndexedComponent.h>
#include <maya/MSelectionList.h>
#include <mayasim/host.h>

#include <cstdio>
#include <dlfcn.h>

#include <map>
#include <string>

#include "context/zemCtxCmd.h"
#include "context/zemManipContext.h"
#include "frame/zemOptionRows.h"
#include "frame/zemOptionTable.h"
#include "mesh/componentWalker.h"
#include "../support/benchSupport.h"

namespace {

constexpr int kSide = 1000;  // vertices per side

zemManipContext* madeContext = nullptr;

class RecordingContextCmd : public zemContextCmd {
  public:
    MPxContext* makeObj() override {
        MPxContext* made = zemContextCmd::makeObj();
        madeContext = static_cast<zemManipContext*>(made);
        return made;
    }
    static void* creator() { return new RecordingContextCmd; }
};

MStatus registerZemCtx(MObject obj) {
    MFnPlugin plugin(obj, "Bench", "1.0", "Any");
    return plugin.registerContextCommand("zemManipContext", RecordingContextCmd::creator, "zemCtx",
                                         zemCtxCmd::creator, zemCtxNewSyntax);
}

bool loadShell() {
    void* shell = dlopen(TOOL_UNDO_SHELL, RTLD_NOW | RTLD_GLOBAL);
    if (!shell) return false;
    *static_cast<MStatus (**)(MObject)>(dlsym(shell, "shellRegister")) = registerZemCtx;
    const bool loaded = mayasim::loadPlugin(TOOL_UNDO_SHELL);
    dlclose(shell);
    return loaded && mayasim::executeUserCommand("zemManipContext zemCtx1") && madeContext;
}

// The plane off the origin and a snapshot of every vertex, each moved as a drag would leave it.
struct Scene {
    MDagPath shape;
    zemTransformSnapshot dragged;
};

Scene& scene() {
    static Scene* s = nullptr;
    if (s) return *s;
    s = new Scene;
    const std::string faces = std::to_string(kSide - 1);
    mayasim::executeUserCommand("polyPlane -w 10 -h 10 -sx " + faces + " -sy " + faces +
                                " -n plane; setAttr plane.translate 1 2 3");
    MSelectionList list;
    list.add("plane");
    list.getDagPath(0, s->shape);
    s->shape.extendToShape();
    MFnSingleIndexedComponent fn;
    MObject all = fn.create(MFn::kMeshVertComponent);
    fn.setCompleteData(kSide * kSide);
    MSelectionList selection;
    selection.add(s->shape, all);
    s->dragged.loadSnapshotFromSelection(selection, true, false);
    for (zemMeshRecord& record : s->dragged.records)
        for (unsigned int i = 0; i < record.points.length(); ++i) record.points[i] += MVector(0.5, 0.25, -1);
    s->dragged.applyFinalState();
    return *s;
}

void BM_CopySnapshot(benchmark::State& state) {
    const Scene& s = scene();
    zemCtxCmd cmd;
    for (auto _ : state) cmd.snapshot.copySnapshot(s.dragged);
}

// The drag's command in the queue: copied at release and finalized, as the context does.
void finalizeDrag() {
    zemCtxCmd* cmd = madeContext->newToolCommandOfKind(kEditManipDrag);
    cmd->snapshot.copySnapshot(scene().dragged);
    cmd->finalize();
}

// Times `timed` only; `other` brings the queue back between iterations.
void replayBenchmark(benchmark::State& state, const char* timed, const char* other) {
    scene();
    mayasim::executeUserCommand("undoInfo -fl");
    finalizeDrag();
    if (std::string(timed) == "redo") mayasim::executeUserCommand("undo");
    for (auto _ : state) {
        mayasim::executeUserCommand(timed);
        state.PauseTiming();
        mayasim::executeUserCommand(other);
        state.ResumeTiming();
    }
}

void BM_Undo(benchmark::State& state) {
    replayBenchmark(state, "undo", "redo");
}

void BM_Redo(benchmark::State& state) {
    replayBenchmark(state, "redo", "undo");
}

// Writes two point arrays by turns, as undo and redo write the start and the final points: writing one
// array again and again would find it still in the cache and set a floor no replay could reach.
void BM_SetPointsFloor(benchmark::State& state) {
    MFnMesh mesh(scene().shape);
    MPointArray points[2];
    mesh.getPoints(points[0], MSpace::kWorld);
    points[1] = points[0];
    for (unsigned int i = 0; i < points[1].length(); ++i) points[1][i] += MVector(0.5, 0.25, -1);
    int turn = 0;
    for (auto _ : state) {
        mesh.setPoints(points[turn], MSpace::kWorld);
        state.PauseTiming();
        turn = 1 - turn;
        mesh.setPoints(points[turn], MSpace::kWorld);
        state.ResumeTiming();
    }
}

// The release: the command made at the press gets the snapshot without its click history and enters
// the undo queue. The queue is flushed untimed so that it never holds more than one such step.
void BM_ReleaseWithClickHistory(benchmark::State& state) {
    Scene& s = scene();
    zemComponentRecord click;
    click.isClick = true;
    click.kind = kZemVertex;
    click.mesh = s.shape;
    click.directionTable.setLength(kSide * kSide);
    s.dragged.clickHistory.assign(200, click);
    for (auto _ : state) {
        state.PauseTiming();
        mayasim::executeUserCommand("undoInfo -fl");
        zemCtxCmd* cmd = madeContext->newToolCommandOfKind(kEditManipDrag);
        state.ResumeTiming();
        copySnapshotWithoutHistory(cmd->snapshot, s.dragged);
        cmd->finalize();
    }
    s.dragged.clickHistory.clear();
    mayasim::executeUserCommand("undoInfo -fl");
}

// The floor of the release: copying the record's start and final points.
void BM_CopyTwoPointArrays(benchmark::State& state) {
    const Scene& s = scene();
    MPointArray start, points;
    for (auto _ : state) {
        start = s.dragged.records[0].startPoints;
        points = s.dragged.records[0].points;
        benchmark::DoNotOptimize(points.length());
    }
}

BENCHMARK(BM_CopySnapshot)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReleaseWithClickHistory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyTwoPointArrays)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Undo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Redo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SetPointsFloor)->Unit(benchmark::kMillisecond);


}  // namespace

int main(int argc, char** argv) {
    if (!benchsupport::startQuietHost("bench_toolUndo") || !loadShell()) return 1;
    gOptionTable[zemOptionSlot::useSoftSel].intValue = 0;
    benchmark::Initialize(&argc, argv);
    benchsupport::FloorRatioReporter reporter("BM_SetPointsFloor",
                                              "ratio = time / one setPoints of 10^6 world points");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    mayasim::stopHost();
    return 0;
}
