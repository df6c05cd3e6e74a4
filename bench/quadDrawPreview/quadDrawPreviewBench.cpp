// The Shift-hover search of Quad Draw (findPreviewQuad, without drawing) with 1,000 dots and a
// 10^4-face build mesh over a 10^5-face reference sphere, beside its floor: one pass that projects every
// dot and every build-mesh vertex into the view.
#include <benchmark/benchmark.h>

#include <maya/M3dView.h>
#include <maya/MFnMesh.h>
#include <maya/MPointArray.h>
#include <maya/MSelectionList.h>
#include <mayasim/host.h>
#include <mayasim/scene.h>
#include <mel/interpreter.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "frame/zemOptionRows.h"
#include "frame/zemOptionTable.h"
#include "mesh/trackedView.h"
#include "topology_tools/quadDrawPreview.h"
#include "topology_tools/quadDrawState.h"
#include "topology_tools/vLQuaDrawManipulator.h"
#include "../support/benchSupport.h"

namespace {

const double kRadius = 10;

using benchsupport::pathOf;

struct Pixel {
    short x, y;
};

// The top view at 1200 x 1000 pixels (40 pixels a unit, the origin at (600, 500)), tracked. The
// reference: a sphere of 10^5 faces and radius 10 at the origin. The build mesh: a 100 x 100 grid of
// 10 x 10 units just above the sphere's top, its border inside the view. The dots: 1,000 on the
// sphere's upper half within 8 units of its axis, facing out.
struct Scene {
    std::vector<Pixel> pixels;
    MPointArray buildPoints;

    Scene() {
        benchsupport::startQuietHostOnce("bench_quadDrawPreview");
        mayasim::setViewPortSize("modelPanel1", 1200, 1000);
        M3dView view;
        M3dView::getM3dViewFromModelPanel("modelPanel1", view);
        redrawManager().trackedView = view;
        redrawManager().viewTracked = 1;
        gOptionTable[zemOptionSlot::manipType].stringValue = "quadraw";

        mel::Value result;
        mayasim::executeUserCommand("polySphere -n ref -r 10 -sx 400 -sy 250", &result);
        quadDrawMeshes.quadDrawReference = pathOf("ref");
        quadDrawMeshes.quadDrawBuild =
            pathOf(benchsupport::createQuadGrid(100, 100, -5, 5, 0.1, -0.1, "build"));
        mayasim::executeUserCommand("setAttr build.translateY 10.5", &result);
        MFnMesh(quadDrawBuildMeshPath()).getPoints(buildPoints, MSpace::kWorld);

        std::mt19937 random(7);
        std::uniform_real_distribution<double> unit(-1, 1);
        quadDrawDotPoints.clear();
        quadDrawDotNormals.clear();
        while (quadDrawDotPoints.length() < 1000) {
            const double x = 8 * unit(random), z = 8 * unit(random);
            if (x * x + z * z > 64) continue;
            const MVector normal = MVector(x, std::sqrt(kRadius * kRadius - x * x - z * z), z).normal();
            quadDrawDotPoints.append(MPoint(normal * kRadius));
            quadDrawDotNormals.append(normal);
        }
        // Cursors over the sphere's top, where the dots and the build mesh's border are.
        std::uniform_int_distribution<int> x(600 - 300, 600 + 300), y(500 - 300, 500 + 300);
        for (int i = 0; i < 1024; ++i)
            pixels.push_back({static_cast<short>(x(random)), static_cast<short>(y(random))});
    }
};

Scene& scene() {
    static Scene s;
    return s;
}

void BM_ShiftHoverSearch(benchmark::State& state) {
    Scene& s = scene();
    vLQuaDrawManipulator manip;
    MPointArray corners;
    MIntArray dots;
    findPreviewQuad(manip, 600, 500, corners, dots);  // the reference's accelerator, built untimed
    size_t k = 0, found = 0;
    for (auto _ : state) {
        const Pixel& p = s.pixels[k++ % s.pixels.size()];
        found += findPreviewQuad(manip, p.x, p.y, corners, dots) ? 1 : 0;
    }
    state.counters["found"] = double(found) / double(k ? k : 1);
}

// The floor of any candidate search: every dot and every build-mesh vertex projected once.
void BM_ProjectionFloor(benchmark::State& state) {
    Scene& s = scene();
    const M3dView& view = redrawManager().trackedView;
    for (auto _ : state) {
        long sum = 0;
        short x = 0, y = 0;
        for (unsigned int i = 0; i < quadDrawDotPoints.length(); ++i) {
            view.worldToView(quadDrawDotPoints[i], x, y);
            sum += x + y;
        }
        for (unsigned int i = 0; i < s.buildPoints.length(); ++i) {
            view.worldToView(s.buildPoints[i], x, y);
            sum += x + y;
        }
        benchmark::DoNotOptimize(sum);
    }
}

BENCHMARK(BM_ProjectionFloor)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_ShiftHoverSearch)->Unit(benchmark::kMillisecond)->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchsupport::FloorRatioReporter reporter("BM_ProjectionFloor",
                                              "goal: BM_ShiftHoverSearch within 5x of BM_ProjectionFloor",
                                              {{"BM_ProjectionFloor", "project 1,000 dots + 10,201 vertices"},
                                               {"BM_ShiftHoverSearch", "findPreviewQuad, no drawing"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
