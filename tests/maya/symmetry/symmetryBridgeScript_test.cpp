// The bridge on the symmetry mesh: the selection and its mirror image are bridged pair by pair in one
// undo step, the mesh stays sound and mirrored and symmetry stays on; a selection whose groups cannot be
// paired so is refused, and nothing changes.
//
// The 4 x 4 plane in the top view: vertex i + 5j at (i - 2, 0, 2 - j), face f = i + 4j; symmetry on from
// the seam edge e[15]. Faces 4 and 8 deleted in the tool (their mirrors 7 and 11 go too) leave a notch
// in each side's border, two units deep along z; each notch's edges at z = 1 and z = -1 face each other.
#include <gtest/gtest.h>

#include <maya/M3dView.h>
#include <maya/MDagPath.h>
#include <maya/MItMeshEdge.h>
#include <maya/MPoint.h>
#include <maya/MSelectionList.h>
#include <mayasim/host.h>
#include <mayasim/scene.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "../context/pluginScriptTestSupport.h"
#include "mesh_soundness.h"
#include "symmetryPlaneScene.h"

namespace {

using scripttest::PluginScriptTest;

const std::string kScene =
    symmetrytest::planeScene("move", "mel hotkey -k \"g\" -n \"vL_bridgePress\" -rn \"vL_bridgeRelease\"\n") +
    "mel select -r pPlane1.e[15]; zemCtx -sym; select -cl\nidle\n";

// The notches, deleted in the tool with their mirrors.
const char* const kNotches =
    "mel select -r pPlane1.f[4] pPlane1.f[8]\nkey Backspace down\nkey Backspace up\nidle\n"
    "mel selectType -edge true; zemOpt -e selType edge; select -cl\nidle\n";

MDagPath meshPath(const char* name) {
    MSelectionList list;
    list.add(name);
    MDagPath path;
    list.getDagPath(0, path);
    return path;
}

// The edge whose ends lie at a and b (either way round), -1 for none.
int edgeAt(const MPoint& a, const MPoint& b) {
    for (MItMeshEdge it(meshPath("pPlane1")); !it.isDone(); it.next()) {
        const MPoint p = it.point(0, MSpace::kWorld), q = it.point(1, MSpace::kWorld);
        if ((p.isEquivalent(a, 1e-9) && q.isEquivalent(b, 1e-9)) || (p.isEquivalent(b, 1e-9) && q.isEquivalent(a, 1e-9)))
            return it.index();
    }
    return -1;
}

std::string edgeName(int edge) {
    return "pPlane1.e[" + std::to_string(edge) + "]";
}

// Where a world point shows in the top view, as "X Y" for an input line.
std::string pixel(const MPoint& p) {
    short x = 0, y = 0;
    M3dView::active3dView().worldToView(p, x, y);
    return std::to_string(x) + " " + std::to_string(y);
}

// The left notch's edges: its top (z = 1) and its bottom (z = -1); the right notch's mirror them.
struct Notches {
    int leftTop, leftBottom, rightTop, rightBottom;
};

Notches notchEdges() {
    return {edgeAt(MPoint(-2, 0, 1), MPoint(-1, 0, 1)), edgeAt(MPoint(-2, 0, -1), MPoint(-1, 0, -1)),
            edgeAt(MPoint(2, 0, 1), MPoint(1, 0, 1)), edgeAt(MPoint(2, 0, -1), MPoint(1, 0, -1))};
}

struct BridgeDoor {
    const char* name;
    // What selects (SELECT: the left notch's edges by MEL; ALL: both notches' by MEL; CLICKS: the two
    // left edges clicked in the tool, each with its mirror) and what enters the mode.
    enum Selection { kLeft, kAll, kClicks } selection;
    const char* enter;
};

void PrintTo(const BridgeDoor& c, std::ostream* out) {
    *out << c.name;
}

const BridgeDoor kDoors[] = {
    {"left pair by MEL, mode typed", BridgeDoor::kLeft, "mel zemOpt -e manipType bridge\n"},
    {"both pairs by MEL, mode typed", BridgeDoor::kAll, "mel zemOpt -e manipType bridge\n"},
    {"left pair clicked, bridge key tapped", BridgeDoor::kClicks, "key g down\nkey g up\n"},
    {"left pair clicked, bridge key held", BridgeDoor::kClicks, "key g down\nwait 600\nidle\n"},
    {"both pairs by MEL, menu row", BridgeDoor::kAll, "mel vL_DoCmd bridgeTool\n"},
};

class SymmetryBridge : public PluginScriptTest, public ::testing::WithParamInterface<BridgeDoor> {
  protected:
    void selectNotchEdges(BridgeDoor::Selection selection) {
        const Notches n = notchEdges();
        ASSERT_GE(n.leftTop, 0);
        ASSERT_GE(n.leftBottom, 0);
        ASSERT_GE(n.rightTop, 0);
        ASSERT_GE(n.rightBottom, 0);
        if (selection == BridgeDoor::kLeft)
            play("mel select -r " + edgeName(n.leftTop) + " " + edgeName(n.leftBottom) + "\n");
        else if (selection == BridgeDoor::kAll)
            play("mel select -r " + edgeName(n.leftTop) + " " + edgeName(n.leftBottom) + " " + edgeName(n.rightTop) +
                 " " + edgeName(n.rightBottom) + "\n");
        else
            play("move " + pixel(MPoint(-1.5, 0, 1)) + "\npress " + pixel(MPoint(-1.5, 0, 1)) + " left\nrelease " +
                 pixel(MPoint(-1.5, 0, 1)) + " left\nmove " + pixel(MPoint(-1.5, 0, -1)) + "\npress " +
                 pixel(MPoint(-1.5, 0, -1)) + " left shift\nrelease " + pixel(MPoint(-1.5, 0, -1)) + " left\nidle\n");
    }
};

// The notched scene with the left notch's edges selected and the bridge mode entered, then THEN.
class NotchBridgeTest : public PluginScriptTest {
  protected:
    void bridgeLeftNotch(const std::string& then = "") {
        play(kScene);
        play(kNotches);
        const Notches n = notchEdges();
        play("mel select -r " + edgeName(n.leftTop) + " " + edgeName(n.leftBottom) +
             "\nmel zemOpt -e manipType bridge\nidle\n" + then);
    }
};

class SymmetryBridgeValues : public NotchBridgeTest {};

// Each door bridges both notches: the left pair and its mirror image, one undo step that undo and
// redo play back exactly; the mesh sound and mirrored, symmetry on, and no error.
TEST_P(SymmetryBridge, BothNotchesAreFilledAsOneMirroredStep) {
    const BridgeDoor& c = GetParam();
    play(kScene);
    play(kNotches);
    const meshcheck::MeshState notched = meshcheck::meshState("pPlane1");
    ASSERT_EQ(notched.faces, 12);
    ASSERT_TRUE(meshcheck::mirroredAcrossX(notched));
    selectNotchEdges(c.selection);
    ASSERT_EQ(mayasim::activeSelectionStrings().size() > 0, true);
    output.clear();
    const size_t steps = mayasim::undoIndex();
    play(c.enter);
    play("idle\n");
    const meshcheck::MeshState bridged = meshcheck::meshState("pPlane1");
    EXPECT_EQ(bridged.faces, 14);
    EXPECT_TRUE(meshcheck::soundMesh(bridged, -1));  // each bridge closes a slit beside its notch
    EXPECT_TRUE(meshcheck::mirroredAcrossX(bridged));
    EXPECT_EQ(eval("zemCtx -q -sym zemCtx1"), "1");
    EXPECT_EQ(eval("zemCtx -q -connectMode zemCtx1"), "bridge");
    EXPECT_EQ(errorLines(), 0);
    EXPECT_EQ(mayasim::undoIndex(), steps + 1);

    // A divisions drag edits both bridges alike; its commit is a step of its own.
    play("press 200 200 left\ndrag 260 200\ndrag 320 200\nrelease 320 200 left\nidle\n");
    const meshcheck::MeshState divided = meshcheck::meshState("pPlane1");
    EXPECT_GT(divided.faces, 14);
    EXPECT_EQ((divided.faces - 12) % 2, 0);
    EXPECT_TRUE(meshcheck::soundMesh(divided, -1));
    EXPECT_TRUE(meshcheck::mirroredAcrossX(divided));
    // Enter leaves the mode; the bridges stay as they are.
    play("key Return down\nkey Return up\nidle\n");
    EXPECT_TRUE(meshcheck::sameMesh(divided, meshcheck::meshState("pPlane1")));
    EXPECT_EQ(eval("zemCtx -q -sym zemCtx1"), "1");

    EXPECT_TRUE(meshcheck::undoRestores("pPlane1", bridged));
    EXPECT_TRUE(meshcheck::undoRestores("pPlane1", notched));
    EXPECT_EQ(eval("zemCtx -q -sym zemCtx1"), "1");
    play("mel redo\nidle\n");
    EXPECT_TRUE(meshcheck::sameMesh(bridged, meshcheck::meshState("pPlane1")));
    EXPECT_EQ(eval("zemCtx -q -sym zemCtx1"), "1");
    play("mel redo\nidle\n");
    EXPECT_TRUE(meshcheck::sameMesh(divided, meshcheck::meshState("pPlane1")));
    EXPECT_EQ(eval("zemCtx -q -sym zemCtx1"), "1");
    EXPECT_EQ(errorLines(), 0);
}

INSTANTIATE_TEST_SUITE_P(Doors, SymmetryBridge, ::testing::ValuesIn(kDoors));

// The bridge's values typed with zemCtx reach both bridges, and each leaves the mesh mirrored.
TEST_F(SymmetryBridgeValues, EveryTypedValueKeepsTheMirror) {
    bridgeLeftNotch();
    for (const char* value : {"divisions 2", "twist 0.6", "taper 0.5", "offset 1", "twist -0.4"}) {
        SCOPED_TRACE(value);
        const meshcheck::MeshState before = meshcheck::meshState("pPlane1");
        play(std::string("mel zemCtx -e -mv bridge ") + value + " zemCtx1\nidle\n");
        const meshcheck::MeshState after = meshcheck::meshState("pPlane1");
        EXPECT_TRUE(meshcheck::soundMesh(after, -1));
        EXPECT_TRUE(meshcheck::mirroredAcrossX(after));
        EXPECT_EQ(eval("zemCtx -q -sym zemCtx1"), "1");
        EXPECT_TRUE(meshcheck::undoRestores("pPlane1", before));
        play("mel redo\nidle\n");
        EXPECT_TRUE(meshcheck::sameMesh(after, meshcheck::meshState("pPlane1")));
    }
    EXPECT_EQ(errorLines(), 0);
}

// Faces: a 4 x 7 plane with symmetry on; the two middle faces of rows 0, 2, 4 and 6 are four regions,
// each its own mirror image. The faces of rows 1 and 5 are one bridge (each region its own mirror image, so the
// bridge is too). All four pair in three ways that keep the mesh mirrored, and no side
// tells them apart: refused with the reason, nothing changed, no step, symmetry still on. The same
// answer from zemCtx -isGoodForBridge.
class SymmetryBridgeFaces : public PluginScriptTest {
  protected:
    void SetUp() override {
        PluginScriptTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        play("mel undoInfo -l 1000\nmel polyPlane -w 4 -h 7 -sx 4 -sy 7\nview top 400 400\n"
             "mel select -r pPlane1; FrameSelected; select -cl\n"
             "mel selectMode -component; selectType -facet true; zemOpt -e selType face\n"
             "mel setToolTo zemCtx1\nidle\nmel zemOpt -e manipType move\nidle\nmel hilite pPlane1\n");
        const int seam = edgeAt(MPoint(0, 0, 0.5), MPoint(0, 0, -0.5));
        ASSERT_GE(seam, 0);
        play("mel select -r " + edgeName(seam) + "; zemCtx -sym; select -cl\nidle\n");
        ASSERT_EQ(eval("zemCtx -q -sym zemCtx1"), "1");
    }
};

TEST_F(SymmetryBridgeFaces, TwoSelfMirroredRegionsAreOneBridge) {
    const meshcheck::MeshState before = meshcheck::meshState("pPlane1");
    play("mel select -r pPlane1.f[5:6] pPlane1.f[21:22]\n");
    EXPECT_EQ(eval("zemCtx -q -isGoodForBridge zemCtx1"), "1");
    const size_t steps = mayasim::undoIndex();
    play("mel zemOpt -e manipType bridge\nidle\n");
    const meshcheck::MeshState bridged = meshcheck::meshState("pPlane1");
    EXPECT_FALSE(meshcheck::sameMesh(before, bridged));
    EXPECT_TRUE(meshcheck::soundMesh(bridged, -1));  // two holes joined by a tube: a handle
    EXPECT_TRUE(meshcheck::mirroredAcrossX(bridged));
    EXPECT_EQ(eval("zemCtx -q -sym zemCtx1"), "1");
    EXPECT_EQ(mayasim::undoIndex(), steps + 1);
    EXPECT_TRUE(meshcheck::undoRestores("pPlane1", before));
    play("mel redo\nidle\n");
    EXPECT_TRUE(meshcheck::sameMesh(bridged, meshcheck::meshState("pPlane1")));
    EXPECT_EQ(eval("zemCtx -q -sym zemCtx1"), "1");
}

TEST_F(SymmetryBridgeFaces, FourRegionsThatPairInSeveralWaysAreRefused) {
    const meshcheck::MeshState before = meshcheck::meshState("pPlane1");
    play("mel select -r pPlane1.f[1:2] pPlane1.f[9:10] pPlane1.f[17:18] pPlane1.f[25:26]\n");
    EXPECT_EQ(eval("zemCtx -q -isGoodForBridge zemCtx1"), "0");
    output.clear();
    const size_t steps = mayasim::undoIndex();
    play("mel zemOpt -e manipType bridge\nidle\n");
    EXPECT_TRUE(shown("// Warning: ZEM: Bridge cannot tell which face regions to join: with symmetry on, the "
                      "selection and its mirror image make four, and they cannot be paired so that each pair "
                      "and its mirror image are joined. Select the two to join on one side; their mirror images "
                      "are joined with them."));
    EXPECT_TRUE(meshcheck::sameMesh(before, meshcheck::meshState("pPlane1")));
    EXPECT_EQ(mayasim::undoIndex(), steps);
    EXPECT_EQ(eval("zemCtx -q -sym zemCtx1"), "1");
    EXPECT_EQ(eval("zemCtx -q -connectMode zemCtx1"), "");
}

}  // namespace

