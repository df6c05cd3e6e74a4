// The parameter drag of a face extrusion made on 100 meshes at once, in a scene of 10^4 nodes: one
// step re-resolves the operation's node names and writes the pivot and the depth to every node. The
// floor writes the same plugs of the same nodes, found beforehand. The ratio is printed at the end.
#include <benchmark/benchmark.h>

#include <maya/MFnDependencyNode.h>
#include <maya/MGlobal.h>
#include <maya/MPlug.h>
#include <maya/MSelectionList.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "../support/benchSupport.h"
#include "mesh/trackedView.h"
#include "topology_tools/zemPolyOpParams.h"

namespace {

const int kMeshes = 100;
const int kSceneNodes = 10000;

struct Operation {
    zemPolyOpParams params;
    std::vector<MPlug> plugs;  // per node: pivotX, pivotY, pivotZ, localTranslateZ
};

bool mel(const std::string& text) {
    return MGlobal::executeCommand(text.c_str(), false, false);
}

Operation& operation() {
    static Operation* op = [] {
        benchsupport::startQuietHostOnce("bench_polyop");
        if (!mel("source \"" VORLUND_BENCH_BOOTSTRAP "\"")) std::abort();
        std::string selection = "select -r";
        for (int i = 0; i < kMeshes; ++i) {
            mel("polyCube -n box" + std::to_string(i + 1));
            selection += " box" + std::to_string(i + 1) + ".f[1]";
        }
        // Every cube made a transform and a shape; the rest of the scene is plain nodes.
        for (int i = 2 * kMeshes; i < kSceneNodes - kMeshes; ++i)
            mel("createNode unknown -n filler" + std::to_string(i));
        mel(selection);
        auto* made = new Operation;
        MSelectionList list;
        MGlobal::getActiveSelectionList(list);
        if (!performPolyOp(made->params, list, 0) || made->params.nodeNames.length() != kMeshes) std::abort();
        MObjectArray nodes;
        namesToObjects(made->params, nodes);
        for (unsigned int i = 0; i < nodes.length(); ++i) {
            MFnDependencyNode fn(nodes[i]);
            for (const char* attr : {"pivotX", "pivotY", "pivotZ", "localTranslateZ"})
                made->plugs.push_back(fn.findPlug(attr));
        }
        redrawManager().trackedView = M3dView::active3dView();
        redrawManager().viewTracked = 1;
        return made;
    }();
    return *op;
}

void BM_DragStep(benchmark::State& state) {
    Operation& op = operation();
    short x = 0;
    for (auto _ : state) {
        x = static_cast<short>((x + 7) % 300);
        dragPolyOpParam(op.params, 0, 0, x, 0, MPoint(0.5, 1, 0.5), false, false);
    }
}
BENCHMARK(BM_DragStep)->Name("dragStep/step")->Unit(benchmark::kMicrosecond);

void BM_ResolvedWrites(benchmark::State& state) {
    Operation& op = operation();
    double z = 0;
    for (auto _ : state) {
        z += 0.01;
        for (size_t i = 0; i < op.plugs.size(); i += 4) {
            op.plugs[i].setValue(0.5);
            op.plugs[i + 1].setValue(1.0);
            op.plugs[i + 2].setValue(0.5);
            op.plugs[i + 3].setValue(z);
        }
    }
}
BENCHMARK(BM_ResolvedWrites)->Name("dragStep/floor")->Unit(benchmark::kMicrosecond);

// The step over the floor, from the runs that stand for each case.
class StepRatio : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (benchsupport::standsForCase(run))
                times_[run.run_name.function_name] = run.GetAdjustedRealTime();
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        const auto step = times_.find("dragStep/step"), floor = times_.find("dragStep/floor");
        if (step == times_.end() || floor == times_.end() || floor->second <= 0) return;
        std::printf("\n%-24s %12s %12s %8s\n", "case", "step (us)", "floor (us)", "ratio");
        std::printf("%-24s %12.1f %12.1f %8.2f\n", "face extrude, 100 nodes", step->second, floor->second,
                    step->second / floor->second);
        std::printf("ratio = the drag step / the same writes on nodes found beforehand (goal: at most 5).\n");
    }

  private:
    std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    StepRatio reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
