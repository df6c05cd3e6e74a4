// What the benchmark programs share: which of Google Benchmark's runs stands for a case in a ratio
// table, and a quiet batch Maya host for benchmarks of the plug-in's code.
#pragma once

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <mayasim/host.h>

#include <string>

namespace benchsupport {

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
    options.prefsDir = "/tmp/" + name + "_prefs";
    mayasim::setOutput([](const std::string&) {});
    return mayasim::startHost(options);
}

}  // namespace benchsupport