namespace {

// Values typed with zemCtx and dragged, in any order, on two mirrored bridges: each is one undo step
// that leaves the mesh sound and mirrored with symmetry on, and undo and redo play it back exactly. A
// twist typed or dragged while the bridges have no divisions turns nothing yet, but the divisions that
// follow show it turned the mirror image's way. On the notches (open borders) and on two square holes
// a side (closed loops, where the offset turns the pairing around them).
struct BridgeValuesCase {
    const char* name;
    bool holes;
    std::vector<std::string> steps;  // each one undo step
};

void PrintTo(const BridgeValuesCase& c, std::ostream* out) {
    *out << c.name;
}

std::string typed(const char* value) {
    return std::string("mel zemCtx -e -mv bridge ") + value + " zemCtx1\nidle\n";
}

std::string dragged(const char* parameter, int dx) {
    return std::string("mel zemOpt -e bridgeCurLmbMap ") + parameter + "\npress 200 200 left\ndrag " +
           std::to_string(200 + dx / 2) + " 200\ndrag " + std::to_string(200 + dx) + " 200\nrelease " +
           std::to_string(200 + dx) + " 200 left\nidle\n";
}

const BridgeValuesCase kBridgeValuesCases[] = {
    {"notches: twist typed at 0 divisions, then divisions typed", false,
     {typed("twist 0.6"), typed("divisions 2"), typed("twist -0.4")}},
    {"notches: twist dragged at 0 divisions, then divisions dragged", false,
     {dragged("twist", 60), dragged("divisions", 120)}},
    {"notches: divisions back to 0, twist typed, divisions typed", false,
     {typed("divisions 2"), typed("divisions 0"), typed("twist 0.3"), typed("divisions 3")}},
    {"holes: offset typed at 0 divisions, then divisions and offsets", true,
     {typed("offset 1"), typed("divisions 2"), typed("offset 3"), typed("offset 2")}},
    {"holes: twist typed at 0 divisions, offset, then divisions", true,
     {typed("twist 0.5"), typed("offset 1"), typed("divisions 2")}},
    {"holes: offset dragged, twist dragged at 0 divisions, divisions typed", true,
     {dragged("offset", 120), dragged("twist", -40), typed("divisions 1")}},
};

class SymmetryBridgeValueSteps : public NotchBridgeTest, public ::testing::WithParamInterface<BridgeValuesCase> {};

TEST_P(SymmetryBridgeValueSteps, EachValueIsOneMirroredStep) {
    const BridgeValuesCase& c = GetParam();
    if (c.holes) {
        // A 6 x 6 plane: face i + 6j, x from -3; faces 7 and 25 (and their mirrors 10 and 28) are
        // bridged: their holes are square loops, two rows of faces apart.
        play("mel undoInfo -l 1000\nmel polyPlane -w 6 -h 6 -sx 6 -sy 6\nview top 400 400\n"
             "mel select -r pPlane1; FrameSelected; select -cl\n"
             "mel selectMode -component; selectType -facet true; zemOpt -e selType face\n"
             "mel setToolTo zemCtx1\nidle\nmel zemOpt -e manipType move\nidle\nmel hilite pPlane1\n");
        const int seam = edgeAt(MPoint(0, 0, 1), MPoint(0, 0, 0));
        ASSERT_GE(seam, 0);
        play("mel select -r " + edgeName(seam) + "; zemCtx -sym; select -cl\nidle\n"
             "mel select -r pPlane1.f[7] pPlane1.f[25]\nmel zemOpt -e manipType bridge\nidle\n");
    } else {
        bridgeLeftNotch();
    }
    const meshcheck::MeshState bridged = meshcheck::meshState("pPlane1");
    ASSERT_EQ(eval("zemCtx -q -connectMode zemCtx1"), "bridge");
    ASSERT_TRUE(meshcheck::mirroredAcrossX(bridged));
    ASSERT_GT(bridged.faces, c.holes ? 36 : 12) << "nothing bridged";
    const int euler = bridged.vertices - bridged.edges + bridged.faces;
    for (size_t k = 0; k < c.steps.size(); ++k) {
        SCOPED_TRACE("step " + std::to_string(k) + ": " + c.steps[k]);
        const meshcheck::MeshState before = meshcheck::meshState("pPlane1");
        const size_t steps = mayasim::undoIndex();
        play(c.steps[k]);
        const meshcheck::MeshState after = meshcheck::meshState("pPlane1");
        EXPECT_EQ(mayasim::undoIndex(), steps + 1);
        EXPECT_TRUE(meshcheck::soundMesh(after, euler));
        EXPECT_TRUE(meshcheck::mirroredAcrossX(after));
        EXPECT_EQ(eval("zemCtx -q -sym zemCtx1"), "1");
        EXPECT_TRUE(meshcheck::undoRestores("pPlane1", before));
        play("mel redo\nidle\n");
        EXPECT_TRUE(meshcheck::sameMesh(after, meshcheck::meshState("pPlane1")));
    }
    EXPECT_EQ(errorLines(), 0);
}

INSTANTIATE_TEST_SUITE_P(Values, SymmetryBridgeValueSteps, ::testing::ValuesIn(kBridgeValuesCases));

// A twist drag starts from the twist the bridges have, though the mirror image's holds it with the
// opposite sign: 40 pixels to the right add 0.4 to the 0.6 typed.
TEST_F(SymmetryBridgeValues, ATwistDragStartsFromTheTwistTyped) {
    bridgeLeftNotch(typed("divisions 2") + typed("twist 0.6") + dragged("twist", 40));
    EXPECT_NEAR(numbers("zemCtx -getManipVal bridge twist zemCtx1").at(0), 1.0, 1e-9);
    EXPECT_TRUE(meshcheck::mirroredAcrossX(meshcheck::meshState("pPlane1")));
    EXPECT_EQ(eval("zemCtx -q -sym zemCtx1"), "1");
}

}  // namespace

