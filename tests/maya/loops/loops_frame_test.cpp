// Frames around a direction, framing the view on a face, and the stand-in's FrameSelected and
// polySelectConstraint that these rely on.
#include <maya/M3dView.h>
#include <maya/MFnCamera.h>
#include <maya/MItMeshPolygon.h>

#include <cmath>

#include "loopsTestSupport.h"
#include "manipulators/alignedAxisFrame.h"
#include "mesh/selectionHelpers.h"

using namespace loops;

namespace {

// Takes the first three entries of row r, so that an axis can be compared as a vector; the fourth
// column is left to the checks that read the matrix directly.
MVector row(const MMatrix& m, int r) {
    return MVector(m[r][0], m[r][1], m[r][2]);
}

// Compares each component with an absolute tolerance, because the axes come out of cross products
// and normalisation and may differ in the last bits.
void expectNear(const MVector& got, const MVector& expected) {
    EXPECT_NEAR(got.x, expected.x, 1e-9);
    EXPECT_NEAR(got.y, expected.y, 1e-9);
    EXPECT_NEAR(got.z, expected.z, 1e-9);
}

// The expected rows follow one pattern: X is the chosen axis crossed with n, Y is X crossed with
// n, and the third row is n. For n = Z on world X that is (1,0,0) ^ (0,0,1) = (0,-1,0), then
// (0,-1,0) ^ (0,0,1) = (-1,0,0). Such a frame is left-handed: X ^ Y gives -n.
TEST(loops_axisFrame, RowsFollowTheFirstUsableAxisOrTheSideVector) {
    const MVector x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
    const MVector tilted = MVector(0.2, 1, 0).normal();  // within the parallel tolerance of Y, not of X
    // A null side leaves the choice to the world axes; a side parallel to n must end in the same
    // rows as a null one.
    struct Case {
        const char* what;
        MVector n;
        const MVector* side;
        MVector expectedX, expectedY;
    } cases[] = {
        {"along Z: built on world X", z, nullptr, -y, -x},
        {"along X: X is parallel, built on Y", x, nullptr, -z, -y},
        {"near Y: built on X", MVector(0, 0.999, 0.04).normal(), nullptr,
         (x ^ MVector(0, 0.999, 0.04)).normal(),
         ((x ^ MVector(0, 0.999, 0.04)) ^ MVector(0, 0.999, 0.04)).normal()},
        {"side vector first", z, &y, (y ^ z), (y ^ z) ^ z},
        {"side along n falls back", z, &z, -y, -x},
        {"tilted", tilted, nullptr, (x ^ tilted).normal(), ((x ^ tilted) ^ tilted).normal()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MMatrix m;
        m[0][0] = 5;  // overwritten
        MMatrix& r = alignedAxisFrame(m, c.n, c.side);
        // The returned reference must be the caller's own matrix, not a copy.
        EXPECT_EQ(&r, &m);
        expectNear(row(m, 0), c.expectedX);
        expectNear(row(m, 1), c.expectedY);
        expectNear(row(m, 2), c.n.normal());
        EXPECT_EQ(m[3][3], 1.0);
        EXPECT_EQ(m[3][0] + m[3][1] + m[3][2] + m[0][3] + m[1][3] + m[2][3], 0.0);
        EXPECT_NEAR(row(m, 0) * row(m, 1), 0, 1e-12);
    }
    // A normal of length 1e-11 gives no usable direction: the result is the identity, and the 3
    // written beforehand must be gone.
    MMatrix m;
    m[1][1] = 3;
    alignedAxisFrame(m, MVector(0, 0, 1e-11));
    EXPECT_TRUE(m == MMatrix());
}

// A counterpart's frame mirrors the reference across the plane x = 0 (normal d = X). Around Z the
// plain rows are X = (0, -1, 0), nearly in the plane (flipped to point the reference row's way), and
// Y = (-1, 0, 0), across it (flipped so that its x mirrors the reference row's).
TEST(loops_axisFrame, AReferenceFrameIsMirroredAcrossThePlane) {
    const MVector d(1, 0, 0), n(0, 0, 1);
    struct Case {
        MVector m0, m1, expectedX, expectedY;
    } cases[] = {
        {{0.6, 0.8, 0}, {0.8, -0.6, 0}, {0, 1, 0}, {-1, 0, 0}},
        {{0.6, -0.8, 0}, {-0.8, -0.6, 0}, {0, -1, 0}, {1, 0, 0}},
    };
    // In the first case the reference X has y = 0.8, so the plain (0,-1,0) turns to (0,1,0); the
    // reference Y has x = 0.8, mirrored to -0.8, so the plain (-1,0,0) stays. In the second case
    // both signs are reversed, and so are both results.
    for (const Case& c : cases) {
        MMatrix reference;
        // Only two rows are filled. The third keeps the (0,0,1) of a new MMatrix, which is the
        // identity, and that equals n here.
        for (int k = 0; k < 3; ++k) {
            reference[0][k] = c.m0[k];
            reference[1][k] = c.m1[k];
        }
        MMatrix m;
        alignedAxisFrame(m, n, nullptr, &reference, &d);
        expectNear(row(m, 0), c.expectedX);
        expectNear(row(m, 1), c.expectedY);
        expectNear(row(m, 2), n);
    }
}

class loops_frameFace : public LoopsTest {
  protected:
    // Sets the caller's view to the active one as well as returning its camera, so later
    // projections through that view match the camera being checked.
    static MFnCamera activeCamera(M3dView& view) {
        view = M3dView::active3dView();
        MDagPath camera;
        EXPECT_TRUE(view.getCamera(camera));
        return MFnCamera(camera);
    }
    // Where a world point lands in the active view, in pixels.
    static void expectAtViewCentre(const MPoint& p) {
        // Asks for the active view afresh. One pixel of slack covers the whole-number pixel
        // coordinates and the integer halving of an odd port size.
        M3dView view = M3dView::active3dView();
        short x = 0, y = 0;
        ASSERT_TRUE(view.worldToView(p, x, y));
        EXPECT_NEAR(x, view.portWidth() / 2, 1);
        EXPECT_NEAR(y, view.portHeight() / 2, 1);
    }
};

TEST_F(loops_frameFace, LooksStraightAtTheFaceWithoutAnimationAndKeepsTheSelection) {
    eval("polyCube -w 2 -h 2 -d 2; move -r 3 1 -2 pCube1");
    // Animation is switched on so that turning it off for the jump and failing to restore it would
    // show. The selection mixes a component with a transform, and both must come back.
    eval("optionVar -iv animateRoll 1; select -r pCube1.vtx[5] persp");
    const MDagPath cube = shapeOf("pCube1");
    struct Case {
        int face;
        MVector view, up;
    } cases[] = {
        {0, {0, 0, -1}, {0, 1, 0}},  // front: the first side axis is world Y
        {3, {0, 1, 0}, {-1, 0, 0}},  // bottom: both side axes are level; the second one wins
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.face);
        // Cleared for each face, so that the refresh count and the command log below belong to
        // this one frameFace call.
        mayasim::clearViewRecords();
        mayasim::clearLogs();
        MItMeshPolygon face(cube);
        int previous = 0;
        face.setIndex(c.face, previous);
        frameFace(cube, face);

        M3dView view;
        MFnCamera camera = activeCamera(view);
        expectNear(camera.viewDirection(MSpace::kWorld).normal(), c.view);
        expectNear(camera.upDirection(MSpace::kWorld).normal(), c.up);
        // Puts the iterator on the face again, so that the centre read next does not depend on
        // where frameFace left it.
        face.setIndex(c.face, previous);
        expectAtViewCentre(face.center(MSpace::kWorld));
        // One jump, not an animated camera move; the user's animation setting is back.
        EXPECT_EQ(mayasim::viewRecord("modelPanel4").refreshes, 1);
        EXPECT_EQ(eval("optionVar -q animateRoll"), "1");
        EXPECT_EQ(mayasim::activeSelectionStrings(), (std::vector<std::string>{"pCube1.vtx[5]", "persp"}));
        bool ran = false;
        // The selection is unchanged afterwards, so the command log is what shows that the framing
        // went through FrameSelected.
        for (const mayasim::ExecRecord& r : mayasim::execLog())
            ran = ran || r.text.find("FrameSelected") != std::string::npos;
        EXPECT_TRUE(ran);
    }
}

// A missing animateRoll counts as on: it gives the same 8 refreshes as the value 1, while 0 gives
// a single one. The view direction is read once before the loop, since framing may move the camera
// but must not turn it.
TEST_F(loops_frameFace, FrameSelectedFitsTheSelectionAndAnimatesByPreference) {
    eval("polyCube -w 2 -h 2 -d 2; move -r 10 2 -5 pCube1; select -r pCube1");
    M3dView view;
    const MVector direction = activeCamera(view).viewDirection(MSpace::kWorld).normal();
    struct Case {
        const char* setting;
        int refreshes;
    } cases[] = {{"optionVar -remove animateRoll", 8},
                 {"optionVar -iv animateRoll 1", 8},
                 {"optionVar -iv animateRoll 0", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        eval(c.setting);
        // The moves add up while the cube stays selected: its centre goes from y = 2 to 3, 4 and
        // 5, so each framing has a new target.
        eval("move -r 0 1 0 pCube1");  // somewhere new each time
        mayasim::clearViewRecords();
        eval("FrameSelected");
        EXPECT_EQ(mayasim::viewRecord("modelPanel4").refreshes, c.refreshes);
        MFnCamera camera = activeCamera(view);
        expectNear(camera.viewDirection(MSpace::kWorld).normal(), direction);
        MItMeshPolygon faces(shapeOf("pCube1"));
        MPoint centre;
        // The mean of the six face centres is the centre of the cube, (10, 3, -5) in the first
        // case.
        for (; !faces.isDone(); faces.next()) centre += MVector(faces.center(MSpace::kWorld)) / 6;
        expectAtViewCentre(centre);
        // The whole cube is in view, and fills a good part of it.
        short x = 0, y = 0;
        // Both limits start outside the range of a short, so the first projected corner replaces
        // them.
        int minX = 1 << 20, maxX = -(1 << 20);
        for (MItMeshPolygon f(shapeOf("pCube1")); !f.isDone(); f.next())
            for (unsigned k = 0; k < f.polygonVertexCount(); ++k) {
                ASSERT_TRUE(view.worldToView(f.point(k, MSpace::kWorld), x, y));
                EXPECT_TRUE(x >= 0 && x < view.portWidth() && y >= 0 && y < view.portHeight());
                minX = std::min<int>(minX, x);
                maxX = std::max<int>(maxX, x);
            }
        EXPECT_GT(maxX - minX, view.portWidth() / 4);
    }
}

// The cases run in order on one shared constraint state, so a row's answer also depends on the
// rows before it: shell is still 1 in the fourth row because only border was switched off. The
// empty first row reads the state the host starts with.
TEST_F(loops_frameFace, SelectConstraintKeepsBorderAndShellForQueries) {
    struct Case {
        const char* mel;
        const char* border;
        const char* shell;
    } cases[] = {
        {"", "0", "0"},
        {"polySelectConstraint -m 3 -bo 1", "1", "0"},
        {"polySelectConstraint -shell 1", "1", "1"},
        {"polySelectConstraint -border 0", "0", "1"},
        {"polySelectConstraint -dis", "0", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mel);
        if (*c.mel) eval(c.mel);
        EXPECT_EQ(eval("polySelectConstraint -q -bo"), c.border);
        EXPECT_EQ(eval("polySelectConstraint -q -sh"), c.shell);
    }
    // A value that is not a number and a query that names no flag must both fail, and border must
    // still read 0 afterwards.
    EXPECT_FALSE(mayasim::executeUserCommand("polySelectConstraint -bo yes"));
    EXPECT_FALSE(mayasim::executeUserCommand("polySelectConstraint -q"));
    EXPECT_EQ(eval("polySelectConstraint -q -bo"), "0");
}

}  // namespace
