// The zemCtx action tests' host and the readings they share.
#include "zemCtxActionTestSupport.h"

#include <maya/MFnMesh.h>
#include <maya/MSelectionList.h>
#include <mayasim/host.h>
#include <mel/interpreter.h>

#include <algorithm>

#include "context/zemCtxCmd.h"
#include "context/zemManipContext.h"
#include "frame/zemOptionRows.h"
#include "frame/zemOptionTable.h"
#include "manipulators/customManipFrame.h"
#include "mesh/meshRecord.h"
#include "mesh/topoSymmetry.h"
#include "overlay/hiliteRedraw.h"
#include "topology_tools/quadDrawState.h"

namespace actiontest {

namespace {

// This state is global and outlives a fixture, so it is reset on both sides of a test: SetUp calls
// this before the base fixture starts, and TearDown after the base fixture has ended.
void resetActionState() {
    for (int slot : {zemOptionSlot::manipCoordSpace, zemOptionSlot::numAvgForStraighten,
                     zemOptionSlot::useSoftSel}) {
        // A row carries its value both as text and as an integer, so both go back to their
        // defaults together.
        zemOptionRow& row = gOptionTable[slot];
        row.stringValue = row.defaultString;
        row.intValue = row.defaultInt;
    }
    customManipFrame = MMatrix();
    faceFrameCounter = 0;
    slideTargetMeshPath = MDagPath();
    quadDrawMeshes = zemQuadDrawMeshes();
    quadDrawSavedHilite = zemHitRecord();
}

}  // namespace

void ZemCtxActionTest::SetUp() {
    resetActionState();
    ToolContextTest::SetUp();
    // polyCube leaves the new cube selected, hence the clearing after it. The flush then empties
    // the undo queue, so creating the cube does not count in undoSteps().
    eval("polyCube -w 1 -h 1 -d 1");
    eval("select -cl");
    eval("undoInfo -fl");
    mayasim::clearLogs();
}

void ZemCtxActionTest::TearDown() {
    clearSymmetry();
    ToolContextTest::TearDown();
    resetActionState();
}

void ZemCtxActionTest::enterWith(const std::string& mode, const std::string& what) {
    // The mode is written straight into the option table and the selection is made before the tool
    // is entered, so entry finds both in place.
    gOptionTable[zemOptionSlot::manipType].stringValue = mode.c_str();
    eval(what.empty() ? "select -cl" : "select -r " + what);
    // Entered in the requested mode, not in one derived from the Maya tool.
    gDeriveModeOnToolEntry = false;
    enterTool();
    gDeriveModeOnToolEntry = true;
    tool->manipHidden = false;
    tool->reloadSelection();
    // Flushed last, so undoSteps() is 0 when a test begins its edits and can be compared with an
    // absolute count.
    eval("undoInfo -fl");
}

bool ZemCtxActionTest::zemCtx(const std::string& words, std::string* result) {
    mel::Value value;
    const bool ok = mayasim::executeUserCommand("zemCtx " + words, &value);
    // The result is written on failure too, so a caller can check what a refused command answered.
    if (result) *result = value.asString();
    return ok;
}

MDagPath ZemCtxActionTest::shapeOf(const std::string& name) {
    MSelectionList list;
    list.add(name.c_str());
    MDagPath path;
    list.getDagPath(0, path);
    // The name may be that of a transform, such as pCube1. The path is extended to the shape below
    // it, which MFnMesh works on.
    path.extendToShape();
    return path;
}

MPointArray ZemCtxActionTest::worldPoints(const std::string& mesh) {
    const MDagPath path = shapeOf(mesh);
    MPointArray points;
    MFnMesh(path).getPoints(points, MSpace::kWorld);
    return points;
}

size_t ZemCtxActionTest::undoSteps() {
    return mayasim::undoIndex();
}

bool ZemCtxActionTest::printed(const std::string& line) const {
    // The whole line has to match, including a prefix such as "// Error: ".
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

int ZemCtxActionTest::errorLines() const {
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
        return line.rfind("// Error:", 0) == 0;
    }));
}

void expectPointsNear(const MPointArray& actual, const MPointArray& expected, double tolerance) {
    // The length check protects the indexing below. A failed ASSERT returns from this helper and
    // not from the calling test, which runs on.
    ASSERT_EQ(actual.length(), expected.length());
    for (unsigned int i = 0; i < actual.length(); ++i)
        EXPECT_LT(actual[i].distanceTo(expected[i]), tolerance)
            << "point " << i << ": " << actual[i].x << " " << actual[i].y << " " << actual[i].z << " instead of "
            << expected[i].x << " " << expected[i].y << " " << expected[i].z;
}

}  // namespace actiontest
