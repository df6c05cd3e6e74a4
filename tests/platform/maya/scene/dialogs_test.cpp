// The MEL that would open something: confirmDialog answers from the scripted answers or with its
// default button, system opens nothing; both print what they were asked. And undoInfo's printout.
#include <mayasim/input.h>

#include <algorithm>

#include "scene_test_support.h"

using scenetest::SceneTest;

namespace {

// Checks commands that would normally reach outside the scene, and the undo queue's printout, by
// what they answer and by what lands in the fixture's recorded lines. Those lines pile up over a
// test, so they are cleared before a check that an earlier line could satisfy or shift.
class mayascene_dialogs : public SceneTest {
  protected:
    bool printed(const std::string& line) const {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
};

TEST_F(mayascene_dialogs, ConfirmDialogAnswersTheScriptedButtonElseItsDefault) {
    const struct {
        const char* mel;
        const char* scripted;  // null: no answer queued
        const char* answer;
    } cases[] = {
        {"confirmDialog -t \"T\" -m \"M\"", nullptr, "Confirm"},
        {"confirmDialog -t \"T\" -m \"M\" -b \"Yes\" -b \"No\"", nullptr, "Yes"},
        {"confirmDialog -t \"T\" -m \"M\" -b \"Yes\" -b \"No\" -db \"No\"", nullptr, "No"},
        {"confirmDialog -title \"T\" -message \"M\" -button \"Yes\" -button \"No\"", "No", "No"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mel);
        // The last two cases both print [No], so a line left over from one would pass for the
        // other.
        lines.clear();
        // The answer has to be queued before the dialog runs, as eval returns only once the dialog
        // is answered.
        if (c.scripted) mayasim::pushDialogAnswer(c.scripted);
        EXPECT_EQ(eval(c.mel), c.answer);
        EXPECT_TRUE(printed(std::string("confirmDialog: T: M [") + c.answer + "]"));
    }
    EXPECT_TRUE(fails("confirmDialog -nonsense 1"));
}

TEST_F(mayascene_dialogs, SystemPrintsAndRunsNothing) {
    const std::string marker = dir + "/ran";
    EXPECT_EQ(eval("system(\"touch " + marker + "\")"), "");
    EXPECT_TRUE(printed("system: touch " + marker));
    // A nonzero result from access means that the file is absent, so touch was not run.
    EXPECT_NE(access(marker.c_str(), F_OK), 0);
    EXPECT_TRUE(fails("system"));
}

TEST_F(mayascene_dialogs, UndoQueuePrintsOldestFirstWithTheRedoPoint) {
    // Emptying the queue first makes polyCube step 0.
    eval("undoInfo -fl");
    eval("polyCube; select -cl; select -r pCube1");
    eval("undo");
    lines.clear();
    eval("undoInfo -q -pq");
    const std::vector<std::string> expected = {"# 0: polyCube", "# 1: select -cl",
                                               "# 2: select -r pCube1  <- redo from here"};
    // The min keeps the range within lines when fewer than three were printed; the comparison then
    // fails instead of reading past the end.
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + std::min<size_t>(3, lines.size())),
              expected);
}

}  // namespace
