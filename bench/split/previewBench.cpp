// Cost of one hover step of the ring preview, drawEdgeRingUnderCursor at a fixed pixel (the pick, the
// ring walk and one overlay frame), on polyCylinders of 200 x 50 (10^4) and 200 x 5000 (10^6) quads seen
// from the front view, rows half a unit high either way, so that the cursor meets the same picture.
// The 10^6 case must stay within 1.5x of the 10^4 case.
#include <benchmark/benchmark.h>

#include <maya/M3dView.h>
#include <maya/MGlobal.h>
#include <maya/MSelectionList.h>
#include <mayasim/host.h>
#include <mayasim/scene.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "frame/zemOptionRows.h"
#include "frame/zemOptionTable.h"
#include "mesh/trackedView.h"
#include "overlay/redrawManager.h"
#include "split/edgeRing.h"
#include "../support/benchSupport.h"

namespace {

// Times repeated hover steps at one fixed pixel against a live host. A single session, started by
// the first case to run, owns the host, the view and the cylinder now in the scene. Each run first
// brings scene, view and overlay to a settled state, then makes one unmeasured preview call to
// prove that an edge is hit, and only then enters the timed loop. The reporter prints the large
// case as a ratio to the small one.
const int kWidth = 800, kHeight = 600;

struct Session {
    int rows = 0;
    M3dView view;
    Session() {
        mayasim::setOutput([](const std::string&) {});
        mayasim::HostOptions options;
        // The process id keeps the preferences of runs side by side apart.
        options.prefsDir = "/tmp/bench_split_preview-" + std::to_string(getpid());
        if (!mayasim::startHost(options)) {
            std::fprintf(stderr, "bench_split_preview: the host did not start\n");
            std::exit(1);
        }
        mayasim::executeUserCommand("modelEditor -e -displayAppearance \"smoothShaded\" modelPanel3");
        mayasim::setViewPortSize("modelPanel3", kWidth, kHeight);
        mayasim::setActiveView("modelPanel3");
        M3dView::getM3dViewFromModelPanel("modelPanel3", view);
        watchModelPanels();
        gOptionTable[zemOptionSlot::manipType].stringValue = "cut";
        gOptionTable[zemOptionSlot::selType].stringValue = "edge";
    }
    ~Session() { mayasim::stopHost(); }

    // The library may enter a benchmark several times while it settles the iteration count, so the
    // mesh is rebuilt only when the row count changes; the redraw below is repeated each time. 50
    // rows give a height of 25, 5000 rows 2500.
    void useCylinder(int wanted) {
        if (rows != wanted) {
            mayasim::resetScene();
            mayasim::executeUserCommand("polyCylinder -r 5 -sx 200 -sy " + std::to_string(wanted) + " -h " +
                                        std::to_string(wanted * 0.5) + " -n tube; select -cl; hilite tube");
            rows = wanted;
        }
        mayasim::pumpIdle();
        view.refresh(false, true);
        redrawManager().trackedView = view;
        redrawManager().viewTracked = 1;
        redrawOverlay(nullptr, true, false);
    }
};

Session& session() {
    // Built on first use, hence after main's display check, and destroyed at process exit, which
    // stops the host.
    static Session s;
    return s;
}

void BM_RingPreview(benchmark::State& state) {
    Session& s = session();
    s.useCylinder(static_cast<int>(state.range(0)));
    MDagPath mesh;
    // Pixel (407, 303), just off the centre of the 800 x 600 view. A miss ends the case with an
    // error, so a hover that finds nothing is not timed.
    if (!drawEdgeRingUnderCursor(mesh, kWidth / 2 + 7, kHeight / 2 + 3, false)) {
        state.SkipWithError("no edge under the cursor");
        return;
    }
    for (auto _ : state) drawEdgeRingUnderCursor(mesh, kWidth / 2 + 7, kHeight / 2 + 3, false);
    state.counters["faces"] = 200.0 * static_cast<double>(state.range(0));
}

BENCHMARK(BM_RingPreview)->Arg(50)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("DISPLAY")) {
        std::fprintf(stderr, "bench_split_preview needs an X display (DISPLAY), as the views are drawn\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    // The goal is only printed: the exit code stays 0 whatever the ratio, and the table is left
    // out if the 50-row case failed or was filtered away.
    benchsupport::FloorRatioReporter reporter(
        "BM_RingPreview/50", "goal: the 10^6 case within 1.5x of the 10^4 case",
        {{"BM_RingPreview/50", "10^4 faces"}, {"BM_RingPreview/5000", "10^6 faces"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
