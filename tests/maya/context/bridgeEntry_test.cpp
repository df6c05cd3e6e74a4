// Entering the bridge mode with a bridgeable selection whose bridge command makes nothing: no bridge is
// claimed (no line, "" as the mode name, the unsuitable-selection cursor) and a press is the tool's.
#include <gtest/gtest.h>

#include <maya/MFnMesh.h>
#include <maya/MSelectionList.h>

#include <string>

#include "frame/pluginGlobals.h"
#include "frame/zemOptionRows.h"
#include "frame/zemOptionTable.h"
#include "manipulators/zemManip.h"
#include "polyOpDoubles.h"
#include "toolContextTestSupport.h"
#include "topology_tools/vLBridgeManipulator.h"

namespace {

// Switches a running tool from select to bridge mode while a double answers for the bridge
// command, then compares the manipulator, the cursor and the press with that answer. The option
// table, the double's answers and the bridge flags are global, so they are put back after each
// case.
class BridgeEntry : public contexttest::ToolContextTest {
  protected:
    void TearDown() override {
        resetOptionToDefault(zemOptionSlot::manipType);
        polyopdoubles::reset();
        ToolContextTest::TearDown();
    }
    // The select command below joins these strings without separators, so it counts on each one
    // starting with a blank.
    static std::string edgeOf(int a, int b) {
        const std::string edge = edgeBetween("pPlane1", a, b);
        return edge;
    }
};

struct EntryCase {
    const char* name;
    bool performSucceeds;
    int active;
    const char* modeName;
};
// GoogleTest finds this overload through the namespace of EntryCase and prints the case name
// instead of the raw bytes.
void PrintTo(const EntryCase& c, std::ostream* os) {
    *os << c.name;
}

class bridge_Entry : public BridgeEntry, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(bridge_Entry, ABridgeCountsOnlyWhenTheCommandMadeIt) {
    const EntryCase& c = GetParam();
    // The answer must be set before the option changes to bridge, as that change is what enters
    // the mode.
    polyopdoubles::answers.performSucceeds = c.performSucceeds;
    polyopdoubles::answers.madeKind = 963;
    gOptionTable[zemOptionSlot::manipType].stringValue = "select";
    enterTool();
    gCurrentContextName = "zemCtx1";
    // Two chains of two edges, 0-1-2 and 6-7-8, with no vertex in common.
    eval("select -r" + edgeOf(0, 1) + edgeOf(1, 2) + edgeOf(6, 7) + edgeOf(7, 8));
    setOptionString(zemOptionSlot::manipType, "bridge");
    vLBridgeManipulator& bridge = tool->manipContainer->bridgeManip;
    // The bridge manipulator becomes the active one even when nothing was made; only its state
    // differs.
    ASSERT_EQ(tool->manipContainer->activeManip, &bridge);
    EXPECT_EQ(bridgeActive, c.active);
    EXPECT_EQ(bridge.modeName(), MString(c.modeName));
    const int unsuitable = gOptionTable[zemOptionSlot::invertedCursors].intValue ? 179 : 228;
    EXPECT_EQ(tool->cursorId, c.active ? 181 : unsuitable);
    MEvent press;
    EXPECT_EQ(bridge.doPress(press), c.active == 1);
    // No release follows the press, so the global drag flag is cleared by hand for the next case.
    bridgeDragging = 0;
}

INSTANTIATE_TEST_SUITE_P(Cases, bridge_Entry,
                         ::testing::Values(EntryCase{"Made", true, 1, "bridge"},
                                           EntryCase{"NothingMade", false, 0, ""}),
                         [](const ::testing::TestParamInfo<EntryCase>& info) { return std::string(info.param.name); });

}  // namespace
