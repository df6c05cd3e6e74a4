// An overlay frame that erases every overlay of an 800 x 600 view (redrawOverlay with no overlay,
// restore set: the saved image drawn back into the back buffer, then the swap) against its floor (one
// glDrawPixels of the port and one swap, done directly in the view's context) and against the peer, a
// Maya render of the same view, with a shaded grid of 10^4 or 10^6 faces in it. Goal: the frame costs at
// most 1.5 times the floor, whatever the mesh.
#include <benchmark/benchmark.h>

#include <maya/M3dView.h>
#include <mayasim/host.h>
#include <mayasim/scene.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

#include "benchSupport.h"
#include "mesh/trackedView.h"
#include "overlay/redrawManager.h"

namespace {

const int kWidth = 800, kHeight = 600;
const double kSize = 20;

// Quads in the y = 0 plane, side x side of them, centred on the origin.
void makeGrid(int side) {
    benchsupport::createQuadGrid(side, side, -kSize / 2, kSize / 2, kSize / side, -kSize / side, "grid");
}

struct Session {
    int side = 0;
    M3dView view;
    Session() {
        mayasim::setOutput([](const std::string&) {});
        mayasim::HostOptions options;
        options.prefsDir = "/tmp/bench_overlay-" + std::to_string(getpid());
        if (!mayasim::startHost(options)) {
            std::fprintf(stderr, "bench_overlay: the host did not start\n");
            std::exit(1);
        }
        mayasim::executeUserCommand("modelEditor -e -displayAppearance \"smoothShaded\" modelPanel4");
        mayasim::setViewPortSize("modelPanel4", kWidth, kHeight);
        mayasim::setActiveView("modelPanel4");
        M3dView::getM3dViewFromModelPanel("modelPanel4", view);
        watchModelPanels();
    }
    ~Session() { mayasim::stopHost(); }

    // The grid of this size alone in the scene, rendered (which records the view's GL context), the
    // view tracked and its image saved by a first frame.
    void useGrid(int wanted) {
        if (side != wanted) {
            mayasim::resetScene();
            makeGrid(wanted);
            mayasim::executeUserCommand("select -cl");
            side = wanted;
        }
        mayasim::pumpIdle();
        view.refresh(false, true);
        redrawManager().trackedView = view;
        redrawManager().viewTracked = 1;
        redrawOverlay(nullptr, true, false);
    }
};

Session& session() {
    static Session s;
    return s;
}

void BM_OverlayFrame(benchmark::State& state) {
    Session& s = session();
    s.useGrid(static_cast<int>(state.range(0)));
    for (auto _ : state) redrawOverlay(nullptr, true, false);
    state.counters["faces"] = static_cast<double>(state.range(0) * state.range(0));
}

void BM_DrawPixelsFloor(benchmark::State& state) {
    Session& s = session();
    s.useGrid(s.side ? s.side : 100);
    std::vector<unsigned char> image(static_cast<size_t>(kWidth) * kHeight * 3, 128);
    HDC dc = s.view.deviceContext();
    s.view.beginGL();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glDisable(GL_DEPTH_TEST);
    glDrawBuffer(GL_BACK);
    for (auto _ : state) {
        glWindowPos2i(0, 0);
        glDrawPixels(kWidth, kHeight, GL_BGR, GL_UNSIGNED_BYTE, image.data());
        SwapBuffers(dc);
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    s.view.endGL();
}

void BM_MayaRender(benchmark::State& state) {
    Session& s = session();
    s.useGrid(static_cast<int>(state.range(0)));
    for (auto _ : state) s.view.refresh(false, true);
    state.counters["faces"] = static_cast<double>(state.range(0) * state.range(0));
}

// Medians of repetitions: the machine may be shared.
BENCHMARK(BM_DrawPixelsFloor)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.5)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_OverlayFrame)
    ->Arg(100)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.5)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_MayaRender)
    ->Arg(100)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.5)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchsupport::FloorRatioReporter reporter(
        "BM_DrawPixelsFloor", "goal: BM_OverlayFrame at most 1.5 times the floor at both sizes",
        {{"BM_DrawPixelsFloor", "glDrawPixels of the port + swap"},
         {"BM_OverlayFrame/100", "redrawOverlay, 10^4 faces in the view"},
         {"BM_OverlayFrame/1000", "redrawOverlay, 10^6 faces in the view"},
         {"BM_MayaRender/100", "Maya render, 10^4 faces"},
         {"BM_MayaRender/1000", "Maya render, 10^6 faces"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
