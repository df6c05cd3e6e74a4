// What a hotkey pays to reach an option: the name lookup over the 160 slots, and a whole
// "zemOpt -q" from MEL text to result in the loaded plug-in.
#include <benchmark/benchmark.h>

#include "frame/zemOptionTable.h"

#include <mayasim/host.h>
#include <mel/interpreter.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

void BM_FindOptionIndex(benchmark::State& state, const char* name) {
    int slot = -1;
    for (auto _ : state) {
        bool found = findOptionIndex(name, slot);
        benchmark::DoNotOptimize(found);
        benchmark::DoNotOptimize(slot);
    }
}
BENCHMARK_CAPTURE(BM_FindOptionIndex, firstSlot, "useSoftSel");
BENCHMARK_CAPTURE(BM_FindOptionIndex, lastSlot, "selectOption");
BENCHMARK_CAPTURE(BM_FindOptionIndex, unknownName, "noSuchOption");

// One host with the plug-in loaded, shared by the MEL benchmarks; preferences go to a scratch folder.
bool pluginLoaded() {
    static const bool loaded = [] {
        const std::string prefs = (std::filesystem::temp_directory_path() / "bench_options_prefs").string();
        std::filesystem::create_directories(prefs);
        setenv("VORLUND_BASE_PATH", BENCH_INSTALL_DIR, 1);
        mayasim::HostOptions options;
        options.prefsDir = prefs;
        if (!mayasim::startHost(options)) return false;
        mayasim::setOutput([](const std::string&) {});
        bool ok = mayasim::loadPlugin(BENCH_PLUGIN);
        mayasim::pumpIdle();
        return ok;
    }();
    return loaded;
}

void BM_ZemOptQuery(benchmark::State& state, const char* mel) {
    if (!pluginLoaded()) {
        state.SkipWithError("the plug-in did not load");
        return;
    }
    mel::Value result;
    for (auto _ : state) {
        bool ok = mayasim::executeUserCommand(mel, &result);
        benchmark::DoNotOptimize(ok);
    }
}
BENCHMARK_CAPTURE(BM_ZemOptQuery, intOption, "zemOpt -q useSoftSel");
BENCHMARK_CAPTURE(BM_ZemOptQuery, lastIntOption, "zemOpt -q cutSmoothingAngle");
BENCHMARK_CAPTURE(BM_ZemOptQuery, colorOption, "zemOpt -q connectColor");
BENCHMARK_CAPTURE(BM_ZemOptQuery, toggle, "zemOpt -t useSoftSel");
// The host's own cost of one user command, to tell zemOpt's share from the host's.
BENCHMARK_CAPTURE(BM_ZemOptQuery, hostBaseline, "int $x = 1");

}  // namespace