namespace {

// One bridge that is its own mirror image (two faces that mirror each other, or two regions each its
// own mirror image): a twist turns its loops by how far along they lie, which no mirror image of it
// does, so a value that would give it a twist and divisions together is refused with the reason, by
// every door, whichever of the two comes first; nothing changes and no step is left. With symmetry off
// the same values make the twisted bridge.
struct SelfMirroredBridgeCase {
    const char* name;
    bool symmetry;
    const char* faces;
    std::vector<std::string> steps;  // each one undo step
    std::string last;                // refused with symmetry on, made with it off
};

void PrintTo(const SelfMirroredBridgeCase& c, std::ostream* out) {
    *out << c.name;
}

const SelfMirroredBridgeCase kSelfMirroredCases[] = {
    {"across the seam: twist typed, divisions typed", true, "pPlane1.f[12] pPlane1.f[15]", {typed("twist 0.438")},
     typed("divisions 2")},
    {"across the seam: twist typed, divisions dragged", true, "pPlane1.f[12] pPlane1.f[15]",
     {typed("twist 0.438")}, dragged("divisions", 120)},
    {"across the seam: divisions typed, twist typed", true, "pPlane1.f[12] pPlane1.f[15]",
     {typed("divisions 2")}, typed("twist -0.3")},
    {"across the seam: divisions typed, twist dragged", true, "pPlane1.f[12] pPlane1.f[15]",
     {typed("divisions 2")}, dragged("twist", 40)},
    {"ends each their own mirror image: divisions typed, twist typed", true, "pPlane1.f[1:2] pPlane1.f[13:14]",
     {typed("divisions 1")}, typed("twist 0.5")},
    {"across the seam, symmetry off: twist typed, divisions typed", false, "pPlane1.f[12] pPlane1.f[15]",
     {typed("twist 0.438")}, typed("divisions 2")},
};

class SelfMirroredBridge : public PluginScriptTest, public ::testing::WithParamInterface<SelfMirroredBridgeCase> {};

TEST_P(SelfMirroredBridge, ATwistWithDivisionsIsRefusedWithSymmetryOn) {
    const SelfMirroredBridgeCase& c = GetParam();
    play(symmetrytest::planeScene("move"));
    if (c.symmetry) play("mel select -r pPlane1.e[15]; zemCtx -sym; select -cl\nidle\n");
    play(std::string("mel select -r ") + c.faces + "\nmel zemOpt -e manipType bridge\nidle\n");
    ASSERT_EQ(eval("zemCtx -q -connectMode zemCtx1"), "bridge");
    ASSERT_EQ(eval("ls -type polyBridgeEdge"), "polyBridgeEdge1") << "one bridge";
    for (const std::string& step : c.steps) {
        SCOPED_TRACE(step);
        const size_t steps = mayasim::undoIndex();
        play(step);
        EXPECT_EQ(mayasim::undoIndex(), steps + 1);
        EXPECT_TRUE(meshcheck::mirroredAcrossX(meshcheck::meshState("pPlane1")));
    }
    const meshcheck::MeshState before = meshcheck::meshState("pPlane1");
    const size_t steps = mayasim::undoIndex();
    output.clear();
    play(c.last);
    const meshcheck::MeshState after = meshcheck::meshState("pPlane1");
    if (c.symmetry) {
        EXPECT_TRUE(meshcheck::sameMesh(before, after));
        // A drag's release commits the value it started from, as after any drag whose steps were refused.
        const bool dragged = c.last.find("press ") != std::string::npos;
        EXPECT_EQ(mayasim::undoIndex(), steps + (dragged ? 1 : 0));
        if (dragged) EXPECT_TRUE(meshcheck::undoRestores("pPlane1", before));
        const std::string reason =
            " would leave the bridge, its own mirror image, no longer mirrored across the symmetry seam; it was not set.";
        const auto refusal = std::find_if(output.begin(), output.end(), [&](const std::string& line) {
            return line.rfind("// Error: ZEM: The value ", 0) == 0 && line.size() > reason.size() &&
                   line.compare(line.size() - reason.size(), reason.size(), reason) == 0;
        });
        EXPECT_NE(refusal, output.end());
        EXPECT_EQ(eval("zemCtx -q -sym zemCtx1"), "1");
    } else {
        EXPECT_FALSE(meshcheck::sameMesh(before, after));
        EXPECT_FALSE(meshcheck::mirroredAcrossX(after));
        EXPECT_EQ(mayasim::undoIndex(), steps + 1);
        EXPECT_TRUE(meshcheck::soundMesh(after, before.vertices - before.edges + before.faces));
        EXPECT_TRUE(meshcheck::undoRestores("pPlane1", before));
        play("mel redo\nidle\n");
        EXPECT_TRUE(meshcheck::sameMesh(after, meshcheck::meshState("pPlane1")));
        EXPECT_EQ(errorLines(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Doors, SelfMirroredBridge, ::testing::ValuesIn(kSelfMirroredCases));

}  // namespace
