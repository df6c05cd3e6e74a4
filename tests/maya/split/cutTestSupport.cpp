// The cut mode's host: vlPolySplit registered with the tool, a 4 x 4 plane in the top view.
#include "cutTestSupport.h"

#include <maya/MFnMesh.h>
#include <maya/MFnPlugin.h>
#include <maya/MGlobal.h>
#include <maya/MSelectionList.h>
#include <mayasim/host.h>
#include <mayasim/input.h>
#include <mayasim/scene.h>
#include <mayasim/tools.h>

#include <algorithm>
#include <fstream>
#include <cmath>

#include "frame/zemOptionRows.h"
#include "mesh/topoSymmetry.h"
#include "mesh_soundness.h"
#include "mesh/trackedView.h"
#include "split/cutUndoStep.h"
#include "split/vlPolySplit.h"

namespace cuttest {

namespace {

// SetUp hands this over through extraRegistration; the first registration that fails ends it, and
// its status goes back to the caller.
MStatus registerSplit(MObject object) {
    MFnPlugin plugin(object);
    const MStatus split = plugin.registerCommand("vlPolySplit", vlPolySplit::creator, vlPolySplit::newSyntax);
    if (!split) return split;
    // A queued cut asks it whether its commands still fit the mesh.
    return plugin.registerCommand("vL_pendingCut", vL_pendingCut::creator);
}

}  // namespace

void CutModeTest::SetUp() {
    extraRegistration = registerSplit;
    ToolContextTest::SetUp();
    // Copied before the first option is written, so that TearDown can put the whole table back and
    // no option leaks into the next test.
    saved_ = gOptionTable;
    eval("delete pPlane1");
    eval("polyPlane -n pPlane1 -w 10 -h 10 -sx 4 -sy 4");
    eval("select -cl");
    eval("hilite pPlane1");
    gOptionTable[zemOptionSlot::manipType].stringValue = "cut";
    // The pick's rules in the cut mode start from a vertex or edge selection type.
    gOptionTable[zemOptionSlot::selType].stringValue = "vertex";
    gOptionTable[zemOptionSlot::cutSnapAngle].intValue = 10;
    gOptionTable[zemOptionSlot::cutSmoothingAngle].intValue = 180;
    enterTool();
    ASSERT_NE(tool->manipContainer, nullptr);
    // Written again after enterTool, so that the activation below finds the cut mode whatever
    // entering the tool left in the table.
    gOptionTable[zemOptionSlot::manipType].stringValue = "cut";
    activateManipForMode(*tool->manipContainer);
    ASSERT_EQ(tool->manipContainer->activeManip, &cut());
    MSelectionList list;
    list.add("pPlane1");
    list.getDagPath(0, shape);
    // The name gives the transform's path; the hit records built below carry the shape's.
    shape.extendToShape();
    trackCursor(150, 150);
    mayasim::clearLogs();
}

// The options go back after the base TearDown, so that anything it writes to them is undone too.
void CutModeTest::TearDown() {
    win32sim::clearKeyState();
    ToolContextTest::TearDown();
    gOptionTable = saved_;
    extraRegistration = nullptr;
}

// Makes a real pick and returns a copy, which later picks leave alone. Callers check valid before
// they use it.
zemHitRecord CutModeTest::hitAt(short x, short y) {
    trackCursor(x, y);
    pickHiliteComponent(x, y, false, nullptr);
    return getHiliteRedraw()->current;
}

zemHitRecord CutModeTest::edgeHit(int edge, double t) {
    zemHitRecord r;
    r.valid = true;
    r.kind = 538;
    r.meshPath = shape;
    r.index = edge;
    MFnMesh mesh(shape);
    int2 ends;
    mesh.getEdgeVertices(edge, ends);
    MPoint p0, p1;
    mesh.getPoint(ends[0], p0, MSpace::kWorld);
    mesh.getPoint(ends[1], p1, MSpace::kWorld);
    r.edgeParam = static_cast<float>(t);
    r.edgePoint = p0 + (p1 - p0) * t;
    r.hitPoint = r.edgePoint;
    return r;
}

zemHitRecord CutModeTest::vertexHit(int vertex) {
    zemHitRecord r;
    r.valid = true;
    r.kind = 541;
    r.meshPath = shape;
    r.index = vertex;
    MFnMesh(shape).getPoint(vertex, r.hitPoint, MSpace::kWorld);
    return r;
}

// The point is taken as given, in world space; nothing checks that it lies on the face.
zemHitRecord CutModeTest::faceHit(int face, const MPoint& world) {
    zemHitRecord r;
    r.valid = true;
    r.kind = 539;
    r.meshPath = shape;
    r.index = face;
    r.hitFace = face;
    r.hitPoint = world;
    return r;
}

// Takes the two vertices in either order. Gives -1 when no edge joins them, which must not be
// passed on to edgeHit.
int CutModeTest::edgeBetween(int a, int b) {
    MFnMesh mesh(shape);
    for (int e = 0; e < mesh.numEdges(); ++e) {
        int2 ends;
        mesh.getEdgeVertices(e, ends);
        if ((ends[0] == a && ends[1] == b) || (ends[0] == b && ends[1] == a)) return e;
    }
    return -1;
}

int CutModeTest::cursor() const {
    return currentManipContext ? currentManipContext->cursorId : -1;
}

// Reads the queued texts before pumping runs them. The logs are cleared as well, so check logged
// messages before calling this.
std::vector<std::string> CutModeTest::runIdle() {
    const std::vector<std::string> posted = idleTexts();
    mayasim::pumpIdle();
    mayasim::clearLogs();
    return posted;
}

std::string CutModeTest::polyCount(const std::string& what) {
    return eval("polyEvaluate -" + what + " pPlane1");
}

// The planes span x -5 to 5 and 15 to 25. shape still names pPlane1, so the built hits stay on the
// first plane.
void CutModeTest::addSecondPlane() {
    eval("polyPlane -n pPlane2 -w 10 -h 10 -sx 4 -sy 4");
    eval("move 20 0 0 pPlane2");
    eval("select -cl");
    eval("hilite pPlane1 pPlane2");
}

void CutPlaneView::SetUp() {
    CutModeTest::SetUp();
    ASSERT_TRUE(mayasim::setViewPortSize("modelPanel1", 400, 400));
    trackCursor(0, 0);
}

void CutPlaneView::TearDown() {
    // TearDown also runs when an assertion stopped SetUp, and then there may be no tool or
    // container.
    if (tool && tool->manipContainer) cut().abortAction();
    // A mirrored case's symmetry would name a mesh the next case deletes.
    clearSymmetry();
    CutModeTest::TearDown();
}

// how holds the button and any modifiers, and goes on the press alone.
void CutPlaneView::click(int x, int y, const std::string& how) {
    const std::string at = std::to_string(x) + " " + std::to_string(y);
    play("move " + at + "\npress " + at + " " + how + "\nrelease " + at + "\n");
}

void CutPlaneView::key(const std::string& name) {
    play("key " + name + " down\nkey " + name + " up\n");
}

void CutPlaneView::hoverAt(short x, short y) {
    trackCursor(x, y);
    cut().hover(x, y, false);
}

// A failure is recorded without stopping the test, so callers look at the result. The idle queue
// is run here so that a later runIdle returns only what the test itself posted.
bool CutPlaneView::enableSeamSymmetry() {
    MSelectionList edge;
    edge.add("pPlane1.e[15]");
    MString message;
    const bool on = enableSymmetryFromEdge(edge, message);
    if (!on) ADD_FAILURE() << message.asChar();
    runIdle();
    return on;
}

bool CutPlaneView::symmetryOn() {
    return topoSymmetry.symMeshPath.fullPathName().length() > 0;
}

bool CutPlaneView::shown(const std::string& text) const {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

bool CutPlaneView::cutComplained() const {
    return shown("// Error: vlPolySplit") || shown("// Error: polyCut") || shown("// Error: ZEM") ||
           shown("// Warning: ZEM");
}

std::string CutPlaneView::allIdle() {
    std::string all;
    for (const std::string& text : runIdle()) all += text;
    return all;
}

::testing::AssertionResult flatFacesCover(const std::string& mesh, double area) {
    const meshcheck::MeshState state = meshcheck::meshState(mesh);
    double total = 0;
    // connects lists the corners of all faces one after another; this is where the current face's
    // begin.
    size_t corner = 0;
    for (size_t f = 0; f < state.counts.size(); ++f) {
        // Twice the face's area seen from +y (Newell's sum), negative for a face turned over.
        double twice = 0;
        const int n = state.counts[f];
        for (int i = 0; i < n; ++i) {
            const int a = state.connects[corner + i], b = state.connects[corner + (i + 1) % n];
            // For the unit square (x, z) = (0,0), (0,1), (1,1), (1,0) the terms are 0, 1, 1, 0:
            // twice its area of 1. Heights are not read, so the mesh must lie flat.
            twice += state.xyz[3 * a + 2] * state.xyz[3 * b] - state.xyz[3 * a] * state.xyz[3 * b + 2];
        }
        corner += n;
        // Written as a negation so that a face of zero or NaN area fails too.
        if (!(twice > 0)) return ::testing::AssertionFailure() << "face " << f << " does not face up";
        total += twice / 2;
    }
    if (std::fabs(total - area) > 1e-6 * area)
        return ::testing::AssertionFailure() << "the faces cover " << total << ", not " << area;
    return ::testing::AssertionSuccess();
}

// Counts matches that do not overlap: "aa" is in "aaaa" twice. word must not be empty, as the
// search moves on by its length.
int countOf(const std::string& text, const std::string& word) {
    int n = 0;
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + word.size())) ++n;
    return n;
}

