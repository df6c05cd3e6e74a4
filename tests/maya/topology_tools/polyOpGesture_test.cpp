// The tool's own operation gesture through an input script: a Ctrl+Shift middle drag on a selected
// face extrudes it and drags its depth, with the heads-up text, one undo step and the option prompt.
#include <gtest/gtest.h>

#include <mayasim/host.h>
#include <mayasim/input.h>
#include <mayasim/scene.h>

#include <algorithm>

#include "frame/zemOptionRows.h"
#include "frame/zemOptionTable.h"
#include "mesh_soundness.h"
#include "polyOpTestSupport.h"

namespace {

class OperationGesture : public polyoptest::PolyOpTest {
  protected:
    // The cube's top face selected in the tool, in the persp view, with the gesture switched on.
    void startGesture() {
        play(
            "view persp 800 600\n"
            "mel polyCube -w 2 -h 2 -d 2 -n box\n");
        gOptionTable[zemOptionSlot::manipType].stringValue = "move";
        eval("hilite box");
        enterTool();
        // Selected and loaded as the deferred update would load it.
        play("mel select -r box.f[1]\n");
        tool->reloadSelection();
        // zemOpt is the plug-in's: the tool registered here reads the option itself.
        gOptionTable[zemOptionSlot::shiftCtrlExtrude].intValue = 1;
        play("press 400 300 middle shift ctrl\n");
    }
    std::vector<std::string> hudTexts() {
        std::vector<std::string> out;
        for (const auto& t : mayasim::viewRecord("modelPanel4").texts) out.push_back(t.text);
        return out;
    }
    static bool has(const std::vector<std::string>& texts, const std::string& text) {
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
};

TEST_F(OperationGesture, ExtrudesAndDragsTheDepthAsOneUndoStep) {
    startGesture();
    const size_t atPress = mayasim::undoIndex();  // the press's extrusion is in no step yet
    ASSERT_EQ(eval("objExists polyExtrudeFace1"), "1");
    EXPECT_EQ(tool->polyOpParams.kind, kPolyOpExtrudeFace);
    mayasim::clearViewRecords();
    play("drag 445 300\n");
    const double halfway = attr("polyExtrudeFace1.localTranslateZ");
    EXPECT_GT(halfway, 0);
    play("drag 490 300\n");
    const double depth = attr("polyExtrudeFace1.localTranslateZ");
    EXPECT_NEAR(depth, 2 * halfway, 1e-4);  // getAttr prints 6 decimals
    const std::vector<std::string> texts = hudTexts();
    EXPECT_TRUE(has(texts, "Left click and release to edit parameters"));
    EXPECT_TRUE(has(texts, ""));
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(),
                            [](const std::string& t) { return t.rfind("Extrude: ", 0) == 0; }));
    play("release 490 300\n");
    EXPECT_TRUE(meshcheck::soundMesh("box", 2));
    // The press's extrusion and the drag's depth are one step.
    const std::vector<std::string> steps = mayasim::undoStepNames();
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps.back(), "zemCtx");
    EXPECT_EQ(mayasim::undoIndex(), atPress + 1);
    for (const std::string& name : steps) EXPECT_NE(name.rfind("vL_execObjStrings", 0), 0u) << name;

    play("mel undo\nidle\n");
    EXPECT_EQ(eval("objExists polyExtrudeFace1"), "0");
    EXPECT_EQ(eval("listConnections -s 1 -d 0 boxShape.inMesh"), "");
    play("mel redo\nidle\n");
    EXPECT_EQ(eval("objExists polyExtrudeFace1"), "1");
    EXPECT_EQ(eval("listConnections -s 1 -d 0 boxShape.inMesh"), "polyExtrudeFace1");
    EXPECT_NEAR(attr("polyExtrudeFace1.localTranslateZ"), depth, 1e-5);
}

// An undo while the button is still down takes the extrusion back, as the press made it: the press's
// extrusion becomes a step of its own just before the undo takes it. The drag's later steps and its
// release write nothing into the undone node and leave no step of their own, and redo still brings the
// extrusion back.
TEST_F(OperationGesture, AnUndoDuringTheDragEndsIt) {
    startGesture();
    play("drag 445 300\n");
    const size_t steps = mayasim::undoIndex();
    play("mel undo\nidle\n");
    ASSERT_EQ(eval("objExists polyExtrudeFace1"), "0");
    mayasim::clearLogs();
    play("drag 490 300\nrelease 490 300\nidle\n");
    for (const mayasim::ExecRecord& r : mayasim::execLog())
        EXPECT_EQ(r.text.find("polyExtrudeFace1"), std::string::npos) << r.text;
    EXPECT_EQ(eval("objExists polyExtrudeFace1"), "0");
    EXPECT_EQ(mayasim::undoIndex(), steps);
    EXPECT_TRUE(meshcheck::soundMesh("box", 2));
    play("mel redo\nidle\n");
    EXPECT_EQ(eval("objExists polyExtrudeFace1"), "1");
    EXPECT_EQ(eval("listConnections -s 1 -d 0 boxShape.inMesh"), "polyExtrudeFace1");
}

struct PromptAnswer {
    const char* name;
    const char* answer;
    bool kept;  // the operation stays, closed by a zemCtx step
};

class PromptDuringTheDrag : public OperationGesture, public ::testing::WithParamInterface<PromptAnswer> {};

TEST_P(PromptDuringTheDrag, TheReleaseAsksAndTheAnswerDecides) {
    const PromptAnswer& c = GetParam();
    startGesture();
    play("drag 430 300\n");
    tool->editParamsRequested = true;  // the mouse hook's left click during the drag
    mayasim::clearLogs();
    mayasim::clearViewRecords();
    play("drag 470 300\n");
    EXPECT_TRUE(hudTexts().empty() || has(hudTexts(), "Release to edit parameters..."));
    mayasim::clearViewRecords();
    play(std::string("answer \"") + c.answer + "\"\nrelease 470 300\n");
    // The views refreshed while the dialog was open drew no heads-up text.
    for (const auto& t : mayasim::viewRecord("modelPanel4").texts) EXPECT_NE(t.text.rfind("Extrude", 0), 0u);
    std::vector<std::string> prompts;
    for (const mayasim::ExecRecord& r : mayasim::execLog())
        if (r.text.rfind("layoutDialog", 0) == 0) prompts.push_back(r.text);
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_EQ(prompts[0],
              "layoutDialog -t \"Extrude\" -ui \"vL_extrudePrompt(\\\"polyExtrudeFace1\\\", \\\"{ "
              "\\\\\\\"polyExtrudeFace1\\\\\\\" }\\\")\"");
    play("idle\n");
    const std::vector<std::string> steps = mayasim::undoStepNames();
    const bool closed = !steps.empty() && steps.back() == "zemCtx";
    EXPECT_EQ(closed, c.kept);
    EXPECT_EQ(eval("objExists polyExtrudeFace1"), c.kept ? "1" : "0");
}

const PromptAnswer kAnswers[] = {{"Ok", "ok", true}, {"Cancelled", "", false}};
INSTANTIATE_TEST_SUITE_P(Cases, PromptDuringTheDrag, ::testing::ValuesIn(kAnswers),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
