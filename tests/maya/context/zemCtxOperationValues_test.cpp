// zemCtx's values of the interactive operations: which operation service each flag reaches, and when
// (the live operation's kind, its nodes, the mode), with the services recorded.
#include <gtest/gtest.h>

#include <maya/MSelectionList.h>

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "frame/pluginGlobals.h"
#include "topology_tools/zemPolyOpParams.h"
#include "zemCtxActionTestSupport.h"

namespace opvalues {
// Holds one string per recorded service call, in call order. The wrapped functions below append to
// it and the test compares the whole list, so an extra, missing or reordered call fails a case.
std::vector<std::string> calls;
bool nodesExist = true;      // anyObjectExists
int kindForSelection = 0;    // polyOpKindForSelection
bool bridgeSelection = false;  // checkBridgeSelection

template <typename... Values>
void record(const char* name, Values... values) {
    std::ostringstream out;
    out << name;
    ((out << ' ' << values), ...);
    calls.push_back(out.str());
}
}  // namespace opvalues

// The operation services as the plug-in's calls reach them in this program (see CMakeLists.txt).
extern "C" {
// Each name is __wrap_ followed by the mangled C++ name, which encodes the parameter types; extern
// "C" keeps it from being mangled again. If a service's signature changes, its name here must
// change too. This one only answers and records nothing, so a case expecting no calls may still
// have asked it.
bool __wrap__Z15anyObjectExistsRK15zemPolyOpParams(const zemPolyOpParams&) {
    return opvalues::nodesExist;
}
bool __wrap__Z16setExtrudeLocalZd(double z) {
    opvalues::record("setExtrudeLocalZ", z);
    return true;
}
bool __wrap__Z20setVertexExtrudeSizedd(double width, double length) {
    opvalues::record("setVertexExtrudeSize", width, length);
    return true;
}
bool __wrap__Z25setVertexExtrudeDivisionsi(int divisions) {
    opvalues::record("setVertexExtrudeDivisions", divisions);
    return true;
}
bool __wrap__Z14setBevelOffsetd(double offset) {
    opvalues::record("setBevelOffset", offset);
    return true;
}
// The fixed 3 is what the asking case expects as its result, so the command must pass the
// service's answer on.
int __wrap__Z18getBridgeCurveTypev() {
    opvalues::record("getBridgeCurveType");
    return 3;
}
void __wrap__Z18setBridgeCurveTypei(int type) {
    opvalues::record("setBridgeCurveType", type);
}
// It answers true, so the "0" expected outside extrude mode cannot come from here; that case also
// expects no call.
bool __wrap__Z20getKeepFacesTogetherv() {
    opvalues::record("getKeepFacesTogether");
    return true;
}
void __wrap__Z20setKeepFacesTogetheri(int on) {
    opvalues::record("setKeepFacesTogether", on);
}
bool __wrap__Z20checkBridgeSelectionRK14MSelectionList(const MSelectionList&) {
    return opvalues::bridgeSelection;
}
// Records the requested kind, which tells the two questions apart: -gfe asks with 0 and -gbe with
// 389. The selection itself is ignored and the answer comes from the case.
int __wrap__Z22polyOpKindForSelectionRK14MSelectionListiRi(const MSelectionList&, int requested, int& type) {
    opvalues::record("polyOpKindForSelection", requested);
    type = 0;
    return opvalues::kindForSelection;
}
}

