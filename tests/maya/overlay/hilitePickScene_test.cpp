// The picker on scene fixtures: a cube hidden by a display layer, a cube partly in the view's
// isolate-select set, a smoothed cube, the intersection accelerator kept between picks, and the fields
// a pick records.
#include <gtest/gtest.h>

#include <maya/MFnDependencyNode.h>
#include <maya/MFnMesh.h>
#include <maya/MItMeshPolygon.h>
#include <mayasim/scene.h>

#include <vector>

#include "frame/pluginGlobals.h"
#include "mesh/smoothProxy.h"
#include "pickTestSupport.h"

namespace {

constexpr unsigned int kTestNodeFlag = 5;
const char* const kIsolateSet = "modelPanel1ViewSelectedSet";

// A 4 x 4 x 4 cube at the origin, hilited; its top face covers pixels 130 to 170 in both directions.
class CubePick : public picktest::PickTest {
  protected:
    void SetUp() override {
        PickTest::SetUp();
        gPluginGlobals.nodeFlag = kTestNodeFlag;
        eval("polyCube -w 4 -h 4 -d 4; hilite pCube1");
        for (MItMeshPolygon it(pathOf("pCube1")); !it.isDone(); it.next()) {
            MVector normal;
            it.getNormal(normal, MSpace::kWorld);
            if (normal.y > 0.9) top = static_cast<int>(it.index());
            if (normal.y < -0.9) bottom = static_cast<int>(it.index());
        }
        option(zemOptionSlot::selType, "face");
    }
    std::vector<std::string> melRun() {
        std::vector<std::string> texts;
        for (const mayasim::ExecRecord& record : mayasim::execLog()) texts.push_back(record.text);
        return texts;
    }
    bool exists(const std::string& name) { return eval("objExists " + name) == "1"; }

