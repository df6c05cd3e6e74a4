// One drag step of a face extrusion on a 10^5-face plane (316 x 316 quads) whose 100 x 100 block of
// faces is extruded as one region, caching on, including the re-evaluation that the next redraw
// reads (the shape's mesh):
// - a "localTranslateZ" step, beside the floor measured after each step under the same load: one pass
//   writing the points the step moves (the block's vertices and the side walls' row copies), and
//   reported beside it, one pass copying every point of the output mesh; the node's own share (its
//   output computed, the shape left to the next read) measured apart;
// - a "divisions" step (1 and 2 in turn: the faces change), beside building the stand-in's
//   connectivity for the output mesh it made.
#include <maya/MFnDependencyNode.h>
#include <maya/MFnMesh.h>
#include <maya/MFnMeshData.h>
#include <maya/MGlobal.h>
#include <maya/MIntArray.h>
#include <maya/MPlug.h>
#include <maya/MPointArray.h>
#include <maya/MSelectionList.h>
#include <mayasim/operations.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "../support/benchSupport.h"

namespace {

const int kSide = 316, kBlock = 100;

void run(const std::string& mel) {
    if (!MGlobal::executeCommand(mel.c_str(), false, false)) std::abort();
}

struct Scene {
    MDagPath shape;
    MPlug depth, divisions;
};

Scene& scene() {
    static Scene* made = [] {
        benchsupport::startQuietHostOnce("bench_extrude");
        const std::string n = std::to_string(kSide);
        run("polyPlane -w 100 -h 100 -sx " + n + " -sy " + n + " -ch 0 -n plane");
        std::string faces = "polyExtrudeFacet -kft 1 -ltz 1";
        for (int row = 0; row < kBlock; ++row)
            faces += " plane.f[" + std::to_string(row * kSide) + ":" +
                     std::to_string(row * kSide + kBlock - 1) + "]";
        run(faces);
        run("setAttr polyExtrudeFace1.caching 1");
        auto* s = new Scene;
        MSelectionList list;
        list.add("plane");
        list.getDagPath(0, s->shape);
        s->shape.extendToShape();
        list.clear();
        list.add("polyExtrudeFace1");
        MObject node;
        list.getDependNode(0, node);
        MFnDependencyNode fn(node);
        s->depth = fn.findPlug("localTranslateZ");
        s->divisions = fn.findPlug("divisions");
        return s;
    }();
    return *made;
}

// The shape's mesh as the next redraw reads it.
int evaluate(const Scene& s) {
    MFnMesh mesh(s.shape);
    return mesh.numVertices();
}

double seconds(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The floors of the depth step, taken after each step under the same load: one pass writing the
// points the step moves (the block's (kBlock + 1)^2 vertices and the one row copy of its 4 kBlock
// border vertices, which come last), and one pass copying every point of the output.
class DepthFloors {
  public:
    explicit DepthFloors(int points) : out_(3 * size_t(points), 0.0), copy_(out_.size()) {
        for (int j = 0; j <= kBlock; ++j)
            for (int i = 0; i <= kBlock; ++i) ids_.push_back(j * (kSide + 1) + i);
        for (int i = points - 4 * kBlock; i < points; ++i) ids_.push_back(i);
    }
    void measure(benchmark::State& state, double z) {
        state.PauseTiming();
        auto start = std::chrono::steady_clock::now();
        for (int v : ids_) {
            double* p = &out_[3 * size_t(v)];
            p[0] += 0.25, p[1] += z, p[2] -= 0.25;
        }
        benchmark::ClobberMemory();
        write_ += seconds(start);
        start = std::chrono::steady_clock::now();
        std::copy(out_.begin(), out_.end(), copy_.begin());
        benchmark::ClobberMemory();
        copyAll_ += seconds(start);
        state.ResumeTiming();
    }
    void report(benchmark::State& state, double stepSeconds) const {
        const double n = static_cast<double>(state.iterations());
        state.counters["floor_us"] = 1e6 * write_ / n;
        state.counters["copy_all_us"] = 1e6 * copyAll_ / n;
        state.counters["floor_ratio"] = stepSeconds / write_;
        state.counters["copy_all_ratio"] = stepSeconds / copyAll_;
    }

  private:
    std::vector<int> ids_;
    std::vector<double> out_, copy_;
    double write_ = 0, copyAll_ = 0;
};

void BM_DepthStep(benchmark::State& state) {
    Scene& s = scene();
    s.divisions.setValue(1);
    const int points = evaluate(s);
    const unsigned long long builds = mayasim::operationTopologyBuilds("polyExtrudeFace1");
    DepthFloors floors(points);
    double stepSeconds = 0, z = 1;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        z = z == 1 ? 1.5 : 1;
        s.depth.setValue(z);
        benchmark::DoNotOptimize(evaluate(s));
        stepSeconds += seconds(start);
        floors.measure(state, z);
    }
    floors.report(state, stepSeconds);
    state.counters["topology_builds"] =
        static_cast<double>(mayasim::operationTopologyBuilds("polyExtrudeFace1") - builds);
    state.counters["output_points"] = points;
}

// The node's share of the depth step: the same write, then only the node's output computed (the
// shape is left to the next read).
void BM_DepthStepNodeOnly(benchmark::State& state) {
    Scene& s = scene();
    s.divisions.setValue(1);
    DepthFloors floors(evaluate(s));
    double stepSeconds = 0, z = 1;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        z = z == 1 ? 1.5 : 1;
        s.depth.setValue(z);
        run("dgeval polyExtrudeFace1.output");
        stepSeconds += seconds(start);
        floors.measure(state, z);
    }
    floors.report(state, stepSeconds);
}

void BM_DivisionsStep(benchmark::State& state) {
    Scene& s = scene();
    int rows = 1;
    double floorSeconds = 0, stepSeconds = 0;
    for (auto _ : state) {
        auto step = std::chrono::steady_clock::now();
        rows = 3 - rows;
        s.divisions.setValue(rows);
        benchmark::DoNotOptimize(evaluate(s));
        stepSeconds += seconds(step);
        state.PauseTiming();
        MFnMesh mesh(s.shape);
        MPointArray points;
        MIntArray counts, connects;
        mesh.getPoints(points);
        mesh.getVertices(counts, connects);
        auto start = std::chrono::steady_clock::now();
        {
            MFnMeshData data;
            MObject owner = data.create();
            MFnMesh built;
            benchmark::DoNotOptimize(
                built.create(points.length(), counts.length(), points, counts, connects, owner));
        }
        floorSeconds += seconds(start);
        state.ResumeTiming();
    }
    state.counters["floor_ms"] = 1e3 * floorSeconds / static_cast<double>(state.iterations());
    state.counters["floor_ratio"] = stepSeconds / floorSeconds;
}

}  // namespace

BENCHMARK(BM_DepthStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DepthStepNodeOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DivisionsStep)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