namespace actiontest {
namespace {

using Strings = std::vector<std::string>;

struct ValueCase {
    const char* name;
    const char* mode;     // null: the tool is not active
    // Written to the tool only when mode is set, so the 389 of NoToolNoOperation never reaches a
    // context.
    int liveKind;         // the kind of the operation the context holds
    bool nodesExist;
    int kindForSelection;
    bool bridgeSelection;
    const char* words;
    // The text the command answers, empty for the edits and for a query that has no answer.
    const char* result;
    // The complete list expected; an empty one means that no recorded service was reached.
    Strings calls;
};

void PrintTo(const ValueCase& c, std::ostream* out) {
    *out << c.name;
}

class OperationValues : public ZemCtxActionTest, public ::testing::WithParamInterface<ValueCase> {};

// The -bed 0.25 rows vary one condition at a time: kind 389 with existing nodes in a mode reaches
// setBevelOffset, while kind 400, missing nodes or no tool reach nothing. For -gbe, 899 counts as
// good although 389 was requested, but 400 does not. -gfb is answered 1 either by the selection
// check or by bridge mode alone.
const ValueCase kValues[] = {
    {"VertexExtrudeSize", "move", 899, true, 0, false, "-evr 0.5 2", "", {"setVertexExtrudeSize 0.5 2"}},
    {"VertexExtrudeDivisions", "move", 899, true, 0, false, "-evd 4", "", {"setVertexExtrudeDivisions 4"}},
    {"FaceExtrudeDepth", "move", 400, true, 0, false, "-epl 1.5", "", {"setExtrudeLocalZ 1.5"}},
    {"BevelOffset", "move", 389, true, 0, false, "-bed 0.25", "", {"setBevelOffset 0.25"}},
    {"AnotherKindIsLeftAlone", "move", 400, true, 0, false, "-bed 0.25", "", {}},
    {"DeletedNodesAreLeftAlone", "move", 389, false, 0, false, "-bed 0.25", "", {}},
    {"NoToolNoOperation", nullptr, 389, true, 0, false, "-bed 0.25", "", {}},
    {"BridgeCurveTypeInBridgeMode", "bridge", 0, true, 0, false, "-e -bct 2", "", {"setBridgeCurveType 2"}},
    {"BridgeCurveTypeAsked", "bridge", 0, true, 0, false, "-q -bct", "3", {"getBridgeCurveType"}},
    {"BridgeCurveTypeOtherwiseUnanswered", "move", 0, true, 0, false, "-q -bct", "", {}},
    {"KeepFacesTogetherInExtrudeMode", "extrude", 0, true, 0, false, "-e -kft 0", "", {"setKeepFacesTogether 0"}},
    {"KeepFacesTogetherAsked", "extrude", 0, true, 0, false, "-q -kft", "1", {"getKeepFacesTogether"}},
    {"KeepFacesTogetherOtherwiseFalse", "bridge", 0, true, 0, false, "-q -kft", "0", {}},
    {"GoodForExtrude", nullptr, 0, true, 768, false, "-q -gfe", "1", {"polyOpKindForSelection 0"}},
    {"NotGoodForExtrude", nullptr, 0, true, 389, false, "-q -gfe", "0", {"polyOpKindForSelection 0"}},
    {"GoodForBevelOnVertices", nullptr, 0, true, 899, false, "-q -gbe", "1", {"polyOpKindForSelection 389"}},
    {"NotGoodForBevel", nullptr, 0, true, 400, false, "-q -gbe", "0", {"polyOpKindForSelection 389"}},
    {"GoodForBridgeBySelection", nullptr, 0, true, 0, true, "-q -gfb", "1", {}},
    {"GoodForBridgeInBridgeMode", "bridge", 0, true, 0, false, "-q -gfb", "1", {}},
    {"NotGoodForBridge", "move", 0, true, 0, false, "-q -gfb", "0", {}},
};

// Sets up the tool and the service answers, runs one command, then compares both its text and the
// calls it made.
TEST_P(OperationValues, ReachTheServiceOnlyWhenTheyApply) {
    const ValueCase& c = GetParam();
    if (c.mode) {
        enterWith(c.mode, "pCube1.f[1]");
        // The kind and a node name go straight into the tool's parameters, so no real operation
        // has to be run first. Whether "polyOpNode1" exists is decided by the wrapped
        // anyObjectExists, not by the scene.
        tool->polyOpParams.kind = c.liveKind;
        tool->polyOpParams.nodeNames.append("polyOpNode1");
    } else {
        eval("select -r pCube1.f[1]");
    }
    // Cleared after the setup, so that anything recorded while entering the mode or selecting does
    // not count towards the case.
    opvalues::calls.clear();
    opvalues::nodesExist = c.nodesExist;
    opvalues::kindForSelection = c.kindForSelection;
    opvalues::bridgeSelection = c.bridgeSelection;
    std::string result;
    // The command must succeed even in the rows where the value is left alone: a flag that does
    // not apply is no error.
    ASSERT_TRUE(zemCtx(c.words, &result));
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(opvalues::calls, c.calls);
}

// The case name becomes part of the test's name, so it must be unique and use only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Flags, OperationValues, ::testing::ValuesIn(kValues),
                         [](const ::testing::TestParamInfo<ValueCase>& info) { return info.param.name; });

// Sets the global directly instead of pressing a key. The released state comes last, which leaves
// the hotkey up afterwards.
TEST_F(ZemCtxActionTest, StickyIsDownAnswersTheHotkeyState) {
    for (const uint8_t held : {1, 0}) {
        gPluginGlobals.hotkeyHeld = held;
        EXPECT_EQ(eval("zemCtx -q -stickyIsDown"), held ? "1" : "0");
    }
}

}  // namespace
}  // namespace actiontest
