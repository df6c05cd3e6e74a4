// The Quad Draw tests' host: the tool context's host (pPlane1, 10 x 10 in 2 x 2 faces, in the 300 x 300
// top view at 0.1 units a pixel) with the tool entered in quadraw mode on demand.
#pragma once

#include <maya/MDagPath.h>
#include <maya/MFnMesh.h>
#include <maya/MSelectionList.h>
#include <mayasim/host.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../context/toolContextTestSupport.h"
#include "frame/manipModeMemory.h"
#include "frame/zemOptionRows.h"
#include "frame/zemOptionTable.h"
#include "manipulators/zemManip.h"
#include "topology_tools/quadDrawState.h"
#include "topology_tools/vLQuaDrawManipulator.h"

namespace quaddrawtest {

class QuadDrawTest : public contexttest::ToolContextTest {
  protected:
    void SetUp() override {
        ToolContextTest::SetUp();
        quadDrawMeshes = zemQuadDrawMeshes();
        quadDrawDotPoints.clear();
        quadDrawDotNormals.clear();
    }
    void TearDown() override {
        quadDrawMeshes = zemQuadDrawMeshes();
        quadDrawDotPoints.clear();
        quadDrawDotNormals.clear();
        ToolContextTest::TearDown();
    }
    // The tool in quadraw mode with `reference` (may be empty) as the live reference mesh.
    void enterQuadDraw(const std::string& reference) {
        enterTool();
        gOptionTable[zemOptionSlot::manipType].stringValue = "quadraw";
        resetManipModeMemory();  // as if the tool had come up in the mode: choosing another one leaves it
        activateManipForMode(*tool->manipContainer);
        eval("zemCtx -e -crm \"" + reference + "\"");
    }
    vLQuaDrawManipulator& manip() { return tool->manipContainer->quaDrawManip; }
    static MDagPath shapePath(const std::string& name) {
        MSelectionList list;
        list.add(name.c_str());
        MDagPath path;
        list.getDagPath(0, path);
        path.extendToShape();
        return path;
    }
    static int faces(const std::string& name) { return MFnMesh(shapePath(name)).numPolygons(); }
    // History in front of the mesh's shape.
    void giveHistory(const std::string& mesh) {
        eval("constructionHistory -tgl on; polyMoveVertex " + mesh + ".vtx[0]; constructionHistory -tgl off");
    }
    static size_t undoSteps() { return mayasim::undoIndex(); }
    bool printed(const std::string& text) const {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& l) { return l.find(text) != std::string::npos; });
    }
    // A dot at world (x, 0, z) with normal +Y.
    static void addDot(double x, double z) {
        quadDrawDotPoints.append(MPoint(x, 0, z));
        quadDrawDotNormals.append(MVector(0, 1, 0));
    }
    // Queues the square of side `size` at (x, z) in the XZ plane, anticlockwise seen from above.
    void queueSquare(double x, double z, double size, std::vector<int> dots = {-1, -1, -1, -1}) {
        const MPoint corners[4] = {MPoint(x, 0, z), MPoint(x + size, 0, z), MPoint(x + size, 0, z - size),
                                   MPoint(x, 0, z - size)};
        for (int i = 0; i < 4; ++i) {
            manip().pendingQuads.append(corners[i]);
            manip().pendingQuadDots.append(dots[i]);
        }
    }
};

}  // namespace quaddrawtest
