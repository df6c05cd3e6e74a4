// The extrude, bevel and bridge modes on the plane in the top view: a mode change in the middle of a
// drag commits the dragged value as its own undo step; the reset of the edited operation is one undo
// step, with or without -e; a Shift press that starts no new extrusion leaves the one being edited.
#include <gtest/gtest.h>

#include <mayasim/host.h>
#include <mayasim/input.h>

#include <string>

#include "frame/pluginGlobals.h"
#include "frame/zemOptionRows.h"
#include "frame/zemOptionTable.h"
#include "manipulators/zemManip.h"
#include "mesh_soundness.h"
#include "polyOpTestSupport.h"

namespace {

class PolyOpDragEnd : public polyoptest::PolyOpTest {
  protected:
    void TearDown() override {
        for (int slot : {zemOptionSlot::manipType, zemOptionSlot::extrudeFaceCurLmbMap,
                         zemOptionSlot::polyBevelCurLmbMap, zemOptionSlot::bridgeCurLmbMap})
            resetOptionToDefault(slot);
        PolyOpTest::TearDown();
    }
    // In the tool with `selection` selected, then the mode, which starts its operation.
    void enterMode(const char* mode, const std::string& selection) {
        gOptionTable[zemOptionSlot::manipType].stringValue = "select";
        eval("hilite pPlane1");
        enterTool();
        gCurrentContextName = "zemCtx1";
        eval("select -r " + selection);
        eval("zemCtx -upm");
        mayasim::clearLogs();
        setOptionString(zemOptionSlot::manipType, mode);
    }
    std::string edgeOf(int a, int b) {
        const std::string edge = edgeBetween("pPlane1", a, b);
        if (edge.empty()) ADD_FAILURE() << "no edge " << a << "-" << b;
        return edge;
    }
    // Face 0; the interior edge between vertices 1 and 4; the two open border rows.
    std::string selectionFor(const std::string& mode) {
        if (mode == "extrude") return "pPlane1.f[0]";
        if (mode == "bevel") return edgeOf(1, 4);
        return edgeOf(0, 1) + edgeOf(1, 2) + edgeOf(6, 7) + edgeOf(7, 8);
    }
};

struct OpCase {
    const char* name;
    const char* mode;
    const char* plug;  // the dragged value
    int euler;         // of the plane with the operation
};
void PrintTo(const OpCase& c, std::ostream* os) {
    *os << c.name;
}

const OpCase kOps[] = {
    {"Extrude", "extrude", "polyExtrudeFace1.localTranslateZ", 1},
    {"Bevel", "bevel", "polyBevel1.offset", 1},
    {"Bridge", "bridge", "polyBridgeEdge1.divisions", 0},  // the plane's two rows joined round: a band
};

class polyop_ModeChangeDuringDrag : public PolyOpDragEnd, public ::testing::WithParamInterface<OpCase> {};

// A mode chosen from MEL while the value drags, `zemOpt -e manipType move` (here the option's setter,
// which runs the same callback), then the release. One undo takes the value back and keeps the
// operation; a second takes the operation back.
TEST_P(polyop_ModeChangeDuringDrag, CommitsTheDraggedValueAsItsOwnStep) {
    const OpCase& c = GetParam();
    const meshcheck::MeshState plane = meshcheck::meshState("pPlane1");
    const std::string node = std::string(c.plug).substr(0, std::string(c.plug).find('.'));
    enterMode(c.mode, selectionFor(c.mode));
    ASSERT_EQ(eval("objExists " + node), "1");
    const double atPress = attr(c.plug);
    const size_t steps = mayasim::undoIndex();
    play("press 100 150 left\ndrag 140 150\ndrag 165 150\n");
    const double dragged = attr(c.plug);
    ASSERT_NE(dragged, atPress);

    setOptionString(zemOptionSlot::manipType, "move");
    EXPECT_EQ(mayasim::undoIndex(), steps + 1);
    EXPECT_EQ(eval("undoInfo -q -un").rfind("setAttr", 0), 0u);
    play("drag 230 150\nrelease 230 150 left\nidle\n");
    EXPECT_NEAR(attr(c.plug), dragged, 1e-5);
    EXPECT_EQ(mayasim::undoIndex(), steps + 1);
    EXPECT_TRUE(meshcheck::soundMesh("pPlane1", c.euler));

    eval("undo");
    EXPECT_EQ(eval("objExists " + node), "1");
    EXPECT_NEAR(attr(c.plug), atPress, 1e-5);
    EXPECT_TRUE(meshcheck::undoRestores("pPlane1", plane));
    eval("redo");
    eval("redo");
    EXPECT_NEAR(attr(c.plug), dragged, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(Ops, polyop_ModeChangeDuringDrag, ::testing::ValuesIn(kOps),
                         [](const auto& info) { return std::string(info.param.name); });

// A value given with the one before it (what a slider's commit sends) is set in every mode of these
// operations, and its setAttr is the one undo step.
struct ValueCase {
    const char* name;
    const char* mode;
    const char* value;  // the -mv name and value
    const char* plug;
    double want;
    int euler;
};
void PrintTo(const ValueCase& c, std::ostream* os) {
    *os << c.name;
}

class polyop_ValueWithPrevious : public PolyOpDragEnd, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(polyop_ValueWithPrevious, IsSetAsOneUndoStep) {
    const ValueCase& c = GetParam();
    enterMode(c.mode, selectionFor(c.mode));
    const double before = attr(c.plug);
    ASSERT_NE(before, c.want);
    const meshcheck::MeshState made = meshcheck::meshState("pPlane1");
    const size_t steps = mayasim::undoIndex();

    play(std::string("mel zemCtx -e -mv ") + c.mode + " " + c.value + " -pmv 0\nidle\n");
    EXPECT_EQ(attr(c.plug), c.want);
    EXPECT_EQ(mayasim::undoIndex(), steps + 1);
    const meshcheck::MeshState set = meshcheck::meshState("pPlane1");
    EXPECT_FALSE(meshcheck::sameMesh(made, set));
    EXPECT_TRUE(meshcheck::soundMesh(set, c.euler));
    EXPECT_TRUE(meshcheck::undoRestores("pPlane1", made));
    EXPECT_EQ(attr(c.plug), before);
    eval("redo");
    EXPECT_EQ(attr(c.plug), c.want);
    EXPECT_TRUE(meshcheck::sameMesh(set, meshcheck::meshState("pPlane1")));
}

INSTANTIATE_TEST_SUITE_P(
    Ops, polyop_ValueWithPrevious,
    ::testing::Values(ValueCase{"Extrude", "extrude", "localz 0.25", "polyExtrudeFace1.localTranslateZ", 0.25, 1},
                      ValueCase{"Bevel", "bevel", "offset 0.3", "polyBevel1.offset", 0.3, 1},
                      ValueCase{"Bridge", "bridge", "divisions 3", "polyBridgeEdge1.divisions", 3, 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct ResetCase {
    const char* name;
    const char* call;
};
void PrintTo(const ResetCase& c, std::ostream* os) {
    *os << c.name;
}

class polyop_Reset : public PolyOpDragEnd, public ::testing::WithParamInterface<ResetCase> {};

// After a drag of the extrusion, the reset puts its values back to the defaults as one undo step, and
// one undo gives the dragged value back.
TEST_P(polyop_Reset, IsOneUndoStep) {
    enterMode("extrude", "pPlane1.f[0]");
    play("press 100 150 left\ndrag 165 150\nrelease 165 150 left\nidle\n");
    const double dragged = attr("polyExtrudeFace1.localTranslateZ");
    ASSERT_GT(dragged, 0);
    const meshcheck::MeshState extruded = meshcheck::meshState("pPlane1");
    const size_t steps = mayasim::undoIndex();

    play(std::string("mel ") + GetParam().call + "\n");
    EXPECT_EQ(attr("polyExtrudeFace1.localTranslateZ"), 0);
    EXPECT_EQ(mayasim::undoIndex(), steps + 1);
    EXPECT_TRUE(meshcheck::soundMesh("pPlane1", 1));
    EXPECT_TRUE(meshcheck::undoRestores("pPlane1", extruded));
    EXPECT_NEAR(attr("polyExtrudeFace1.localTranslateZ"), dragged, 1e-5);
    eval("redo");
    EXPECT_EQ(attr("polyExtrudeFace1.localTranslateZ"), 0);
}

INSTANTIATE_TEST_SUITE_P(Calls, polyop_Reset,
                         ::testing::Values(ResetCase{"Create", "zemCtx -resetManip"},
                                           ResetCase{"Edit", "zemCtx -e -resetManip"},
                                           ResetCase{"EditShort", "zemCtx -e -rm zemCtx1"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A Shift press with nothing selected starts no extrusion: the one being edited stays, the press drags
// it as a plain press would, and later drags keep editing it.
TEST_F(PolyOpDragEnd, AShiftPressThatStartsNothingKeepsTheExtrusionBeingEdited) {
    enterMode("extrude", "pPlane1.f[0]");
    ASSERT_EQ(extrudeActive, 1);
    eval("select -cl");
    play("press 100 150 left shift\ndrag 165 150\nrelease 165 150 left\nidle\n");
    EXPECT_EQ(eval("objExists polyExtrudeFace2"), "0");
    const double first = attr("polyExtrudeFace1.localTranslateZ");
    EXPECT_GT(first, 0);
    EXPECT_EQ(eval("undoInfo -q -un").rfind("setAttr polyExtrudeFace1", 0), 0u);
    play("press 100 150 left\ndrag 200 150\nrelease 200 150 left\nidle\n");
    EXPECT_GT(attr("polyExtrudeFace1.localTranslateZ"), first);
    EXPECT_TRUE(meshcheck::soundMesh("pPlane1", 1));
}

}  // namespace

// An undo of a Shift continuation takes its extrusion away: the one before it, still in the scene, is
// edited again by drags, values and the reset; a redo makes the continuation the one edited again.
TEST_F(PolyOpDragEnd, AnUndoOfAShiftContinuationGivesTheExtrusionBeforeItBack) {
    enterMode("extrude", "pPlane1.f[0]");
    play("press 100 150 left\ndrag 165 150\nrelease 165 150 left\nidle\n");
    const double first = attr("polyExtrudeFace1.localTranslateZ");
    ASSERT_GT(first, 0);
    play("press 100 150 left shift\ndrag 165 150\nrelease 165 150 left\nidle\n");
    ASSERT_EQ(eval("objExists polyExtrudeFace2"), "1");
    play("mel undo\nidle\nmel redo\nidle\n");
    ASSERT_EQ(eval("objExists polyExtrudeFace2"), "1");
    eval("zemCtx -e -mv extrude localz 0.5");
    EXPECT_EQ(attr("polyExtrudeFace2.localTranslateZ"), 0.5);
    EXPECT_EQ(attr("polyExtrudeFace1.localTranslateZ"), first);

    play("mel undo\nmel undo\nidle\n");
    ASSERT_EQ(eval("objExists polyExtrudeFace2"), "0");
    const meshcheck::MeshState one = meshcheck::meshState("pPlane1");
    play("press 100 150 left\ndrag 200 150\nrelease 200 150 left\nidle\n");
    EXPECT_GT(attr("polyExtrudeFace1.localTranslateZ"), first);
    EXPECT_EQ(eval("undoInfo -q -un").rfind("setAttr polyExtrudeFace1", 0), 0u);
    eval("zemCtx -e -mv extrude localz 0.75");
    EXPECT_EQ(attr("polyExtrudeFace1.localTranslateZ"), 0.75);
    eval("zemCtx -resetManip");
    EXPECT_EQ(attr("polyExtrudeFace1.localTranslateZ"), 0);
    EXPECT_TRUE(meshcheck::soundMesh("pPlane1", 1));
    EXPECT_TRUE(meshcheck::undoRestores("pPlane1", one, 3));
    EXPECT_EQ(attr("polyExtrudeFace1.localTranslateZ"), first);
}
