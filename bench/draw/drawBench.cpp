// A model view's render of a shaded mesh of 10^6 quads (800 x 600 port) side by side with its floor:
// the same triangles drawn straight from one vertex buffer with glDrawElements, then glFinish, in the
// view's own context with the same lighting, viewport and depth test. The render also clears, draws
// through the host's scene walk and swaps; the goal is at most 1.5 times the floor.
#include <benchmark/benchmark.h>

#include <maya/M3dView.h>
#include <mayasim/host.h>
#include <mayasim/scene.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

namespace {

const int kQuadsPerSide = 1000;  // 10^6 faces
const double kSize = 20;

struct Grid {
    std::vector<double> xyz;
    std::vector<int> counts, connects;
};

// Quads in the y = 0 plane, wound so that their normals point up (+y), centred on the origin.
Grid makeGrid() {
    Grid g;
    const int n = kQuadsPerSide;
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i)
            g.xyz.insert(g.xyz.end(), {-kSize / 2 + kSize * i / n, 0.0, kSize / 2 - kSize * j / n});
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            int v = j * (n + 1) + i;
            g.counts.push_back(4);
            g.connects.insert(g.connects.end(), {v, v + 1, v + n + 2, v + n + 1});
        }
    return g;
}

struct Session {
    Grid grid;
    std::string dir;
    Session() {
        dir = "/tmp/bench_draw-" + std::to_string(getpid());
        mayasim::setOutput([](const std::string&) {});
        mayasim::HostOptions options;
        options.prefsDir = dir;
        if (!mayasim::startHost(options)) {
            std::fprintf(stderr, "bench_draw: the host did not start\n");
            std::exit(1);
        }
        grid = makeGrid();
        mayasim::createMesh(grid.xyz, grid.counts, grid.connects, "grid");
        mayasim::executeUserCommand(
            "select -cl; modelEditor -e -displayAppearance \"smoothShaded\" modelPanel4");
        mayasim::setViewPortSize("modelPanel4", 800, 600);
        mayasim::setActiveView("modelPanel4");
        mayasim::pumpIdle();  // the first render builds the mesh's buffers
    }
    ~Session() { mayasim::stopHost(); }
};

Session& session() {
    static Session s;
    return s;
}

void BM_ViewRender(benchmark::State& state) {
    session();
    M3dView view;
    M3dView::getM3dViewFromModelPanel("modelPanel4", view);
    for (auto _ : state) view.refresh(false, true);
    state.counters["faces"] = kQuadsPerSide * kQuadsPerSide;
}

void BM_DrawElementsFloor(benchmark::State& state) {
    const Grid& g = session().grid;
    M3dView view;
    M3dView::getM3dViewFromModelPanel("modelPanel4", view);
    view.beginGL();
    // The same vertex records as the view keeps (position, then normal) and the same fan triangles.
    std::vector<float> records;
    records.reserve(g.xyz.size() * 2);
    for (size_t v = 0; v < g.xyz.size(); v += 3)
        records.insert(records.end(),
                       {float(g.xyz[v]), float(g.xyz[v + 1]), float(g.xyz[v + 2]), 0.f, 1.f, 0.f});
    std::vector<unsigned> triangles;
    triangles.reserve(g.connects.size() / 4 * 6);
    for (size_t q = 0; q < g.connects.size(); q += 4)
        for (int k : {0, 1, 2, 0, 2, 3}) triangles.push_back(static_cast<unsigned>(g.connects[q + k]));
    GLuint buffers[2];
    glGenBuffers(2, buffers);
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    glBufferData(GL_ARRAY_BUFFER, records.size() * sizeof(float), records.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, triangles.size() * sizeof(unsigned), triangles.data(),
                 GL_STATIC_DRAW);
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glVertexPointer(3, GL_FLOAT, 6 * sizeof(float), nullptr);
    glNormalPointer(GL_FLOAT, 6 * sizeof(float), reinterpret_cast<const void*>(3 * sizeof(float)));
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glEnable(GL_NORMALIZE);
    glClearColor(0.631f, 0.631f, 0.631f, 1);
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(triangles.size()), GL_UNSIGNED_INT, nullptr);
        glFinish();
    }
    glPopClientAttrib();
    glPopAttrib();
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glDeleteBuffers(2, buffers);
    view.endGL();
    state.counters["faces"] = kQuadsPerSide * kQuadsPerSide;
}

// Medians of repetitions: the machine may be shared.
BENCHMARK(BM_ViewRender)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_DrawElementsFloor)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

// Prints the render's median time over the floor's after the table.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            std::string name = r.benchmark_name();
            name = name.substr(0, name.find('/'));  // without "/min_time:..."
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median")
                times[name] = r.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        auto render = times.find("BM_ViewRender"), floor = times.find("BM_DrawElementsFloor");
        if (render != times.end() && floor != times.end() && floor->second > 0)
            std::printf("render / floor: %.2f (goal: at most 1.5)\n", render->second / floor->second);
    }

  private:
    std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
