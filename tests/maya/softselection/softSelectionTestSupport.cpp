// The soft-selection tests' host, records and meshes.
#include "softSelectionTestSupport.h"

#include <maya/MFnMesh.h>
#include <maya/MItMeshEdge.h>
#include <maya/MPointArray.h>
#include <maya/MSelectionList.h>
#include <maya/MString.h>
#include <mayasim/host.h>
#include <mayasim/scene.h>
#include <mel/interpreter.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "context/zemManipContext.h"
#include "frame/incidentReporter.h"
#include "frame/pluginGlobals.h"
#include "frame/zemOptionRows.h"
#include "mesh/topoSymmetry.h"
#include "mesh/trackedView.h"
#include "../support/redrawManagerReset.h"

namespace softtest {

// Builds the record of a drag that has not moved anything yet: current points equal start points.
// The moved set is held twice, as a sorted index list and as per-vertex flags, and the two must
// agree: {7, 3} gives the list 3, 7 and sets flags 3 and 7. Each index must be a valid vertex of
// the mesh.
void fillRecord(zemMeshRecord& record, const MDagPath& shape, std::vector<int> moved) {
    std::sort(moved.begin(), moved.end());
    MFnMesh mesh(shape);
    record.recordKind = zemMeshRecord::kMesh;
    record.path = shape;
    mesh.getPoints(record.startPoints, MSpace::kWorld);
    record.points = record.startPoints;
    record.vertexFlags = MIntArray(record.startPoints.length(), 0);
    record.movedVertices.clear();
    for (int v : moved) {
        record.movedVertices.append(v);
        record.vertexFlags[v] = 1;
    }
}

// Returns the lowest index within 1e-9 of the world position. When none matches it records a
// failure and returns -1, but the calling test runs on.
int vertexAt(const MDagPath& shape, const MPoint& p) {
    MPointArray points;
    MFnMesh(shape).getPoints(points, MSpace::kWorld);
    for (unsigned int v = 0; v < points.length(); ++v)
        if (points[v].distanceTo(p) < 1e-9) return static_cast<int>(v);
    ADD_FAILURE() << "no vertex at " << p.x << " " << p.y << " " << p.z;
    return -1;
}

MDagPath makeMesh(const std::string& mel) {
    std::string name = SoftSelectionTest::eval(mel);
    // A creation command answers with several names, such as "pPlane1 polyPlane1"; the first is
    // the transform. With no blank, find gives npos and the whole name is kept.
    name = name.substr(0, name.find(' '));
    MSelectionList list;
    MDagPath path;
    EXPECT_TRUE(list.add(name.c_str())) << name;
    EXPECT_TRUE(list.getDagPath(0, path)) << name;
    path.extendToShape();
    return path;
}

void SoftSelectionTest::SetUp() {
    const char* build = std::getenv("VORLUND_BUILD_DIR");
    // The process id keeps test processes running side by side out of each other's directory. A
    // parameterised test's name contains a slash, so mkdir -p makes nested directories for it.
    dir = std::string(build ? build : "/tmp") + "/test-scratch/softselection-" +
          ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" + std::to_string(::getpid());
    ASSERT_EQ(std::system(("rm -rf '" + dir + "' && mkdir -p '" + dir + "'").c_str()), 0);
    setenv("MAYASIM_PREFS_DIR", dir.c_str(), 1);
    mayasim::setOutput([](const std::string&) {});
    mayasim::HostOptions options;
    options.prefsDir = dir;
    // Views need an interactive host, so openGL and batch are always opposites.
    options.openGL = withViews_;
    options.batch = !withViews_;
    ASSERT_TRUE(mayasim::startHost(options));
    gPluginGlobals.mainWindow = M3dView::applicationShell();
    gIncidentInstance = gPluginGlobals.moduleHandle;
}

// These globals outlive the test, so whatever is not reset here would leak into the next one in
// the same process. The resets come first, while the host is still running.
void SoftSelectionTest::TearDown() {
    currentManipContext = nullptr;
    gPluginGlobals.radiusDragKeyHeld = 0;
    gPluginGlobals.mainWindow = nullptr;
    softSelListValid = false;
    testsupport::resetRedrawManager();
    clearSymmetry();
    mayasim::stopHost();
    mayasim::setOutput({});
    std::system(("rm -rf '" + dir + "'").c_str());
}

std::string SoftSelectionTest::eval(const std::string& mel) {
    mel::Value v;
    EXPECT_TRUE(mayasim::executeUserCommand(mel, &v)) << mel;
    return v.asString();
}

// Takes the first edge with both ends in the plane x = 0. A plane 20 wide with 4 subdivisions has
// vertices at x = -10, -5, 0, 5 and 10, so it has such edges; with 3 subdivisions it would have
// none and the call would fail.
void SoftSelectionTest::enableSymmetry(const MDagPath& shape) {
    for (MItMeshEdge it(shape); !it.isDone(); it.next()) {
        if (std::fabs(it.point(0, MSpace::kWorld).x) > 1e-9 ||
            std::fabs(it.point(1, MSpace::kWorld).x) > 1e-9)
            continue;
        MString message;
        MSelectionList list;
        ASSERT_TRUE(list.add((shape.fullPathName() + ".e[" + it.index() + "]").asChar()));
        ASSERT_TRUE(enableSymmetryFromEdge(list, message)) << message.asChar();
        return;
    }
    FAIL() << "no edge in the plane x = 0";
}

void SoftDrawTest::SetUp() {
    SoftSelectionTest::SetUp();
    gIncidentReported = 0;  // a report shows once per load: an earlier case's would hold this one's back
    // Gives 25 vertices, 5 units apart, centred on the origin.
    plane = makeMesh("polyPlane -w 20 -h 20 -sx 4 -sy 4");
    eval("select -cl");
    ASSERT_TRUE(mayasim::setViewPortSize("modelPanel4", 400, 300));
    ASSERT_TRUE(M3dView::getM3dViewFromModelPanel("modelPanel4", view));
    mayasim::pumpIdle();
    redrawManager().trackedView = view;
    redrawManager().viewTracked = 1;
    setOptionInt(zemOptionSlot::useSoftSel, 1);
    setOptionInt(zemOptionSlot::softSelDistanceType, 1);
    setOptionInt(zemOptionSlot::softSelFalloffType, 0);
    // With the centre vertex moved, a neighbour 5 away gets 1 - 5/10 = 0.5 before the falloff
    // shape, and one 10 away gets 0.
    setOptionDouble(zemOptionSlot::softSelFalloff, 10.0);
    snapshot.records.resize(1);
    fillRecord(snapshot.records[0], plane, {vertex(0, 0)});
    // Comes last because it works from the options and the record filled above.
    snapshot.computeSoftWeights(snapshot.records[0], true);
}

int SoftDrawTest::vertex(double x, double z) const {
    return vertexAt(plane, MPoint(x, 0, z));
}

// worldToView reports false for a clipped point, so a position outside the view fails the test
// here.
void SoftDrawTest::project(const MPoint& p, int& x, int& y) const {
    short sx = 0, sy = 0;
    EXPECT_TRUE(view.worldToView(p, sx, sy));
    x = sx;
    y = sy;
}

}  // namespace softtest
