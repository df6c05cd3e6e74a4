// gestureCheck: the gesture fuzzer's checker, a plug-in of its own that the session playing a sequence
// loads beside VorlundMaya. The sequence's script runs it after every step:
//   gestureCheck -begin [-mirror MESH]  the fixture is made (the undo queue flushed): remember it; MESH
//                                       is symmetric across its plane x = 0 while symmetry is on
//   gestureCheck -s "NOTE"              after a step (NOTE names it, see the fuzzer's README): check;
//                                       "sym EDGE" switched symmetry on from EDGE
//   gestureCheck -fixture               after undoing everything: the fixture is back
//   gestureCheck -end                   the sequence ran to its end: prints "GESTURE-DONE N"
//   gestureCheck -probe                 prints where the components show in the views
//   gestureCheck -rel WORD ...          a relation's mark or judgement (relations.h)
// A broken invariant prints "GESTURE-FAIL <invariant> step N (<note>): <what>" on standard error and
// ends the process at once with status 97: what follows would only bury it.
#include <windows.h>

#include <maya/MArgList.h>
#include <maya/MEventMessage.h>
#include <maya/MFnPlugin.h>
#include <maya/MGlobal.h>
#include <maya/MItMeshEdge.h>
#include <maya/MItSelectionList.h>
#include <maya/MPxCommand.h>
#include <maya/MSelectionList.h>
#include <mayasim/host.h>
#include <mayasim/input.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "holdModel.h"
#include "mirrorRule.h"
#include "relations.h"
#include "scenePrint.h"
#include "stepRule.h"

