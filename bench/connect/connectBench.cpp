// Cost of the connect preview per selection change and per frame: refreshFromSelection (the paths of
// the active selection) and one computeConnectSplits in absolute mode, as the mode's draw runs it.
// BM_RingPreview: one vertical edge of a cylinder 1,000 quads around, 10 rows (10^4 faces) or 1,000
// rows (10^6 faces); its ring is the 1,000 edges round the cylinder.
// BM_SeparatePaths: 100 or 1,000 faces of one grid's first row, every other one, each with its two
// sides along x selected: as many separate two-edge paths on a mesh of the same size.
// The closing lines give each case as a ratio to the ring on the small cylinder.
#include <benchmark/benchmark.h>

#include <maya/MGlobal.h>
#include <maya/MItMeshEdge.h>
#include <maya/MSelectionList.h>
#include <mayasim/host.h>
#include <mayasim/scene.h>

#include <string>
#include <vector>

#include "split/connectServices.h"
#include "split/connectSplits.h"
#include "split/vLConnectManipulator.h"
#include "../support/benchSupport.h"

namespace {

constexpr int kAround = 1000;

// The scene the case needs, made once per kind and size; the selection is made active.
void prepare(const std::string& kind, int size) {
    benchsupport::startQuietHostOnce("bench_connect");
    static std::string made;
    const std::string key = kind + std::to_string(size);
    if (made == key) return;
    mayasim::resetScene();
    MSelectionList list;
    if (kind == "ring") {
        mayasim::executeUserCommand("polyCylinder -sx " + std::to_string(kAround) + " -sy " +
                                    std::to_string(size) + " -n tube");
        // A vertical edge of the middle row: from vertex v to the one above it.
        const int v = (size / 2) * kAround;
        MSelectionList tube;
        tube.add("tube");
        MDagPath shape;
        tube.getDagPath(0, shape);
        shape.extendToShape();
        MItMeshEdge edge(shape);
        int found = -1;
        for (; !edge.isDone() && found < 0; edge.next())
            if ((edge.index(0) == v && edge.index(1) == v + kAround) ||
                (edge.index(1) == v && edge.index(0) == v + kAround))
                found = edge.index();
        list.add(("tube.e[" + std::to_string(found) + "]").c_str());
    } else {
        // 2,000 x 2 quads: row 0's edges along x are 0..1999, row 1's are 4001..6000 (after the 2,001
        // edges between rows 0 and 1).
        constexpr int columns = 2000;
        mayasim::executeUserCommand("polyPlane -sx " + std::to_string(columns) + " -sy 2 -n grid");
        for (int k = 0; k < size; ++k) {
            const int face = 2 * k;
            list.add(("grid.e[" + std::to_string(face) + "]").c_str());
            list.add(("grid.e[" + std::to_string(columns + columns + 1 + face) + "]").c_str());
        }
    }
    MGlobal::setActiveSelectionList(list);
    made = key;
}

void previewLoop(benchmark::State& state, size_t expectedPaths, size_t expectedPoints) {
    vLConnectManipulator mode;
    for (auto _ : state) {
        mode.refreshFromSelection();
        std::vector<SplitPath> shown = connectPreviewPaths;
        computeConnectSplits(shown, true);
        size_t points = 0;
        for (const SplitPath& p : shown) points += p.points.size();
        if (shown.size() != expectedPaths || points != expectedPoints) {
            state.SkipWithError(
                ("got " + std::to_string(shown.size()) + " paths of " + std::to_string(points) + " points")
                    .c_str());
            break;
        }
    }
}

void BM_RingPreview(benchmark::State& state) {
    prepare("ring", static_cast<int>(state.range(0)));
    previewLoop(state, 1, kAround + 1);
}

void BM_SeparatePaths(benchmark::State& state) {
    const int paths = static_cast<int>(state.range(0));
    prepare("paths", paths);
    previewLoop(state, static_cast<size_t>(paths), 2 * static_cast<size_t>(paths));
}

BENCHMARK(BM_RingPreview)->Arg(10)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SeparatePaths)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchsupport::FloorRatioReporter reporter(
        "BM_RingPreview/10",
        "goals: the ring at 10^6 faces within 1.3x of 10^4; 1,000 separate paths within 12x of 100",
        {{"BM_RingPreview/10", "ring of 1,000, 10^4 faces"},
         {"BM_RingPreview/1000", "ring of 1,000, 10^6 faces"},
         {"BM_SeparatePaths/100", "100 two-edge paths"},
         {"BM_SeparatePaths/1000", "1,000 two-edge paths"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
