// What the host itself costs per played input line, so that drag benchmarks of the plug-in measure
// the plug-in: a script of 10^4 `move` lines over an empty scene, per line (goal: at most 20 us).
#include <benchmark/benchmark.h>

#include <mayasim/host.h>
#include <mayasim/input.h>

#include <unistd.h>

#include <cstdlib>
#include <sstream>
#include <string>

namespace {

struct Host {
    Host() {
        std::string prefs = "/tmp/bench-input-prefs-" + std::to_string(::getpid());
        setenv("MAYASIM_PREFS_DIR", prefs.c_str(), 1);
        mayasim::setOutput([](const std::string&) {});
        mayasim::HostOptions options;
        options.prefsDir = prefs;
        ok = mayasim::startHost(options);
    }
    ~Host() { mayasim::stopHost(); }
    bool ok = false;
};

std::string moveScript(int lines) {
    std::ostringstream s;
    s << "view persp 800 600\n";
    for (int i = 0; i < lines; ++i) s << "move " << (i * 7) % 800 << " " << (i * 13) % 600 << "\n";
    return s.str();
}

void BM_PlayMoveLines(benchmark::State& state) {
    static Host host;
    if (!host.ok) {
        state.SkipWithError("the host did not start");
        return;
    }
    const int kLines = 10000;
    std::string script = moveScript(kLines);
    for (auto _ : state) {
        std::istringstream in(script);
        std::string error;
        if (!mayasim::playInputStream(in, "bench", &error)) state.SkipWithError(error.c_str());
    }
    // Time per line is the inverse: 20 us per line is 50,000 lines per second.
    state.counters["lines_per_second"] =
        benchmark::Counter(static_cast<double>(kLines), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_PlayMoveLines)->Unit(benchmark::kMillisecond);

}  // namespace
