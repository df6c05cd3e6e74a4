// One drag step of the move, rotate and scale modes (doDrag with its snapshot call) on every vertex of
// a 1000 x 1000 grid (10^6 vertices, soft selection off, world space), beside the floor: one
// MFnMesh::setPoints of every world point of the same mesh, the write every bulk step ends in. The
// modes' own share (doDrag without a snapshot) is timed on 10^3 and 10^6 selections, and the scale
// press's pass over the selection (meanDistanceFromCenter) against the same floor.
#include <benchmark/benchmark.h>

#include <maya/M3dView.h>
#include <maya/MDagPath.h>
#include <maya/MEvent.h>
#include <maya/MFnCamera.h>
#include <maya/MFnMesh.h>
#include <maya/MFnSingleIndexedComponent.h>
#include <maya/MSelectionList.h>
#include <mayasim/host.h>
#include <mayasim/tools.h>

#include <chrono>
#include <cstdlib>
#include <memory>

#include "../support/benchSupport.h"
#include "context/transformSnapshot.h"
#include "frame/zemOptionRows.h"
#include "frame/zemOptionTable.h"
#include "manipulators/transformModes.h"
#include "mesh/trackedView.h"

namespace {

const int kQuads = 1000;
const int kSide = kQuads + 1;

// The plane off the origin, seen from above by the persp view, which the drags track.
const MDagPath& grid() {
    static MDagPath shape = [] {
        if (!benchsupport::startQuietHost("bench_modeDrag")) std::abort();
        mayasim::executeUserCommand(
            "polyPlane -w 1000 -h 1000 -sx 1000 -sy 1000 -n dragGrid; setAttr dragGrid.translate 1 2 3");
        M3dView view;
        M3dView::getM3dViewFromModelPanel("modelPanel4", view);
        MDagPath camera;
        view.getCamera(camera);
        MFnCamera(camera).set(MPoint(1, 1502, 1503), MVector(0, -1500, -1500), MVector(0, 1, 0), 0.9, 800.0 / 600);
        redrawManager().trackedView = view;
        redrawManager().viewTracked = 1;
        MSelectionList list;
        list.add("dragGrid");
        MDagPath path;
        list.getDagPath(0, path);
        path.extendToShape();
        return path;
    }();
    return shape;
}

// The first `count` vertices (all of them for 10^6 and more).
MSelectionList vertices(int count) {
    MFnSingleIndexedComponent fn;
    MObject component = fn.create(MFn::kMeshVertComponent);
    if (count >= kSide * kSide)
        fn.setCompleteData(kSide * kSide);
    else
        for (int i = 0; i < count; ++i) fn.addElement(i);
    MSelectionList list;
    list.add(grid(), component);
    return list;
}

void setOptions() {
    gOptionTable[zemOptionSlot::useSoftSel].intValue = 0;
    gOptionTable[zemOptionSlot::slide].intValue = 0;
    gOptionTable[zemOptionSlot::setPointsThresh].intValue = 5;
    gOptionTable[zemOptionSlot::manipCoordSpace].stringValue = "world";
    gOptionTable[zemOptionSlot::scaleUnitMultiplier].doubleValue = 1.0;
    gOptionTable[zemOptionSlot::prohibitNegativeScale].intValue = 1;
}

MEvent at(short x, short y) {
    MEvent e;
    e.setPosition(x, y);
    mayasim::setEventButton(e, MEvent::kLeftMouse);
    return e;
}

enum Mode { kMove, kRotate, kScale };

// A mode placed at the selection's centre with its drag started on the X axis (the Y ring for the
// rotate mode) at the centre's pixel, and the first step taken.
struct DragSetup {
    std::unique_ptr<zemTransformSnapshot> snapshot;
    vLMoveManipulator move;
    vLRotateManipulator rotate;
    vLScaleManipulator scale;
    short cx = 0, cy = 0;

