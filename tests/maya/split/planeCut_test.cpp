// The plane cut: the faces a drawn line crosses, the selection settings and the selection around the
// sampling, back-face culling, selected faces and meshes whose crossed faces are all end faces.
#include <maya/MFnCamera.h>
#include <maya/MFnMesh.h>
#include <maya/MGlobal.h>
#include <maya/MSelectionList.h>
#include <mayasim/host.h>
#include <mayasim/scene.h>

#include <algorithm>
#include <set>
#include <string>
#include <re2/re2.h>

#include "cutTestSupport.h"
#include "mesh_soundness.h"
#include "mesh/trackedView.h"
#include "split/planeCut.h"

namespace {

using cuttest::countOf;
using cuttest::CutModeTest;

class PlaneCut : public CutModeTest {
  protected:
    const std::set<int> kDiagonal{0, 5, 10, 15};
    // The cut of a line from (x0, y0) to (x1, y1); answers what went to the idle queue.
    std::string cutAlong(double x0, double y0, double x1, double y1) {
        mayasim::clearLogs();
        cut().drawnLine.clear();
        cut().drawnLine.append(MPoint(x0, y0, 0));
        cut().drawnLine.append(MPoint(x1, y1, 0));
        performPlaneCut(cut());
        EXPECT_EQ(cut().drawnLine.length(), 0u);
        std::string all;
        for (const std::string& text : idleTexts()) all += text;
        return all;
    }
    // The face ids a command text names on `mesh`.
    static std::set<int> facesNamed(const std::string& text, const std::string& mesh) {
        std::set<int> out;
        const RE2 item(RE2::QuoteMeta(mesh) + R"(\.f\[(\d+)(?::(\d+))?\])");
        re2::StringPiece rest(text);
        std::string first, last;
        while (RE2::FindAndConsume(&rest, item, &first, &last)) {
            const int a = std::stoi(first);
            const int b = last.empty() ? a : std::stoi(last);
            for (int f = a; f <= b; ++f) out.insert(f);
        }
        return out;
    }
    std::string settings() {
        std::string s;
        for (const char* prefix : {"selectType -q ", "selectType -ocm -q "})
            for (const char* flag : {"-facet", "-pv", "-smp", "-pe"})
                s += eval(std::string(prefix) + flag) + " ";
        return s + eval("polySelectConstraint -q -wholeSensitive");
    }
};

TEST_F(PlaneCut, ALineAcrossTheTopViewCutsTheRowAndLeavesSelectionAndSettingsAsTheyWere) {
    for (const char* mode : {"selectMode -component", "selectMode -object"}) {
        eval(mode);
        eval("hilite pPlane1");
        eval("selectType -facet 0 -pv 1 -smp 0 -pe 1");
        eval("selectType -ocm -facet 1 -pv 0 -smp 1 -pe 0");
        eval("polySelectConstraint -wholeSensitive 0");
        eval("select -r pPlane1.vtx[0] pPlane1.vtx[7]");
        const std::string selected = eval("ls -sl"), before = settings();
        const std::string text = cutAlong(50, 137, 250, 137);
        EXPECT_EQ(facesNamed(text, "pPlane1"), (std::set<int>{4, 5, 6, 7})) << mode << ": " << text;
        EXPECT_EQ(countOf(text, "polyCut -ch on -pc "), 1);
        EXPECT_EQ(eval("ls -sl"), selected) << mode;
        EXPECT_EQ(settings(), before) << mode;
    }
}

TEST_F(PlaneCut, TheFacesUnderTheLinesEndsAreNotCutAndAMeshLeftWithoutFacesGetsNoCommand) {
    EXPECT_EQ(facesNamed(cutAlong(112, 137, 250, 137), "pPlane1"), (std::set<int>{5, 6, 7}));
    EXPECT_EQ(cutAlong(105, 110, 118, 110), "");
}

TEST_F(PlaneCut, ALineAlongTheDiagonalNamesOnlyFaces) {
    // Drawn in one drag across the plane's corners: the screen probes along the diagonal pass over
    // vertices, which the probe picks with vertex selection on.
    eval("selectMode -component; hilite pPlane1; selectType -vertex true");
    play("press 90 90 left\ndrag 110 110\ndrag 210 210\nrelease 210 210\n");
    std::string text;
    for (const std::string& posted : runIdle()) text += posted;
    ASSERT_EQ(countOf(text, "polyCut "), 1) << text;
    const std::set<int> faces = facesNamed(text, "pPlane1");
    EXPECT_TRUE(std::includes(faces.begin(), faces.end(), kDiagonal.begin(), kDiagonal.end())) << text;
    EXPECT_LT(*faces.rbegin(), 16) << text;
    EXPECT_GT(std::stoi(polyCount("f")), 16);
}

TEST_F(PlaneCut, SelectedFacesAreCutExactlyOneCommandPerMesh) {
    addSecondPlane();
    eval("select -r pPlane1.f[5] pPlane1.f[6] pPlane2.f[1]");
    const std::string text = cutAlong(50, 137, 250, 137);
    EXPECT_EQ(countOf(text, "polyCut -ch on -pc "), 2) << text;
    EXPECT_EQ(facesNamed(text, "pPlane1"), (std::set<int>{5, 6}));
    EXPECT_EQ(facesNamed(text, "pPlane2"), (std::set<int>{1}));
}

TEST_F(PlaneCut, BackFaceCullingDecidesWhetherTheHiddenSideIsCut) {
    eval("delete pPlane1");
    eval("polyCube -w 4 -h 4 -d 4");
    eval("select -cl; hilite pCube1");
    ASSERT_TRUE(mayasim::setActiveView("modelPanel4"));
    trackCursor(0, 0);
    M3dView view = redrawManager().trackedView;
    MDagPath camera;
    view.getCamera(camera);
    ASSERT_FALSE(MFnCamera(camera).isOrtho());
    short cx, cy;
    view.worldToView(MPoint(0, 0, 0), cx, cy);
    const std::string all = cutAlong(cx - 150, cy, cx + 150, cy);
    eval("setAttr pCubeShape1.bck 1");
    const std::string culled = cutAlong(cx - 150, cy, cx + 150, cy);
    const std::set<int> every = facesNamed(all, "pCube1"), front = facesNamed(culled, "pCube1");
    EXPECT_FALSE(front.empty());
    EXPECT_GT(every.size(), front.size());
    const MVector look = MFnCamera(camera).viewDirection(MSpace::kWorld);
    MSelectionList list;
    list.add("pCube1");
    MDagPath cubePath;
    list.getDagPath(0, cubePath);
    cubePath.extendToShape();
    for (int f : front) {
        MVector normal;
        MFnMesh(cubePath).getPolygonNormal(f, normal, MSpace::kWorld);
        EXPECT_LT(look * normal, 0) << "face " << f;
        EXPECT_TRUE(every.count(f)) << "face " << f;
    }
}

// ---- drawn lines played as gestures: one undo step, selected faces, hidden meshes

class PlaneCutGesture : public PlaneCut {
  protected:
    // The line drawn in one drag from (x0, y0) to (x1, y1); answers what went to the idle queue and
    // runs it.
    std::string drawLine(int x0, int y0, int x1, int y1) {
        const std::string from = std::to_string(x0) + " " + std::to_string(y0);
        const std::string to = std::to_string(x1) + " " + std::to_string(y1);
        play("press " + from + " left\ndrag " + from + "\ndrag " + to + "\nrelease " + to + "\n");
        std::string all;
        for (const std::string& text : runIdle()) all += text;
        return all;
    }
};

TEST_F(PlaneCutGesture, ALineAcrossTwoMeshesIsOneUndoStep) {
    // A second plane below the first in the view: pixels 130 to 170 across, 210 to 250 down.
    eval("polyPlane -n pPlane2 -w 4 -h 4 -sx 2 -sy 2; move 0 0 -8 pPlane2");
    eval("select -cl; hilite pPlane1 pPlane2");
    const meshcheck::MeshState first = meshcheck::meshState("pPlane1");
    const meshcheck::MeshState second = meshcheck::meshState("pPlane2");
    const std::string text = drawLine(137, 90, 137, 270);
    EXPECT_EQ(countOf(text, "catch(`polyCut "), 2) << text;
    const meshcheck::MeshState firstCut = meshcheck::meshState("pPlane1"),
                               secondCut = meshcheck::meshState("pPlane2");
    EXPECT_GT(firstCut.faces, first.faces);
    EXPECT_GT(secondCut.faces, second.faces);
    EXPECT_TRUE(meshcheck::soundMesh(firstCut, 1));
    EXPECT_TRUE(meshcheck::soundMesh(secondCut, 1));
    eval("undo");
    EXPECT_TRUE(meshcheck::sameMesh(first, meshcheck::meshState("pPlane1")));
    EXPECT_TRUE(meshcheck::sameMesh(second, meshcheck::meshState("pPlane2")));
    eval("redo");
    EXPECT_TRUE(meshcheck::sameMesh(firstCut, meshcheck::meshState("pPlane1")));
    EXPECT_TRUE(meshcheck::sameMesh(secondCut, meshcheck::meshState("pPlane2")));
}

TEST_F(PlaneCutGesture, WithFacesSelectedTheCutRunsAlongTheLineAndALineThatMeetsNoneCutsNothing) {
    // Faces (1, 1) and (2, 2), which meet at the plane's centre.
    eval("select -r pPlane1.f[5] pPlane1.f[10]");
    // Beside the plane, along its diagonal's direction: a plane through the origin would halve both.
    EXPECT_EQ(drawLine(20, 40, 60, 80), "");
    EXPECT_EQ(polyCount("f"), "16");

    eval("select -r pPlane1.f[5] pPlane1.f[10]");
    const meshcheck::MeshState plane = meshcheck::meshState("pPlane1");
    // From below the plane up into it at world x = -2: of the two faces it meets only face (1, 1).
    const std::string text = drawLine(130, 90, 130, 190);
    double x = 0;
    ASSERT_TRUE(RE2::PartialMatch(text, R"(catch\(`polyCut -ch on -pc (\S+) )", &x)) << text;
    EXPECT_NEAR(x, -2, 0.1) << "the plane passes under the line, within its pixel";
    EXPECT_EQ(facesNamed(text, "pPlane1"), (std::set<int>{5, 10}));
    EXPECT_EQ(polyCount("f"), "17");
    EXPECT_TRUE(meshcheck::soundMesh("pPlane1", 1));
    EXPECT_TRUE(meshcheck::undoRestores("pPlane1", plane));
}

TEST_F(PlaneCutGesture, AHiddenMeshIsLeftAloneThoughHilited) {
    // A box to the right of the plane (pixels 240 to 260), across the same row of the view.
    eval("polyCube -w 2 -h 2 -d 2; move 10 0 0 pCube1; hide pCube1");
    eval("select -cl; hilite pPlane1 pCube1");
    const std::string text = drawLine(50, 145, 290, 145);
    EXPECT_EQ(facesNamed(text, "pPlane1"), (std::set<int>{4, 5, 6, 7})) << text;
    EXPECT_EQ(text.find("pCube1"), std::string::npos) << text;
    EXPECT_EQ(eval("polyEvaluate -v -e -f pCube1"), "8 12 6");

    // Its selected faces are not cut either.
    eval("undo");
    eval("select -r pPlane1.f[5] pCube1.f[0:5]");
    const std::string selected = drawLine(50, 145, 290, 145);
    EXPECT_EQ(facesNamed(selected, "pPlane1"), (std::set<int>{5})) << selected;
    EXPECT_EQ(selected.find("pCube1"), std::string::npos) << selected;
    EXPECT_EQ(eval("polyEvaluate -v -e -f pCube1"), "8 12 6");
}

}  // namespace
