// What the benchmark programs share: which of Google Benchmark's runs stands for a case in a ratio
// table, and a quiet batch Maya host for benchmarks of the plug-in's code.
#pragma once

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <maya/MDagPath.h>
#include <maya/MFnMesh.h>
#include <maya/MPointArray.h>
#include <maya/MSelectionList.h>
#include <mayasim/host.h>
#include <mayasim/scene.h>

#include <chrono>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace benchsupport {

// The DAG path of the node of that name, as the scene lists it (a transform stays a transform).
inline MDagPath pathOf(const std::string& name) {
    MSelectionList list;
    list.add(name.c_str());
    MDagPath path;
    list.getDagPath(0, path);
    return path;
}

// With repetitions the median stands for a case; without, its one run does. Failed runs never.
inline bool standsForCase(const benchmark::BenchmarkReporter::Run& run) {
    using Run = benchmark::BenchmarkReporter::Run;
    const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
    return (run.run_type == Run::RT_Iteration || median) && !run.error_occurred;
}

// A batch host without a display, its output dropped. A long-running host keeps the memory it freed
// for the next use; glibc would hand every large block back to the system and count its page faults
// against each pass over a large mesh.
inline bool startQuietHost(const std::string& name) {
    mallopt(M_MMAP_THRESHOLD, 1 << 30);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    mayasim::HostOptions options;
    options.openGL = false;
    options.batch = true;
    const char* tmp = std::getenv("TMPDIR");
    options.prefsDir = std::string(tmp ? tmp : "/tmp") + "/" + name + "_prefs";
    mayasim::setOutput([](const std::string&) {});
    return mayasim::startHost(options);
}

// The same once per process, for benchmarks that each need the host; aborts when it cannot start.
inline void startQuietHostOnce(const std::string& name) {
    static const bool started = startQuietHost(name);
    if (!started) std::abort();
}

// The floor measured beside each case: after every timed step, untimed for the case, the floor once
// more, timed on its own: for a drag step the write the step ended in, one setPoints of the mesh's
// world points; for a read, the read it is measured against. The shared machine's load changes from
// one second to the next, so a floor measured in its own benchmark a minute earlier makes a noisy
// ratio; this one is taken under the same load and with the caches as the step leaves them. Reported
// as the counters floor_ms and paired_ratio.
class PairedFloor {
  public:
    PairedFloor(const MDagPath& mesh, MPointArray& points)
        : PairedFloor(
              [fn = std::make_shared<MFnMesh>(mesh), &points] { fn->setPoints(points, MSpace::kWorld); }) {}
    explicit PairedFloor(std::function<void()> floor) : run_(std::move(floor)) {}
    void measure(benchmark::State& state) {
        state.PauseTiming();
        const auto start = std::chrono::steady_clock::now();
        run_();
        floor_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.ResumeTiming();
    }
    void report(benchmark::State& state, double stepSeconds) const {
        if (state.iterations() == 0 || floor_ <= 0.0) return;
        state.counters["floor_ms"] = 1e3 * floor_ / static_cast<double>(state.iterations());
        state.counters["paired_ratio"] = stepSeconds / floor_;
    }

  private:
    std::function<void()> run_;
    double floor_ = 0.0;
};

// An nx by nz quad grid in the y = 0 plane, made in the host: vertex (i, j) is j * (nx + 1) + i, at
// (x0 + i * dx, 0, z0 + j * dz), and every quad is wound (v, v + 1, v + nx + 2, v + nx + 1). Answers the
// new transform's name.
inline std::string createQuadGrid(int nx, int nz, double x0, double z0, double dx, double dz,
                                  const std::string& name = "") {
    std::vector<double> xyz;
    xyz.reserve(3 * size_t(nx + 1) * size_t(nz + 1));
    for (int j = 0; j <= nz; ++j)
        for (int i = 0; i <= nx; ++i) xyz.insert(xyz.end(), {x0 + i * dx, 0.0, z0 + j * dz});
    std::vector<int> counts(size_t(nx) * size_t(nz), 4), connects;
    connects.reserve(4 * size_t(nx) * size_t(nz));
    for (int j = 0; j < nz; ++j)
        for (int i = 0; i < nx; ++i) {
            const int v = j * (nx + 1) + i;
            connects.insert(connects.end(), {v, v + 1, v + nx + 2, v + nx + 1});
        }
    return mayasim::createMesh(xyz, counts, connects, name);
}

// The console output, then every case's time and its ratio to the floor case's time, in the order the
// cases ran (medians with repetitions), with a label per case where one is given and a closing line.
// When cases measured a PairedFloor, a last column shows their paired_ratio.
class FloorRatioReporter : public benchmark::ConsoleReporter {
  public:
    FloorRatioReporter(std::string floor, std::string footer, std::map<std::string, std::string> labels = {})
        : floor_(std::move(floor)), footer_(std::move(footer)), labels_(std::move(labels)) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (!standsForCase(run)) continue;
            const double ms = run.GetAdjustedRealTime() *
                              benchmark::GetTimeUnitMultiplier(benchmark::kMillisecond) /
                              benchmark::GetTimeUnitMultiplier(run.time_unit);
            const std::string name =
                run.run_name.function_name + (run.run_name.args.empty() ? "" : "/" + run.run_name.args);
            if (times_.find(name) == times_.end()) order_.push_back(name);
            times_[name] = ms;
            const auto paired = run.counters.find("paired_ratio");
            if (paired != run.counters.end()) paired_[name] = paired->second.value;
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        const auto floor = times_.find(floor_);
        if (floor == times_.end() || floor->second <= 0) return;
        std::printf("\n%-28s %-40s %10s %8s%s\n", "case", "what", "ms", "ratio",
                    paired_.empty() ? "" : "   paired");
        for (const std::string& name : order_) {
            const auto label = labels_.find(name);
            std::printf("%-28s %-40s %10.2f %8.3f", name.c_str(),
                        label == labels_.end() ? "" : label->second.c_str(), times_[name],
                        times_[name] / floor->second);
            const auto paired = paired_.find(name);
            if (paired != paired_.end()) std::printf(" %8.3f", paired->second);
            std::printf("\n");
        }
        std::printf("%s\n", footer_.c_str());
    }

  private:
    std::string floor_, footer_;
    std::map<std::string, std::string> labels_;
    std::vector<std::string> order_;
    std::map<std::string, double> times_, paired_;
};

}  // namespace benchsupport