    DragSetup(int count, Mode mode) : snapshot(new zemTransformSnapshot) {
        setOptions();
        snapshot->loadSnapshotFromSelection(vertices(count), false, false);
        MMatrix frame;
        frame[3][0] = snapshot->manipCenter.x, frame[3][1] = snapshot->manipCenter.y,
        frame[3][2] = snapshot->manipCenter.z;
        redrawManager().trackedView.worldToView(snapshot->manipCenter, cx, cy);
        vLManipulator* manip = mode == kMove ? static_cast<vLManipulator*>(&move)
                               : mode == kRotate ? static_cast<vLManipulator*>(&rotate)
                                                 : static_cast<vLManipulator*>(&scale);
        manip->setFrame(frame, false);
        if (mode == kMove) {
            gOptionTable[zemOptionSlot::activeMoveHandle].intValue = 1;
            move.startHandleDrag(cx, cy, 1);
        } else if (mode == kRotate) {
            gOptionTable[zemOptionSlot::activeRotateHandle].intValue = 2;
            rotate.dragActive = rotate.moved = true;
            rotate.pressScreenPoint = MPoint(cx, cy, 0);
            rotate.firstDragDir = MVector(1, 0, 0);
            rotate.rotationAxis = MVector(0, 1, 0);
        } else {
            gOptionTable[zemOptionSlot::activeScaleHandle].intValue = 1;
            scale.referenceLength = snapshot->meanDistanceFromCenter();
            scale.startScaleDrag(cx, cy, 1);
        }
        step(manip, true, true);
    }
    bool step(vLManipulator* manip, bool odd, bool withSnapshot) {
        MEvent e = at(static_cast<short>(cx + (odd ? 30 : 20)), cy);
        return manip->doDrag(e, withSnapshot ? snapshot.get() : nullptr);
    }
    vLManipulator* manip(Mode mode) {
        return mode == kMove ? static_cast<vLManipulator*>(&move)
               : mode == kRotate ? static_cast<vLManipulator*>(&rotate)
                                 : static_cast<vLManipulator*>(&scale);
    }
};

// With the snapshot, every step is also set against the write it ends in, measured beside it
// (floor_ms, paired_ratio), as the snapshot operations' own benchmark does.
void runDrag(benchmark::State& state, Mode mode, bool withSnapshot) {
    DragSetup setup(static_cast<int>(state.range(0)), mode);
    vLManipulator* manip = setup.manip(mode);
    zemMeshRecord& record = setup.snapshot->records[0];
    benchsupport::PairedFloor floor(record.path, record.points);
    double steps = 0.0;
    bool odd = false;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        setup.step(manip, odd = !odd, withSnapshot);
        steps += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (withSnapshot) floor.measure(state);
    }
    if (withSnapshot) floor.report(state, steps);
}

void BM_Floor_SetPoints(benchmark::State& state) {
    MFnMesh mesh(grid());
    MPointArray points;
    mesh.getPoints(points, MSpace::kWorld);
    for (auto _ : state) mesh.setPoints(points, MSpace::kWorld);
}
void BM_MoveDrag(benchmark::State& s) {
    runDrag(s, kMove, true);
}
void BM_RotateDrag(benchmark::State& s) {
    runDrag(s, kRotate, true);
}
void BM_ScaleDrag(benchmark::State& s) {
    runDrag(s, kScale, true);
}
void BM_MoveModeShare(benchmark::State& s) {
    runDrag(s, kMove, false);
}
void BM_RotateModeShare(benchmark::State& s) {
    runDrag(s, kRotate, false);
}
void BM_ScaleModeShare(benchmark::State& s) {
    runDrag(s, kScale, false);
}
void BM_ScalePress(benchmark::State& state) {
    setOptions();
    zemTransformSnapshot snapshot;
    snapshot.loadSnapshotFromSelection(vertices(kSide * kSide), false, false);
    for (auto _ : state) benchmark::DoNotOptimize(snapshot.meanDistanceFromCenter());
}

const int kAll = kSide * kSide;
BENCHMARK(BM_Floor_SetPoints)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_MoveDrag)->Arg(kAll)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_RotateDrag)->Arg(kAll)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_ScaleDrag)->Arg(kAll)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_MoveModeShare)->Arg(1000)->Arg(kAll)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RotateModeShare)->Arg(1000)->Arg(kAll)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScaleModeShare)->Arg(1000)->Arg(kAll)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScalePress)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    grid();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    mayasim::stopHost();
    return 0;
}
