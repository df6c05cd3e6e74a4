// The extrude and bevel modes: entering them starts an operation on the selection and a drag edits
// it as one undo step; with nothing selected the hover cursor shows what a click would make; a click
// on nothing commits nothing; the named values write only attributes the operation has.
#include <gtest/gtest.h>

#include <maya/M3dView.h>
#include <mayasim/host.h>
#include <mayasim/input.h>
#include <mayasim/scene.h>

#include <cmath>
#include <string>
#include <vector>

#include "frame/pluginGlobals.h"
#include "frame/zemOptionRows.h"
#include "frame/zemOptionTable.h"
#include "manipulators/zemManip.h"
#include "mesh_soundness.h"
#include "overlay/redrawManager.h"
#include "polyOpTestSupport.h"
#include "topology_tools/topologyModes.h"

namespace {

class ExtrudeMode : public polyoptest::PolyOpTest {
  protected:
    void TearDown() override {
        for (int slot :
             {zemOptionSlot::manipType, zemOptionSlot::extrudeFaceCurLmbMap,
              zemOptionSlot::polyBevelCurLmbMap, zemOptionSlot::polyBevelCurMmbMap, zemOptionSlot::selType})
            resetOptionToDefault(slot);
        extrudeFromHotkey = false;
        PolyOpTest::TearDown();
    }
    // A 2-unit cube in an 800 x 600 perspective view, in the tool with `selection` selected.
    void cubeWith(const std::string& selection) {
        play("view persp 800 600\nmel polyCube -w 2 -h 2 -d 2 -n box\n");
        eval("hilite box");
        panel = "modelPanel4";
        inTool(selection);
    }
    void inTool(const std::string& selection) {
        gOptionTable[zemOptionSlot::manipType].stringValue = "select";
        if (panel == "modelPanel1") eval("hilite pPlane1");
        enterTool();
        watchModelPanels();
        M3dView::active3dView().refresh(false, true);
        gCurrentContextName = "zemCtx1";
        if (selection.empty())
            eval("select -clear");
        else
            eval("select -r " + selection);
        eval("zemCtx -upm");  // the manipulator shows, as after the deferred update
        mayasim::clearLogs();
    }
    void switchTo(const char* mode) { setOptionString(zemOptionSlot::manipType, mode); }
    std::vector<std::string> hudLines() {
        mayasim::clearViewRecords();
        M3dView::active3dView().refresh(false, true);
        std::vector<std::string> out;
        for (const auto& t : mayasim::viewRecord(panel).texts) out.push_back(t.text);
        return out;
    }
    bool hudShows(const std::string& line) {
        for (const std::string& l : hudLines())
            if (l == line) return true;
        return false;
    }
    size_t setAttrSteps() {
        size_t n = 0;
        for (const std::string& s : mayasim::undoStepNames()) n += s.rfind("setAttr", 0) == 0;
        return n;
    }
    bool ranSetAttr() {
        for (const mayasim::ExecRecord& r : executed())
            if (r.text.find("setAttr") != std::string::npos) return true;
        return false;
    }
    void hoverAt(short x, short y) {
        trackCursor(x, y);
        tool->manipContainer->activeManip->hover(x, y, false);
    }
    std::string panel = "modelPanel1";
};

// One face, or every face of the closed box: a closed shell has no border to extrude from, and the
// drag offsets the whole shell outward (it used to record steps that changed nothing).
struct EnterCase {
    const char* name;
    const char* selection;
};
void PrintTo(const EnterCase& c, std::ostream* os) {
    *os << c.name;
}

class extrude_Entering : public ExtrudeMode, public ::testing::WithParamInterface<EnterCase> {};

TEST_P(extrude_Entering, ExtrudesAndADragIsOneUndoStep) {
    cubeWith(GetParam().selection);
    switchTo("extrude");
    ASSERT_EQ(tool->manipContainer->activeManip, &tool->manipContainer->extrudeManip);
    EXPECT_EQ(extrudeActive, 1);
    ASSERT_EQ(eval("objExists polyExtrudeFace1"), "1");
    EXPECT_EQ(tool->manipContainer->extrudeManip.modeName(), "extrudeface");
    EXPECT_TRUE(hudShows("Extrude Local Z: 0"));
    const meshcheck::MeshState extruded = meshcheck::meshState("box");

    const size_t steps = mayasim::undoStepNames().size();
    play("press 400 300 left\ndrag 450 300\ndrag 500 300\n");
    const double depth = attr("polyExtrudeFace1.localTranslateZ");
    EXPECT_GT(depth, 0);
    play("release 500 300 left\n");
    EXPECT_NEAR(attr("polyExtrudeFace1.localTranslateZ"), depth, 1e-5);
    const meshcheck::MeshState dragged = meshcheck::meshState("box");
    EXPECT_TRUE(meshcheck::soundMesh(dragged, 2));
    EXPECT_FALSE(meshcheck::sameMesh(extruded, dragged));
    // Every point that moved went outward, away from the box's centre at the origin.
    for (size_t i = 0; i < dragged.xyz.size(); i += 3) {
        const double before = std::hypot(extruded.xyz[i], extruded.xyz[i + 1], extruded.xyz[i + 2]);
        const double after = std::hypot(dragged.xyz[i], dragged.xyz[i + 1], dragged.xyz[i + 2]);
        EXPECT_GE(after, before - 1e-9) << "vertex " << i / 3;
    }
    const std::vector<std::string> names = mayasim::undoStepNames();
    ASSERT_EQ(names.size(), steps + 1);
    EXPECT_EQ(names.back().rfind("setAttr polyExtrudeFace1.localTranslateZ", 0), 0u) << names.back();
    EXPECT_TRUE(meshcheck::undoRestores("box", extruded));
    EXPECT_NEAR(attr("polyExtrudeFace1.localTranslateZ"), 0, 1e-6);
    eval("redo");
    EXPECT_TRUE(meshcheck::sameMesh(dragged, meshcheck::meshState("box")));
}

INSTANTIATE_TEST_SUITE_P(Cases, extrude_Entering,
                         ::testing::Values(EnterCase{"OneFace", "box.f[1]"},
                                           EnterCase{"EveryFace", "box.f[0:5]"}),
                         [](const ::testing::TestParamInfo<EnterCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(ExtrudeMode, AShiftPressExtrudesAgainAndItsReleaseCommitsNothing) {
    cubeWith("box.f[1]");
    switchTo("extrude");
    ASSERT_EQ(extrudeActive, 1);
    const size_t before = setAttrSteps();
    play("press 400 300 left shift\ndrag 450 300\nrelease 450 300 left\n");
    EXPECT_EQ(eval("objExists polyExtrudeFace2"), "1");
    EXPECT_EQ(setAttrSteps(), before);
}

struct HoverCase {
    const char* name;
    const char* selType;
    short x, y;            // on the plane: a face's centre, an interior edge, a vertex
    const char* faceMap;   // extrudeFaceCurLmbMap
    bool fromHotkey;       // entered through the extrude/bevel key
    int cursor;
};
void PrintTo(const HoverCase& c, std::ostream* os) {
    *os << c.name;
}

class extrude_WaitingHover : public ExtrudeMode, public ::testing::WithParamInterface<HoverCase> {};

TEST_P(extrude_WaitingHover, TheCursorShowsWhatAClickWouldMake) {
    const HoverCase& c = GetParam();
    gOptionTable[zemOptionSlot::selType].stringValue = c.selType;
    inTool("");
    extrudeFromHotkey = c.fromHotkey;
    switchTo("extrude");
    ASSERT_EQ(extrudeActive, 0);
    EXPECT_FALSE(extrudeFromHotkey);  // consumed by the entry
    gOptionTable[zemOptionSlot::extrudeFaceCurLmbMap].stringValue = c.faceMap;
    hoverAt(c.x, c.y);
    EXPECT_EQ(tool->cursorId, c.cursor);
}

INSTANTIATE_TEST_SUITE_P(Cases, extrude_WaitingHover,
                         ::testing::Values(HoverCase{"face", "face", 125, 125, "localz", false, 270},
                                           HoverCase{"faceOffset", "face", 125, 125, "offset", false, 273},
                                           HoverCase{"interiorEdge", "edge", 150, 125, "localz", false, 276},
                                           HoverCase{"interiorEdgeFromKey", "edge", 150, 125, "localz", true, 271},
                                           HoverCase{"vertex", "vertex", 150, 150, "localz", false, 272}),
                         [](const auto& info) { return std::string(info.param.name); });

// A later entry from elsewhere extrudes interior edges again once the key's switch is over.
TEST_F(ExtrudeMode, AnEntryAfterTheKeyExtrudes) {
    gOptionTable[zemOptionSlot::selType].stringValue = "edge";
    inTool("");
    extrudeFromHotkey = true;
    switchTo("extrude");
    EXPECT_EQ(extrudeRequestedKind, kPolyOpAuto);
    switchTo("select");
    switchTo("extrude");
    EXPECT_EQ(extrudeRequestedKind, kPolyOpNone);
    hoverAt(150, 125);
    EXPECT_EQ(tool->cursorId, 276);
}

// A click on a face extrudes it without a commit and leaves the selection empty; a later click on
// nothing must not write that operation's values at press back over an edit made since.
TEST_F(ExtrudeMode, AClickOnNothingCommitsNothing) {
    gOptionTable[zemOptionSlot::selType].stringValue = "face";
    inTool("");
    switchTo("extrude");
    ASSERT_EQ(extrudeActive, 0);
    hoverAt(125, 125);
    play("press 125 125 left\ndrag 160 125\nrelease 160 125 left\n");
    ASSERT_EQ(eval("objExists polyExtrudeFace1"), "1");
    EXPECT_EQ(eval("ls -sl"), "");
    EXPECT_EQ(setAttrSteps(), 0u);

    eval("setAttr polyExtrudeFace1.localTranslateZ 0.5");
    const size_t steps = mayasim::undoStepNames().size();
    mayasim::clearLogs();
    play("press 290 290 left\nrelease 290 290 left\n");
    EXPECT_EQ(mayasim::undoStepNames().size(), steps);
    EXPECT_FALSE(ranSetAttr());
    EXPECT_NEAR(attr("polyExtrudeFace1.localTranslateZ"), 0.5, 1e-6);
}

TEST_F(ExtrudeMode, BevelEntryAndItsSegments) {
    cubeWith("box.e[0]");
    switchTo("bevel");
    ASSERT_EQ(tool->manipContainer->activeManip, &tool->manipContainer->bevelManip);
    EXPECT_EQ(bevelActive, 1);
    ASSERT_EQ(bevelOpParams.nodeNames.length(), 1u);
    EXPECT_EQ(tool->manipContainer->bevelManip.modeName(), "bevel");
    EXPECT_TRUE(hudShows("Bevel Offset: 0.2"));
    eval("zemCtx -e -mv bevel divisions 3 zemCtx1");
    EXPECT_EQ(attr(bevelOpParams.nodeNames[0].asChar() + std::string(".segments")), 3);
    EXPECT_TRUE(meshcheck::soundMesh("box", 2));
    EXPECT_EQ(std::stod(eval("zemCtx -gmv bevel divisions zemCtx1")), 3);
    gOptionTable[zemOptionSlot::polyBevelCurLmbMap].stringValue = "segments";
    EXPECT_TRUE(hudShows("Bevel Segments: 3"));
}

struct CommitCase {
    const char* name;
    const char* before;   // played first
    const char* gesture;  // the drag whose commit is checked
    double offset;
    int segments;
};
void PrintTo(const CommitCase& c, std::ostream* os) {
    *os << c.name;
}

class bevel_DragCommit : public ExtrudeMode, public ::testing::WithParamInterface<CommitCase> {};

// The release commits every parameter the drag changed, from the values the nodes held at the press,
// as one step that one undo takes back.
TEST_P(bevel_DragCommit, CommitsWhatTheDragChangedFromTheValuesAtPress) {
    const CommitCase& c = GetParam();
    cubeWith("box.e[0]");
    switchTo("bevel");
    ASSERT_EQ(bevelOpParams.nodeNames.length(), 1u);
    const std::string node = bevelOpParams.nodeNames[0].asChar();
    play(c.before);
    const size_t steps = mayasim::undoIndex();
    play(c.gesture);
    EXPECT_NEAR(attr(node + ".offset"), c.offset, 1e-6);
    EXPECT_EQ(attr(node + ".segments"), c.segments);
    EXPECT_EQ(mayasim::undoIndex(), steps + 1);
    eval("undo");
    EXPECT_NEAR(attr(node + ".offset"), 0.2, 1e-6);
    EXPECT_EQ(attr(node + ".segments"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, bevel_DragCommit,
    ::testing::Values(
        CommitCase{"ShiftForTheMiddleSteps", "",
                   "press 400 300 left\ndrag 410 300\nkey Shift down\ndrag 450 300\ndrag 490 300\n"
                   "key Shift up\ndrag 495 300\nrelease 495 300 left\n",
                   0.58, 4},
        CommitCase{"ShiftDragAfterAnUndoneOffsetDrag",
                   "press 400 300 left\ndrag 500 300\nrelease 500 300 left\nmel undo\n",
                   "key Shift down\npress 400 300 left\ndrag 460 300\nrelease 460 300 left\nkey Shift up\n",
                   0.2, 3}),
    [](const auto& info) { return std::string(info.param.name); });

// The extrude mode's bevel with the segments shown and the offset dragged under Shift: the count read
// at the press shows whole, however large.
TEST_F(ExtrudeMode, TheHeadsUpTextShowsCountsWhole) {
    cubeWith("box.e[0]");
    extrudeFromHotkey = true;
    switchTo("extrude");
    ASSERT_EQ(extrudeOpParams.kind, kPolyOpBevel);
    gOptionTable[zemOptionSlot::polyBevelCurLmbMap].stringValue = "segments";
    gOptionTable[zemOptionSlot::polyBevelCurMmbMap].stringValue = "offset";
    eval("setAttr " + std::string(extrudeOpParams.nodeNames[0].asChar()) + ".segments 1234");
    play("key Shift down\npress 400 300 left\ndrag 420 300\n");
    EXPECT_TRUE(hudShows("Bevel Segments: 1234"));
    play("release 420 300 left\nkey Shift up\n");
}

struct UndoCase {
    const char* name;
    const char* selection;  // on the cube
    const char* mode;
    const char* attribute;  // the one the first mapping row drags
};
void PrintTo(const UndoCase& c, std::ostream* os) {
    *os << c.name;
}

class polyop_UndoDuringADrag : public ExtrudeMode, public ::testing::WithParamInterface<UndoCase> {};

// An undo in the middle of a drag ends it: the steps after it and the release write nothing over what
// the undo put back, and the undone step can still be redone.
TEST_P(polyop_UndoDuringADrag, EndsTheDrag) {
    const UndoCase& c = GetParam();
    cubeWith(c.selection);
    switchTo(c.mode);
    const zemPolyOpParams& p = std::string(c.mode) == "bevel" ? bevelOpParams : extrudeOpParams;
    ASSERT_EQ(p.nodeNames.length(), 1u);
    const std::string plug = p.nodeNames[0].asChar() + std::string(".") + c.attribute;
    const double before = attr(plug);
    play("press 400 300 left\ndrag 450 300\nrelease 450 300 left\n");
    const double committed = attr(plug);
    ASSERT_NE(committed, before);
    const size_t steps = mayasim::undoIndex();
    play("press 400 300 left\ndrag 430 300\nmel undo\ndrag 480 300\nrelease 480 300 left\n");
    EXPECT_NEAR(attr(plug), before, 1e-6);
    EXPECT_EQ(mayasim::undoIndex(), steps - 1);
    eval("redo");
    EXPECT_NEAR(attr(plug), committed, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Cases, polyop_UndoDuringADrag,
                         ::testing::Values(UndoCase{"Extrude", "box.f[1]", "extrude", "localTranslateZ"},
                                           UndoCase{"Bevel", "box.e[0]", "bevel", "offset"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A vertex extrusion has no segments: setting them writes nothing and shows no error.
TEST_F(ExtrudeMode, BevelOnAVertexWritesNoMissingAttribute) {
    cubeWith("box.vtx[0]");
    switchTo("bevel");
    EXPECT_EQ(tool->manipContainer->bevelManip.modeName(), "extrudevertex");
    EXPECT_TRUE(hudLines().empty());
    lines.clear();
    mayasim::clearLogs();
    eval("zemCtx -e -mv bevel divisions 3 zemCtx1");
    EXPECT_FALSE(ranSetAttr());
    for (const std::string& l : lines) EXPECT_EQ(l.find("Error"), std::string::npos) << l;
    EXPECT_EQ(std::stod(eval("zemCtx -gmv bevel divisions zemCtx1")), 0);
}

// On a face extrusion "divisions" truncates toward zero; "width" names no attribute of it, so it
// writes and stores nothing.
TEST_F(ExtrudeMode, FaceExtrusionNamedValues) {
    cubeWith("box.f[1]");
    switchTo("extrude");
    ASSERT_EQ(extrudeActive, 1);
    eval("zemCtx -e -mv extrude divisions 2.9 zemCtx1");
    EXPECT_EQ(attr("polyExtrudeFace1.divisions"), 2);
    EXPECT_TRUE(meshcheck::soundMesh("box", 2));
    EXPECT_EQ(std::stod(eval("zemCtx -gmv extrude divisions zemCtx1")), 2);
    const double width = std::stod(eval("zemCtx -gmv extrude width zemCtx1"));
    lines.clear();
    mayasim::clearLogs();
    eval("zemCtx -e -mv extrude width 0.7 zemCtx1");
    EXPECT_FALSE(ranSetAttr());
    for (const std::string& l : lines) EXPECT_EQ(l.find("Error"), std::string::npos) << l;
    EXPECT_EQ(std::stod(eval("zemCtx -gmv extrude width zemCtx1")), width);
}

struct MelValueCase {
    const char* name;
    const char* selection;  // on the cube
    const char* mode;
    bool fromHotkey;        // the extrude mode entered through the extrude/bevel key
    const char* value;      // the name and number given to -mv
    const char* attribute;  // of the operation's node
    double expected;        // on the node and answered by -gmv
};
void PrintTo(const MelValueCase& c, std::ostream* os) {
    *os << c.name;
}

class extrude_MelValues : public ExtrudeMode, public ::testing::WithParamInterface<MelValueCase> {};

// A value from MEL is held to the range a drag keeps it in (a count of 10^10 became INT_MIN, one of
// 10^6 built millions of faces), and a large number reaches the node whole, not cut at 64 characters.
TEST_P(extrude_MelValues, AreHeldToTheDragsRangeAndWrittenWhole) {
    const MelValueCase& c = GetParam();
    cubeWith(c.selection);
    extrudeFromHotkey = c.fromHotkey;
    switchTo(c.mode);
    const zemPolyOpParams& p = std::string(c.mode) == "bevel" ? bevelOpParams : extrudeOpParams;
    ASSERT_EQ(p.nodeNames.length(), 1u);
    const std::string name = std::string(c.value).substr(0, std::string(c.value).find(' '));
    lines.clear();
    eval(std::string("zemCtx -e -mv ") + c.mode + " " + c.value + " zemCtx1");
    for (const std::string& l : lines) EXPECT_EQ(l.find("Error"), std::string::npos) << l;
    EXPECT_DOUBLE_EQ(attr(p.nodeNames[0].asChar() + std::string(".") + c.attribute), c.expected);
    EXPECT_DOUBLE_EQ(std::stod(eval(std::string("zemCtx -gmv ") + c.mode + " " + name + " zemCtx1")),
                     c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, extrude_MelValues,
    ::testing::Values(
        MelValueCase{"FaceDivisionsAtMost20", "box.f[1]", "extrude", false, "divisions 1e10", "divisions",
                     20},
        MelValueCase{"FaceDivisionsAtLeast0", "box.f[1]", "extrude", false, "divisions -1e10", "divisions",
                     0},
        MelValueCase{"FaceOffsetWhole", "box.f[1]", "extrude", false, "offset 1e308", "offset", 1e308},
        MelValueCase{"VertexDivisionsAtMost30", "box.vtx[0]", "extrude", false, "divisions 1e6", "divisions",
                     30},
        MelValueCase{"VertexWidthAtMost1", "box.vtx[0]", "extrude", false, "width 5", "width", 1},
        MelValueCase{"VertexLengthAtLeastMinus10", "box.vtx[0]", "extrude", false, "height -1e9", "length",
                     -10},
        MelValueCase{"KeyBevelSegmentsAtMost20", "box.e[0]", "extrude", true, "divisions 1e10", "segments",
                     20},
        MelValueCase{"KeyBevelOffsetAtMost1", "box.e[0]", "extrude", true, "offset 1e308", "offset", 1},
        MelValueCase{"BevelSegmentsAtLeast1", "box.e[0]", "bevel", false, "divisions -1e10", "segments", 1},
        MelValueCase{"BevelOffsetAtMost1", "box.e[0]", "bevel", false, "offset 1e308", "offset", 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Waiting in the bevel mode: any pre-selected component shows 271; a press-drag bevels it without a
// commit and leaves the selection empty.
TEST_F(ExtrudeMode, BevelWaitingClickBevelsTheComponent) {
    gOptionTable[zemOptionSlot::selType].stringValue = "edge";
    inTool("");
    switchTo("bevel");
    ASSERT_EQ(bevelActive, 0);
    hoverAt(150, 125);
    EXPECT_EQ(tool->cursorId, 271);
    play("press 150 125 left\ndrag 180 125\nrelease 180 125 left\n");
    ASSERT_EQ(eval("objExists polyBevel1"), "1");
    EXPECT_TRUE(meshcheck::soundMesh("pPlane1", 1));
    EXPECT_EQ(eval("ls -sl"), "");
    EXPECT_EQ(setAttrSteps(), 0u);
    EXPECT_EQ(bevelActive, 0);
}

struct DeletedMeshCase {
    const char* name;
    const char* gesture;  // the input script that edits the operation after its mesh was deleted
};
void PrintTo(const DeletedMeshCase& c, std::ostream* os) {
    *os << c.name;
}

class extrude_AfterItsMeshWasDeleted : public ExtrudeMode, public ::testing::WithParamInterface<DeletedMeshCase> {};

// The extrusion's node outlives its deleted mesh for the deletion's undo. An edit of the operation then
// wrote into it: undoing the deletion brings the mesh back as the deletion found it, and the undo of
// the earlier value no longer reached the mesh. Such an edit writes nothing, and the undos put every
// state back.
TEST_P(extrude_AfterItsMeshWasDeleted, WritesNothingAndUndoPutsEveryStateBack) {
    cubeWith("box.f[1]");
    switchTo("extrude");
    ASSERT_EQ(extrudeActive, 1);
    const meshcheck::MeshState extruded = meshcheck::meshState("box");
    play("mel zemCtx -e -mv extrude localz 0.5 -pmv 0 zemCtx1\n");
    ASSERT_NEAR(attr("polyExtrudeFace1.localTranslateZ"), 0.5, 1e-9);
    const meshcheck::MeshState raised = meshcheck::meshState("box");
    const size_t afterValue = mayasim::undoIndex();
    play("mel delete box\n");
    ASSERT_EQ(eval("objExists box"), "0");
    const size_t afterDelete = mayasim::undoIndex();
    mayasim::clearLogs();
    play(GetParam().gesture);
    EXPECT_FALSE(ranSetAttr());
    EXPECT_EQ(mayasim::undoIndex(), afterDelete);
    while (mayasim::undoIndex() > afterValue) eval("undo");
    ASSERT_EQ(eval("objExists box"), "1");
    EXPECT_TRUE(meshcheck::sameMesh(raised, meshcheck::meshState("box")));
    EXPECT_TRUE(meshcheck::undoRestores("box", extruded));
}

INSTANTIATE_TEST_SUITE_P(
    Doors, extrude_AfterItsMeshWasDeleted,
    ::testing::Values(DeletedMeshCase{"TypedValueWithPrevious", "mel zemCtx -e -mv extrude localz 0 -pmv 0.5 zemCtx1\n"},
                      DeletedMeshCase{"TypedValue", "mel zemCtx -e -mv extrude localz 0 zemCtx1\n"},
                      DeletedMeshCase{"Reset", "mel zemCtx -rm zemCtx1\n"},
                      DeletedMeshCase{"Drag", "press 400 300 left\ndrag 450 300\nrelease 450 300 left\n"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
