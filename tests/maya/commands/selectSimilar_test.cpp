// Select Similar through its command row: the signatures it compares, the components and objects it
// adds, the tolerance, and its one undo step.
#include <gtest/gtest.h>

#include <maya/MArgList.h>
#include <maya/MDagPath.h>
#include <maya/MSelectionList.h>
#include <mayasim/host.h>
#include <mel/interpreter.h>

#include <cmath>
#include <string>

#include "../support/hostWithoutDisplay.h"
#include "commands/rowHandlers.h"
#include "commands/vL_DoCmd.h"
#include "frame/zemOptionRows.h"
#include "frame/zemOptionTable.h"
#include "mesh/componentWalker.h"

namespace {

class commands_SelectSimilar : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(testsupport::startHostWithoutDisplay([](const std::string&) {}));
        gOptionTable[zemOptionSlot::selSimTolerance].doubleValue = 0.001;
    }
    void TearDown() override {
        zemOptionRow& row = gOptionTable[zemOptionSlot::selSimTolerance];
        row.doubleValue = row.defaultDouble;
        mayasim::stopHost();
    }
    std::string eval(const std::string& text) {
        mel::Value value;
        EXPECT_TRUE(mayasim::executeUserCommand(text, &value)) << text;
        return value.asString();
    }
    void runRow() {
        MArgList args;
        args.addArg(MString("selectSimilar"));
        vL_DoCmd command;
        EXPECT_TRUE(command.doIt(args));
    }
};

TEST_F(commands_SelectSimilar, SignaturesOfAUnitCube) {
    eval("polyCube -w 1 -h 1 -d 1");
    MSelectionList list;
    list.add("pCube1");
    MDagPath path;
    list.getDagPath(0, path);
    path.extendToShape();
    struct Case {
        int kind;
        double s0, s1;
    };
    // Every edge of the cube is as long as the others: each signature takes the least sums over them,
    // whichever of them the walk meets last (an edge's outside sum is 4 with an edge of its own
    // direction as the longest, 6 with one across it).
    for (const Case& c : {Case{kZemVertex, 0, 4}, Case{kZemEdge, 2, 4}, Case{kZemFace, 8, 8}}) {
        SCOPED_TRACE(c.kind);
        zemComponentWalker walker(c.kind, path);
        for (int index = 0; index < walker.componentCount(); ++index) {
            walker.setComponentIndex(index);
            double signature[2] = {-1, -1};
            measureComponentsForSimilar(walker, signature);
            EXPECT_NEAR(signature[0], c.s0, 1e-9);
            EXPECT_NEAR(signature[1], c.s1, 1e-9);
        }
    }
}

// With nothing selected, or only what nothing resembles (an empty group), the row changes nothing and
// leaves no undo step.
TEST_F(commands_SelectSimilar, NothingToAddLeavesNoUndoStep) {
    eval("polyPlane -w 4 -h 4 -sx 4 -sy 4; polyCube -n empty1; delete emptyShape1");
    for (const char* selection : {"select -cl", "select -r empty1"}) {
        SCOPED_TRACE(selection);
        eval(selection);
        const size_t steps = mayasim::undoIndex();
        const std::string before = eval("ls -sl");
        runRow();
        EXPECT_EQ(eval("ls -sl"), before);
        EXPECT_EQ(mayasim::undoIndex(), steps);
    }
}

// The tolerance is held to 0 and above however it is set: below 0 nothing would match, not even the
// selection itself.
TEST_F(commands_SelectSimilar, TheToleranceIsNeverBelowZero) {
    int slot = 0;
    ASSERT_TRUE(findOptionIndex("selSimTolerance", slot));
    for (double value : {-1.0, -0.0001, 0.0, 0.25, 1e6}) {
        SCOPED_TRACE(value);
        setOptionDouble(slot, value);
        EXPECT_EQ(gOptionTable[slot].doubleValue, value < 0 ? 0.0 : value);
        eval("optionVar -fv ZEM_selSimTolerance " + std::to_string(value));
        gOptionTable[slot].doubleValue = 0.5;
        ASSERT_TRUE(loadOption(gOptionTable[slot]));
        EXPECT_EQ(gOptionTable[slot].doubleValue, value < 0 ? 0.0 : value);
    }
    setOptionDouble(slot, std::nan(""));
    EXPECT_EQ(gOptionTable[slot].doubleValue, 0.0);
    eval("optionVar -rm ZEM_selSimTolerance");
    eval("polyPlane -w 4 -h 4 -sx 4 -sy 4; select -r pPlane1.f[5]");
    setOptionDouble(slot, -1);
    runRow();
    EXPECT_EQ(eval("ls -sl"), "pPlane1.f[0:15]");
}

