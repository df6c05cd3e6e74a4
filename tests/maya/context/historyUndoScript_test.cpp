// Undo after the tool moved points of a mesh with history (a cube under a moved transform) and Maya
// then changed that history: deleting a vertex, an operation's node, a value of that node. Every undo
// gives the mesh back bit for bit as it was before its step, every redo as it was after it, whichever
// way the points were moved.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mesh_soundness.h"
#include "pluginScriptTestSupport.h"

namespace {

using scripttest::PluginScriptTest;

struct HistoryUndoCase {
    const char* name;
    const char* edit;      // turns the front face's corners with the tool (one undo step)
    const char* commands;  // then selects or changes the cube's history: one undo step a line
    int steps;
    int euler;
};

void PrintTo(const HistoryUndoCase& c, std::ostream* out) {
    *out << c.name;
}

class HistoryUndo : public PluginScriptTest, public ::testing::WithParamInterface<HistoryUndoCase> {};

TEST_P(HistoryUndo, EveryUndoAndRedoGivesTheMeshBackExactly) {
    const HistoryUndoCase& c = GetParam();
    play(
        "mel polyCube -w 2 -h 2 -d 2 -ch 1; move -r 1 0.5 1 pCube1\nview persp 400 400\n"
        "mel select -r pCube1; FrameSelected\n"
        "mel selectMode -component; selectType -vertex true\nmel setToolTo zemCtx1; zemOpt -e selType "
        "vertex\n"
        "idle\nmel hilite pCube1; select -r pCube1.vtx[0:3]\nidle\n");
    std::vector<meshcheck::MeshState> states = {meshcheck::meshState("pCube1")};
    play(std::string(c.edit) + "idle\n");
    states.push_back(meshcheck::meshState("pCube1"));
    ASSERT_FALSE(meshcheck::sameMesh(states[0], states[1])) << "the edit moved nothing";
    // The cube's points are kept as offsets from its creator's: the edit must leave a point that its
    // offset does not give back exactly, or the test shows nothing.
    bool roundsOff = false;
    for (size_t i = 0; i < states[1].xyz.size(); ++i) {
        const double start = states[0].xyz[i], now = states[1].xyz[i];
        roundsOff = roundsOff || (now - start) + start != now;
    }
    ASSERT_TRUE(roundsOff) << ::testing::PrintToString(states[1].xyz);
    std::string lines = c.commands;
    for (int step = 0; step < c.steps; ++step) {
        const size_t end = lines.find('\n');
        const bool selects = lines.compare(0, 11, "mel select ") == 0;
        play(lines.substr(0, end + 1) + "idle\n");
        lines.erase(0, end + 1);
        states.push_back(meshcheck::meshState("pCube1"));
        if (!selects) {
            ASSERT_FALSE(meshcheck::sameMesh(states[states.size() - 2], states.back())) << "step " << step;
        }
        EXPECT_TRUE(meshcheck::soundMesh(states.back(), c.euler));
    }
    for (size_t step = states.size() - 1; step > 0; --step) {
        SCOPED_TRACE("undo back to step " + std::to_string(step - 1));
        play("mel undo\nidle\n");
        EXPECT_TRUE(meshcheck::sameMesh(states[step - 1], meshcheck::meshState("pCube1")));
    }
    for (size_t step = 1; step < states.size(); ++step) {
        SCOPED_TRACE("redo to step " + std::to_string(step));
        play("mel redo\nidle\n");
        EXPECT_TRUE(meshcheck::sameMesh(states[step], meshcheck::meshState("pCube1")));
    }
}

const char kTypedRotation[] = "mel zemOpt -e manipType rotate\nidle\nmel zemCtx -e -moz 150\n";
const char kNumericRotation[] = "mel zemOpt -e manipType rotate\nidle\nnumeric rel 0 0 150\n";
const char kDeleteVertex[] = "mel select -r pCube1.vtx[0]\nmel performPolyDeleteElements\n";
const char kExtrudeAndOffset[] =
    "mel vL_execObjStrings({ \" pCube1.f[4]\" }, \"polyExtrudeFacet -kft true -ch true %s\", \"\")\n"
    "mel setAttr polyExtrudeFace1.localTranslateZ 0.37\n";

INSTANTIATE_TEST_SUITE_P(
    Doors, HistoryUndo,
    ::testing::Values(
        HistoryUndoCase{"TypedRotationThenVertexDeleted", kTypedRotation, kDeleteVertex, 2, 2},
        HistoryUndoCase{"NumericRotationThenVertexDeleted", kNumericRotation, kDeleteVertex, 2, 2},
        HistoryUndoCase{"TypedRotationThenExtrusion", kTypedRotation, kExtrudeAndOffset, 2, 2},
        HistoryUndoCase{"NumericRotationThenExtrusion", kNumericRotation, kExtrudeAndOffset, 2, 2}),
    [](const ::testing::TestParamInfo<HistoryUndoCase>& info) { return std::string(info.param.name); });

}  // namespace
