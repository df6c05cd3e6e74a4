/*
 * Writes and plays the input scripts of gesture tests on pPlane1, and searches the output they
 * leave. makePlane() comes first: the other helpers look the plane up by name, and it clears the
 * output, so said() and complained() judge later lines only. Vertex and edge places are read from
 * the mesh in world space on each call and turned into pixels through the active view, so they
 * follow edits of the mesh or the camera. clickVertex() only returns script text and plays
 * nothing.
 */
#include "splitScriptTestSupport.h"

#include <maya/M3dView.h>
#include <maya/MDagPath.h>
#include <maya/MFnMesh.h>
#include <maya/MSelectionList.h>

#include <algorithm>

namespace splitscript {

namespace {

// Fills the caller's `path` as well, extended from the transform to the shape that holds the mesh.
MFnMesh planeMesh(MDagPath& path) {
    MSelectionList list;
    list.add("pPlane1");
    list.getDagPath(0, path);
    path.extendToShape();
    return MFnMesh(path);
}

// The leading space lets the result follow a script word directly, as in "press" + " 200 200" + "
// left".
std::string viewPlace(const MPoint& world) {
    short x = 0, y = 0;
    M3dView::active3dView().worldToView(world, x, y);
    return " " + std::to_string(x) + " " + std::to_string(y);
}

}  // namespace

// Any selType other than "edge" turns on vertex picking in selectType, while zemOpt gets the word
// as given.
void PlaneScriptTest::makePlane(const std::string& selType, bool symmetry, double size) {
    const std::string type = selType == "edge" ? "-edge" : "-vertex";
    const std::string side = std::to_string(size);
    // The plane is selected only so that FrameSelected has something to frame, and the view must
    // exist by then. The selection is cleared before component mode begins.
    play("mel undoInfo -l 1000\nmel polyPlane -w " + side + " -h " + side + " -sx 4 -sy 4\nview top 400 400\n"
         "mel select -r pPlane1; FrameSelected; select -cl\n"
         "mel selectMode -component; selectType " + type + " true; zemOpt -e selType " + selType + "\n"
         "mel hotkey -k \"n\" -n \"vL_connectPress\" -rn \"vL_connectRelease\"\n"
         "mel hotkey -k \"k\" -n \"vL_multiCutPress\" -rn \"vL_multiCutRelease\"\n"
         "mel hotkey -k \"w\" -n \"vL_movePress\" -rn \"vL_moveRelease\"\n"
         "mel setToolTo zemCtx1\nidle\nmel zemOpt -e manipType move\nidle\nmel hilite pPlane1\n");
    // zemCtx -sym is run while the edge is selected; the selection is then dropped so that a
    // gesture starts without one.
    if (symmetry) play("mel select -r pPlane1.e[15]; zemCtx -sym; select -cl\nidle\n");
    play("mel undoInfo -fl\n");
    output.clear();
}

std::string PlaneScriptTest::vertexAt(int vertex) {
    MDagPath path;
    MFnMesh mesh = planeMesh(path);
    MPoint p;
    mesh.getPoint(vertex, p, MSpace::kWorld);
    return viewPlace(p);
}

// A straight blend of the two ends: t = 0 is the edge's first vertex, t = 1 its second. On the
// default plane an edge is 10 / 4 = 2.5 long, so t = 0.25 lies 0.625 from the first.
MPoint PlaneScriptTest::edgePoint(int edge, double t) {
    MDagPath path;
    MFnMesh mesh = planeMesh(path);
    int2 ends = {0, 0};
    mesh.getEdgeVertices(edge, ends);
    MPoint a, b;
    mesh.getPoint(ends[0], a, MSpace::kWorld);
    mesh.getPoint(ends[1], b, MSpace::kWorld);
    return a + (b - a) * t;
}

std::string PlaneScriptTest::edgeAt(int edge, double t) {
    return viewPlace(edgePoint(edge, t));
}

// The move puts the cursor on the vertex before the button goes down. Modifiers go on the press
// line alone: at " 200 200" with "shift" the lines are "move 200 200", "press 200 200 left shift"
// and "release 200 200 left".
std::string PlaneScriptTest::clickVertex(int vertex, const std::string& modifiers) {
    const std::string at = vertexAt(vertex);
    return "move" + at + "\npress" + at + " left" + (modifiers.empty() ? "" : " " + modifiers) +
           "\nrelease" + at + " left\n";
}

// Both orders are compared, because an edge stores its ends in one direction and callers need not
// know which.
int PlaneScriptTest::edgeBetween(int a, int b) {
    MDagPath path;
    MFnMesh mesh = planeMesh(path);
    for (int e = 0; e < mesh.numEdges(); ++e) {
        int2 ends = {0, 0};
        mesh.getEdgeVertices(e, ends);
        if ((ends[0] == a && ends[1] == b) || (ends[0] == b && ends[1] == a)) return e;
    }
    return -1;
}

bool PlaneScriptTest::said(const std::string& text) const {
    return std::any_of(output.begin(), output.end(),
                       [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

// rfind from position 0 matches only at the start of a line, so a line that quotes a warning
// further on does not count.
bool PlaneScriptTest::complained() const {
    return std::any_of(output.begin(), output.end(), [](const std::string& line) {
        return line.rfind("// Warning:", 0) == 0 || line.rfind("// Error:", 0) == 0;
    });
}

}  // namespace splitscript