struct SimilarCase {
    const char* name;
    const char* setup;     // MEL after two 4 x 4 unit grids pPlane1 and pPlane2 exist
    double tolerance;
    const char* selected;  // made active
    const char* after;
};

class commands_SelectSimilarCases : public commands_SelectSimilar,
                                    public ::testing::WithParamInterface<SimilarCase> {};

TEST_P(commands_SelectSimilarCases, AddsWhatResemblesTheSelectionInOneUndoStep) {
    const SimilarCase& c = GetParam();
    eval("polyPlane -w 4 -h 4 -sx 4 -sy 4; polyPlane -w 4 -h 4 -sx 4 -sy 4; move 10 0 0 pPlane2");
    if (*c.setup) eval(c.setup);
    gOptionTable[zemOptionSlot::selSimTolerance].doubleValue = c.tolerance;
    eval(std::string("select -r ") + c.selected);
    const std::string before = eval("ls -sl");
    runRow();
    EXPECT_EQ(eval("ls -sl"), c.after);
    eval("undo");
    EXPECT_EQ(eval("ls -sl"), before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, commands_SelectSimilarCases,
    ::testing::Values(
        SimilarCase{"AQuadSelectsTheQuadsOfItsOwnMesh", "", 0.001, "pPlane1.f[5]", "pPlane1.f[0:15]"},
        SimilarCase{"ExactSignaturesWithToleranceZero", "", 0, "pPlane1.f[5]", "pPlane1.f[0:15]"},
        // The first edges of the walk differ from edge to edge: all twelve match, turned cube or not.
        SimilarCase{"AnEdgeOfACubeSelectsEveryEdge", "polyCube", 0.001, "pCube1.e[0]", "pCube1.e[0:11]"},
        SimilarCase{"AnEdgeOfATurnedCube", "polyCube; setAttr pCube1.rotate 30 40 50", 0.001, "pCube1.e[7]",
                    "pCube1.e[0:11]"},
        // Vertex 0 pulled outwards lengthens two sides of face 0 only.
        SimilarCase{"ALongerSideDoesNotMatch", "move -r -0.5 0 0 pPlane1.vtx[0]", 0.001, "pPlane1.f[5]",
                    "pPlane1.f[1:15]"},
        SimilarCase{"TheToleranceIsAbsolute", "move -r -0.01 0 0 pPlane1.vtx[0]", 0.1, "pPlane1.f[5]",
                    "pPlane1.f[0:15]"},
        SimilarCase{"ScalingChangesTheMatches", "move -r -0.01 0 0 pPlane1.vtx[0]; setAttr pPlane1.scale 10 10 10", 0.1,
                    "pPlane1.f[5]", "pPlane1.f[1:15]"},
        // A border vertex: the border's, corners included (with a border edge as the longest, their two
        // edges weigh as the three of the others), not the inner ones.
        SimilarCase{"ABorderVertex", "", 0.001, "pPlane1.vtx[2]", "pPlane1.vtx[0:5] pPlane1.vtx[9:10] pPlane1.vtx[14:15] "
                    "pPlane1.vtx[19:24]"},
        SimilarCase{"TheSelectionOnlyGrows", "", 0.001, "pPlane2.vtx[0] pPlane1.f[5]",
                    "pPlane2.vtx[0:5] pPlane2.vtx[9:10] pPlane2.vtx[14:15] pPlane2.vtx[19:24] pPlane1.f[0:15]"},
        SimilarCase{"AMeshObjectBringsEveryMeshObject", "polyCube; polyCube -n empty1; delete emptyShape1", 0.001, "pPlane2",
                    "pPlane2 pPlane1 pCube1"},
        SimilarCase{"AnEmptyGroupBringsNothing", "polyCube -n empty1; delete emptyShape1", 0.001, "empty1", "empty1"},
        SimilarCase{"AJointBringsEveryJoint", "createNode joint -n j1; createNode joint -n j2 -p j1; createNode joint -n j3",
                    0.001, "j2", "j2 j1 j3"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
