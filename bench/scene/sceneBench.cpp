// Connectivity build time of the stand-in's meshes against their size (for a million faces within 1.5
// times writing the built mesh's bytes into fresh memory, measured beside each build, and that ratio
// not growing with the mesh), the cost of one neighbour query, which must not grow with the mesh, and
// the deletion of many vertices at once, linear in the mesh.
#include <benchmark/benchmark.h>

#include <maya/MFnMesh.h>
#include <maya/MFnMeshData.h>
#include <maya/MGlobal.h>
#include <maya/MItMeshEdge.h>
#include <maya/MItMeshPolygon.h>
#include <maya/MItMeshVertex.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <random>
#include <string>

#include "../support/benchSupport.h"

namespace {

// An n x n grid of quads in the z = 0 plane.
struct Grid {
    MFloatPointArray points;
    MIntArray counts, connects;
    int vertices = 0, faces = 0;

    explicit Grid(int n) {
        vertices = (n + 1) * (n + 1);
        faces = n * n;
        points.setLength(vertices);
        for (int j = 0; j <= n; ++j)
            for (int i = 0; i <= n; ++i) points[j * (n + 1) + i] = MFloatPoint(float(i), float(j), 0.f);
        counts.setLength(faces);
        connects.setLength(4 * faces);
        for (int j = 0, f = 0; j < n; ++j)
            for (int i = 0; i < n; ++i, ++f) {
                int v = j * (n + 1) + i;
                counts[f] = 4;
                connects[4 * f] = v;
                connects[4 * f + 1] = v + 1;
                connects[4 * f + 2] = v + n + 2;
                connects[4 * f + 3] = v + n + 1;
            }
    }
    MObject build() const {
        MFnMeshData data;
        MObject owner = data.create();
        MFnMesh mesh;
        mesh.create(vertices, faces, points, counts, connects, owner);
        return owner;
    }
};

const Grid& grid(int n) {
    static std::map<int, std::unique_ptr<Grid>> grids;
    auto& g = grids[n];
    if (!g) g = std::make_unique<Grid>(n);
    return *g;
}

const MObject& builtGrid(int n) {
    static std::map<int, MObject> meshes;
    auto it = meshes.find(n);
    if (it == meshes.end()) it = meshes.emplace(n, grid(n).build()).first;
    return it->second;
}

// The bytes a built mesh holds: its points (three doubles each) and its connectivity tables, ints:
// face starts, the corners' vertices, edges and faces, two vertices per edge, the edges' face starts
// and faces (one per corner), the vertices' corner starts and corners, their fan starts, fan edges
// (each edge in the fans of its two ends) and fan faces (one per corner); one boundary flag a vertex.
size_t builtBytes(const MObject& built) {
    const MFnMesh mesh(built);
    const size_t v = mesh.numVertices(), e = mesh.numEdges(), f = mesh.numPolygons(), c = mesh.numFaceVertices();
    const size_t ints = (f + 1) + 3 * c + 2 * e + (e + 1) + c + (v + 1) + c + (v + 1) + 2 * e + c;
    return 3 * sizeof(double) * v + sizeof(int) * ints + v;
}

// The floor: as many bytes of fresh memory as the built mesh holds, written once. Every table of a new
// mesh lands in memory the process has to be given and that the system zero-fills on first touch,
// which on this machine costs more than the connectivity work itself.
void writeFresh(size_t bytes) {
    std::unique_ptr<char[]> fresh(new char[bytes]);
    std::memset(fresh.get(), 1, bytes);
    benchmark::DoNotOptimize(fresh.get());
    benchmark::ClobberMemory();
}

void BM_Floor_FreshWrite(benchmark::State& state) {
    const size_t bytes = builtBytes(builtGrid(static_cast<int>(state.range(0))));
    for (auto _ : state) writeFresh(bytes);
    state.counters["MB"] = bytes / 1e6;
}
BENCHMARK(BM_Floor_FreshWrite)->Arg(1000)->Unit(benchmark::kMillisecond);

// Each build is followed by the floor for its size, timed on its own while the mesh is still held
// (paired_ratio, the goal's measure: the shared machine's load changes from one second to the next).
void BM_BuildConnectivity(benchmark::State& state) {
    const Grid& g = grid(static_cast<int>(state.range(0)));
    const size_t bytes = builtBytes(builtGrid(static_cast<int>(state.range(0))));
    benchsupport::PairedFloor floor([bytes] { writeFresh(bytes); });
    double builds = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        MObject mesh = g.build();
        benchmark::DoNotOptimize(mesh);
        builds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        floor.measure(state);
    }
    floor.report(state, builds);
    state.SetComplexityN(g.faces);
    state.counters["faces"] = g.faces;
}
BENCHMARK(BM_BuildConnectivity)
    ->Arg(250)
    ->Arg(500)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// One repositioning and the vertex's cyclic edges and faces, at random vertices.
