// A console reporter that also prints, for each case run by both trees, our time over nanoflann's.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

// Case names end in "/ours" or "/nanoflann"; the part before is the case.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    // The table lists the cases in this order (runs may come interleaved).
    explicit RatioReporter(std::vector<std::string> caseOrder) : order(std::move(caseOrder)) {}
    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

  private:
    std::vector<std::string> order;
    std::map<std::string, std::pair<double, double>> times;  // ours, nanoflann (ns per iteration)
};
