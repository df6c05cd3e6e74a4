// The gesture fuzzer's own parts, without a session: the vertex-fan rule of the shared checker, the
// checker's tap-or-hold rules, scripts read back, the generator and the shrinker.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>

#include "generator.h"
#include "holdModel.h"
#include "mirrorRule.h"
#include "mesh_soundness.h"
#include "sequence.h"
#include "shrinker.h"
#include "stepRule.h"

namespace {

using gesturecheck::HoldModel;
using gesturecheck::MirrorRule;
using gesturecheck::MirrorSeen;
using gesturecheck::Observation;
using namespace gesturefuzz;

// ---- vertex fans

meshcheck::MeshState mesh(int vertices, std::vector<std::vector<int>> faces) {
    meshcheck::MeshState m;
    m.vertices = vertices;
    m.faces = static_cast<int>(faces.size());
    m.xyz.assign(static_cast<size_t>(3 * vertices), 0.0);
    for (int v = 0; v < vertices; ++v) m.xyz[static_cast<size_t>(3 * v)] = v;
    std::map<std::pair<int, int>, int> edges;
    for (const auto& f : faces) {
        m.counts.push_back(static_cast<int>(f.size()));
        for (size_t k = 0; k < f.size(); ++k) {
            m.connects.push_back(f[k]);
            const int a = f[k], b = f[(k + 1) % f.size()];
            edges[{std::min(a, b), std::max(a, b)}] = 1;
        }
    }
    m.edges = static_cast<int>(edges.size());
    return m;
}

struct FanCase {
    const char* name;
    meshcheck::MeshState mesh;
    bool sound;
};

TEST(gesture_fuzz, EveryVertexHasOneFanOfFaces) {
    const FanCase cases[] = {
        {"TwoQuadsInARow", mesh(6, {{0, 1, 4, 3}, {1, 2, 5, 4}}), true},
        {"ClosedTetrahedron", mesh(4, {{0, 2, 1}, {0, 1, 3}, {1, 2, 3}, {2, 0, 3}}), true},
        {"BorderVertexWithItsOpenFan", mesh(4, {{0, 1, 2}, {0, 2, 3}}), true},
        // Two triangles that touch only at vertex 0: what a weld of unrelated vertices makes.
        {"TwoTrianglesPinchedAtAVertex", mesh(5, {{0, 1, 2}, {0, 3, 4}}), false},
        // Two fans of a closed shell pinched together (an hourglass of two cones).
        {"TwoConesTipToTip", mesh(7, {{0, 1, 2}, {0, 2, 3}, {0, 3, 1}, {0, 5, 4}, {0, 6, 5}, {0, 4, 6}}),
         false},
    };
    for (const FanCase& c : cases) {
        EXPECT_EQ(static_cast<bool>(meshcheck::fanSound(c.mesh)), c.sound) << c.name;
        const int chi = c.mesh.vertices - c.mesh.edges + c.mesh.faces;
        EXPECT_EQ(static_cast<bool>(meshcheck::soundMesh(c.mesh, chi)), c.sound) << c.name;
    }
}

// ---- the mirror test of the shared checker

// A mesh from points and faces, for the mirror test.
meshcheck::MeshState placed(std::vector<std::vector<double>> points, std::vector<std::vector<int>> faces) {
    meshcheck::MeshState m = mesh(static_cast<int>(points.size()), faces);
    m.xyz.clear();
    for (const auto& p : points) m.xyz.insert(m.xyz.end(), p.begin(), p.end());
    return m;
}

struct MirroredCase {
    const char* name;
    meshcheck::MeshState mesh;
    bool mirrored;
};

TEST(gesture_fuzz, TheMirrorTestComparesFacesAlsoWithPointsOnTopOfEachOther) {
    // Two quads side by side across the seam x = 0; vertices 0-2 along z = 0, 3-5 along z = 1.
    const std::vector<std::vector<double>> strip = {{-1, 0, 0}, {0, 0, 0}, {1, 0, 0},
                                                    {-1, 0, 1}, {0, 0, 1}, {1, 0, 1}};
    auto with = [&](std::vector<std::vector<double>> more) {
        std::vector<std::vector<double>> all = strip;
        all.insert(all.end(), more.begin(), more.end());
        return all;
    };
    const std::vector<std::vector<int>> quads = {{0, 1, 4, 3}, {1, 2, 5, 4}};
    auto plus = [&](std::vector<std::vector<int>> more) {
        std::vector<std::vector<int>> all = quads;
        all.insert(all.end(), more.begin(), more.end());
        return all;
    };
    const MirroredCase cases[] = {
        {"TwoQuadsAcrossTheSeam", placed(strip, quads), true},
        {"OneQuadSplitOnOneSideOnly", placed(strip, {{0, 1, 4}, {0, 4, 3}, {1, 2, 5, 4}}), false},
        {"APointWithoutItsImage", placed(with({{-2, 0, 0}}), plus({{0, 3, 6}})), false},
        // The border edges extruded by zero depth: the new points lie on the old ones.
        {"ZeroDepthExtrusionOnBothSides",
         placed(with({{-1, 0, 0}, {-1, 0, 1}, {1, 0, 0}, {1, 0, 1}}), plus({{3, 0, 6, 7}, {2, 5, 9, 8}})),
         true},
        {"ZeroDepthExtrusionOnOneSideOnly", placed(with({{-1, 0, 0}, {-1, 0, 1}}), plus({{3, 0, 6, 7}})),
         false},
        // The same points on both sides, but the degenerate face on one only.
        {"ZeroDepthPointsOnBothSidesTheFaceOnOne",
         placed(with({{-1, 0, 0}, {-1, 0, 1}, {1, 0, 0}, {1, 0, 1}}), plus({{3, 0, 6, 7}})), false},
        // The left face extruded by zero depth: its seam corners get twins on the seam too.
        {"ZeroDepthFaceExtrusionOnOneSide",
         placed(with({{-1, 0, 0}, {0, 0, 0}, {0, 0, 1}, {-1, 0, 1}}), plus({{6, 7, 8, 9}})), false},
    };
    for (const MirroredCase& c : cases)
        EXPECT_EQ(static_cast<bool>(meshcheck::mirroredAcrossX(c.mesh)), c.mirrored)
            << c.name << ": " << meshcheck::mirroredAcrossX(c.mesh).message();
}

// ---- the mirror under symmetry

// What the checker reads after a step: an undo or redo or not, a button down, the undo queue's step ids
// with how many are done, the tool, whether the mesh is mirrored; symmetry is on throughout unless the
// case says otherwise.
MirrorSeen seen(bool undoOrRedo, bool buttonDown, std::vector<unsigned long long> queue, size_t done,
                const char* tool, bool mirrored, bool symmetryOn = true, bool acrossFixturePlane = true) {
    MirrorSeen s;
    s.acrossFixturePlane = acrossFixturePlane;
    s.undoOrRedo = undoOrRedo;
    s.buttonDown = buttonDown;
    s.queue = std::move(queue);
    s.done = done;
    s.tool = tool;
    s.symmetryOn = symmetryOn;
    s.mirrored = mirrored;
    return s;
}

struct MirrorCase {
    const char* name;
    std::vector<MirrorSeen> seen;  // the fixture, then after each step
    int breaksAt;                  // the step that breaks the mirror, or -1
};

TEST(gesture_fuzz, TheMirrorHoldsAfterTheToolsStepsAndEveryUndoAndRedo) {
    const char* const zem = "zemCtx1";
    const char* const move = "moveSuperContext";
    const bool step = false, replay = true, up = false, down = true, on = true, acrossZ = false;
    const MirrorCase cases[] = {
        {"AToolStepThatLeavesTheMeshUnmirrored",
         {seen(step, up, {}, 0, zem, true), seen(step, up, {1}, 1, zem, false)},
         1},
        {"WithSymmetryOffNothingIsJudged",
         {seen(step, up, {}, 0, zem, true, false), seen(step, up, {1}, 1, zem, false, false)},
         -1},
        // Maya's own tools do not mirror.
        {"AStepOfMayasMoveTool",
         {seen(step, up, {}, 0, move, true), seen(step, up, {1}, 1, move, false)},
         -1},
        // Leaving the tool ends its running drag; a mode chosen from another tool runs its operation.
        {"AStepThatLeavesTheTool",
         {seen(step, up, {}, 0, zem, true), seen(step, up, {1}, 1, move, false)},
         1},
        {"AStepThatLeavesTheToolWithItsDragsButtonDown",
         {seen(step, down, {}, 0, zem, true), seen(step, down, {1}, 1, move, false)},
         1},
        {"AStepThatEntersTheTool",
         {seen(step, up, {}, 0, move, true), seen(step, up, {1}, 1, zem, false)},
         1},
        {"ItsUndoAndRedo",
         {seen(step, up, {}, 0, move, true), seen(step, up, {1}, 1, zem, true),
          seen(replay, up, {1}, 0, zem, true), seen(replay, up, {1}, 1, zem, false)},
         3},
        // Entering with a button down: a drag of Maya's tool may end in the step.
        {"AStepThatEntersTheToolInAnotherToolsDrag",
         {seen(step, down, {}, 0, move, true), seen(step, down, {1}, 1, zem, false)},
         -1},
        {"UndoAndRedoOfAMoveToolStepSeenDone",
         {seen(step, up, {}, 0, move, true), seen(step, up, {1}, 1, move, false),
          seen(replay, up, {1}, 0, move, true), seen(replay, up, {1}, 1, move, false)},
         -1},
        {"RedoOfAToolStepSeenMirrored",
         {seen(step, up, {}, 0, zem, true), seen(step, up, {1}, 1, zem, true),
          seen(replay, up, {1}, 0, zem, true), seen(replay, up, {1}, 1, zem, false)},
         3},
        // A right click in a drag of Maya's move tool records the drag and takes it back at once: the
        // checker never sees its step done, and its redo puts back what Maya's tool did. The button
        // whose drag it ended may still be down.
        {"RedoOfAMoveToolDragCancelledBetweenTwoChecks",
         {seen(step, up, {}, 0, move, true), seen(step, up, {1}, 1, move, true),
          seen(step, up, {1, 2}, 1, move, true), seen(replay, up, {1, 2}, 0, move, true),
          seen(replay, up, {1, 2}, 1, move, true), seen(replay, up, {1, 2}, 2, move, false)},
         -1},
        {"TheSameWithItsButtonStillDown",
         {seen(step, up, {}, 0, move, true), seen(step, up, {1}, 1, move, true),
          seen(step, down, {1, 2}, 1, move, true), seen(replay, down, {1, 2}, 0, move, true),
          seen(replay, down, {1, 2}, 1, move, true), seen(replay, down, {1, 2}, 2, move, false)},
         -1},
        // The tool's own drag taken back inside one step (an undo in the drag) must still redo mirrored.
        {"RedoOfAToolDragTakenBackBetweenTwoChecks",
         {seen(step, up, {}, 0, zem, true), seen(step, down, {1}, 0, zem, true),
          seen(replay, up, {1}, 0, zem, true), seen(replay, up, {1}, 1, zem, false)},
         3},
        // A step made as the tool is left may be the tool's own (its drag, ended by the switch).
        {"RedoOfAStepMadeLeavingTheToolTakenBackBetweenTwoChecks",
         {seen(step, up, {}, 0, zem, true), seen(step, up, {1}, 0, move, true),
          seen(replay, up, {1}, 1, move, false)},
         2},
        // A step made with symmetry off and seen done unmirrored puts back what it did, whatever button is
        // held through its undo and redo: a drag begun on top of it cannot make the mesh mirrored.
        {"RedoOfAStepMadeWithSymmetryOff",
         {seen(step, up, {}, 0, zem, true), seen(step, up, {1}, 1, zem, false, false),
          seen(step, up, {1, 2}, 2, zem, false), seen(replay, up, {1, 2}, 1, zem, false),
          seen(replay, up, {1, 2}, 0, zem, true), seen(replay, up, {1, 2}, 1, zem, false)},
         -1},
        {"TheSameWithAButtonDownThroughTheUndosAndRedos",
         {seen(step, up, {}, 0, zem, true), seen(step, up, {1}, 1, zem, false, false),
          seen(step, up, {1, 2}, 2, zem, false), seen(step, down, {1, 2}, 2, zem, false),
          seen(replay, down, {1, 2}, 1, zem, false), seen(replay, down, {1, 2}, 0, zem, true),
          seen(replay, down, {1, 2}, 1, zem, false)},
         -1},
        {"AStepOfMayasMoveToolSeenDoneRedoneWithAButtonDown",
         {seen(step, up, {}, 0, move, true), seen(step, up, {1}, 1, move, false),
          seen(step, down, {1}, 1, zem, false), seen(replay, down, {1}, 0, zem, true),
          seen(replay, down, {1}, 1, zem, false)},
         -1},
        // A mode key, a typed mode, a menu row or setToolTo in a drag of Maya's move tool enters the
        // tool and ends the drag there, its step unmirrored as Maya's tool leaves it, the button still
        // down; with the button held through the undo and the redo the checker never sees it done.
        {"RedoOfAMoveToolDragEndedByEnteringTheTool",
         {seen(step, up, {}, 0, move, true), seen(step, down, {}, 0, move, false),
          seen(step, down, {1}, 1, zem, false), seen(replay, down, {1}, 0, zem, true),
          seen(replay, down, {1}, 1, zem, false)},
         -1},
        // The entry may run its mode's operation at once: a step of its own on top of the drag's (a mode
        // key's), or one that takes the drag's move in (a typed or menu-chosen bevel), as above.
        {"TheSameWithAStepOfTheToolOnTopTakenBackFirst",
         {seen(step, up, {}, 0, move, true), seen(step, down, {}, 0, move, false),
          seen(step, down, {1, 2}, 2, zem, false), seen(replay, down, {1, 2}, 1, zem, false),
          seen(replay, down, {1, 2}, 0, zem, true), seen(replay, down, {1, 2}, 1, zem, false),
          seen(replay, down, {1, 2}, 2, zem, false)},
         -1},
        // Seen done with every button up after the entry, it is judged by what it left then.
        {"AStepMadeEnteringInADragSeenMirroredLater",
         {seen(step, up, {}, 0, move, true), seen(step, down, {}, 0, move, true),
          seen(step, down, {1}, 1, zem, true), seen(step, up, {1}, 1, zem, true),
          seen(replay, up, {1}, 0, zem, true), seen(replay, up, {1}, 1, zem, false)},
         5},
        // Entering with every button up is the tool's step: a mode chosen from Maya's tool runs its
        // operation at once.
        {"RedoOfAStepEnteringTheToolWithTheButtonsUpTakenBackUnseen",
         {seen(step, up, {}, 0, move, true), seen(step, up, {1}, 0, zem, true),
          seen(replay, down, {1}, 1, zem, false)},
         2},
        // Symmetry switched on in a drag made with it off ends the drag first, as its release would,
        // one-sided; with the button held through the undo and the redo the checker never sees it done.
        {"RedoOfADragEndedBySwitchingSymmetryOn",
         {seen(step, up, {}, 0, zem, true, false), seen(step, down, {}, 0, zem, false, false),
          seen(step, down, {1}, 1, zem, false), seen(replay, down, {1}, 0, zem, true),
          seen(replay, down, {1}, 1, zem, false)},
         -1},
        // Switched on with symmetry already on, the drag it ends was made mirrored and is held to it.
        {"RedoOfADragEndedBySwitchingSymmetryOnAgain",
         {seen(step, up, {}, 0, zem, true), seen(step, down, {}, 0, zem, true),
          seen(step, down, {1}, 1, zem, true), seen(replay, down, {1}, 0, zem, true),
          seen(replay, down, {1}, 1, zem, false)},
         4},
        // A step seen done mirrored is still held to it with a button down.
        {"RedoWithAButtonDownOfAToolStepSeenMirrored",
         {seen(step, up, {}, 0, zem, true), seen(step, up, {1}, 1, zem, true),
          seen(step, down, {1}, 1, zem, true), seen(replay, down, {1}, 0, zem, true),
          seen(replay, down, {1}, 1, zem, false)},
         4},
        // Symmetry switched on from an edge off x = 0 (the fixture's edge number names another edge
        // after a change of the faces) mirrors across that edge's seam: x = 0 is not held, through
        // undo and redo too, until it is switched on from an edge on x = 0 again.
        {"ADragWithSymmetryFromAnEdgeAcrossAnotherPlane",
         {seen(step, up, {}, 0, zem, true), seen(step, up, {1}, 1, zem, true, on, acrossZ),
          seen(step, up, {1, 2}, 2, zem, false, on, acrossZ), seen(replay, up, {1, 2}, 1, zem, true, on, acrossZ),
          seen(replay, up, {1, 2}, 2, zem, false, on, acrossZ)},
         -1},
        {"SwitchedOnFromAnEdgeOnThePlaneAgain",
         {seen(step, up, {}, 0, zem, true), seen(step, up, {1}, 1, zem, true, on, acrossZ),
          seen(step, up, {1, 2}, 2, zem, true), seen(step, up, {1, 2, 3}, 3, zem, false)},
         3},
    };
    for (const MirrorCase& c : cases) {
        MirrorRule rule;
        rule.begin(c.seen.front());
        int brokenAt = -1;
        for (size_t i = 1; i < c.seen.size(); ++i)
            if (rule.broken(c.seen[i]) && brokenAt < 0) brokenAt = static_cast<int>(i);
        EXPECT_EQ(brokenAt, c.breaksAt) << c.name;
    }
}

// ---- tap-or-hold rules

struct Seen {
    const char* note;
    bool allUp;
    unsigned clock;
    const char* mode;
    int clickDrag = 0;
    unsigned dialogs = 0;
    bool buttonDown = false;
    bool modifierDown = false;
    unsigned toolChanges = 0;
    const char* tool = nullptr;  // the play's tool when not given
};

// The model's answers over the observations; the last one is what the case checks.
std::string play(const std::vector<Seen>& seen, int sticky = 100, const char* tool = "zemCtx1") {
    HoldModel model;
    std::string answer;
    for (const Seen& s : seen) {
        Observation o;
        o.note = s.note;
        o.allUp = s.allUp;
        o.clock = s.clock;
        o.mode = s.mode;
        o.tool = s.tool ? s.tool : tool;
        o.clickDrag = s.clickDrag;
        o.stickyKeyTime = sticky;
        o.dialogs = s.dialogs;
        o.buttonDown = s.buttonDown;
        o.modifierDown = s.modifierDown;
        o.toolChanges = s.toolChanges;
        const std::string why = model.step(o);
        if (!why.empty()) answer = why;
    }
    return answer;
}

struct HoldCase {
    const char* name;
    std::vector<Seen> seen;
    bool fails;
};

TEST(gesture_fuzz, ModeKeysEndInTheModeTheKeyRulesGive) {
    const HoldCase cases[] = {
        {"TapKeepsTheSwitch",
         {{"idle", true, 1000, "move"},
          {"keydown k mode:cut", false, 1016, "cut"},
          {"keyup k mode:cut", true, 1048, "cut"},
          {"idle", true, 1064, "cut"}},
         false},
        {"TapThatWentBackFails",
         {{"idle", true, 1000, "move"},
          {"keydown k mode:cut", false, 1016, "cut"},
          {"keyup k mode:cut", true, 1048, "cut"},
          {"idle", true, 1064, "move"}},
         true},
        {"TapExactlyStickyKeyTimeLongKeepsTheSwitch",
         {{"idle", true, 1000, "move"},
          {"keydown k mode:cut", false, 1016, "cut"},
          {"wait 84", false, 1100, "cut"},
          {"keyup k mode:cut", true, 1116, "cut"},
          {"idle", true, 1132, "cut"}},
         false},
        {"HoldGoesBack",
         {{"idle", true, 1000, "move"},
          {"keydown k mode:cut", false, 1016, "cut"},
          {"wait 300", false, 1316, "cut"},
          {"keyup k mode:cut", true, 1332, "cut"},
          {"idle", true, 1348, "move"}},
         false},
        {"HoldThatStaysFails",
         {{"idle", true, 1000, "move"},
          {"keydown k mode:cut", false, 1016, "cut"},
          {"wait 300", false, 1316, "cut"},
          {"keyup k mode:cut ctrl", true, 1332, "cut"},
          {"idle", true, 1348, "cut"}},
         true},
        {"ClickDuringAShortHoldGoesBack",
         {{"idle", true, 1000, "move"},
          {"keydown k mode:cut", false, 1016, "cut"},
          {"click", false, 1048, "cut"},
          {"keyup k mode:cut", true, 1064, "cut"},
          {"idle", true, 1080, "cut"}},
         true},
        {"PressThatSwitchedNothingLeavesTheMode",
         {{"idle", true, 1000, "cut"},
          {"keydown k mode:cut", false, 1016, "cut"},
          {"wait 300", false, 1316, "cut"},
          {"keyup k mode:cut", true, 1332, "cut"},
          {"idle", true, 1348, "move"}},
         true},
        // A mode chosen during the hold ends its switch: the choice stays.
        {"AModeChosenDuringTheHoldStays",
         {{"idle", true, 1000, "move"},
          {"keydown k mode:cut", false, 1016, "cut"},
          {"typed manipType", false, 1048, "bevel"},
          {"wait 300", false, 1348, "bevel"},
          {"keyup k mode:cut", true, 1364, "bevel"},
          {"idle", true, 1380, "move"}},
         true},
        {"TheSameChoiceKept",
         {{"idle", true, 1000, "move"},
          {"keydown k mode:cut", false, 1016, "cut"},
          {"typed manipType", false, 1048, "bevel"},
          {"wait 300", false, 1348, "bevel"},
          {"keyup k mode:cut", true, 1364, "bevel"},
          {"idle", true, 1380, "bevel"}},
         false},
        {"AMarkingMenuKeyDuringTheHoldIsAChoice",
         {{"idle", true, 1000, "move"},
          {"keydown k mode:cut", false, 1016, "cut"},
          {"keydown w mm:rotate", false, 1032, "rotate"},
          {"wait 300", false, 1332, "rotate"},
          {"keyup w mm:rotate", false, 1348, "rotate"},
          {"keyup k mode:cut", true, 1364, "rotate"},
          {"idle", true, 1380, "move"}},
         true},
        {"AHoldNotStartedAtAQuietPointIsJudgedToo",
         {{"click", true, 1000, "move"},
          {"keydown k mode:cut", false, 1016, "cut"},
          {"wait 300", false, 1316, "cut"},
          {"keyup k mode:cut", true, 1332, "cut"},
          {"idle", true, 1348, "cut"}},
         true},
        // With a modifier down the key's press has no binding: nothing switches, nothing goes back.
        {"APressWithCtrlOnTheKeyLineSwitchesNothing",
         {{"idle", true, 1000, "move"},
          {"keydown k mode:cut ctrl", false, 1016, "move"},
          {"wait 300", false, 1316, "move"},
          {"keyup k mode:cut", true, 1332, "move"},
          {"idle", true, 1348, "cut"}},
         true},
        {"APressWithShiftHeldAsAKeySwitchesNothing",
         {{"idle", true, 1000, "move"},
          {"keydown Shift modifier", false, 1008, "move"},
          {"keydown k mode:cut", false, 1016, "move"},
          {"keyup Shift modifier", false, 1024, "move"},
          {"keyup k mode:cut", true, 1032, "move"},
          {"idle", true, 1048, "move"}},
         false},
        // The hold's release runs whatever modifiers are down at the key's release.
        {"AReleaseWithShiftHeldAsAKeyStillGoesBack",
         {{"idle", true, 1000, "move"},
          {"keydown k mode:cut", false, 1016, "cut"},
          {"wait 300", false, 1316, "cut"},
          {"keydown Shift modifier", false, 1324, "cut"},
          {"keyup k mode:cut", false, 1332, "cut"},
          {"keyup Shift modifier", true, 1340, "cut"},
          {"idle", true, 1348, "cut"}},
         true},
        // Two mode keys: while both are down the last pressed one's mode holds; the release of the
        // last goes back to the first's mode, the first's release to the mode before both.
        {"ASecondKeyHeldOverTheFirstGoesBackToTheFirstsMode",
         {{"idle", true, 1000, "move"},
          {"keydown k mode:cut", false, 1016, "cut"},
          {"keydown j mode:weld", false, 1032, "weld"},
          {"wait 300", false, 1332, "weld"},
          {"keyup j mode:weld", false, 1348, "cut"},
          {"idle", false, 1364, "weld"}},
         true},
        {"ThenTheFirstsReleaseGoesBackToTheModeBeforeBoth",
         {{"idle", true, 1000, "move"},
          {"keydown k mode:cut", false, 1016, "cut"},
          {"keydown j mode:weld", false, 1032, "weld"},
          {"wait 300", false, 1332, "weld"},
          {"keyup j mode:weld", false, 1348, "cut"},
          {"idle", false, 1364, "cut"},
          {"keyup k mode:cut", true, 1380, "cut"},
          {"idle", true, 1396, "cut"}},
         true},
        {"TheFirstLetGoFirstLeavesTheSecondsMode",
         {{"idle", true, 1000, "move"},
          {"keydown k mode:cut", false, 1016, "cut"},
          {"keydown j mode:weld", false, 1032, "weld"},
          {"wait 300", false, 1332, "weld"},
          {"keyup k mode:cut", false, 1348, "weld"},
          {"idle", false, 1364, "weld"},
          {"keyup j mode:weld", true, 1380, "weld"},
          {"idle", true, 1396, "move"}},
         false},
        // A tap of a second key chooses its mode for good: the first key's release leaves it.
        {"ASecondKeyTappedDuringAHoldChoosesItsMode",
         {{"idle", true, 1000, "move"},
          {"keydown k mode:cut", false, 1016, "cut"},
          {"wait 300", false, 1316, "cut"},
          {"tap j mode:weld", false, 1332, "weld"},
          {"keyup k mode:cut", true, 1348, "weld"},
          {"idle", true, 1364, "move"}},
         true},
        // The tweak key's press starts the count of clicks afresh: the short mode hold is a tap.
        {"ATweakPressAfterTheClickMakesAShortHoldATap",
         {{"idle", true, 1000, "move"},
          {"keydown k mode:cut", false, 1016, "cut"},
          {"click", false, 1024, "cut"},
          {"keydown t tweak", false, 1032, "cut", 1},
          {"keyup t tweak", false, 1040, "cut", 0},
          {"keyup k mode:cut", true, 1048, "cut"},
          {"idle", true, 1064, "move"}},
         true},
        // The tool's drags switch modes for their own time (a middle drag of an extrusion moves): no
        // choice, and the hold is not judged.
        {"AModeSwitchedForADragIsNoChoice",
         {{"idle", true, 1000, "move"},
          {"keydown y mode:extrude", false, 1016, "extrude"},
          {"press middle", false, 1032, "move", 0, 0, true},
          {"release", false, 1048, "extrude"},
          {"wait 300", false, 1348, "extrude"},
          {"keyup y mode:extrude", true, 1364, "extrude"},
          {"idle", true, 1380, "move"}},
         false},
        // A hold's way back runs on idle: a key let go before it comes up in that mode.
        {"AMarkingMenuKeyLetGoBeforeTheWayBackRuns",
         {{"idle", true, 1000, "move"},
          {"keydown q mm:select", false, 1016, "select"},
          {"keydown k mode:cut", false, 1032, "cut"},
          {"click", false, 1048, "cut"},
          {"keyup k mode:cut", false, 1064, "cut"},
          {"keyup q mm:select", true, 1080, "cut"},
          {"idle", true, 1096, "cut"}},
         true},
        // What comes after a hold's release and before the idle time that runs its way back comes after
        // that way back: a mode key's press starts from it, and a choice ends it.
        {"AKeyTappedBeforeTheWayBackRunsChoosesItsMode",
         {{"idle", true, 1000, "move"},
          {"keydown k mode:cut", false, 1016, "cut"},
          {"wait 300", false, 1316, "cut"},
          {"keyup k mode:cut", true, 1332, "cut"},
          {"tap k mode:cut", true, 1348, "cut"},
          {"idle", true, 1364, "move"}},
         true},
        {"AKeyHeldBeforeTheWayBackRunsGoesBackToIt",
         {{"idle", true, 1000, "move"},
          {"keydown k mode:cut", false, 1016, "cut"},
          {"wait 300", false, 1316, "cut"},
          {"keyup k mode:cut", true, 1332, "cut"},
          {"keydown j mode:weld", false, 1348, "weld"},
          {"wait 300", false, 1648, "weld"},
          {"keyup j mode:weld", true, 1664, "weld"},
          {"idle", true, 1680, "cut"}},
         true},
        {"AModeTypedBeforeTheWayBackRunsStays",
         {{"idle", true, 1000, "move"},
          {"keydown k mode:cut", false, 1016, "cut"},
          {"wait 300", false, 1316, "cut"},
          {"keyup k mode:cut", true, 1332, "cut"},
          {"typed manipType", true, 1348, "weld"},
          {"tap n mode:connect", true, 1364, "connect"},
          {"idle", true, 1380, "move"}},
         true},
        {"AMarkingMenuKeyTappedBeforeTheWayBackRunsChoosesItsMode",
         {{"idle", true, 1000, "move"},
          {"keydown k mode:cut", false, 1016, "cut"},
          {"wait 300", false, 1316, "cut"},
          {"keyup k mode:cut", true, 1332, "cut"},
          {"tap e mm:rotate", true, 1348, "rotate"},
          {"idle", true, 1364, "rotate"}},
         false},
        // A relation block's steps play keys their notes do not name: a hold ended in one goes back at
        // the next idle time.
        {"AKeyLetGoAfterARelationStepIsNotJudged",
         {{"idle", true, 1000, "scale"},
          {"relation door key", false, 1016, "weld"},
          {"relation drag", true, 1332, "weld"},
          {"keyup q mm:select", true, 1348, "weld"},
          {"idle", true, 1364, "scale"}},
         false},
        {"ARightClickDuringTheHoldLeavesItUnjudged",
         {{"idle", true, 1000, "move"},
          {"keydown k mode:cut", false, 1016, "cut"},
          {"rclick", false, 1032, "cut"},
          {"keyup k mode:cut", true, 1048, "cut"},
          {"idle", true, 1064, "move"}},
         false},
        {"TheCheckWaitsForIdleTime",
         {{"idle", true, 1000, "move"},
          {"keydown k mode:cut", false, 1016, "cut"},
          {"wait 300", false, 1316, "cut"},
          {"keyup k mode:cut", true, 1332, "cut"},
          {"hover", true, 1348, "cut"},
          {"idle", true, 1364, "cut"}},
         true},
        {"AMarkingMenuKeyKeepsItsMode",
         {{"idle", true, 1000, "cut"},
          {"keydown w mm:move", false, 1016, "move"},
          {"wait 300", false, 1316, "move"},
          {"keyup w mm:move", true, 1332, "move"},
          {"idle", true, 1348, "cut"}},
         true},
        // The user's answer to a dialog the press ran may rightly leave the mode (or the tool).
        {"ADialogRunByThePressLeavesTheHoldUnjudged",
         {{"idle", true, 1000, "move"},
          {"keydown o mode:quadraw", false, 1016, "quadraw", 0, 1},
          {"keyup o mode:quadraw", true, 1048, "quadraw", 0, 1},
          {"idle", true, 1064, "move", 0, 1}},
         false},
        {"ADialogDuringTheHoldLeavesItUnjudged",
         {{"idle", true, 1000, "move"},
          {"keydown k mode:cut", false, 1016, "cut"},
          {"wait 300", false, 1316, "cut", 0, 1},
          {"keyup k mode:cut", true, 1332, "cut", 0, 1},
          {"idle", true, 1348, "cut", 0, 1}},
         false},
        // A mouse press that named Ctrl holds it down until its release: a key pressed meanwhile is a
        // chord with no binding, and the same key's next press is a first press, not an auto-repeat.
        {"AKeyPressedWhileAClickHoldsCtrlSwitchesNothing",
         {{"idle", true, 1000, "rotate"},
          {"press left ctrl", false, 1016, "rotate", 0, 0, true, true},
          {"keydown i mode:extrude", false, 1032, "rotate", 0, 0, true, true},
          {"release", false, 1048, "rotate"},
          {"keydown q mm:select", false, 1064, "select"},
          {"keydown i mode:extrude", false, 1080, "extrude"},
          {"keyup q mm:select", false, 1096, "extrude"},
          {"wait 300", false, 1396, "extrude"},
          {"keyup i mode:extrude", true, 1412, "extrude"},
          {"idle", true, 1428, "select"}},
         false},
        {"ItsNextPressIsAHoldThatGoesBack",
         {{"idle", true, 1000, "rotate"},
          {"press left ctrl", false, 1016, "rotate", 0, 0, true, true},
          {"keydown i mode:extrude", false, 1032, "rotate", 0, 0, true, true},
          {"release", false, 1048, "rotate"},
          {"keydown q mm:select", false, 1064, "select"},
          {"keydown i mode:extrude", false, 1080, "extrude"},
          {"keyup q mm:select", false, 1096, "extrude"},
          {"wait 300", false, 1396, "extrude"},
          {"keyup i mode:extrude", true, 1412, "extrude"},
          {"idle", true, 1428, "extrude"}},
         true},
        // The way back into Quad Draw asks about the mesh's history at the idle time; the answer
        // leaves the tool.
        {"ADialogAtTheIdleTimeLeavesItUnjudged",
         {{"idle", true, 1000, "quadraw"},
          {"keydown u mode:bevel", false, 1016, "bevel"},
          {"dblclick", false, 1100, "bevel"},
          {"keyup u mode:bevel", true, 1160, "bevel"},
          {"idle", true, 1176, "quadraw", 0, 1, false, false, 1, "selectSuperContext"}},
         false},
        // Work queued before the idle time (a mode's exit going back to the Maya tool a key's press
        // left, a snap key's way back into the tool) may leave the tool and enter it again, and the
        // entry sets a mode of its own.
        {"TheToolEnteredAgainInTheIdleTimeIsNotJudged",
         {{"idle", true, 1000, "scale"},
          {"keydown q mm:select", false, 1016, "select"},
          {"keyup j mode:weld", false, 1032, "select"},
          {"idle", false, 1048, "move", 0, 0, false, false, 2}},
         false},
        {"AHoldsWayBackThatLeavesTheToolFails",
         {{"idle", true, 1000, "move"},
          {"keydown k mode:cut", false, 1016, "cut"},
          {"wait 300", false, 1316, "cut"},
          {"keyup k mode:cut", true, 1332, "cut"},
          {"idle", true, 1348, "move", 0, 0, false, false, 1, "selectSuperContext"}},
         true},
        // Leaving extrude (or bevel) queues the way back to the Maya tool a mode key entered the tool
        // from: a tap before that idle time does not take it back. After an idle time it has run.
        {"ATapBeforeTheWayBackOfALeftExtrudeRunsMayLeaveTheTool",
         {{"idle", true, 1000, "extrude"},
          {"typed manipType", true, 1016, "pivot"},
          {"tap n mode:connect", true, 1032, "connect"},
          {"idle", true, 1048, "connect", 0, 0, false, false, 1, "moveSuperContext"}},
         false},
        {"ATapAfterTheWayBackOfALeftExtrudeRanThatLeavesTheToolFails",
         {{"idle", true, 1000, "extrude"},
          {"typed manipType", true, 1016, "pivot"},
          {"idle", true, 1032, "pivot"},
          {"tap n mode:connect", true, 1048, "connect"},
          {"idle", true, 1064, "connect", 0, 0, false, false, 1, "moveSuperContext"}},
         true},
        // A dialog answered otherwise than to go on may queue the way out of the tool for the idle time
        // (Quad Draw's history warning, for the Maya select tool): a choice of a mode and a tap before
        // that idle time do not take it back. The mode is still judged when the tool stays, and after
        // an idle time the dialog's work has run.
        {"ATapBeforeTheIdleTimeAfterADialogMayLeaveTheTool",
         {{"idle", true, 1000, "rotate"},
          {"keydown o mode:quadraw", false, 1016, "quadraw", 0, 1},
          {"tap e mm:rotate", false, 1032, "rotate", 0, 1},
          {"tap k mode:cut", false, 1048, "cut", 0, 1},
          {"idle", false, 1064, "cut", 0, 1, false, false, 1, "selectSuperContext"}},
         false},
        {"ATapBeforeTheIdleTimeAfterADialogInAnotherModeFails",
         {{"idle", true, 1000, "rotate"},
          {"keydown o mode:quadraw", false, 1016, "quadraw", 0, 1},
          {"tap e mm:rotate", false, 1032, "rotate", 0, 1},
          {"tap k mode:cut", false, 1048, "cut", 0, 1},
          {"idle", false, 1064, "rotate", 0, 1}},
         true},
        {"ATapAfterTheIdleTimeAfterADialogThatLeavesTheToolFails",
         {{"idle", true, 1000, "rotate"},
          {"keydown o mode:quadraw", false, 1016, "quadraw", 0, 1},
          {"tap e mm:rotate", false, 1032, "rotate", 0, 1},
          {"idle", false, 1048, "rotate", 0, 1},
          {"tap k mode:cut", false, 1064, "cut", 0, 1},
          {"idle", false, 1080, "cut", 0, 1, false, false, 1, "selectSuperContext"}},
         true},
        {"TweakTapKeepsItsFlip",
         {{"idle", true, 1000, "move", 0},
          {"keydown t tweak", false, 1016, "move", 1},
          {"keyup t tweak", true, 1048, "move", 0}},
         true},
        {"TweakHoldFlipsBack",
         {{"idle", true, 1000, "move", 0},
          {"keydown t tweak", false, 1016, "move", 1},
          {"wait 300", false, 1316, "move", 1},
          {"keyup t tweak", true, 1332, "move", 0}},
         false},
    };
    for (const HoldCase& c : cases)
        EXPECT_EQ(!play(c.seen).empty(), c.fails) << c.name << ": " << play(c.seen);
    // stickyKeyTime 0: every release of a switching press goes back.
    EXPECT_TRUE(play({{"idle", true, 1000, "move"},
                      {"keydown k mode:cut", false, 1016, "cut"},
                      {"keyup k mode:cut", true, 1032, "cut"},
                      {"idle", true, 1048, "move"}},
                     0)
                    .empty());
    // The same three gestures ending where the rules put them.
    for (const char* name :
         {"AKeyTappedBeforeTheWayBackRunsChoosesItsMode", "AKeyHeldBeforeTheWayBackRunsGoesBackToIt",
          "AModeTypedBeforeTheWayBackRunsStays"}) {
        for (const HoldCase& c : cases) {
            if (std::string(c.name) != name) continue;
            std::vector<Seen> seen = c.seen;
            const Seen& beforeIdle = seen[seen.size() - 2];
            seen.back().mode = std::string(name).find("Held") != std::string::npos ? "move" : beforeIdle.mode;
            EXPECT_EQ(play(seen), "") << name;
        }
    }
    // Outside the ZEM tool no hold is judged.
    EXPECT_TRUE(play(cases[4].seen, 100, "selectSuperContext").empty());
}

// ---- one gesture, one undo step

TEST(gesture_fuzz, OneGestureMakesOneEditStep) {
    const struct {
        const char* name;
        bool edit;
    } names[] = {{"vlPolySplit -ep 3 0.5 -ep 7 0.5", true},
                 {"zemCtx -e -mv x localz 2", true},
                 {"polyExtrudeEdge -ch 1 pPlane1.e[4]", true},
                 {"select -r pPlane1.e[3]", false},
                 {"hilite pPlane1", false},
                 {"setToolTo zemCtx1", false},
                 {"selectType -edge true", false},
                 {"delete -ch |pCube1|pCubeShape1", false},
                 {"doDelete", true}};
    for (const auto& n : names) EXPECT_EQ(gesturecheck::editStepName(n.name), n.edit) << n.name;
    const struct {
        const char* note;
        bool one;
    } notes[] = {{"click", true},
                 {"release", true},
                 {"tap Return enter", true},
                 {"typed zemCtx", true},
                 {"keydown k mode:cut", true},
                 {"relation neutral", true},
                 {"relation mark", false},
                 {"dblclick", false},
                 {"idle", false},
                 {"wait 300", false},
                 {"undo", false},
                 {"final redo", false}};
    for (const auto& n : notes) EXPECT_EQ(gesturecheck::oneGesture(n.note), n.one) << n.note;
    // Edit steps left, operations the gesture may have ended (a running drag, a mode left), whether
    // the meshes changed.
    const struct {
        size_t edits;
        int mayEnd;
        bool changed, split;
    } counts[] = {{1, 0, true, false}, {2, 0, true, true},  {2, 0, false, false}, {2, 1, true, false},
                  {3, 1, true, true},  {3, 2, true, false}, {0, 0, true, false}};
    for (const auto& c : counts)
        EXPECT_EQ(gesturecheck::splitEdit(c.edits, c.mayEnd, c.changed), c.split)
            << c.edits << " steps, " << c.mayEnd << " ended, changed " << c.changed;
}

// An undo or redo that found symmetry on and left it off: whether it took away symmetry the step it
// lands on had.
TEST(gesture_fuzz, SymmetryOffByAnUndoOrRedo) {
    const struct {
        const char* what;
        const char* replay;
        bool landedDoneWithSymmetry, onSinceSwitchOn, unseenWeld, takenAway;
    } cases[] = {
        {"undo onto a step done with symmetry", "undo", true, true, false, true},
        {"undo past a switch-on by hand onto a step done without it", "undo", false, true, false, false},
        // The symmetry an undo wrongly brought back for a mesh that had none is taken away again.
        {"undo after an undo brought symmetry back for a step done without it", "undo", false, false, false, true},
        {"redo of a step done with symmetry", "redo", true, false, false, true},
        {"redo of a step that switched symmetry off", "redo", false, false, false, false},
        {"redo of a weld never seen done", "redo", true, true, true, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(gesturecheck::symmetryTakenAway(c.replay, c.landedDoneWithSymmetry, c.onSinceSwitchOn, c.unseenWeld),
                  c.takenAway)
            << c.what;
}

// ---- scripts, generator, shrinker

Probe planeProbe() {
    Probe p;
    for (int i = 0; i < 25; ++i)
        p.byView["top"].push_back({"pPlane1", 'v', i, 60 + 70 * (i % 5), 60 + 70 * (i / 5)});
    for (int i = 0; i < 8; ++i) p.byView["persp"].push_back({"pCube1", 'v', i, 150 + 20 * i, 200});
    p.meshes["pPlane1"] = {25, 40, 16};
    p.meshes["pCube1"] = {8, 12, 6};
    return p;
}

TEST(gesture_fuzz, ScriptsReadBackAsTheSequenceTheyWereWrittenFrom) {
    const Sequence s = generate(7, planeProbe());
    Sequence back;
    ASSERT_TRUE(readScript(scriptText(s, {"# a comment"}), back));
    EXPECT_EQ(back.setup, s.setup);
    ASSERT_EQ(back.steps.size(), s.steps.size());
    for (size_t i = 0; i < s.steps.size(); ++i) {
        EXPECT_EQ(back.steps[i].lines, s.steps[i].lines) << i;
        EXPECT_EQ(back.steps[i].note, s.steps[i].note) << i;
    }
    EXPECT_FALSE(readScript("mel polyCube\n", back));
}

TEST(gesture_fuzz, ASeedGivesOneSequenceThatLetsGoOfEverythingItPresses) {
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        const Sequence s = generate(seed, planeProbe(), {20, 120});
        EXPECT_EQ(scriptText(s), scriptText(generate(seed, planeProbe(), {20, 120}))) << seed;
        EXPECT_GE(s.steps.size(), 20u) << seed;
        EXPECT_LE(s.steps.size(), 140u) << seed;  // with the releases at the end
        EXPECT_EQ(s.fixture, fixtureOfSeed(seed).name);
        std::map<std::string, int> down;
        for (const Step& step : s.steps)
            for (const std::string& line : step.lines) {
                std::istringstream w(line);
                std::string a, b, c, d;
                w >> a >> b >> c >> d;
                if (a == "press") ++down["button " + d];
                if (a == "release") --down["button " + d];
                if (a == "key" && c == "down") down["key " + b] = 1;
                if (a == "key" && c == "up") down["key " + b] = 0;
                EXPECT_GE(down["button " + d], 0) << seed << ": " << line;
            }
        for (const auto& [what, count] : down) EXPECT_EQ(count, 0) << seed << ": " << what << " still down";
        EXPECT_EQ(s.steps.back().note, "idle");
    }
}

// Extreme depths and offsets typed into a live operation: while its button is down.
TEST(gesture_fuzz, SomeSeedsTypeAnExtremeDepthIntoALiveOperation) {
    int found = 0;
    for (uint64_t seed = 1; seed <= 200 && found == 0; ++seed) {
        const Sequence s = generate(seed, planeProbe());
        int buttons = 0;
        for (const Step& step : s.steps)
            for (const std::string& line : step.lines) {
                if (line.rfind("press ", 0) == 0) ++buttons;
                if (line.rfind("release ", 0) == 0) --buttons;
                if (buttons > 0 && line.find("-mv x localz 1e308") != std::string::npos) ++found;
            }
    }
    EXPECT_GT(found, 0);
}

// A stand-in for the sessions: the sequence "fails" when it holds the steps noted "A" and then "B", and
// cannot be played when a release has no press before it.
Outcome fakePlay(const Sequence& s) {
    int pressed = 0;
    bool a = false, ab = false;
    for (const Step& step : s.steps) {
        if (step.note == "press left") ++pressed;
        if (step.note == "release" && pressed-- == 0) return {"script", "no mouse button is down", 0, 0};
        if (step.note == "A") a = true;
        if (step.note == "B" && a) ab = true;
    }
    return ab ? Outcome{"undo", "the scene differs", 0, 0} : Outcome{};
}

TEST(gesture_fuzz, TheShrinkerKeepsOnlyWhatTheFailureNeeds) {
    Sequence s;
    auto add = [&s](const std::string& note, std::vector<std::string> lines) {
        s.steps.push_back({lines, note});
    };
    for (int i = 0; i < 30; ++i) {
        add("hover", {"move 10 10"});
        if (i == 7) add("A", {"mel undo"});
        if (i == 12) add("press left", {"press 13 17 left"});
        if (i == 14) add("drag", {"drag 21 23", "drag 31 33", "drag 41 43"});
        if (i == 20) add("B", {"wait 300"});
        if (i == 22) add("release", {"release 50 50 left"});
    }
    const Outcome failure = fakePlay(s);
    ASSERT_EQ(failure.invariant, "undo");
    const Shrunk shrunk = shrink(s, failure, fakePlay, {500, 3});
    ASSERT_EQ(shrunk.sequence.steps.size(), 2u);
    EXPECT_EQ(shrunk.sequence.steps[0].note, "A");
    EXPECT_EQ(shrunk.sequence.steps[1].note, "B");
    EXPECT_EQ(shrunk.sequence.steps[1].lines, std::vector<std::string>{"wait 9"});  // halved while it failed
    EXPECT_TRUE(sameFailure(shrunk.outcome, failure));
    EXPECT_LE(shrunk.runs, 500);
}

// Rounding a press or release to tens keeps the relation that names its place naming it, so the shrunk
// script asks about the gesture it plays.
TEST(gesture_fuzz, TheShrinkerRoundsAnAskedPlaceWithItsPress) {
    Sequence s;
    s.steps.push_back({{"move 10 10"}, "hover"});
    s.steps.push_back({{"press 13 17 left", "release 52 48 left", "mel gestureCheck -rel asked weld 13 17 52 48"},
                       "relation drag"});
    const Oracle play = [](const Sequence& c) {
        for (size_t i = 0; i < c.steps.size(); ++i)
            if (c.steps[i].note == "relation drag")
                return Outcome{"unjust-refusal", "step " + std::to_string(i) + " (relation asked weld): refused",
                               static_cast<int>(i), 0};
        return Outcome{};
    };
    const Outcome failure = play(s);
    const Shrunk shrunk = shrink(s, failure, play, {500, 3});
    ASSERT_EQ(shrunk.sequence.steps.size(), 1u);
    EXPECT_EQ(shrunk.sequence.steps[0].lines,
              (std::vector<std::string>{"press 10 20 left", "release 50 50 left",
                                        "mel gestureCheck -rel asked weld 10 20 50 50"}));
}

// A twin fails at its second way whenever step "A" came before the block, so every step of its ways
// could go; but a way cut on one side only is no twin of the other, and the block must stay whole.
TEST(gesture_fuzz, TheShrinkerKeepsAFailingTwinsBlockWhole) {
    Sequence s;
    auto add = [&s](const std::string& note, std::vector<std::string> lines) {
        s.steps.push_back({lines, note});
    };
    for (int i = 0; i < 6; ++i) add("hover", {"move 10 10"});
    add("A", {"mel undo"});
    add("hover", {"move 20 20"});
    const size_t first = s.steps.size();
    add("relation mark", {"mel select -cl", "idle", "mel gestureCheck -rel mark"});
    add("select", {"mel select -r pPlane1.f[3]"});
    add("tap Delete delete", {"key Delete down", "key Delete up"});
    add("relation way", {"idle", "mel gestureCheck -rel way mirror symmetry-off:delete:f"});
    add("undo", {"mel select -cl", "mel gestureCheck -rel back", "wait 600", "idle"});
    add("select", {"mel select -r pPlane1.f[3]"});
    add("tap Delete delete", {"key Delete down", "key Delete up"});
    add("relation way", {"idle", "mel gestureCheck -rel way mirror symmetry-on:delete:f"});
    const std::vector<Step> block(s.steps.begin() + static_cast<long>(first), s.steps.end());
    for (int i = 0; i < 4; ++i) add("hover", {"move 30 30"});
    const Oracle play = [](const Sequence& c) {
        bool a = false;
        int ways = 0;
        for (size_t i = 0; i < c.steps.size(); ++i) {
            a = a || c.steps[i].note == "A";
            // Judged on the way's own line, before its check counts it.
            if (c.steps[i].note == "relation way" && ++ways == 2 && a)
                return Outcome{"twin-mirror", "step " + std::to_string(i) + " (relation way mirror x): they differ",
                               static_cast<int>(i), 0};
        }
        return Outcome{};
    };
    const Outcome failure = play(s);
    ASSERT_EQ(failure.invariant, "twin-mirror");
    const Shrunk shrunk = shrink(s, failure, play, {500, 3});
    ASSERT_EQ(shrunk.sequence.steps.size(), block.size() + 1);
    EXPECT_EQ(shrunk.sequence.steps[0].note, "A");
    for (size_t i = 0; i < block.size(); ++i) {
        EXPECT_EQ(shrunk.sequence.steps[i + 1].note, block[i].note) << i;
        EXPECT_EQ(shrunk.sequence.steps[i + 1].lines, block[i].lines) << i;
    }
}

TEST(gesture_fuzz, FailuresAreTheSameWhenTheyBreakTheSameInvariant) {
    EXPECT_TRUE(sameFailure({"mirror", "vertex 3", 5, 0}, {"mirror", "vertex 9", 2, 0}));
    EXPECT_FALSE(sameFailure({"mirror", "", 5, 0}, {"undo", "", 5, 0}));
    EXPECT_FALSE(sameFailure({"script", "x", 0, 0}, {"script", "x", 0, 0}));
    EXPECT_FALSE(sameFailure({}, {}));
    EXPECT_TRUE(
        sameFailure({"sanitizer", "==1==ERROR: AddressSanitizer: heap-use-after-free on address", 0, 0},
                    {"sanitizer", "==7==ERROR: AddressSanitizer: heap-use-after-free on x", 0, 0}));
    EXPECT_FALSE(sameFailure({"sanitizer", "ERROR: AddressSanitizer: heap-use-after-free on", 0, 0},
                             {"sanitizer", "ERROR: AddressSanitizer: SEGV on unknown address", 0, 0}));
}

}  // namespace
