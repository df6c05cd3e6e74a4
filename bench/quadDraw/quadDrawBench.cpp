// Quad Draw's cast of a view pixel onto the reference (castToReferenceMesh: every dot drag, strip step
// and Shift hover makes one) on spheres of 10^4, 10^5 and 10^6 faces, beside one k = 1 KTTree query on
// the same sphere's vertices; the one-time intersection accelerator build; and the shrink-wrap of a
// 10^4-vertex build mesh onto the 10^5-face sphere beside 10^4 KTTree queries.
#include <benchmark/benchmark.h>

#include <maya/M3dView.h>
#include <maya/MFnMesh.h>
#include <maya/MPointArray.h>
#include <maya/MSelectionList.h>
#include <mayasim/host.h>
#include <mel/interpreter.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "frame/zemOptionRows.h"
#include "frame/zemOptionTable.h"
#include "mesh/trackedView.h"
#include "topology_tools/quadDrawState.h"
#include "../support/benchSupport.h"
#include "../support/pointKdTree.h"

namespace {

using benchsupport::pathOf;

struct Pixel {
    short x, y;
};

// A sphere of radius 10 at the origin seen in the top view at 1200 x 1000 pixels; the pixels lie inside
// its outline, so every ray hits it.
struct Sphere {
    std::string name;
    MPointArray points;
    std::unique_ptr<benchsupport::PointKdTree> tree;
    std::vector<Pixel> pixels;
    std::vector<MPoint> queries;  // near the surface, for the tree

    explicit Sphere(int divisions) {
        name = "ref" + std::to_string(divisions);
        mel::Value result;
        mayasim::executeUserCommand("polySphere -r 10 -sx " + std::to_string(divisions) + " -sy " +
                                        std::to_string(divisions) + " -n " + name,
                                    &result);
        MFnMesh(pathOf(name)).getPoints(points, MSpace::kWorld);
        tree = std::make_unique<benchsupport::PointKdTree>(points);
        std::mt19937 random(11);
        std::uniform_real_distribution<double> unit(-1, 1);
        const M3dView& view = redrawManager().trackedView;
        while (pixels.size() < 1024) {
            const MVector d = MVector(unit(random), unit(random), unit(random));
            if (d.length() < 0.1 || d.length() > 1) continue;
            const MPoint onSurface = MPoint(d.normal() * 10.5);
            queries.push_back(onSurface);
            MPoint top(onSurface.x, 10, onSurface.z);
            short x = 0, y = 0;
            if (onSurface.y > 0 && view.worldToView(top * 0.95, x, y)) pixels.push_back({x, y});
        }
    }
};

Sphere& sphere(int divisions) {
    static std::map<int, std::unique_ptr<Sphere>> spheres;
    benchsupport::startQuietHostOnce("bench_quadDraw");
    static const bool viewReady = [] {
        mayasim::setViewPortSize("modelPanel1", 1200, 1000);
        M3dView view;
        M3dView::getM3dViewFromModelPanel("modelPanel1", view);
        redrawManager().trackedView = view;
        redrawManager().viewTracked = 1;
        return true;
    }();
    (void)viewReady;
    auto& s = spheres[divisions];
    if (!s) s = std::make_unique<Sphere>(divisions);
    return *s;
}

// Divisions of a sphere of about 10^4, 10^5 and 10^6 faces.
int divisionsFor(int64_t faces) {
    return int(std::lround(std::sqrt(double(faces))));
}

void BM_Cast(benchmark::State& state) {
    Sphere& s = sphere(divisionsFor(state.range(0)));
    quadDrawMeshes.quadDrawReference = pathOf(s.name);
    MPoint point;
    MVector normal;
    bool back = false;
    castToReferenceMesh(600, 500, point, normal, back);  // the accelerator, built untimed
    size_t k = 0, hits = 0;
    for (auto _ : state) {
        const Pixel& p = s.pixels[k++ % s.pixels.size()];
        hits += castToReferenceMesh(p.x, p.y, point, normal, back) && !back ? 1 : 0;
    }
    state.counters["hit"] = double(hits) / double(k ? k : 1);
}

void BM_TreeFloor(benchmark::State& state) {
    Sphere& s = sphere(divisionsFor(state.range(0)));
    size_t k = 0;
    for (auto _ : state) benchmark::DoNotOptimize(s.tree->nearest(s.queries[k++ % s.queries.size()]));
}

// The first cast after a change builds the accelerator: the build, with one cast, per run.
void BM_AcceleratorBuild(benchmark::State& state) {
    Sphere& s = sphere(divisionsFor(state.range(0)));
    quadDrawMeshes.quadDrawReference = pathOf(s.name);
    MFnMesh mesh(quadDrawReferenceMeshPath());
    MPoint point;
    MVector normal;
    bool back = false;
    for (auto _ : state) {
        mesh.freeCachedIntersectionAccelerator();
        castToReferenceMesh(600, 500, point, normal, back);
    }
    state.counters["ns_per_face"] =
        benchmark::Counter(double(mesh.numPolygons()), benchmark::Counter::kIsIterationInvariantRate |
                                                          benchmark::Counter::kInvert);
}

// The build mesh two units above the 10^5-face sphere's pole, shared by the shrink-wrap and its floor.
struct WrapScene {
    MDagPath build;
    MPointArray start;
    WrapScene() {
        sphere(316);
        const std::string name = benchsupport::createQuadGrid(99, 100, -5, 5, 0.1, -0.1, "build");
        build = pathOf(name);
        mel::Value result;
        mayasim::executeUserCommand("setAttr " + name + ".translateY 12", &result);
        MFnMesh(build).getPoints(start, MSpace::kWorld);
    }
};

WrapScene& wrapScene() {
    static WrapScene w;
    return w;
}

void BM_ShrinkWrap(benchmark::State& state) {
    WrapScene& w = wrapScene();
    quadDrawMeshes.quadDrawReference = pathOf(sphere(316).name);
    quadDrawMeshes.quadDrawBuild = w.build;
    gOptionTable[zemOptionSlot::manipType].stringValue = "quadraw";
    MFnMesh mesh(w.build);
    for (auto _ : state) {
        state.PauseTiming();
        mesh.setPoints(w.start, MSpace::kWorld);
        state.ResumeTiming();
        shrinkWrapBuildMesh();
    }
    state.counters["vertices"] = double(w.start.length());
    double lowest = 1e300;
    for (unsigned i = 0; i < w.start.length(); ++i) lowest = std::min(lowest, w.start[i].y);
    state.counters["start_y"] = lowest;
}

void BM_ShrinkWrapFloor(benchmark::State& state) {
    WrapScene& w = wrapScene();
    Sphere& s = sphere(316);
    for (auto _ : state)
        for (unsigned i = 0; i < w.start.length(); ++i)
            benchmark::DoNotOptimize(
                s.tree->nearest(MPoint(w.start[i].x, w.start[i].y - 12 + 10.5, w.start[i].z)));
}

BENCHMARK(BM_TreeFloor)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Cast)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AcceleratorBuild)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShrinkWrapFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShrinkWrap)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