namespace {

using gesturecheck::Observation;
using gesturecheck::ScenePrint;

constexpr double kMirrorTolerance = 1e-6;

struct Recorded {
    ScenePrint scene;
    int step = 0;
    std::string note;
};

struct Session {
    ScenePrint fixture;
    // The scene as it was when a step was the last one done, by the step's number in the undo queue
    // (0: no step done since the fixture). Undo and redo must come back to exactly these.
    std::map<unsigned long long, Recorded> byTopStep;
    // Whether symmetry was on when each step was done, a button down or not: a step made while a
    // button is still down (a mode chosen inside a press makes its operation) is not in byTopStep, and
    // its redo switches symmetry off as the step did. Noted when the step first shows in the queue; one
    // that is not the last done then (undone in the step that made it, or under another step it made)
    // counts as done with symmetry on only when it was on before and after that step. Never from the
    // redo that is being judged.
    std::map<unsigned long long, bool> symmetryByTopStep;
    unsigned long long highestStepSeen = 0;
    int steps = 0;
    std::string mirrorMesh, userSelectOption;
    bool userSelectOptionKnown = false;
    bool symmetryOn = false;
    // Symmetry has been on since a switch-on by hand (a "sym EDGE" step, or the fixture's), not since
    // an undo or redo brought it back.
    bool symmetryOnSinceSwitchOn = false;
    // Symmetry was last switched on from an edge on the mirror mesh's plane x = 0 (the fixture's was).
    bool symmetryAcrossFixturePlane = true;
    gesturecheck::MirrorRule mirror;
    gesturecheck::HoldModel holds;
    std::chrono::steady_clock::time_point lastCheck;
    ScenePrint lastScene;            // after the last step
    bool buttonWasDown = false;      // a button was down after the last step: a drag may be running
    std::string lastMode, lastTool;  // after the last step
    // The mode name of the tool's active manipulator after the last step (`zemCtx -q -connectMode`):
    // the paint mode keeps the manipulator it was chosen over, which goes on taking the mouse.
    std::string lastActiveMode;
    double stepSeconds = 5;
    size_t melLogRead = 0;
    unsigned dialogs = 0;
    // Maya's tool changes so far: an idle moment may leave the tool and enter it again (work queued
    // before it), which the tool after the step does not show.
    unsigned toolChanges = 0;
    std::map<std::string, size_t> pinches;  // at the last check
    bool weldMerged = false;  // the weld's merge ran since the MEL log was last read
    // The face lists of every scene with a pinch the checker has accepted: an undo or redo may come
    // back to one of them even where the step it lands on was never seen done with no button down.
    std::set<std::string> pinchedTopologies;
    // The undo steps made in a step in which the weld merged, the steps of what went on after it in the
    // same step too (a Delete that ends a weld drag, then deletes), and those the step took back again
    // (a right click in the drag lets the weld merge at the button's release, then undoes it): an undo
    // or redo back to one of them comes back to a state the weld made, which no check saw on its own.
    std::set<unsigned long long> weldSteps;
    // Those of them taken back in the step that made them: the check of symmetry after a change runs at
    // idle time, so whether such a weld switched symmetry off was never seen.
    std::set<unsigned long long> weldStepsTakenBack;
    // The undo steps a Quad Draw step made but did not end on: a build of several quads makes a step
    // per group of quads (the undo-step option), so an undo or redo may stop between two quads aimed at
    // one vertex, a state Quad Draw made but no check saw.
    std::set<unsigned long long> quadDrawMiddleSteps;
};

Session& session() {
    static Session* s = new Session;
    return *s;
}

std::string melString(const char* mel) {
    MString result;
    MGlobal::executeCommand(mel, result);
    return result.asChar();
}

int melInt(const char* mel) {
    int result = 0;
    MGlobal::executeCommand(mel, result);
    return result;
}

// GESTURE_IGNORE names invariants not to check ("key-held,mode"), or failures of one invariant whose
// message holds a text ("unsound:winding"): while a known fault is open, the fuzzer can look past it.
bool ignored(const std::string& invariant, const std::string& what) {
    static const std::vector<std::string> items = [] {
        std::vector<std::string> out;
        const char* names = std::getenv("GESTURE_IGNORE");
        std::string item;
        for (const char* c = names ? names : "";; ++c) {
            if (*c == ',' || *c == '\0') {
                if (!item.empty()) out.push_back(item);
                item.clear();
                if (*c == '\0') break;
            } else {
                item += *c;
            }
        }
        return out;
    }();
    for (const std::string& item : items) {
        const size_t colon = item.find(':');
        if (item.substr(0, colon) != invariant) continue;
        if (colon == std::string::npos || what.find(item.substr(colon + 1)) != std::string::npos) return true;
    }
    return false;
}

void fail(const std::string& invariant, const std::string& note, const std::string& what) {
    if (ignored(invariant, what)) return;
    std::fflush(stdout);
    std::fprintf(stderr, "GESTURE-FAIL %s step %d (%s): %s\n", invariant.c_str(), session().steps,
                 note.c_str(), what.c_str());
    std::fflush(stderr);
    std::_Exit(97);
}

// Reads what the session ran since the last read: the dialogs (an answer other than the default path
// may rightly leave the mode or the tool) and whether the weld merged vertices. The weld's merge is
// the one command that joins two pieces at a vertex on purpose, whichever door ended its drag (release,
// a typed option, a mode key or row, MEL, undo, idle, leaving the tool), and whatever the mode is after.
void readMelLog() {
    Session& s = session();
    const std::vector<std::string>& log = mayasim::melLog();
    for (; s.melLogRead < log.size(); ++s.melLogRead) {
        const std::string& line = log[s.melLogRead];
        if (line.compare(0, 6, "exec: ") == 0 && line.find("polyMergeVertex") != std::string::npos)
            s.weldMerged = true;
        for (const char* dialog : {"layoutDialog", "confirmDialog", "promptDialog"})
            if (line.find(dialog) != std::string::npos) {
                ++s.dialogs;
                break;
            }
    }
}

// Dialogs the plug-in has run so far.
unsigned dialogsRun() {
    readMelLog();
    return session().dialogs;
}

void countToolChange(void*) { ++session().toolChanges; }

// Shift, Ctrl or Alt down now: a key pressed next goes to Maya's hotkey table as a chord, which has no
// binding for the tool's keys. A modifier held for a mouse press stays down until the button comes up.
bool modifierDown() {
    return GetAsyncKeyState(VK_SHIFT) < 0 || GetAsyncKeyState(VK_CONTROL) < 0 || GetAsyncKeyState(VK_MENU) < 0;
}

bool allKeysAndButtonsUp() {
    for (int vk = 1; vk < 255; ++vk)
        if (GetAsyncKeyState(vk) < 0) return false;
    return true;
}

bool anyButtonDown() {
    return GetAsyncKeyState(VK_LBUTTON) < 0 || GetAsyncKeyState(VK_MBUTTON) < 0 ||
           GetAsyncKeyState(VK_RBUTTON) < 0;
}

gesturecheck::MirrorSeen mirrorSeen(const ScenePrint& scene, const std::string& mesh, bool undoOrRedo,
                                    std::string* why) {
    gesturecheck::MirrorSeen seen;
    seen.undoOrRedo = undoOrRedo;
    seen.buttonDown = anyButtonDown();
    seen.queue = mayasim::undoStepIds();
    seen.done = mayasim::undoIndex();
    seen.tool = melString("currentCtx");
    seen.symmetryOn = melInt("zemCtx -q -sym") != 0;
    seen.acrossFixturePlane = session().symmetryAcrossFixturePlane;
    seen.mirrored = gesturecheck::mirrored(scene, mesh, kMirrorTolerance, why);
    return seen;
}

// Whether `edge` (a component name) is an edge of `mesh` with both ends on its plane x = 0, object space.
bool edgeOnMirrorPlane(const std::string& edge, const std::string& mesh) {
    MSelectionList edgeList, meshList;
    MDagPath edgePath, meshPath;
    MObject component;
    if (!edgeList.add(edge.c_str()) || !edgeList.getDagPath(0, edgePath, component) || component.isNull())
        return false;
    if (mesh.empty() || !meshList.add(mesh.c_str()) || !meshList.getDagPath(0, meshPath)) return false;
    edgePath.extendToShape();
    meshPath.extendToShape();
    if (!(edgePath == meshPath)) return false;
    MStatus status;
    MItMeshEdge it(edgePath, component, &status);
    if (!status || it.isDone()) return false;
    int edges = 0;
    for (; !it.isDone(); it.next(), ++edges)
        for (int end = 0; end < 2; ++end)
            if (std::fabs(it.point(end, MSpace::kObject).x) > kMirrorTolerance) return false;
    return edges == 1;
}

unsigned long long topStep() {
    const std::vector<unsigned long long> ids = mayasim::undoStepIds();
    const size_t index = mayasim::undoIndex();
    return index > 0 && index <= ids.size() ? ids[index - 1] : 0;
}

// The scene of the nearest step below the last one done that a check saw done (the fixture at the
// bottom): what a step never seen done was made on, itself or with other unseen steps under it.
const Recorded* seenBelowTop(const Session& s) {
    const std::vector<unsigned long long> ids = mayasim::undoStepIds();
    const size_t index = std::min<size_t>(mayasim::undoIndex(), ids.size());
    for (size_t i = index; i-- > 1;) {
        const auto known = s.byTopStep.find(ids[i - 1]);
        if (known != s.byTopStep.end()) return &known->second;
    }
    const auto fixture = s.byTopStep.find(0);
    return fixture == s.byTopStep.end() ? nullptr : &fixture->second;
}

bool finite(const ScenePrint& scene, std::string* why) {
    for (const auto& m : scene)
        for (size_t i = 0; i < m.state.xyz.size(); ++i)
            if (!std::isfinite(m.state.xyz[i])) {
                *why = m.path + ": vertex " + std::to_string(i / 3) + " is not finite";
                return false;
            }
    return true;
}

// Per mesh, how many vertices have faces in more than one fan.
std::map<std::string, size_t> pinchCounts(const ScenePrint& scene) {
    std::map<std::string, size_t> counts;
    for (const auto& m : scene) counts[m.path] = meshcheck::pinchedVertices(m.state).size();
    return counts;
}

bool morePinches(const std::map<std::string, size_t>& now, const std::map<std::string, size_t>& before) {
    for (const auto& [path, count] : now) {
        const auto it = before.find(path);
        if (count > (it == before.end() ? 0 : it->second)) return true;
    }
    return false;
}

// The face lists of every mesh: what a pinch belongs to, whatever the points.
std::string topology(const ScenePrint& scene) {
    std::string key;
    for (const auto& m : scene) {
        key += m.path + ":" + std::to_string(m.state.vertices) + ":";
        for (const int c : m.state.counts) key += std::to_string(c) + ",";
        key += ":";
        for (const int c : m.state.connects) key += std::to_string(c) + ",";
        key += ";";
    }
    return key;
}

// The soundness of every mesh but for its pinched vertices.
std::string unsoundnessBesidesPinches(const ScenePrint& scene) {
    for (const auto& m : scene) {
        const int chi = m.state.vertices - m.state.edges + m.state.faces;
        const ::testing::AssertionResult sound =
            meshcheck::soundMesh(m.state, chi, meshcheck::pinchedVertices(m.state));
        if (!sound) return m.path + ": " + sound.message();
    }
    return "";
}

void begin(const MArgList& args) {
    Session& s = session();
    s = Session();
    for (unsigned int i = 1; i + 1 < args.length(); ++i)
        if (args.asString(i) == "-mirror") s.mirrorMesh = args.asString(i + 1).asChar();
    if (const char* limit = std::getenv("GESTURE_STEP_SECONDS")) s.stepSeconds = std::atof(limit);
    s.fixture = gesturecheck::sceneprint();
    s.pinches = pinchCounts(s.fixture);
    if (morePinches(s.pinches, {})) s.pinchedTopologies.insert(topology(s.fixture));
    s.symmetryOn = melInt("zemCtx -q -sym") != 0;
    s.symmetryOnSinceSwitchOn = s.symmetryOn;
    s.byTopStep[topStep()] = {s.fixture, 0, "the fixture"};
    s.symmetryByTopStep[topStep()] = s.symmetryOn;
    for (const unsigned long long id : mayasim::undoStepIds())
        s.highestStepSeen = std::max(s.highestStepSeen, id);
    s.userSelectOption = melString("zemOpt -q selectOption");
    s.userSelectOptionKnown = true;
    s.mirror.begin(mirrorSeen(s.fixture, s.mirrorMesh, false, nullptr));
    s.lastCheck = std::chrono::steady_clock::now();
    s.lastScene = s.fixture;
    s.lastMode = melString("zemOpt -q manipType");
    s.lastActiveMode = melString("zemCtx -q -connectMode");
    s.lastTool = melString("currentCtx");
    // The key rules start from the fixture's state: the first step may already be a key's press.
    Observation start;
    start.note = "begin";
    start.allUp = allKeysAndButtonsUp();
    start.clock = mayasim::inputClock();
    start.tool = s.lastTool;
    start.mode = s.lastMode;
    start.clickDrag = melInt("zemOpt -q useClickDrag");
    start.stickyKeyTime = melInt("zemOpt -q stickyKeyTime");
    start.dialogs = dialogsRun();
    start.toolChanges = s.toolChanges;
    start.modifierDown = modifierDown();
    MSelectionList hilited;
    MGlobal::getHiliteList(hilited);
    start.hiliteMesh = !MItSelectionList(hilited, MFn::kMesh).isDone();
    s.holds.step(start);
    gesturecheck::relationsBegin(s.mirrorMesh);
    const std::string unsound = gesturecheck::unsoundness(s.fixture);
    if (!unsound.empty()) fail("unsound", "the fixture", unsound);
}

void checkStep(const std::string& note) {
    Session& s = session();
    ++s.steps;
    gesturecheck::relationsStep(note);
    const std::string kind = gesturecheck::noteWord(note, 0);
    const bool undoOrRedo = kind == "undo" || kind == "redo" || kind == "final";
    // The undo loop at a sequence's end notes its steps "final undo" and "final redo".
    const std::string replay = kind == "final" ? gesturecheck::noteWord(note, 1) : kind;

    const auto now = std::chrono::steady_clock::now();
    const double seconds = std::chrono::duration<double>(now - s.lastCheck).count();
    if (s.stepSeconds > 0 && seconds > s.stepSeconds)
        fail("slow", note, "the step took " + std::to_string(seconds) + " s");

    // A switch-on by hand builds the seam from the edge named, across the plane that seam lies in.
    if (kind == "sym" && gesturecheck::noteWord(note, 1) != "off") {
        s.symmetryAcrossFixturePlane = edgeOnMirrorPlane(gesturecheck::noteWord(note, 1), s.mirrorMesh);
        gesturecheck::relationsSymmetryAcrossFixturePlane(s.symmetryAcrossFixturePlane);
    }

    const ScenePrint scene = gesturecheck::sceneprint();
    std::string why;
    if (!finite(scene, &why)) fail("nonfinite", note, why);
    why = gesturecheck::unsoundness(scene);
    // A vertex shared by two fans is told apart. It is the step between two welds or two quads aimed at
    // that vertex, so a step in which the weld merged (its mirror image with it) or a step of Quad Draw
    // may make one, and an undo or redo may come back to one its step had, or to any pinched state
    // accepted before with the same faces; any other step that adds one fails. Quad Draw's steps are
    // those in which it is the active manipulator: in its own mode, and in the paint mode chosen over
    // it, which keeps it active and hands it the mouse.
    readMelLog();
    const bool welded = s.weldMerged;
    s.weldMerged = false;
    if (welded && !undoOrRedo) {
        const std::vector<unsigned long long> ids = mayasim::undoStepIds();
        for (size_t i = 0; i < ids.size(); ++i) {
            if (ids[i] <= s.highestStepSeen) continue;
            s.weldSteps.insert(ids[i]);
            if (i >= mayasim::undoIndex()) s.weldStepsTakenBack.insert(ids[i]);
        }
    }
    const std::string mode = melString("zemOpt -q manipType");
    const bool quadDrawNow = mode == "quadraw" || melString("zemCtx -q -connectMode") == "quadraw";
    const bool quadDrawBefore = s.lastMode == "quadraw" || s.lastActiveMode == "quadraw";
    const bool quadDrawStep = quadDrawNow || (quadDrawBefore && s.buttonWasDown);
    if (quadDrawStep && !undoOrRedo) {
        const std::vector<unsigned long long> ids = mayasim::undoStepIds();
        const unsigned long long top = topStep();
        for (const unsigned long long id : ids)
            if (id > s.highestStepSeen && id != top) s.quadDrawMiddleSteps.insert(id);
    }
    const std::map<std::string, size_t> pinches = pinchCounts(scene);
    if (!why.empty() && why.find("more than one fan") != std::string::npos) {
        const std::string rest = unsoundnessBesidesPinches(scene);
        if (!rest.empty()) fail("unsound", note, rest);
        const auto known = s.byTopStep.find(topStep());
        bool aimed = false;
        if (undoOrRedo) {
            // A step never seen done (the first of two made in one gesture, as a double click's two
            // bevels) is judged against what it was made on: a pinch it carried over, from a weld
            // below it, is not one it added.
            const Recorded* below = known == s.byTopStep.end() ? seenBelowTop(s) : nullptr;
            aimed = (known != s.byTopStep.end() && !morePinches(pinches, pinchCounts(known->second.scene))) ||
                    (below && !morePinches(pinches, pinchCounts(below->scene))) ||
                    s.pinchedTopologies.count(topology(scene)) > 0 || s.weldSteps.count(topStep()) > 0 ||
                    s.quadDrawMiddleSteps.count(topStep()) > 0;
        } else {
            // A step that leaves Quad Draw with its press still running (a typed mode, a mode key or
            // row, MEL, leaving the tool) ends that press as its release would: the quads it builds
            // are Quad Draw's.
            aimed = welded || quadDrawStep;
        }
        if (!aimed && morePinches(pinches, s.pinches)) fail("pinched", note, why);
        s.pinchedTopologies.insert(topology(scene));
    } else if (!why.empty()) {
        fail("unsound", note, why);
    }
    s.pinches = pinches;

    std::string unmirrored;
    const gesturecheck::MirrorSeen mirrorNow = mirrorSeen(scene, s.mirrorMesh, undoOrRedo, &unmirrored);
    const bool symmetryOn = mirrorNow.symmetryOn;
    // A redo of a step that switched symmetry off (an edit the symmetry map cannot follow) switches it
    // off again, with the same reason.
    const unsigned long long top = topStep();
    const std::string modeNow = melString("zemOpt -q manipType");
    const std::string& tool = mirrorNow.tool;
    const std::vector<std::string> stepNames = mayasim::undoStepNames();
    std::vector<std::string> newEdits;  // the edit steps this step made that are done now
    for (size_t i = 0; i < mirrorNow.queue.size(); ++i) {
        const unsigned long long id = mirrorNow.queue[i];
        if (id <= s.highestStepSeen) continue;
        s.highestStepSeen = id;
        s.symmetryByTopStep[id] = id == top ? symmetryOn : s.symmetryOn && symmetryOn;
        if (i < mirrorNow.done && i < stepNames.size() && gesturecheck::editStepName(stepNames[i]))
            newEdits.push_back(stepNames[i]);
    }
    // Quad Draw's dots and the paint mode's selections are undo steps of the tool's own name, and a
    // stroke may place dots and build a quad, or paint a selection in several steps: their gestures
    // are not counted.
    auto ownStepsMode = [](const std::string& mode) { return mode == "quadraw" || mode == "paint"; };
    const bool quadDraw = ownStepsMode(modeNow) || ownStepsMode(s.lastMode);
    // A mode key may leave its mode and come back within the step (a second key tapped while the first
    // is held): leaving commits the mode's pending edit, as a mode change does.
    const bool modeKey = note.find(" mode:") != std::string::npos || note.find(" mm:") != std::string::npos;
    if (gesturecheck::oneGesture(note) && !quadDraw &&
        gesturecheck::splitEdit(
            newEdits.size(),
            (s.buttonWasDown ? 1 : 0) + (s.lastMode != modeNow || s.lastTool != tool || modeKey ? 1 : 0),
            !gesturecheck::difference(s.lastScene, scene).empty())) {
        std::string names;
        for (const std::string& name : newEdits) names += (names.empty() ? "\"" : "\", \"") + name;
        fail("one-step", note,
             "one gesture made " + std::to_string(newEdits.size()) + " undo steps: " + names + "\"");
    }
    const auto when = s.symmetryByTopStep.find(top);
    const bool symmetryWhenDone = when == s.symmetryByTopStep.end() || when->second;
    // A weld never seen done that leaves two fans at a vertex may be one the symmetry map cannot follow.
    const bool unseenWeld = s.weldStepsTakenBack.count(top) > 0 && morePinches(pinches, {});
    // With a button down a drag may be half done; its step comes with the release.
    if (!anyButtonDown()) {
        auto known = s.byTopStep.find(top);
        if (known == s.byTopStep.end()) {
            s.byTopStep[top] = {scene, s.steps, note};
        } else {
            bool tiny = false;
            const std::string diff = gesturecheck::difference(known->second.scene, scene, &tiny);
            // Points off by a rounding only are told apart: a fault of its own, and not to hide others.
            if (!diff.empty())
                fail(std::string(undoOrRedo ? replay : "unrecorded") + (tiny ? "-inexact" : ""), note,
                     "the last step done is the one of step " + std::to_string(known->second.step) + " (" +
                         known->second.note + "), but the scene differs from what it was then: " + diff);
        }
    }

    if (undoOrRedo && s.symmetryOn && !symmetryOn &&
        gesturecheck::symmetryTakenAway(replay, symmetryWhenDone, s.symmetryOnSinceSwitchOn, unseenWeld))
        fail("symmetry-undo", note, "symmetry was on and the " + replay + " turned it off");
    if (s.mirror.broken(mirrorNow))
        fail("mirror", note, s.mirrorMesh + " is no longer mirrored with symmetry on: " + unmirrored);
    if (symmetryOn && kind == "sym")
        s.symmetryOnSinceSwitchOn = true;
    else if (symmetryOn && !s.symmetryOn)
        s.symmetryOnSinceSwitchOn = false;
    s.symmetryOn = symmetryOn;

    Observation seen;
    seen.note = note;
    seen.allUp = allKeysAndButtonsUp();
    seen.clock = mayasim::inputClock();
    seen.tool = tool;
    seen.mode = modeNow;
    seen.clickDrag = melInt("zemOpt -q useClickDrag");
    seen.stickyKeyTime = melInt("zemOpt -q stickyKeyTime");
    seen.dialogs = dialogsRun();
    seen.toolChanges = s.toolChanges;
    seen.modifierDown = modifierDown();
    MSelectionList hilited;
    MGlobal::getHiliteList(hilited);
    seen.hiliteMesh = !MItSelectionList(hilited, MFn::kMesh).isDone();
    seen.buttonDown = anyButtonDown();
    const std::string selectOption = melString("zemOpt -q selectOption");
    if (kind == "typed" && gesturecheck::noteWord(note, 1) == "selectOption") {
        s.userSelectOptionKnown = !(selectOption == "raycast" && GetAsyncKeyState(VK_TAB) < 0);
        s.userSelectOption = selectOption;
    }

    why = s.holds.step(seen);
    if (!why.empty()) fail(gesturecheck::noteWord(note, 2) == "tweak" ? "tweak" : "mode", note, why);
    if (gesturecheck::quietPoint(seen)) {
        if (melInt("zemCtx -q -stickyIsDown") != 0)
            fail("key-held", note, "every key is up, yet zemCtx -q -stickyIsDown answers 1");
        if (s.userSelectOptionKnown && selectOption != s.userSelectOption)
            fail("select-option", note,
                 "every key is up, yet selectOption is \"" + selectOption + "\", the user's is \"" +
                     s.userSelectOption + "\"");
    }
    s.lastScene = scene;
    s.buttonWasDown = anyButtonDown();
    s.lastMode = modeNow;
    s.lastActiveMode = melString("zemCtx -q -connectMode");
    s.lastTool = tool;
    s.lastCheck = std::chrono::steady_clock::now();
}

class GestureCheck : public MPxCommand {
  public:
    MStatus doIt(const MArgList& args) override {
        const std::string flag = args.length() > 0 ? args.asString(0).asChar() : "";
        if (flag == "-begin") {
            begin(args);
        } else if (flag == "-s" && args.length() > 1) {
            checkStep(args.asString(1).asChar());
        } else if (flag == "-fixture") {
            bool tiny = false;
            const std::string diff =
                gesturecheck::difference(session().fixture, gesturecheck::sceneprint(), &tiny);
            if (!diff.empty())
                fail(tiny ? "undo-all-inexact" : "undo-all", "everything undone",
                     "the fixture is not back: " + diff);
        } else if (flag == "-end") {
            std::fprintf(stderr, "GESTURE-DONE %d\n", session().steps);
            std::fflush(stderr);
        } else if (flag == "-rel") {
            std::vector<std::string> words;
            for (unsigned int i = 1; i < args.length(); ++i) words.push_back(args.asString(i).asChar());
            bool usage = false;
            const gesturecheck::RelationFailure f = gesturecheck::relation(words, &usage);
            std::string line;
            for (const std::string& w : words) line += " " + w;
            if (usage) {
                displayError(("gestureCheck -rel:" + line + ": no such relation call").c_str());
                return MS::kFailure;
            }
            if (!f.invariant.empty()) fail(f.invariant, "relation" + line, f.what);
        } else if (flag == "-probe") {
            for (const std::string& line : gesturecheck::probeLines()) std::printf("%s\n", line.c_str());
            std::fflush(stdout);
        } else {
            displayError("gestureCheck: -begin, -s NOTE, -fixture, -end, -probe or -rel WORD ...");
            return MS::kFailure;
        }
        return MS::kSuccess;
    }
    static void* creator() { return new GestureCheck; }
};

}  // namespace

static MCallbackId gToolChangedCallback = 0;

PLUGIN_EXPORT MStatus initializePlugin(MObject obj) {
    MFnPlugin plugin(obj, "Vorlund tests", "1.0", "Any");
    gToolChangedCallback = MEventMessage::addEventCallback("ToolChanged", countToolChange);
    return plugin.registerCommand("gestureCheck", GestureCheck::creator);
}

PLUGIN_EXPORT MStatus uninitializePlugin(MObject obj) {
    MFnPlugin plugin(obj);
    gesturecheck::relationsEnd();
    MMessage::removeCallback(gToolChangedCallback);
    return plugin.deregisterCommand("gestureCheck");
}
