// Writing copies into the build mesh and the history it must not keep: the refusals of the apply,
// the delete marks and their one undo step, a history that stays, and the shrink-wrap step.
#include <gtest/gtest.h>

#include <maya/MFnMesh.h>
#include <maya/MFnMeshData.h>
#include <mayasim/input.h>
#include <mayasim/scene.h>

#include "mesh_soundness.h"
#include "quadDrawTestSupport.h"

namespace {

class QuadDrawApply : public quaddrawtest::QuadDrawTest {
  protected:
    // A build mesh of two quads side by side on pPlane1.
    std::string twoQuads() {
        enterQuadDraw("pPlane1");
        queueSquare(-2, 1, 2);
        queueSquare(0, 1, 2);
        manip().createBuildMesh(true, true);
        return quadDrawMeshes.quadDrawBuild.fullPathName().asChar();
    }
    static quadDrawMeshCopy copyOf(const std::string& name) {
        quadDrawMeshCopy copy;
        copyBuildMesh(copy, shapePath(name));
        return copy;
    }
    static MDagPath pathOf(const std::string& name) {
        MSelectionList list;
        list.add(name.c_str());
        MDagPath path;
        list.getDagPath(0, path);
        return path;
    }
};

TEST_F(QuadDrawApply, RefusalsWriteNothing) {
    eval("polyCube -n box; polyPlane -ch 1 -n withHistory; polyCube -n bare; delete bareShape");
    const quadDrawMeshCopy cube = copyOf("box");
    const quadDrawMeshCopy none;  // holds no mesh
    struct Case {
        const char* target;
        const quadDrawMeshCopy* copy;
        const char* message;
    };
    const Case cases[] = {
        {"bare", &cube, "ZEM [apply]: Couldn't get shape under transform"},
        {"pPlane1", &none, "ZEM: There must be at least one face present"},
        {"withHistory", &cube, "ZEM: Cannot apply changes to a mesh with history."},
    };
    for (const Case& c : cases) {
        const int facesBefore = c.target == std::string("bare") ? 0 : faces(c.target);
        lines.clear();
        EXPECT_FALSE(applyQuadDrawMesh(*c.copy, pathOf(c.target))) << c.target;
        EXPECT_TRUE(printed(c.message)) << c.target;
        if (facesBefore) {
            EXPECT_EQ(faces(c.target), facesBefore) << c.target;
        }
    }

    // A successful apply leaves exactly the copy's faces: the refresh quad goes again.
    EXPECT_TRUE(applyQuadDrawMesh(cube, pathOf("pPlane1")));
    EXPECT_EQ(faces("pPlane1"), 6);
    EXPECT_EQ(MFnMesh(shapePath("pPlane1")).numVertices(), 8);
    // A copy without faces empties the mesh (the undo of a new build mesh's first build).
    quadDrawMeshCopy empty;
    MFnMeshData data;
    empty.meshData = data.create();
    EXPECT_TRUE(applyQuadDrawMesh(empty, pathOf("pPlane1")));
    EXPECT_EQ(faces("pPlane1"), 0);
    EXPECT_EQ(MFnMesh(shapePath("pPlane1")).numVertices(), 0);
}

TEST_F(QuadDrawApply, TheMarksMakeOneStepAndEveryFaceMayGo) {
    const std::string build = twoQuads();
    addDot(3, 3);
    addDot(4, 4);
    addDot(5, 5);
    manip().pendingDeletes = {{0, 0}, {0, 2}, {1, 1}};
    const size_t before = undoSteps();
    manip().deleteQuadDrawFaces();
    EXPECT_EQ(undoSteps(), before + 1);
    EXPECT_EQ(faces(build), 1);
    ASSERT_EQ(quadDrawDotPoints.length(), 1u);
    EXPECT_EQ(quadDrawDotPoints[0], MPoint(4, 0, 4));

    // Marking every face deletes them all (the build mesh stays, empty) with the marked dot, in one
    // step; it used to keep the last face with the warning "There must be at least one face present".
    lines.clear();
    manip().pendingDeletes = {{1, 0}, {0, 0}};
    manip().deleteQuadDrawFaces();
    EXPECT_EQ(faces(build), 0);
    EXPECT_EQ(MFnMesh(shapePath(build)).numVertices(), 0);
    EXPECT_EQ(quadDrawDotPoints.length(), 0u);
    EXPECT_EQ(undoSteps(), before + 2);
    EXPECT_FALSE(printed("There must be at least one face present"));
    eval("undo");
    EXPECT_EQ(quadDrawDotPoints.length(), 1u);
    EXPECT_EQ(faces(build), 1);
}

// Two diagonal quads of four marked in one stroke leave the other two meeting at the middle corner
// alone: each gets a vertex of its own there, in the stroke's one undo step.
TEST_F(QuadDrawApply, FacesLeftMeetingAtACornerGetAVertexEach) {
    enterQuadDraw("pPlane1");
    queueSquare(-2, 2, 2);
    queueSquare(0, 2, 2);
    queueSquare(-2, 0, 2);
    queueSquare(0, 0, 2);
    manip().createBuildMesh(true, true);
    const std::string build = quadDrawMeshes.quadDrawBuild.fullPathName().asChar();
    ASSERT_EQ(faces(build), 4);
    const meshcheck::MeshState before = meshcheck::meshState(build);
    manip().pendingDeletes = {{1, 0}, {1, 3}};
    const size_t steps = undoSteps();
    manip().deleteQuadDrawFaces();
    EXPECT_EQ(undoSteps(), steps + 1);
    const meshcheck::MeshState done = meshcheck::meshState(build);
    EXPECT_EQ(done.faces, 2);
    EXPECT_EQ(done.vertices, 8);  // two squares apart, each with its four corners
    EXPECT_TRUE(meshcheck::soundMesh(done, 2));
    EXPECT_TRUE(meshcheck::undoRestores(build, before));
    eval("redo");
    EXPECT_TRUE(meshcheck::sameMesh(done, meshcheck::meshState(build)));
}

// History the apply refuses: the stroke changes nothing, its marked dot included, and leaves no step
// (the dots used to go with a step of their own).
TEST_F(QuadDrawApply, AFailedFinalApplyChangesNothing) {
    const std::string build = twoQuads();
    addDot(3, 3);
    giveHistory(build);
    const std::string shape = shapePath(build).fullPathName().asChar();
    ASSERT_FALSE(eval("listConnections " + shape + ".inMesh").empty());
    manip().pendingDeletes = {{0, 0}, {1, 0}};
    const size_t before = undoSteps();
    lines.clear();
    manip().deleteQuadDrawFaces();
    EXPECT_TRUE(printed("ZEM: Cannot apply changes to a mesh with history."));
    EXPECT_EQ(undoSteps(), before);
    EXPECT_EQ(faces(build), 2);
    EXPECT_EQ(quadDrawDotPoints.length(), 1u);
}

TEST_F(QuadDrawApply, HistoryThatStaysStopsEveryMeshAction) {
    const std::string build = twoQuads();
    giveHistory(build);
    mayasim::setHistoryStaysOnDelete(true);
    EXPECT_FALSE(deleteBuildHistory());
    mayasim::setHistoryStaysOnDelete(false);
    // The history goes with an undoable, echoed delete -ch.
    mayasim::clearLogs();
    EXPECT_TRUE(deleteBuildHistory());
    const std::string shape = shapePath(build).fullPathName().asChar();
    EXPECT_EQ(eval("listConnections " + shape + ".inMesh"), "");
    bool echoed = false;
    for (const mayasim::ExecRecord& r : mayasim::execLog())
        if (r.text == "delete -ch " + shape) echoed = r.display && r.undo;
    EXPECT_TRUE(echoed);
}

TEST_F(QuadDrawApply, ShrinkWrapIsOneUndoStep) {
    const std::string build = twoQuads();
    eval("move -r 0 3 0 " + build + ".vtx[*]");
    const size_t before = undoSteps();
    eval("zemCtx -qsr");
    EXPECT_EQ(undoSteps(), before + 1);
    MPointArray points;
    MFnMesh(shapePath(build)).getPoints(points, MSpace::kWorld);
    for (unsigned i = 0; i < points.length(); ++i) EXPECT_NEAR(points[i].y, 0.0, 1e-9);
    eval("undo");
    MFnMesh(shapePath(build)).getPoints(points, MSpace::kWorld);
    EXPECT_NEAR(points[0].y, 3.0, 1e-9);
}

}  // namespace
