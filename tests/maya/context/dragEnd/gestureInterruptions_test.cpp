// Every door that reaches the tool while a gesture holds the mouse, against every kind of gesture, in
// the top view over pPlane1 (10 x 10 in 2 x 2 faces; vertex i + 3j at pixel (100 + 50i, 100 + 50j)).
// A query reads and the gesture goes on; whatever reloads the selection, changes the mode or edits the
// tool's values or the meshes ends the gesture first, as its release there would; an undo or redo ends
// it with nothing recorded. Each interrupted gesture is compared with the same gesture played without
// the interruption (released at that point, or played to its end, or not played for an undo), and then
// undone to the exact start and redone to the same end.
#include <maya/MFnMesh.h>
#include <maya/MGlobal.h>
#include <mayasim/host.h>
#include <re2/re2.h>
#include <win32sim/driver.h>

#include <iostream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "context/enteredOrientation.h"
#include "frame/zemOptionRows.h"
#include "frame/zemOptionTable.h"
#include "hotkeyTestSupport.h"
#include "manipulators/zemManip.h"
#include "mesh_soundness.h"
#include "topology_tools/quadDrawState.h"
#include "topology_tools/vLQuaDrawManipulator.h"

namespace {

// How an interruption meets the gesture.
enum class Meets {
    Reads,  // a query or the tool's own idle update: the gesture goes on to its end
    Ends,   // the gesture ends first, as its release at that point would
    Undo,   // an undo: the gesture ends with nothing recorded, as if it had not been made
    Redo,   // the same for a redo (the scene has a step to redo)
};

struct Interruption {
    const char* name;
    Meets meets;
    const char* lines;  // input-script lines played in the middle of the gesture
    const char* after;  // lines after the gesture's release (a key's release)
    // The interruption's own change has an undo step (clearing the dots has none).
    bool undoable = true;
};

const Interruption kInterruptions[] = {
    {"QueryPosition", Meets::Reads, "mel zemCtx -q -mp\n", ""},
    {"QueryOrientation", Meets::Reads, "mel zemCtx -q -mo\n", ""},
    {"QueryValidSelection", Meets::Reads, "mel zemCtx -q -hs\n", ""},
    {"QueryStickyKey", Meets::Reads, "mel zemCtx -q -sid\n", ""},
    {"QueryValue", Meets::Reads, "mel zemCtx -gmv extrude localz\n", ""},
    {"IdleUpdate", Meets::Reads, "mel zemCtx -upm\n", ""},
    {"TypedPosition", Meets::Ends, "mel catch(`zemCtx -e -mpx 1.5`)\n", ""},
    {"TypedAngle", Meets::Ends, "mel catch(`zemCtx -e -moy 30`)\n", ""},
    {"TypedScale", Meets::Ends, "mel catch(`zemCtx -e -msx 2`)\n", ""},
    {"ResetManip", Meets::Ends, "mel zemCtx -resetManip\n", ""},
    {"ResetCustomFrame", Meets::Ends, "mel zemCtx -e -rc all\n", ""},
    {"ModeValue", Meets::Ends, "mel zemCtx -e -mv extrude localz 0.25\n", ""},
    {"MultiComponentMode", Meets::Ends, "mel zemCtx -e -mcm 0\n", ""},
    {"SymmetryOff", Meets::Ends, "mel zemCtx -dsm\n", ""},
    {"ClearDots", Meets::Ends, "mel zemCtx -quadDrawClearDots\n", "", false},
    {"SoftSelectionOn", Meets::Ends, "mel zemOpt -e useSoftSel 1\n", ""},
    {"SoftSelectionToggled", Meets::Ends, "mel zemOpt -t useSoftSel\n", ""},
    {"Falloff", Meets::Ends, "mel zemOpt -e softSelFalloff 3\n", ""},
    {"FalloffType", Meets::Ends, "mel zemOpt -e softSelFalloffType 1\n", ""},
    {"CoordinateSpace", Meets::Ends, "mel zemOpt -e manipCoordSpace object\n", ""},
    {"SoftDistanceType", Meets::Ends, "mel zemOpt -e softSelDistanceType 2\n", ""},
    {"ActiveHandle", Meets::Ends, "mel zemOpt -e activeMoveHandle 3\n", ""},
    {"ToolEditKeys", Meets::Ends, "mel zemOpt -t useToolEditKeys\n", ""},
    {"BrushResizeKeys", Meets::Ends, "mel zemOpt -t useBrushResizeKeys\n", ""},
    {"SnapKeys", Meets::Ends, "mel zemOpt -t useSnapKeys\n", ""},
    {"ManipSizeKeys", Meets::Ends, "mel zemOpt -t useManipSizeKeys\n", ""},
    {"SlideType", Meets::Ends, "mel zemOpt -e slideType 1\n", ""},
    // The tweak key flips click-drag, which only a press reads: the gesture goes on, tapped or held.
    {"TweakKeyTap", Meets::Reads, "key t down\nkey t up\n", ""},
    {"TweakKeyHeld", Meets::Reads, "key t down\nwait 400\n", "key t up\n"},
    {"SoftSelectionStickyKey", Meets::Ends, "key b down\nkey b up\n", ""},
    {"ModeKey", Meets::Ends, "key k down\n", "key k up\n"},
    {"ModeChange", Meets::Ends, "mel zemOpt -e manipType select\n", ""},
    {"MarkingMenuKeyTap", Meets::Ends, "key q down\nkey q up\n", ""},
    // Rows of the ZEM menu, chosen from the menu: one run by its row's command, one by its MEL.
    {"MenuRow", Meets::Ends, "mel eval(`menuItem -q -c ZEMMenu_coordSpaceObject`)\n", ""},
    {"MenuRowOfAMode", Meets::Ends, "mel eval(`menuItem -q -c ZEMMenu_rotateTweakTool`)\n", ""},
    {"DirectMenuRowOfAMode", Meets::Ends, "mel eval(`menuItem -q -c ZEMMenu_connectTool`)\n", ""},
    {"LeavingTheTool", Meets::Ends, "mel setToolTo selectSuperContext\n", ""},
    {"MelPointEdit", Meets::Ends, "mel move -r 0 0.5 0 pPlane1.vtx[8]\n", ""},
    {"MelFaceDeletion", Meets::Ends, "mel polyDelFacet pPlane1.f[3]\n", ""},
    // The tool's own deletion of the selection (or of the component under the cursor).
    {"DeleteKey", Meets::Ends, "key Delete down\nkey Delete up\n", ""},
    {"BackspaceKey", Meets::Ends, "key Backspace down\nkey Backspace up\n", ""},
    {"CtrlDeleteKey", Meets::Ends, "key Delete down ctrl\nkey Delete up ctrl\n", ""},
    {"Undo", Meets::Undo, "mel undo\n", ""},
    {"Redo", Meets::Redo, "mel redo\n", ""},
};

// One kind of gesture: its scene, the lines up to the interruption and the rest up to the release.
struct Gesture {
    const char* name;
    const char* first;  // the press and the first drag steps
    const char* rest;   // more drag steps and the release
};

const Gesture kGestures[] = {
    {"MoveHandle", "press 190 150 left\ndrag 200 150\ndrag 210 150\n", "drag 220 150\ndrag 230 150\nrelease 230 150\n"},
    // A press on a component with nothing selected drags that component.
    {"MoveClickDrag", "move 150 150\npress 150 150 left\ndrag 160 150\ndrag 170 150\n",
     "drag 180 150\ndrag 190 150\nrelease 190 150\n"},
    {"MoveMiddleDrag", "press 100 220 middle\ndrag 110 220\ndrag 120 220\n",
     "drag 130 220\ndrag 140 220\nrelease 140 220\n"},
    {"RotateRing", "press 214 214 left\ndrag 218 214\ndrag 230 214\n", "drag 244 214\ndrag 250 214\nrelease 250 214\n"},
    {"RotateMiddleDrag", "press 100 220 middle\ndrag 106 220\ndrag 130 220\n",
     "drag 140 220\ndrag 150 220\nrelease 150 220\n"},
    {"ScaleHandle", "press 190 150 left\ndrag 200 150\ndrag 210 150\n", "drag 230 150\ndrag 240 150\nrelease 240 150\n"},
    {"ScaleMiddleDrag", "press 100 220 middle\ndrag 110 220\ndrag 120 220\n",
     "drag 130 220\ndrag 140 220\nrelease 140 220\n"},
    {"SoftSelectionMove", "press 100 220 middle\ndrag 110 220\ndrag 120 220\n",
     "drag 130 220\ndrag 140 220\nrelease 140 220\n"},
    {"Slide", "press 100 220 middle shift\ndrag 110 220\ndrag 120 220\n",
     "drag 130 220\ndrag 140 220\nrelease 140 220\n"},
    {"SoftSelectionRadius", "key b down\npress 150 150 left\ndrag 160 150\ndrag 170 150\n",
     "drag 180 150\ndrag 190 150\nrelease 190 150\nkey b up\n"},
    {"Extrude", "press 100 150 left\ndrag 140 150\ndrag 165 150\n", "drag 180 150\ndrag 190 150\nrelease 190 150\n"},
    {"Bevel", "press 100 150 left\ndrag 110 150\ndrag 120 150\n", "drag 125 150\ndrag 130 150\nrelease 130 150\n"},
    {"Bridge", "press 100 150 left\ndrag 140 150\ndrag 165 150\n", "drag 200 150\ndrag 230 150\nrelease 230 150\n"},
    {"Weld", "move 100 100\npress 100 100 left\ndrag 120 100\ndrag 140 100\n", "drag 148 100\ndrag 150 100\nrelease 150 100\n"},
    {"QuadDrawDot", "press 115 185 left\ndrag 120 185\ndrag 125 185\n", "drag 130 185\ndrag 135 185\nrelease 135 185\n"},
    {"QuadDrawGrab", "press 110 110 middle\ndrag 108 112\ndrag 106 114\n", "drag 104 116\ndrag 102 118\nrelease 102 118\n"},
    {"QuadDrawStrip", "press 105 145 left shift ctrl\ndrag 120 145\ndrag 135 145\n",
     "drag 150 145\ndrag 165 145\nrelease 165 145\n"},
    {"QuadDrawDeleteStroke", "press 120 120 left ctrl\ndrag 118 118\ndrag 116 116\n",
     "drag 140 120\ndrag 180 120\nrelease 180 120\n"},
    {"QuadDrawShiftBuild", "press 165 145 left shift\ndrag 166 145\ndrag 167 145\n",
     "drag 175 170\ndrag 175 175\nrelease 175 175\n"},
};

void PrintTo(const Gesture& g, std::ostream* out) {
    *out << g.name;
}

// What a run leaves: the meshes, the Quad Draw dots, the tool's mode and soft selection, the undo queue.
struct Outcome {
    std::vector<meshcheck::MeshState> meshes;
    std::vector<double> dots;
    std::string tool;
    size_t steps = 0;
};

class commands_GestureInterruptions : public hotkeytest::HotkeyTest,
                                      public ::testing::WithParamInterface<Gesture> {
  protected:
    void TearDown() override {
        resetGestureState();
        HotkeyTest::TearDown();
    }
    static void resetGestureState() {
        forgetEnteredOrientation();
        quadDrawMeshes = zemQuadDrawMeshes();
        quadDrawDotPoints.clear();
        quadDrawDotNormals.clear();
        for (int slot : {zemOptionSlot::useSoftSel, zemOptionSlot::softSelFalloff, zemOptionSlot::softSelFalloffType,
                         zemOptionSlot::softSelDistanceType, zemOptionSlot::manipCoordSpace,
                         zemOptionSlot::activeMoveHandle, zemOptionSlot::activeRotateHandle,
                         zemOptionSlot::activeScaleHandle, zemOptionSlot::useToolEditKeys,
                         zemOptionSlot::useBrushResizeKeys, zemOptionSlot::useSnapKeys,
                         zemOptionSlot::useManipSizeKeys, zemOptionSlot::slideType, zemOptionSlot::slide,
                         zemOptionSlot::shiftSlide, zemOptionSlot::freeRotate, zemOptionSlot::transClickSlop,
                         zemOptionSlot::quaDrawStripSize, zemOptionSlot::quaDrawMmbWeld,
                         zemOptionSlot::quaDrawUseUndoSteps, zemOptionSlot::useClickDrag, zemOptionSlot::extrudeFaceCurLmbMap,
                         zemOptionSlot::polyBevelCurLmbMap, zemOptionSlot::bridgeCurLmbMap}) {
            zemOptionRow& row = gOptionTable[slot];
            row.stringValue = row.defaultString;
            row.intValue = row.defaultInt;
            row.doubleValue = row.defaultDouble;
        }
        win32sim::clearKeyState();
    }
    // A new scene in the same host for each run: the tool left (which ends whatever the last run left
    // running), the scene and the undo queue emptied, the tool's state back at its start.
    void freshScene() {
        if (mayasim::currentTool() == "zemCtx1") eval("setToolTo selectSuperContext");
        win32sim::clearKeyState();
        eval("file -f -new");
        eval("undoInfo -fl");
        contexttest::resetToolState();
        hotkeytest::resetKeyState();
        resetGestureState();
        eval("polyPlane -w 10 -h 10 -sx 2 -sy 2");
        eval("select -cl");
        ASSERT_EQ(eval("ls -type transform pPlane1"), "pPlane1");
        mayasim::pumpIdle();
        mayasim::clearLogs();
        lines.clear();
    }
    std::string edgeOf(int a, int b) { return edgeBetween("pPlane1", a, b); }
    void mode(const std::string& name) {
        if (manipType() != name) eval("zemOpt -e manipType " + name);
    }
    // The gesture's scene in the tool, ending with the step an undo takes back (or, for a redo, the
    // one a redo makes again): a spare object moved out of the view.
    void scene(const Gesture& g, Meets meets) {
        const std::string name = g.name;
        bindKey("b", "softSelStickyPress", "softSelStickyRelease");
        bindKey("k", "multiCutPress", "multiCutRelease");
        bindKey("t", "tweakPress", "tweakRelease");
        bindKey("q", "selectPress", "selectRelease");
        eval("polyCube -n spare; move -a 0 0 100 spare; select -cl");
        eval("zemOpt -e selType vertex; selectMode -component; selectType -vertex true");
        enterToolAndIdle();
        eval("zemOpt -e transClickSlop 3; zemOpt -e freeRotate 0; zemOpt -e shiftSlide 1");
        if (name.rfind("Move", 0) == 0 || name == "Slide" || name.rfind("SoftSelection", 0) == 0) {
            mode("move");
            eval("zemOpt -e activeMoveHandle 1");
            if (name.rfind("SoftSelection", 0) == 0) eval("zemOpt -e useSoftSel 1");
            // The soft move reaches the centre's neighbours, 5 away.
            if (name == "SoftSelectionMove") eval("zemOpt -e softSelFalloff 7");
            if (name == "MoveClickDrag")
                eval("zemOpt -e useClickDrag 1; select -cl; hilite pPlane1");
            else
                eval("select -r pPlane1.vtx[4]; hilite pPlane1");
        } else if (name.rfind("Rotate", 0) == 0) {
            mode("rotate");
            eval("zemOpt -e activeRotateHandle 2");
            eval("select -r pPlane1.vtx[3] pPlane1.vtx[5]; hilite pPlane1");
        } else if (name.rfind("Scale", 0) == 0) {
            mode("scale");
            eval("zemOpt -e activeScaleHandle 1");
            eval("select -r pPlane1.vtx[3] pPlane1.vtx[5]; hilite pPlane1");
        } else if (name == "Extrude") {
            eval("select -r pPlane1.f[0]; hilite pPlane1");
            mode("extrude");
        } else if (name == "Bevel") {
            eval("select -r" + edgeOf(1, 4) + "; hilite pPlane1");
            mode("bevel");
        } else if (name == "Bridge") {
            eval("select -r" + edgeOf(0, 1) + edgeOf(1, 2) + edgeOf(6, 7) + edgeOf(7, 8) + "; hilite pPlane1");
            mode("bridge");
        } else if (name == "Weld") {
            eval("hilite pPlane1");
            mode("weld");
        } else {
            mode("quadraw");
            eval("zemCtx -e -crm pPlane1");
            eval("zemOpt -e quaDrawStripSize 20; zemOpt -e quaDrawMmbWeld 1");
            // A build mesh of two quads over x -4..0, z 2..4 (pixels 110..150, 110..130), a dot at
            // (3, 0, 3) (pixel 180, 120) and, for the Shift build, four dots around pixel (175, 175).
            vLQuaDrawManipulator& quadDraw = currentManipContext->manipContainer->quaDrawManip;
            for (double x : {-4.0, -2.0}) {
                const MPoint corners[4] = {MPoint(x, 0, 4), MPoint(x + 2, 0, 4), MPoint(x + 2, 0, 2), MPoint(x, 0, 2)};
                for (const MPoint& c : corners) {
                    quadDraw.pendingQuads.append(c);
                    quadDraw.pendingQuadDots.append(-1);
                }
            }
            quadDraw.createBuildMesh(true, true);
            quadDraw.strokeDirections = MVectorArray(10, MVector::zero);
            quadDraw.strokeDirections[0] = MVector(1, 0, 0);
            const double dots[][2] = {{3, 3}, {1, -1}, {4, -1}, {4, -4}, {1, -4}};
            for (const auto& d : dots) {
                quadDrawDotPoints.append(MPoint(d[0], 0, d[1]));
                quadDrawDotNormals.append(MVector(0, 1, 0));
            }
            // Hilited, the build mesh takes the mode keys as any mesh does.
            eval(std::string("select -cl; hilite ") + quadDrawMeshes.quadDrawBuild.fullPathName().asChar());
        }
        playIdle("move 20 280\n");
        eval("undoInfo -fl");
        eval("move -r 10 0 0 spare");
        if (meets == Meets::Redo) eval("undo");
    }
    std::vector<std::string> meshNames() {
        std::vector<std::string> names = {"pPlane1"};
        if (quadDrawMeshes.quadDrawBuild.isValid()) names.push_back(quadDrawMeshes.quadDrawBuild.fullPathName().asChar());
        return names;
    }
    Outcome outcome(const std::vector<std::string>& meshes) {
        Outcome o;
        for (const std::string& m : meshes) o.meshes.push_back(meshcheck::meshState(m));
        for (unsigned i = 0; i < quadDrawDotPoints.length(); ++i)
            for (double c : {quadDrawDotPoints[i].x, quadDrawDotPoints[i].y, quadDrawDotPoints[i].z}) o.dots.push_back(c);
        o.tool = manipType() + " " + eval("zemOpt -q useSoftSel") + " " + eval("zemOpt -q softSelFalloff") + " " +
                 eval("zemOpt -q manipCoordSpace");
        o.steps = mayasim::undoIndex();
        return o;
    }
    static void expectSame(const Outcome& want, const Outcome& got, const char* what) {
        ASSERT_EQ(want.meshes.size(), got.meshes.size()) << what;
        for (size_t i = 0; i < want.meshes.size(); ++i)
            EXPECT_TRUE(meshcheck::sameMesh(want.meshes[i], got.meshes[i])) << what << ", mesh " << i;
        EXPECT_EQ(want.dots, got.dots) << what;
        EXPECT_EQ(want.tool, got.tool) << what;
        EXPECT_EQ(want.steps, got.steps) << what;
    }
    // The undo queue and the script editor's errors and warnings, for a failure's message.
    std::string record() const {
        std::string text = "undo queue:";
        for (const std::string& step : mayasim::undoStepNames()) text += " [" + step + "]";
        for (const std::string& line : lines)
            if (line.find("Error") != std::string::npos || line.find("Warning") != std::string::npos)
                text += "\n  " + line;
        return text;
    }
    // The release line where the first part left the mouse; the later drag steps as moves.
    static std::string releaseAfter(const std::string& first) {
        const size_t at = first.rfind("drag ");
        std::istringstream in(first.substr(at + 5));
        int x = 0, y = 0;
        in >> x >> y;
        return "release " + std::to_string(x) + " " + std::to_string(y) + "\n";
    }
    static std::string withoutButton(const std::string& rest) {
        std::string out = rest;
        RE2::GlobalReplace(&out, "drag ", "move ");
        RE2::GlobalReplace(&out, "release [^\n]*\n", "");
        return out;
    }
};

TEST_P(commands_GestureInterruptions, EachDoorEndsOrLeavesTheGestureAndUndoGivesTheStartBack) {
    const Gesture& g = GetParam();
    const std::string first = g.first;
    // Keys held with Shift or Ctrl down are other keys.
    const bool modifiersHeld = first.find(" shift") != std::string::npos || first.find(" ctrl") != std::string::npos;
    for (const Interruption& i : kInterruptions) {
        if (modifiersHeld && std::string(i.lines).rfind("key ", 0) == 0) continue;
        // A key the gesture holds down does not go down again: its press would be the keyboard's
        // auto-repeat, which changes nothing.
        const std::string firstLine = std::string(i.lines).substr(0, std::string(i.lines).find('\n'));
        if (firstLine.rfind("key ", 0) == 0 && first.find(firstLine) != std::string::npos) continue;
        // With the button still down the hover picks nothing, so a deletion takes the selection alone
        // where the release's hover would have given it the component under the cursor: the weld is
        // the one gesture played with nothing selected.
        const std::string lines = i.lines;
        const bool deletes = lines.rfind("key Delete", 0) == 0 || lines.rfind("key Backspace", 0) == 0;
        if (deletes && std::string(g.name) == "Weld") continue;
        SCOPED_TRACE(i.name);
        // The same gesture without the interruption.
        freshScene();
        scene(g, i.meets);
        const std::vector<std::string> meshes = meshNames();
        const Outcome start0 = outcome(meshes);
        switch (i.meets) {
            case Meets::Reads:
                playIdle(std::string(g.first) + g.rest + i.after);
                break;
            case Meets::Ends:
                playIdle(std::string(g.first) + releaseAfter(g.first) + i.lines + withoutButton(g.rest) + i.after);
                break;
            case Meets::Undo:
            case Meets::Redo:
                playIdle(i.lines);
                break;
        }
        const Outcome want = outcome(meshes);
        if (i.meets == Meets::Reads) {
            // The gesture itself changes something.
            bool changed = want.dots != start0.dots || want.tool != start0.tool;
            for (size_t m = 0; m < want.meshes.size(); ++m)
                changed = changed || !meshcheck::sameMesh(start0.meshes[m], want.meshes[m]);
            EXPECT_TRUE(changed) << "the gesture changes nothing";
        }

        freshScene();
        scene(g, i.meets);
        const Outcome start = outcome(meshes);
        playIdle(std::string(g.first) + i.lines + g.rest + i.after);
        const Outcome got = outcome(meshes);
        expectSame(want, got, "the end");
        if (HasFailure()) std::cerr << i.name << ": " << record() << "\n";
        // A Quad Draw stroke builds each quad under the cursor: quads of a diagonal stroke meet at a
        // corner, two fans at a vertex the stroke aimed at, which Maya's meshes allow.
        const bool quadsAimed = std::string(g.name).rfind("QuadDraw", 0) == 0;
        for (const meshcheck::MeshState& m : got.meshes) {
            if (m.faces <= 0) continue;
            EXPECT_TRUE(meshcheck::soundMesh(m, m.vertices - m.edges + m.faces,
                                             quadsAimed ? meshcheck::pinchedVertices(m) : std::vector<int>{}));
        }

        // Undoing everything gives the start back exactly; the Quad Draw dots follow undo only while
        // the tool is active.
        if (mayasim::currentTool() != "zemCtx1") enterToolAndIdle();
        for (int guard = 100; mayasim::undoIndex() > 0 && guard > 0; --guard) playIdle("mel undo\n");
        const Outcome undone = outcome(meshes);
        ASSERT_EQ(undone.meshes.size(), start.meshes.size());
        for (size_t m = 0; m < start.meshes.size(); ++m)
            EXPECT_TRUE(meshcheck::sameMesh(start.meshes[m], undone.meshes[m])) << "undone, mesh " << m;
        if (i.undoable) {
            EXPECT_EQ(undone.dots, start.dots) << "undone";
        }
        // Redoing it all makes the same meshes again.
        for (int guard = 100; mayasim::undoIndex() < got.steps && guard > 0; --guard) playIdle("mel redo\n");
        const Outcome redone = outcome(meshes);
        for (size_t m = 0; m < got.meshes.size(); ++m)
            EXPECT_TRUE(meshcheck::sameMesh(got.meshes[m], redone.meshes[m])) << "redone, mesh " << m;
    }
}

INSTANTIATE_TEST_SUITE_P(Gestures, commands_GestureInterruptions, ::testing::ValuesIn(kGestures),
                         [](const ::testing::TestParamInfo<Gesture>& info) { return info.param.name; });

}  // namespace