    int top = -1, bottom = -1;
};

struct HideCase {
    const char* name;
    const char* mel;
    bool shown;
};

class overlay_PickHidden : public CubePick, public ::testing::WithParamInterface<HideCase> {};

TEST_P(overlay_PickHidden, HiddenObjectsAndMembersOfHiddenLayersAreSkipped) {
    const HideCase& c = GetParam();
    eval(c.mel);
    const unsigned long long queries = mayasim::intersectionQueries();
    EXPECT_EQ(pick(150, 150), c.shown);
    EXPECT_EQ(current().valid, c.shown);
    // A skipped object is not even intersected.
    EXPECT_EQ(mayasim::intersectionQueries() > queries, c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, overlay_PickHidden,
    ::testing::Values(HideCase{"Shown", "createDisplayLayer -name walls -empty", true},
                      HideCase{"VisibleLayer", "createDisplayLayer -name walls pCube1", true},
                      HideCase{"HiddenLayer",
                               "createDisplayLayer -name walls pCube1; setAttr walls.visibility 0", false},
                      HideCase{"ShownAgain",
                               "createDisplayLayer -name walls pCube1; setAttr walls.visibility 0; "
                               "setAttr walls.visibility 1",
                               true},
                      HideCase{"Invisible", "setAttr pCube1.visibility 0", false}),
    [](const auto& info) { return std::string(info.param.name); });

// The isolate set of the tracked view's panel filters the pick, whoever made it: a set the plug-in has
// not marked yet (the user's isolate select) is marked and used, never deleted. No MEL runs.
struct IsolateCase {
    const char* name;
    const char* members;  // "" for no set; "BOTTOM" for the cube's bottom face
    bool flagged, locked;
    const char* expected;  // "top", "bottom" or "" (nothing)
};

class overlay_PickIsolate : public CubePick, public ::testing::WithParamInterface<IsolateCase> {};

TEST_P(overlay_PickIsolate, TheIsolateSetFiltersThePick) {
    const IsolateCase& c = GetParam();
    eval("polyPlane -w 2 -h 2; move 6 0 6 pPlane1; select -cl; hilite pCube1 pPlane1");
    if (*c.members) {
        std::string members = c.members;
        if (members == "BOTTOM") members = "pCube1.f[" + std::to_string(bottom) + "]";
        eval(std::string("sets -n ") + kIsolateSet + " " + members);
        MSelectionList list;
        list.add(kIsolateSet);
        MObject set;
        list.getDependNode(0, set);
        if (c.flagged) MFnDependencyNode(set).setFlag(kTestNodeFlag, true);
        if (c.locked) eval(std::string("lockNode -l on ") + kIsolateSet);
    }
    watchModelPanels();  // the panel of the tracked view comes from its view record
    mayasim::clearLogs();
    const bool expectHit = *c.expected != 0;
    EXPECT_EQ(pick(150, 150), expectHit);
    const std::string expected = std::string(c.expected) == "top" ? "pCube1.f[" + std::to_string(top) + "]"
                                 : std::string(c.expected) == "bottom"
                                     ? "pCube1.f[" + std::to_string(bottom) + "]"
                                     : "";
    EXPECT_EQ(picked(), expected);
    EXPECT_EQ(melRun(), std::vector<std::string>{});
    EXPECT_EQ(exists(kIsolateSet), *c.members != 0);
    mayasim::clearLogs();
    pick(150, 150);
    EXPECT_EQ(picked(), expected);
    EXPECT_EQ(melRun(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, overlay_PickIsolate,
    ::testing::Values(IsolateCase{"NoSet", "", false, false, "top"},
                      IsolateCase{"BottomFaceOnly", "BOTTOM", true, false, "bottom"},
                      IsolateCase{"TheTransform", "pCube1", true, false, "top"},
                      IsolateCase{"AnotherMesh", "pPlane1", true, false, ""},
                      // The user's set (isolate select turned on): it used to be deleted as an undo step.
                      IsolateCase{"UsersSetIsKept", "BOTTOM", false, false, "bottom"},
                      IsolateCase{"UsersLockedSetIsKept", "BOTTOM", false, true, "bottom"}),
    [](const auto& info) { return std::string(info.param.name); });

// The set is looked up by the panel that the tracked view's record names: another panel's set, or a
// view without a record, filters nothing.
using overlay_IsolatePanel = CubePick;

TEST_F(overlay_IsolatePanel, OnlyTheTrackedPanelsSetFilters) {
    const std::string bottomFace = "pCube1.f[" + std::to_string(bottom) + "]";
    const std::string topFace = "pCube1.f[" + std::to_string(top) + "]";
    auto makeSet = [&](const std::string& name) {
        eval("sets -n " + name + " " + bottomFace);
        MSelectionList list;
        list.add(name.c_str());
        MObject node;
        list.getDependNode(0, node);
        MFnDependencyNode(node).setFlag(kTestNodeFlag, true);
    };
    makeSet("modelPanel4ViewSelectedSet");
    watchModelPanels();
    ASSERT_TRUE(pick(150, 150));
    EXPECT_EQ(picked(), topFace);  // the persp view's set is not the top view's

    makeSet(kIsolateSet);
    ASSERT_TRUE(pick(150, 150));
    EXPECT_EQ(picked(), bottomFace);

    redrawManager().viewRecords.clear();
    ASSERT_TRUE(pick(150, 150));
    EXPECT_EQ(picked(), topFace);  // a view without a record names no panel
}

struct MembershipCase {
    const char* members;
    bool visible;
    std::vector<int> faces;
};

class overlay_IsolateMembers : public CubePick, public ::testing::WithParamInterface<MembershipCase> {};

TEST_P(overlay_IsolateMembers, TheSetShowsWholeMeshesTransformsOrFaces) {
    const MembershipCase& c = GetParam();
    eval("polyPlane; select -cl");
    eval(std::string("sets -n iso ") + c.members);
    MSelectionList list;
    list.add("iso");
    MObject set;
    list.getDependNode(0, set);
    MIntArray faces;
    faces.append(99);  // replaced, not added to
    MDagPath shape = pathOf("pCube1");
    shape.extendToShape();
    EXPECT_EQ(isolateSetFaces(set, shape, faces), c.visible);
    EXPECT_EQ(std::vector<int>(&faces[0], &faces[0] + faces.length()), c.faces);
}

INSTANTIATE_TEST_SUITE_P(Cases, overlay_IsolateMembers,
                         ::testing::Values(MembershipCase{"", true, {}},
                                           MembershipCase{"pCubeShape1", true, {}},
                                           MembershipCase{"pCube1", true, {}},
                                           MembershipCase{"pCube1.f[1] pCube1.f[3]", true, {1, 3}},
                                           MembershipCase{"pPlane1.f[0] pCube1.f[4]", true, {4}},
                                           MembershipCase{"pPlane1", false, {}},
                                           MembershipCase{"pPlane1.f[0]", false, {}},
                                           MembershipCase{"pCube1.vtx[0]", false, {}}));

// The smooth preview is what the ray meets; the record names the cube's own components.
TEST_F(CubePick, ASmoothedMeshIsPickedOnItsPreviewInItsOwnNumbering) {
    eval("setAttr pCubeShape1.displaySmoothMesh 2");
    ASSERT_TRUE(pick(150, 150));
    EXPECT_EQ(picked(), "pCube1.f[" + std::to_string(top) + "]");
    ASSERT_NE(current().smoothProxy, nullptr);
    EXPECT_EQ(current().hitFace, top);
    EXPECT_GT(current().hitPoint.y, 0.5);  // on the rounded top, inside the cage
    EXPECT_LT(current().hitPoint.y, 1.99);
    for (const char* type : {"vertex", "edge"}) {
        option(zemOptionSlot::selType, type);
        ASSERT_TRUE(pick(158, 143));
        EXPECT_EQ(current().hitFace, top);
        EXPECT_LT(current().index, std::string(type) == "vertex" ? 8 : 12) << type;
    }

    // The isolate set names the cube's faces; the preview's faces of those polygons take their place.
    option(zemOptionSlot::selType, "face");
    eval(std::string("sets -n ") + kIsolateSet + " pCube1.f[" + std::to_string(bottom) + "]");
    MSelectionList list;
    list.add(kIsolateSet);
    MObject set;
    list.getDependNode(0, set);
    MFnDependencyNode(set).setFlag(kTestNodeFlag, true);
    watchModelPanels();
    for (short x : {150, 137, 163}) {
        ASSERT_TRUE(pick(x, 150));
        EXPECT_EQ(picked(), "pCube1.f[" + std::to_string(bottom) + "]") << x;
        EXPECT_LT(current().hitPoint.y, -0.5) << x;
    }

    eval("setAttr pCubeShape1.displaySmoothMesh 0");
    eval(std::string("lockNode -l off ") + kIsolateSet + "; delete " + kIsolateSet);
    ASSERT_TRUE(pick(150, 150));
    EXPECT_EQ(current().smoothProxy, nullptr);
    EXPECT_NEAR(current().hitPoint.y, 2, 1e-5);
}

// The accelerator is built at the first pick and kept until the mesh changes, for the mesh and for its
// smooth preview alike.
TEST_F(CubePick, PicksKeepTheAcceleratorUntilTheMeshChanges) {
    for (int smoothed : {0, 2}) {
        eval("setAttr pCubeShape1.displaySmoothMesh " + std::to_string(smoothed));
        // The attribute change dirtied the mesh: the cache's next lookup rebuilds the preview once.
        pick(150, 150);
        pick(150, 150);
        unsigned long long builds = mayasim::intersectionGridBuilds();
        for (int k = 0; k < 3; ++k) ASSERT_TRUE(pick(140 + 5 * k, 150));
        EXPECT_EQ(mayasim::intersectionGridBuilds(), builds) << smoothed;
        eval("move -r 0 0.5 0 pCube1.vtx[0]");
        ASSERT_TRUE(pick(150, 150));
        EXPECT_EQ(mayasim::intersectionGridBuilds(), builds + 1) << smoothed;
    }
}

// A hit on the second hilited mesh: its key is twice the index. An edge records where along it.
TEST_F(CubePick, TheRecordCarriesKeyHitAndEdgePosition) {
    eval("polyPlane -w 2 -h 2 -sx 1 -sy 1; move 10 0 0 pPlane1; select -cl; hilite -r pPlane1 pCube1");
    option(zemOptionSlot::selType, "vertex");
    ASSERT_TRUE(pick(133, 131));
    EXPECT_EQ(current().kind, 541);
    EXPECT_EQ(current().key, 2 * current().index);
    EXPECT_FALSE(current().nearMiss);
    EXPECT_EQ(current().hitFace, top);
    EXPECT_NEAR(current().hitPoint.y, 2, 1e-5);
    EXPECT_NEAR(current().hitPoint.x, -1.65, 1e-5);  // the pixel's centre
    EXPECT_EQ(current().extraIndices.length(), 0u);
    EXPECT_EQ(current().extraPoints.length(), 0u);

    option(zemOptionSlot::selType, "edge");
    ASSERT_TRUE(pick(140, 132));  // 2 pixels below the top face's far edge, at x = -0.95
    ASSERT_EQ(current().kind, 538);
    MItMeshEdge edge(pathOf("pCube1"));
    int previous = 0;
    edge.setIndex(current().index, previous);
    const MPoint first = edge.point(0, MSpace::kWorld), second = edge.point(1, MSpace::kWorld);
    EXPECT_NEAR(first.z, 2, 1e-9);  // the far edge of the top
    EXPECT_NEAR(second.z, 2, 1e-9);
    EXPECT_NEAR(current().edgePoint.x, -0.95, 1e-5);
    EXPECT_NEAR(current().edgePoint.z, 2, 1e-5);
    EXPECT_NEAR(current().edgeParam, std::abs(-0.95 - first.x) / 4, 1e-5);
}

struct FacingCase {
    const char* manip;
    int highlightBackfacing;
    bool ctrl;
    bool withTopFace;
    bool result;
};

class overlay_FrontFacing : public CubePick, public ::testing::WithParamInterface<FacingCase> {};

TEST_P(overlay_FrontFacing, FlagsFacesTowardsTheCameraAndSaysWhetherTheHitsMayBeUsed) {
    const FacingCase& c = GetParam();
    option(zemOptionSlot::manipType, c.manip);
    option(zemOptionSlot::highlightBackfacing, c.highlightBackfacing);
    win32sim::setKeyState(VK_CONTROL, c.ctrl);
    MIntArray faces, flags;
    if (c.withTopFace) faces.append(top);
    faces.append(bottom);
    MFnMesh mesh(pathOf("pCube1"));
    EXPECT_EQ(markFrontFacingHits(mesh, faces, flags), c.result);
    ASSERT_EQ(flags.length(), faces.length());
    if (c.withTopFace) {
        EXPECT_EQ(flags[0], 1);
    }
    EXPECT_EQ(flags[flags.length() - 1], 0);

    redrawManager().viewTracked = 0;  // without a tracked view nothing may be used
    EXPECT_FALSE(markFrontFacingHits(mesh, faces, flags));
    EXPECT_EQ(flags.length(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, overlay_FrontFacing,
    ::testing::Values(FacingCase{"move", 1, false, false, true}, FacingCase{"move", 0, false, false, false},
                      FacingCase{"move", 0, false, true, true}, FacingCase{"quadraw", 1, false, false, false},
                      FacingCase{"quadraw", 1, false, true, true}, FacingCase{"weld", 1, true, false, false},
                      FacingCase{"weld", 1, false, false, true}, FacingCase{"move", 1, true, false, true}));

}  // namespace
