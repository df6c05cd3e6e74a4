// checkBridgeSelection on the two border loops of an open cylinder of N sides (N edges a loop): the
// time per selected edge must not grow with the loops (no whole-mesh pass, no quadratic grouping).
#include <benchmark/benchmark.h>

#include <maya/MDagPath.h>
#include <maya/MFn.h>
#include <maya/MFnSingleIndexedComponent.h>
#include <maya/MGlobal.h>
#include <maya/MIntArray.h>
#include <maya/MItMeshEdge.h>
#include <maya/MSelectionList.h>

#include <cstdlib>
#include <map>
#include <string>

#include "topology_tools/bridgeSelection.h"
#include "../support/benchSupport.h"

namespace {

// Both border loops of an open cylinder of `sides` sides and two rows, selected; built once per size.
const MSelectionList& twoLoops(int sides) {
    static std::map<int, MSelectionList> lists;
    auto it = lists.find(sides);
    if (it != lists.end()) return it->second;
    benchsupport::startQuietHostOnce("bench_bridgeSelection");
    const std::string s = std::to_string(sides);
    MStringArray made;
    MGlobal::executeCommand(("polyCylinder -sx " + s + " -sy 2").c_str(), made);
    const std::string name = made[0].asChar();
    const std::string caps = std::to_string(2 * sides) + ":" + std::to_string(4 * sides - 1);
    if (!MGlobal::executeCommand(("polyDelFacet " + name + ".f[" + caps + "]").c_str())) std::abort();
    MSelectionList list;
    list.add(name.c_str());
    MDagPath path;
    list.getDagPath(0, path);
    path.extendToShape();
    MFnSingleIndexedComponent fn;
    MObject edges = fn.create(MFn::kMeshEdgeComponent);
    for (MItMeshEdge e(path); !e.isDone(); e.next())
        if (e.onBoundary()) fn.addElement(e.index());
    MSelectionList selection;
    selection.add(path, edges);
    if (!checkBridgeSelection(selection)) std::abort();  // the case measured must be the passing one
    return lists[sides] = selection;
}

void BM_CheckBridgeSelection(benchmark::State& state) {
    const int sides = static_cast<int>(state.range(0));
    const MSelectionList& selection = twoLoops(sides);
    for (auto _ : state) benchmark::DoNotOptimize(checkBridgeSelection(selection));
    state.counters["selected_edges"] = 2.0 * sides;
    state.counters["ns_per_edge"] =
        benchmark::Counter(2.0 * sides * 1e-9, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CheckBridgeSelection)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
