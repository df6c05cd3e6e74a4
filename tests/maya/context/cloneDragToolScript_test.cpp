// The Shift+Ctrl middle drag right after a change of tool, with no idle moment between: a clone drag
// in Maya's move, rotate and scale tools only, never in the ZEM tool, whichever way it was entered (a
// mode key or a typed mode from a Maya tool, setToolTo) or left. A press in the ZEM tool is its mode's
// own gesture, one undo step at most, and no copy; a clone is one step that leaves one copy. Undo and
// redo give back the scene exactly, and with symmetry on the mode's edit stays mirrored.
//
// The 4 x 4 plane in the top view: vertex i + 5j at (i - 2, 0, 2 - j); e[15] is a seam edge (x = 0).
#include <gtest/gtest.h>

#include <mayasim/host.h>
#include <mayasim/input.h>

#include <sstream>
#include <string>
#include <vector>

#include "mesh_soundness.h"
#include "pluginScriptTestSupport.h"

namespace {

using scripttest::PluginScriptTest;

const char* const kScene =
    "mel undoInfo -l 1000\n"
    "mel polyPlane -w 4 -h 4 -sx 4 -sy 4\n"
    "view top 400 400\n"
    "mel select -r pPlane1; FrameSelected; select -cl\n"
    "mel selectMode -component; selectType -vertex true; zemOpt -e selType vertex\n"
    "mel hotkey -k \"w\" -n \"vL_movePress\" -rn \"vL_moveRelease\"\n"
    "mel hotkey -k \"u\" -n \"vL_bevelPress\" -rn \"vL_bevelRelease\"\n"
    "mel setToolTo zemCtx1\nidle\nmel zemOpt -e manipType move\nidle\nmel hilite pPlane1\nidle\n";

const char* const kSymmetryOn = "mel select -r pPlane1.e[15]; zemCtx -sym; select -cl\nidle\n";

class CloneDragAfterAToolChange : public PluginScriptTest {
  protected:
    // The steps from `from` on that may change a mesh (not selections, hilites or tool changes).
    static std::vector<std::string> editSteps(size_t from) {
        static const char* const kNotEdits[] = {"select", "hilite", "setToolTo", "selectType", "selectMode",
                                                "vL_doSelection", "changeSelectMode"};
        const std::vector<std::string> names = mayasim::undoStepNames();
        std::vector<std::string> edits;
        for (size_t i = from; i < mayasim::undoIndex() && i < names.size(); ++i) {
            const std::string command = names[i].substr(0, names[i].find(' '));
            bool edit = true;
            for (const char* word : kNotEdits) edit = edit && command != word;
            if (edit) edits.push_back(names[i]);
        }
        return edits;
    }
    // Plays the lines with no idle time after them: the press must find the tool change as it is
    // before Maya's idle work catches up with it.
    static void playWithoutIdle(const std::string& script) {
        std::istringstream in(script);
        std::string line, error;
        while (std::getline(in, line)) ASSERT_TRUE(mayasim::playInputLine(line, &error)) << error;
    }
    int planeCount() { return std::stoi(eval("size(`ls -type transform \"pPlane*\"`)")); }
};

TEST_F(CloneDragAfterAToolChange, ClonesOnlyInMayasTransformToolsWithOneUndoStep) {
    struct Case {
        const char* name;
        const char* toolChange;  // the lines that change the tool, with no idle moment after the last change
        const char* keyUp;       // the release of a key the change holds through the drag
        bool clones;
    };
    const Case cases[] = {
        {"bevel key tapped from Maya's move tool", "mel setToolTo moveSuperContext\nkey u down\nkey u up\n", "",
         false},
        {"bevel key tapped from Maya's move tool after idle",
         "mel setToolTo moveSuperContext\nidle\nkey u down\nkey u up\n", "", false},
        {"bevel key held from Maya's move tool", "mel setToolTo moveSuperContext\nidle\nkey u down\n", "key u up\n",
         false},
        {"move key tapped from Maya's rotate tool",
         "mel setToolTo RotateSuperContext\nidle\nkey w down\nkey w up\n", "", false},
        {"mode typed from Maya's scale tool",
         "mel setToolTo scaleSuperContext\nidle\nmel zemOpt -e manipType bevel\n", "", false},
        {"tool set by MEL from Maya's move tool",
         "mel setToolTo moveSuperContext\nidle\nmel setToolTo zemCtx1\n", "", false},
        {"Maya's move tool set by MEL from the ZEM tool", "mel setToolTo moveSuperContext\n", "", true},
        {"Maya's move tool after idle", "mel setToolTo moveSuperContext\nidle\n", "", true},
    };
    // The plane as an object: picked by MEL after the change, or by a click in Maya's select tool
    // before it (back in the ZEM tool after idle, as the scene left it).
    const struct {
        const char* name;
        const char* before;
        const char* after;
    } selections[] = {
        {"plane selected by MEL", "", "mel select -r pPlane1\n"},
        {"plane clicked in Maya's select tool",
         "mel setToolTo selectSuperContext; selectMode -object\nidle\npress 250 150 left\nrelease 250 150 left\n"
         "idle\nmel setToolTo zemCtx1\nidle\n",
         ""},
    };
    for (const bool symmetry : {false, true})
        for (const auto& selection : selections)
            for (const Case& c : cases) {
                SCOPED_TRACE(std::string(c.name) + ", " + selection.name + (symmetry ? ", symmetry on" : ""));
                play(std::string("mel file -f -new\n") + kScene + (symmetry ? kSymmetryOn : "") +
                     "mel undoInfo -fl\n");
                const meshcheck::MeshState before = meshcheck::meshState("pPlane1");
                play(selection.before);
                if (*selection.before) {
                    ASSERT_EQ(eval("ls -sl"), "pPlane1") << "the click picked no plane";
                }
                playWithoutIdle(std::string(c.toolChange) + selection.after);
                const size_t mark = mayasim::undoIndex();
                const meshcheck::MeshState beforePress = meshcheck::meshState("pPlane1");
                playWithoutIdle("press 250 150 middle shift ctrl\ndrag 280 150\nrelease 280 150 middle\n");
                play(std::string(c.keyUp) + "idle\n");
                const std::vector<std::string> edits = editSteps(mark);
                const meshcheck::MeshState after = meshcheck::meshState("pPlane1");
                if (c.clones) {
                    EXPECT_EQ(planeCount(), 2);
                    ASSERT_EQ(edits.size(), 1u);
                    EXPECT_EQ(edits[0].rfind("duplicate", 0), 0u) << edits[0];
                    EXPECT_TRUE(meshcheck::sameMesh(beforePress, after));
                } else {
                    EXPECT_EQ(planeCount(), 1);
                    EXPECT_LE(edits.size(), 1u);
                    for (const std::string& edit : edits) EXPECT_EQ(edit.find("duplicate"), std::string::npos);
                    EXPECT_TRUE(meshcheck::soundMesh("pPlane1", 1));
                }
                if (symmetry) {
                    EXPECT_TRUE(meshcheck::mirroredAcrossX(after));
                }
                const int planes = planeCount();
                for (int i = 0; mayasim::undoIndex() > mark && i < 20; ++i) play("mel undo\nidle\n");
                EXPECT_EQ(mayasim::undoIndex(), mark);
                EXPECT_TRUE(meshcheck::sameMesh(beforePress, meshcheck::meshState("pPlane1")));
                EXPECT_EQ(planeCount(), 1);
                for (int i = 0; !eval("undoInfo -q -rn").empty() && i < 20; ++i) play("mel redo\nidle\n");
                EXPECT_TRUE(meshcheck::sameMesh(after, meshcheck::meshState("pPlane1")));
                EXPECT_EQ(planeCount(), planes);
                while (!eval("undoInfo -q -un").empty()) play("mel undo\nidle\n");
                EXPECT_TRUE(meshcheck::sameMesh(before, meshcheck::meshState("pPlane1")));
            }
}

}  // namespace
