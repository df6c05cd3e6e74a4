// Cost of buildSymmetryMap on mirrored closed meshes of 10^4, 10^5 and 10^6 faces, per face, next to
// one breadth-first pass over the same mesh's edges, the floor for any topological method, read
// through the same API in two ways: asking each vertex for its neighbours as it is reached (what any
// walk over the mesh does), and reading the edge list once into an adjacency table (the cheapest
// read there is). The closing table gives the time per face of each and the build's ratios.
#include <benchmark/benchmark.h>

#include <maya/MDagPath.h>
#include <maya/MFnMesh.h>
#include <maya/MItMeshEdge.h>
#include <maya/MItMeshVertex.h>
#include <maya/MSelectionList.h>
#include <mayasim/host.h>
#include <mayasim/scene.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "mesh/topoSymmetry.h"
#include "../support/benchSupport.h"

namespace {

// A torus of `around` x `across` quads about the y axis, mirrored in the plane x = 0 (around is a
// multiple of 4, so two rings of the tube lie in that plane).
struct Torus {
    std::string name;
    MDagPath path;
    int faces = 0;
    MIntArray seamA, seamB;  // the two polygons of a seam edge
};

Torus makeTorus(int around, int across) {
    const double pi = std::acos(-1.0);
    std::vector<double> xyz;
    std::vector<int> counts, connects;
    for (int i = 0; i < around; ++i)
        for (int j = 0; j < across; ++j) {
            const double a = 2 * pi * i / around, b = 2 * pi * j / across;
            const double r = 3 + std::cos(b);
            xyz.insert(xyz.end(), {r * std::cos(a), std::sin(b), r * std::sin(a)});
        }
    auto id = [&](int i, int j) { return (i % around) * across + (j % across); };
    for (int i = 0; i < around; ++i)
        for (int j = 0; j < across; ++j) {
            counts.push_back(4);
            connects.insert(connects.end(), {id(i, j), id(i, j + 1), id(i + 1, j + 1), id(i + 1, j)});
        }
    Torus t;
    t.faces = around * across;
    t.name = mayasim::createMesh(xyz, counts, connects, "torus" + std::to_string(t.faces));
    MSelectionList list;
    list.add(t.name.c_str());
    list.getDagPath(0, t.path);
    // The faces on either side of the seam edge from (around/4, 0) to (around/4, 1).
    MFnMesh mesh(t.path);
    mesh.getPolygonVertices((around / 4 - 1) * across, t.seamA);
    mesh.getPolygonVertices((around / 4) * across, t.seamB);
    return t;
}

const Torus& torus(int faces) {
    static std::map<int, Torus> made;
    auto it = made.find(faces);
    if (it != made.end()) return it->second;
    const int around = faces == 10000 ? 100 : (faces == 100000 ? 400 : 1000);
    return made.emplace(faces, makeTorus(around, faces / around)).first->second;
}

void setFaceCounter(benchmark::State& state, int faces) {
    state.counters["ns_per_face"] = benchmark::Counter(
        faces * 1e-9, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_BuildSymmetryMap(benchmark::State& state) {
    const Torus& t = torus(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        MIntArray a = t.seamA, b = t.seamB;
        MString message;
        if (!buildSymmetryMap(t.path, a, b, message)) state.SkipWithError(message.asChar());
    }
    setFaceCounter(state, t.faces);
}

// Breadth-first from vertex 0, each reached vertex asked for its neighbours.
void BM_VertexQueryBreadthFirst(benchmark::State& state) {
    const Torus& t = torus(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        MItMeshVertex it(t.path);
        std::vector<char> seen(it.count(), 0);
        std::vector<int> queue{0};
        seen[0] = 1;
        MIntArray neighbours;
        int previous = 0;
        for (size_t q = 0; q < queue.size(); ++q) {
            it.setIndex(queue[q], previous);
            it.getConnectedVertices(neighbours);
            for (unsigned int k = 0; k < neighbours.length(); ++k)
                if (!seen[neighbours[k]]) {
                    seen[neighbours[k]] = 1;
                    queue.push_back(neighbours[k]);
                }
        }
        benchmark::DoNotOptimize(queue.size());
    }
    setFaceCounter(state, t.faces);
}

// Every edge's ends read through the iterator into an adjacency table, then breadth-first from 0.
void BM_EdgeListBreadthFirst(benchmark::State& state) {
    const Torus& t = torus(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        MItMeshEdge it(t.path);
        const int vertices = MFnMesh(t.path).numVertices();
        std::vector<int> ends;
        ends.reserve(2 * static_cast<size_t>(it.count()));
        std::vector<int> start(vertices + 1, 0);
        for (; !it.isDone(); it.next()) {
            const int a = it.index(0), b = it.index(1);
            ends.push_back(a);
            ends.push_back(b);
            ++start[a + 1];
            ++start[b + 1];
        }
        for (int v = 0; v < vertices; ++v) start[v + 1] += start[v];
        std::vector<int> fill(start.begin(), start.end() - 1), adjacent(ends.size());
        for (size_t e = 0; e < ends.size(); e += 2) {
            adjacent[fill[ends[e]]++] = ends[e + 1];
            adjacent[fill[ends[e + 1]]++] = ends[e];
        }
        std::vector<char> seen(vertices, 0);
        std::vector<int> queue{0};
        seen[0] = 1;
        for (size_t q = 0; q < queue.size(); ++q)
            for (int k = start[queue[q]]; k < start[queue[q] + 1]; ++k)
                if (!seen[adjacent[k]]) {
                    seen[adjacent[k]] = 1;
                    queue.push_back(adjacent[k]);
                }
        benchmark::DoNotOptimize(queue.size());
    }
    setFaceCounter(state, t.faces);
}

BENCHMARK(BM_BuildSymmetryMap)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VertexQueryBreadthFirst)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EdgeListBreadthFirst)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// Prints, per size, the time per face of each case and the build's ratio to each walk.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (!benchsupport::standsForCase(run)) continue;
            if (run.run_name.args.empty()) continue;
            const int faces = std::stoi(run.run_name.args);
            // Times are in milliseconds; ns per face.
            times_[run.run_name.function_name][faces] = run.GetAdjustedRealTime() * 1e6 / faces;
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        auto& build = times_["BM_BuildSymmetryMap"];
        auto& byVertex = times_["BM_VertexQueryBreadthFirst"];
        auto& byEdges = times_["BM_EdgeListBreadthFirst"];
        std::printf("\n%9s %14s %16s %16s %14s %14s\n", "faces", "build ns/face", "BFS by vertex",
                    "BFS edge list", "build/vertex", "build/edges");
        for (const auto& [faces, perFace] : build) {
            if (!byVertex.count(faces) || !byEdges.count(faces)) continue;
            std::printf("%9d %14.1f %16.1f %16.1f %14.2f %14.2f\n", faces, perFace, byVertex[faces],
                        byEdges[faces], perFace / byVertex[faces], perFace / byEdges[faces]);
        }
    }

  private:
    std::map<std::string, std::map<int, double>> times_;
};

}  // namespace

int main(int argc, char** argv) {
    mayasim::HostOptions options;
    options.openGL = false;
    options.batch = true;
    options.prefsDir = "/tmp/bench_symmetry_prefs";
    mayasim::setOutput([](const std::string&) {});  // the build's timing line, once per run
    if (!mayasim::startHost(options)) return 1;
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    mayasim::stopHost();
    return 0;
}