// Replaces the plane with one U-shaped face. shape is not set again, so edgeHit, vertexHit,
// faceHit and edgeBetween are not for this mesh.
void CutNotchFace::SetUp() {
    CutModeTest::SetUp();
    const std::string obj = dir + "/notch.obj";
    // A 6 x 6 square less a gap 2 wide and 4 deep: 36 - 8 = 28 units of area. The tests click (x,
    // z) at pixel (150 + 10x, 150 - 10z), so the inner corner (-1, -1) is at (140, 160). The
    // stream is a temporary, closed at the end of this statement, so the file is complete before
    // the import reads it.
    std::ofstream(obj) << "o notch\nv -3 0 -3\nv -3 0 3\nv -1 0 3\nv -1 0 -1\nv 1 0 -1\nv 1 0 3\nv 3 0 3\n"
                          "v 3 0 -3\nf 1 2 3 4 5 6 7 8\n";
    eval("delete pPlane1; file -i \"" + obj + "\"");
    eval("select -cl; hilite notch");
    trackCursor(0, 0);
}

void CutNotchFace::click(int x, int y) {
    const std::string at = std::to_string(x) + " " + std::to_string(y);
    play("press " + at + " left\nrelease " + at + "\n");
}

bool CutNotchFace::said(const std::string& text) const {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

}  // namespace cuttest
