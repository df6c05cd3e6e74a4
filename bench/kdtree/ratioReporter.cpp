// The ratio table printed after the benchmark's own output.
#include "ratioReporter.h"

#include <cstdio>
#include "../support/benchSupport.h"

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        if (!benchsupport::standsForCase(run)) continue;
        // The function name leaves out suffixes the library appends for settings such as
        // repetitions, so the last slash separates the case from "ours" or "nanoflann".
        const std::string name = run.run_name.function_name;
        const auto slash = name.rfind('/');
        if (slash == std::string::npos) continue;
        const std::string key = name.substr(0, slash), who = name.substr(slash + 1);
        // The adjusted time is per iteration in the run's own unit: 2.5 ms becomes 2.5 * 1e9 / 1e3
        // = 2,500,000 ns.
        const double ns = run.GetAdjustedRealTime() *
                          benchmark::GetTimeUnitMultiplier(benchmark::kNanosecond) /
                          benchmark::GetTimeUnitMultiplier(run.time_unit);
        (who == "ours" ? times[key].first : times[key].second) = ns;
    }
}

void RatioReporter::Finalize() {
    ConsoleReporter::Finalize();
    std::printf("\n%-36s %14s %14s %8s\n", "case", "ours (ns)", "nanoflann (ns)", "ratio");
    std::string worstBuild, worstQuery;
    double worstBuildRatio = 0.0, worstQueryRatio = 0.0;
    for (const std::string& key : order) {
        const auto found = times.find(key);
        if (found == times.end()) continue;
        const auto [ours, theirs] = found->second;
        // A side that was never recorded is still zero, for instance when a filter ran one tree
        // only. Such a case gets no row, which also avoids dividing by zero.
        if (ours <= 0 || theirs <= 0) continue;
        const double ratio = ours / theirs;
        std::printf("%-36s %14.1f %14.1f %8.2f\n", key.c_str(), ours, theirs, ratio);
        // True only when the key starts with "build/"; builds and queries keep separate worst
        // ratios.
        const bool build = key.rfind("build/", 0) == 0;
        double& worst = build ? worstBuildRatio : worstQueryRatio;
        if (ratio > worst) {
            worst = ratio;
            (build ? worstBuild : worstQuery) = key;
        }
    }
    std::printf("ratio = our time / nanoflann's time: below 1 is faster.\n");
    // Empty when no query case had both times.
    if (!worstQuery.empty())
        std::printf("largest query ratio %.2f (%s)\n", worstQueryRatio, worstQuery.c_str());
    if (!worstBuild.empty())
        std::printf("largest build ratio %.2f (%s)\n", worstBuildRatio, worstBuild.c_str());
}
