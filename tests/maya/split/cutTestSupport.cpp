// The cut mode's host: vlPolySplit registered with the tool, a 4 x 4 plane in the top view.
#include "cutTestSupport.h"

#include <maya/MFnMesh.h>
#include <maya/MFnPlugin.h>
#include <maya/MGlobal.h>
#include <maya/MSelectionList.h>
#include <mayasim/host.h>
#include <mayasim/input.h>
#include <mayasim/tools.h>

#include "frame/zemOptionRows.h"
#include "mesh/trackedView.h"
#include "split/vlPolySplit.h"

namespace cuttest {

namespace {

MStatus registerSplit(MObject object) {
    MFnPlugin plugin(object);
    return plugin.registerCommand("vlPolySplit", vlPolySplit::creator, vlPolySplit::newSyntax);
}

}  // namespace

void CutModeTest::SetUp() {
    extraRegistration = registerSplit;
    ToolContextTest::SetUp();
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
    gOptionTable[zemOptionSlot::manipType].stringValue = "cut";
    activateManipForMode(*tool->manipContainer);
    ASSERT_EQ(tool->manipContainer->activeManip, &cut());
    MSelectionList list;
    list.add("pPlane1");
    list.getDagPath(0, shape);
    shape.extendToShape();
    trackCursor(150, 150);
    mayasim::clearLogs();
}

void CutModeTest::TearDown() {
    win32sim::clearKeyState();
    ToolContextTest::TearDown();
    gOptionTable = saved_;
    extraRegistration = nullptr;
}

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

std::vector<std::string> CutModeTest::runIdle() {
    const std::vector<std::string> posted = idleTexts();
    mayasim::pumpIdle();
    mayasim::clearLogs();
    return posted;
}

std::string CutModeTest::polyCount(const std::string& what) {
    return eval("polyEvaluate -" + what + " pPlane1");
}

void CutModeTest::addSecondPlane() {
    eval("polyPlane -n pPlane2 -w 10 -h 10 -sx 4 -sy 4");
    eval("move 20 0 0 pPlane2");
    eval("select -cl");
    eval("hilite pPlane1 pPlane2");
}

int countOf(const std::string& text, const std::string& word) {
    int n = 0;
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + word.size())) ++n;
    return n;
}

}  // namespace cuttest
