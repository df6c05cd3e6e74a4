// hoverManip picks the handle under the cursor on every second mouse move by drawing the handles in GL
// selection mode. A fixture mode draws the move mode's handle set with the handle primitives (three
// arrows, three circle plane handles, the centre) through the handle pass; its pick is timed against
// one ordinary draw of the same set, both ending in glFinish (goal: within 2x), and the same pick with a
// 10^6-face mesh in the view against an empty scene (goal: within 1.1x: the pick draws handles only).
#include <GL/glew.h>

#include <benchmark/benchmark.h>

#include <maya/M3dView.h>
#include <maya/MDagPath.h>
#include <maya/MFnCamera.h>
#include <mayasim/host.h>
#include <mayasim/scene.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "../support/benchSupport.h"
#include "../../tests/maya/manipulators/handleSetFixture.h"
#include "manipulators/transformModes.h"
#include "mesh/trackedView.h"

namespace {

const int kQuadsPerSide = 1000;  // 10^6 faces

struct Session {
    std::string dir;
    M3dView view;
    manipfixture::HandleSetMode mode;
    Session() {
        dir = "/tmp/bench_manipulators-" + std::to_string(getpid());
        mayasim::setOutput([](const std::string&) {});
        mayasim::HostOptions options;
        options.prefsDir = dir;
        if (!mayasim::startHost(options)) {
            std::fprintf(stderr, "bench_manipulators: the host did not start\n");
            std::exit(1);
        }
        mayasim::setViewPortSize("modelPanel4", 800, 600);
        mayasim::setActiveView("modelPanel4");
        M3dView::getM3dViewFromModelPanel("modelPanel4", view);
        MDagPath camera;
        view.getCamera(camera);
        MFnCamera(camera).set(MPoint(12, 9, 15), MVector(-12, -9, -15), MVector(0, 1, 0), 0.9, 800.0 / 600);
        redrawManager().trackedView = view;
        redrawManager().viewTracked = 1;
        gOptionTable[zemOptionSlot::manipPlaneHandleType].stringValue = "circle";
        // The cursor on the X arrow's shaft, 40 pixels out from the centre.
        short x = 0, y = 0;
        view.worldToView(MPoint(0, 0, 0), x, y);
        short ax = 0, ay = 0;
        view.worldToView(MPoint(1, 0, 0), ax, ay);
        const double dx = ax - x, dy = ay - y, len = std::sqrt(dx * dx + dy * dy);
        redrawManager().cursorX = static_cast<short>(x + dx / len * 40);
        redrawManager().cursorY = static_cast<short>(y + dy / len * 40);
        mayasim::pumpIdle();
    }
    void addGrid() {
        std::vector<double> xyz;
        std::vector<int> counts, connects;
        const int n = kQuadsPerSide;
        for (int j = 0; j <= n; ++j)
            for (int i = 0; i <= n; ++i) xyz.insert(xyz.end(), {-10 + 20.0 * i / n, -0.5, 10 - 20.0 * j / n});
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i) {
                const int v = j * (n + 1) + i;
                counts.push_back(4);
                connects.insert(connects.end(), {v, v + 1, v + n + 2, v + n + 1});
            }
        mayasim::createMesh(xyz, counts, connects, "grid");
        mayasim::pumpIdle();  // the view draws the mesh once, building its buffers
    }
    ~Session() { mayasim::stopHost(); }
};

Session& session() {
    static Session s;
    return s;
}

void BM_DrawHandleSet(benchmark::State& state) {
    Session& s = session();
    for (auto _ : state) {
        s.mode.draw(s.view, false);
        glFinish();
    }
}

void pickLoop(benchmark::State& state) {
    Session& s = session();
    int handle = 0;
    for (auto _ : state) {
        handle = s.mode.pickHandle(s.view);
        glFinish();
    }
    if (handle != 1) state.SkipWithError("the pick missed the X arrow");
}

// The grid is made once and then shown or hidden, so that the cases may run in any order.
void showGrid(bool shown) {
    static const bool made = (session().addGrid(), true);
    (void)made;
    if (!mayasim::executeUserCommand(std::string("setAttr grid.visibility ") + (shown ? "1" : "0"))) {
        std::fprintf(stderr, "bench_manipulators: the grid cannot be shown or hidden\n");
        std::exit(1);
    }
    mayasim::pumpIdle();
}

void BM_PickHandleSet(benchmark::State& state) {
    showGrid(false);
    pickLoop(state);
}

void BM_PickHandleSetOverMesh(benchmark::State& state) {
    showGrid(true);
    pickLoop(state);
    state.counters["faces"] = kQuadsPerSide * kQuadsPerSide;
}

// The real modes, placed at the origin like the fixture: index 0 move, 1 rotate, 2 scale, 3 pivot.
vLManipulator& realMode(int index) {
    static vLMoveManipulator move;
    static vLRotateManipulator rotate;
    static vLScaleManipulator scale;
    static vLPivotManipulator pivot;
    vLManipulator* modes[4] = {&move, &rotate, &scale, &pivot};
    return *modes[index];
}

void BM_DrawMode(benchmark::State& state) {
    Session& s = session();
    showGrid(false);
    vLManipulator& mode = realMode(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        mode.draw(s.view, false);
        glFinish();
    }
}

void pickModeLoop(benchmark::State& state, bool overMesh) {
    Session& s = session();
    showGrid(overMesh);
    vLManipulator& mode = realMode(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(mode.pickHandle(s.view));
        glFinish();
    }
}

void BM_PickMode(benchmark::State& state) {
    pickModeLoop(state, false);
}

void BM_PickModeOverMesh(benchmark::State& state) {
    pickModeLoop(state, true);
}

BENCHMARK(BM_DrawHandleSet)
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(0.5)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_PickHandleSet)
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(0.5)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_PickHandleSetOverMesh)
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(0.5)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

BENCHMARK(BM_DrawMode)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond)->MinTime(0.5)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_PickMode)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond)->MinTime(0.5)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_PickModeOverMesh)
    ->DenseRange(0, 3)
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(0.5)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchsupport::FloorRatioReporter reporter(
        "BM_DrawHandleSet", "goals: the pick within 2x the draw; the pick over the mesh within 1.1x the pick",
        {{"BM_DrawHandleSet", "draw of the handle set + glFinish"},
         {"BM_PickHandleSet", "pick by drawing, empty scene"},
         {"BM_PickHandleSetOverMesh", "pick by drawing, 10^6 faces in view"},
         {"BM_DrawMode", "draw of a real mode (0 move, 1 rotate, 2 scale, 3 pivot)"},
         {"BM_PickMode", "pick of a real mode, empty scene"},
         {"BM_PickModeOverMesh", "pick of a real mode, 10^6 faces in view"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