void BM_VertexNeighbours(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    MItMeshVertex it(builtGrid(n));
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> pick(0, (n + 1) * (n + 1) - 1);
    MIntArray edges, faces;
    int prev;
    for (auto _ : state) {
        it.setIndex(pick(rng), prev);
        it.getConnectedEdges(edges);
        it.getConnectedFaces(faces);
        benchmark::DoNotOptimize(edges.length() + faces.length());
    }
    state.counters["vertices"] = (n + 1) * (n + 1);
}
BENCHMARK(BM_VertexNeighbours)->Arg(316)->Arg(1000);

// One repositioning and the edge's connected edges and faces, at random edges.
void BM_EdgeNeighbours(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    MItMeshEdge it(builtGrid(n));
    std::mt19937 rng(11);
    std::uniform_int_distribution<int> pick(0, it.count() - 1);
    MIntArray edges, faces;
    int prev;
    for (auto _ : state) {
        it.setIndex(pick(rng), prev);
        it.getConnectedEdges(edges);
        it.getConnectedFaces(faces);
        benchmark::DoNotOptimize(edges.length() + faces.length());
    }
    state.counters["vertices"] = (n + 1) * (n + 1);
}
BENCHMARK(BM_EdgeNeighbours)->Arg(316)->Arg(1000);

// One face of N corners (a circle), built and smoothed, and walked corner by corner: each corner's
// fan and the face's vertices and edges. Nothing may grow faster than N, although one vertex of the
// smoothed mesh (the face's middle) has N edges.
void BM_LargeFace(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    MFloatPointArray points;
    MIntArray counts(1, n), connects;
    for (int i = 0; i < n; ++i) {
        const double a = 2 * 3.14159265358979 * i / n;
        points.append(MFloatPoint(float(std::cos(a)), float(std::sin(a)), 0.f));
        connects.append(i);
    }
    for (auto _ : state) {
        MFnMeshData data;
        MObject owner = data.create();
        MFnMesh mesh;
        mesh.create(n, 1, points, counts, connects, owner);
        MObject smooth = data.create();
        mesh.generateSmoothMesh(smooth);
        MItMeshPolygon face(owner);
        MIntArray vertices, edges;
        face.getVertices(vertices);
        face.getEdges(edges);
        MItMeshVertex vertex(owner);
        int prev;
        for (unsigned i = 0; i < vertices.length(); ++i) {
            vertex.setIndex(vertices[i], prev);
            vertex.getConnectedEdges(edges);
        }
        benchmark::DoNotOptimize(edges.length());
    }
    state.SetComplexityN(n);
    state.counters["corners"] = n;
}
BENCHMARK(BM_LargeFace)->Arg(10000)->Arg(30000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

// Every other interior vertex of every fourth row of an N x N grid deleted at once (an eighth of the
// grid's vertices, each taking its four faces into one), then undone outside the timing. Each deletion
// must look only at the faces around its vertex: linear in the grid's faces.
void BM_DeleteVertices(benchmark::State& state) {
    benchsupport::startQuietHostOnce("bench_scene");
    const int n = static_cast<int>(state.range(0));
    const std::string name = "del" + std::to_string(n);
    const std::string sides = std::to_string(n);
    MGlobal::executeCommand(("polyPlane -w 10 -h 10 -sx " + sides + " -sy " + sides + " -ch 0 -n " + name).c_str());
    std::string select = "select -r";
    int deleted = 0;
    for (int row = 1; row < n; row += 4)
        for (int column = 1; column < n; column += 2, ++deleted)
            select += " " + name + ".vtx[" + std::to_string(row * (n + 1) + column) + "]";
    for (auto _ : state) {
        state.PauseTiming();
        MGlobal::executeCommand(select.c_str(), false, true);
        state.ResumeTiming();
        if (!MGlobal::executeCommand("performPolyDeleteElements", false, true)) state.SkipWithError("the deletion failed");
        state.PauseTiming();
        if (!MGlobal::executeCommand("undo; undoInfo -fl")) state.SkipWithError("the undo failed");
        state.ResumeTiming();
    }
    state.SetComplexityN(n * n);
    state.counters["faces"] = n * n;
    state.counters["deleted"] = deleted;
}
BENCHMARK(BM_DeleteVertices)->Arg(100)->Arg(316)->Arg(1000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

}  // namespace
