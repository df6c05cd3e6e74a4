#include "relations.h"

#include <windows.h>

#include <maya/M3dView.h>
#include <maya/MCommandMessage.h>
#include <maya/MDagPath.h>
#include <maya/MFnMesh.h>
#include <maya/MGlobal.h>
#include <maya/MIntArray.h>
#include <maya/MItSelectionList.h>
#include <maya/MPoint.h>
#include <maya/MPointArray.h>
#include <maya/MSelectionList.h>
#include <maya/MStringArray.h>
#include <maya/MVector.h>
#include <mayasim/host.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>

#include "meshCompare.h"
#include "scenePrint.h"

namespace gesturecheck {

namespace {

// The mirror invariant's tolerance: a mesh it holds mirrored is mirrored here too.
constexpr double kMirrorTwinTolerance = 1e-6;

struct Before {
    bool taken = false;
    ScenePrint scene;
    size_t undoIndex = 0;
    unsigned long long top = 0;
    unsigned messages = 0;
    std::string mode, selection;
    bool symmetryOn = false;
    bool acrossFixturePlane = true;  // symmetry, when on, mirrors across the mirror mesh's x = 0
    bool weldPicksVertices = false;  // a weld's press may pick a vertex
    // In the connect mode: the selection makes connect paths (`zemCtx -q -cdc`), what its preview shows.
    bool connectable = false;
};

struct Relations {
    bool markTaken = false;
    size_t markIndex = 0;
    int markClickDrag = 0;
    int markMultiComponent = -1;  // -1: the tool was not current at the mark, so the flag was not read
    bool twinTaken = false;
    // Each way after the first must start from the mark: a shrunk script may have dropped the mark or
    // the undo back to it, and then the ways are two edits one after the other, not twins.
    bool backToMark = false;
    ScenePrint twin;
    std::string twinLabel;
    // The selection the last action of a way started from; ways from another one are not compared.
    std::string actionSelection, twinSelection;
    // The selection when a way's interruption is over, and the first way's: the connect made where the
    // mode is left splits the selection of that moment.
    std::string interruptSelection, twinInterruptSelection;
    // The step an undo interruption took back (its id, 0: none), and the first way's.
    unsigned long long interruptUndone = 0, twinInterruptUndone = 0;
    Before before;
    // The mirror twin: the first action of each way (its selection and whether symmetry was on), whether
    // the first way was made with symmetry off, and whether its mirror images were all found.
    bool wayActionTaken = false, wayActionSymmetry = false, wayActionAcrossFixturePlane = true;
    // What the first action of each way ran with that makes a point edit with symmetry on other than the
    // same edit made on each half in turn (see `pointEditApartByDesign`).
    bool wayActionSoftSelection = false, wayActionCustomSpace = false, wayActionClickDrag = false,
         wayActionEdgeSlide = false,
         wayActionAxisLocks = false, wayActionSeam = false;
    bool twinApartByDesign = false;
    // Whether Maya's hilite list held a mesh at the first action of each way: a mode key or a
    // marking-menu key pressed without one switches no mode (see `keyDoorSwitchesNothing`).
    bool wayActionHiliteMesh = true;
    // Whether every key was up at the first action of each way (see `keyDoorSwitchesNothing`).
    bool wayActionKeysUp = true;
    bool symmetryAcrossFixturePlane = true;
    std::string wayActionSelection;
    bool mirrorMade = true;
    bool mirrorJudged = false;
    // The way with symmetry off whose first gesture already left the mirror mesh its own mirror image
    // (a weld of a seam vertex onto the seam, a drag of a seam vertex along the seam): that edit and
    // its mirror image are one, so the way's edit is what the mesh was after it, and the mirrored
    // gesture has nothing left to do (what it does reach is another component's edit).
    bool mirrorDoneAtFirst = false;
    ScenePrint mirrorFirstScene;
    ScenePrint markScene;
    unsigned messages = 0;
    std::string lastMessage;
    MCallbackId outputCallback = 0;
    bool listening = false;
    // Mouse presses heard so far, and at the mark or the last undo back to it: an interrupted drag
    // whose way pressed nothing (a shrink may drop its press) is no twin of one that did.
    HHOOK mouseHook = nullptr;
    unsigned presses = 0, pressesAtWayStart = 0;
    bool twinPressed = true;
    std::string mirrorMesh;
};

Relations& relations() {
    static Relations* r = new Relations;
    return *r;
}

LRESULT CALLBACK countPresses(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION && (wParam == WM_LBUTTONDOWN || wParam == WM_MBUTTONDOWN || wParam == WM_RBUTTONDOWN))
        ++relations().presses;
    return CallNextHookEx(relations().mouseHook, code, wParam, lParam);
}

// An undo typed inside the drag of an extrusion or a cut ends the drag with no step of its own (what the
// drag did goes back), and takes back the step before it: the operation the press or the mode's entry
// made, a step the release-then-undo way keeps. The two are no twins there.
// A point edit of the mirror twin (its label "[symmetry-on:|symmetry-off:]typed|drag:MODE:TYPE", MODE
// move, rotate or scale) that symmetry on and off make apart by design, so no twin of the other way:
// - soft selection: with symmetry on, the falloff of one half does not flow across the seam through a
//   seam vertex that is not moved, and the seam vertices stay on the seam; with it off the falloff of
//   the selection and of its mirror image reach across the seam and overlap, two edits in turn;
// - the custom space (the pivot mode sets it): both halves turn and scale about the one manipulator
//   position and move in the one custom frame's axes, where each way with symmetry off has its own;
// - click-drag, in a way that pressed: the press takes the component under the cursor with its mirror
//   image, which replaces a selection of one half, where with symmetry off the pressed component is
//   in the selection and the selection is dragged;
// - an axis-lock set: with symmetry on the lock holds each locked vertex's counterpart as well, so the
//   mesh stays mirrored; with it off only the set's own vertices are held, and the mirror image of a
//   locked vertex moves;
// - the edge slide: off the symmetry mesh each vertex's edge is chosen against the edge the last slid
//   vertex took, on it by the vertex's own drag vector, and one fraction is shared per call, so one drag
//   over both halves slides otherwise than a drag of each half;
// - a selection on the seam or with a corner on it (see `selectionTouchesSeam`): with symmetry on the
//   seam vertex moves once and stays on the seam; with it off the edit and its mirror image move it twice.
bool pointEditApartByDesign(std::string label, bool softSelection, bool customSpace, bool clickDrag,
                            bool pressed, bool axisLocks, bool edgeSlide, bool seam) {
    for (const char* prefix : {"symmetry-on:", "symmetry-off:"})
        if (label.rfind(prefix, 0) == 0) label = label.substr(std::string(prefix).size());
    const bool drag = label.rfind("drag:", 0) == 0;
    if (!drag && label.rfind("typed:", 0) != 0) return false;
    const std::string rest = label.substr(label.find(':') + 1);
    const std::string mode = rest.substr(0, rest.find(':'));
    if (mode != "move" && mode != "rotate" && mode != "scale") return false;
    return softSelection || customSpace || axisLocks || edgeSlide || seam || (drag && clickDrag && pressed);
}

// Whether the scene holds an axis-lock set, by the name the tool gives it.
bool axisLockSetExists() {
    MSelectionList matches;
    MGlobal::getSelectionListByName("zemAxisLockSet_*", matches);
    for (unsigned i = 0; i < matches.length(); ++i) {
        MObject node;
        if (matches.getDependNode(i, node) && node.hasFn(MFn::kSet)) return true;
    }
    return false;
}

// A door of a twin (its label "key|menu|option|mel:MODE") that is a key, pressed while Maya's hilite
// list holds no mesh (a deletion undone gives the mesh back without its hilite, while a component
// selection made after it does not hilite it again): the mode keys and the marking-menu keys switch no
// mode then, by the key rules, where the menu row, the option and MEL enter the mode all the same. Such
// a way is no way into the mode, so it is neither the twin the others are held to nor held to it.
// The same for a key's way begun with a key still down: a block is drawn at a quiet point, but a
// shrink may drop the release of a key pressed before it, and the way's press of that key is then its
// auto-repeat (or, another key held, a press in that key's hold, or a chord with a modifier), which
// switches nothing by the key rules.
bool keyDoorSwitchesNothing(const std::string& kind, const std::string& label, bool hiliteMesh, bool keysUp) {
    return kind == "door" && label.rfind("key:", 0) == 0 && (!hiliteMesh || !keysUp);
}

// Any key of the keyboard down now (the mouse buttons are not keys).
bool keyboardKeyDown() {
    for (int vk = 0x08; vk < 0xFF; ++vk)
        if (GetAsyncKeyState(vk) < 0) return true;
    return false;
}

bool undoInDragOfOwnOperation(const std::string& label) {
    if (label.rfind("undo-in-the-drag:", 0) != 0) return false;
    const std::string mode = label.substr(label.find(':') + 1);
    return mode == "extrude" || mode == "cut";
}

// An undo typed inside the connect mode's drag (a marquee) ends it selecting nothing and takes back the
// step before it, a click of the way or the selection step before the mark, where release-then-undo
// takes back the marquee's own selection. Leaving the mode connects the selection of the moment, so
// the ways split different edges whenever those undos leave different selections: no twins then.
// With the same selection left, the connects must agree.
bool undoInConnectDragLeftAnotherSelection(const std::string& label, const std::string& selection,
                                           const std::string& twinSelection) {
    return label == "undo-in-the-drag:connect" && selection != twinSelection;
}

// An undo typed inside a drag ends it with no step of its own and takes back the step before the drag,
// where release-then-undo takes back the step the release made (a marquee's selection, a moved point),
// if it made one. The two took back different steps then: when the one before the drag was an edit
// (a cut clicked before the mark, with no selection step after it), the meshes differ by the undo rule.
bool undoInDragTookBackAnotherStep(const std::string& label, unsigned long long undone,
                                   unsigned long long twinUndone) {
    return label.rfind("undo-in-the-drag:", 0) == 0 && undone != twinUndone;
}

void onOutput(const MString& message, MCommandMessage::MessageType type, void*) {
    if (type != MCommandMessage::kInfo && type != MCommandMessage::kWarning && type != MCommandMessage::kError &&
        type != MCommandMessage::kDisplay)
        return;
    const std::string text = message.asChar();
    if (text.empty() || text.rfind("GESTURE", 0) == 0) return;
    ++relations().messages;
    relations().lastMessage = text;
}

unsigned long long topStep() {
    const std::vector<unsigned long long> ids = mayasim::undoStepIds();
    const size_t index = mayasim::undoIndex();
    return index > 0 && index <= ids.size() ? ids[index - 1] : 0;
}

std::string melString(const char* mel) {
    MString result;
    MGlobal::executeCommand(mel, result);
    return result.asChar();
}

// With symmetry on, the tool works from one side of the seam: a selection on both halves gets its
// manipulator on that side (where a drag's press may grab a handle or miss it), and it is the side the
// user last picked on, which no undo puts back. A way's click, marquee or press therefore leaves the
// next way another manipulator for the same selection. Each way starts from the same side: the mirror
// mesh's vertices are loaded alone, one after the other (a selection on one half makes its side the
// worked one, one on the seam changes nothing), which leaves the side of the last vertex off the seam
// whatever came before. The selection (empty at the mark and after `back`) is put back, and nothing of
// this enters the undo queue.
void workFromOneSide(const std::string& mesh) {
    int sym = 0;
    MGlobal::executeCommand("zemCtx -q -sym", sym);
    if (mesh.empty() || sym == 0 || melString("currentCtx") != "zemCtx1") return;
    MSelectionList kept;
    MGlobal::getActiveSelectionList(kept);
    const std::string loads = "{ string $m = \"" + mesh +
                              "\"; if (`objExists $m`) { string $vs[] = `ls -fl ($m + \".vtx[*]\")`; "
                              "for ($v in $vs) { select -r $v; zemCtx -upm; } } }";
    MGlobal::executeCommand(loads.c_str(), false, false);
    MGlobal::setActiveSelectionList(kept, MGlobal::kReplaceList);
    MGlobal::executeCommand("zemCtx -upm", false, false);
}

// A manipulator hidden by `zemCtx -e -hm true` stays hidden until the next `zemCtx -upm`, which an undo
// brings at idle time and no undo takes back: the first way's press would start a marquee where a later
// way, after its undo back to the mark, grabs the handle. Every way starts with it shown.
void showManipulator() {
    if (melString("currentCtx") == "zemCtx1") MGlobal::executeCommand("zemCtx -upm", false, false);
}

// The multi-component pick (`zemCtx -e -mcm 1`) lasts until the selection changes from outside the tool
// while it is current: the undo back to the mark clears it, and so does loading the mirror mesh for the
// side the tool works from, where a selection cleared while another tool was current left it set for the
// first way. Its press then picks the edge nearest the cursor where the later ways pick the face. Every
// way starts with the flag as the mark found it; it can be read and set only while the tool is current.
int multiComponentPick() {
    if (melString("currentCtx") != "zemCtx1") return -1;
    int on = 0;
    MGlobal::executeCommand("zemCtx -q -mcm", on);
    return on != 0 ? 1 : 0;
}

void putMultiComponentPickBack(int atMark) {
    const int now = multiComponentPick();
    if (atMark < 0 || now < 0 || now == atMark) return;
    MGlobal::executeCommand(atMark ? "zemCtx -e -mcm 1" : "zemCtx -e -mcm 0", false, false);
}

std::string selectionText() {
    MStringArray names;
    MGlobal::executeCommand("ls -sl -fl", names);
    std::vector<std::string> sorted;
    for (unsigned i = 0; i < names.length(); ++i) sorted.push_back(names[i].asChar());
    std::sort(sorted.begin(), sorted.end());
    std::string out;
    for (const std::string& n : sorted) out += (out.empty() ? "" : " ") + n;
    return out;
}

// The scenes of two ways, mesh by mesh up to vertex order.
std::string twinDifference(const ScenePrint& expected, const ScenePrint& actual) {
    std::string names, expectedNames;
    for (const MeshPrint& m : actual) names += " " + m.path;
    for (const MeshPrint& m : expected) expectedNames += " " + m.path;
    if (names != expectedNames) return "the meshes are" + names + ", the first way made" + expectedNames;
    for (size_t i = 0; i < expected.size(); ++i) {
        for (size_t k = 0; k < 16 && k < expected[i].matrix.size(); ++k)
            if (std::fabs(expected[i].matrix[k] - actual[i].matrix[k]) > 1e-9)
                return expected[i].path + ": its world matrix differs";
        const std::string diff = sameUpToVertexOrder(expected[i].state, actual[i].state);
        if (!diff.empty()) return expected[i].path + ": " + diff;
    }
    return "";
}

MPoint worldPoint(const MeshPrint& m, size_t vertex) {
    const double x = m.state.xyz[3 * vertex], y = m.state.xyz[3 * vertex + 1], z = m.state.xyz[3 * vertex + 2];
    const std::vector<double>& a = m.matrix;
    return MPoint(x * a[0] + y * a[4] + z * a[8] + a[12], x * a[1] + y * a[5] + z * a[9] + a[13],
                  x * a[2] + y * a[6] + z * a[10] + a[14]);
}

bool toView(const MPoint& world, double& x, double& y) {
    M3dView view = M3dView::active3dView();
    short sx = 0, sy = 0;
    if (!view.worldToView(world, sx, sy)) return false;
    x = sx, y = sy;
    return true;
}

// The vertex shown within a few pixels of (x, y) when it is the only one there: the mesh and vertex,
// else mesh -1. Two vertices near one place cannot be told apart from the screen.
std::pair<int, int> vertexAt(const ScenePrint& scene, double x, double y) {
    std::pair<int, int> found(-1, -1);
    for (size_t m = 0; m < scene.size(); ++m)
        for (size_t v = 0; 3 * v + 2 < scene[m].state.xyz.size(); ++v) {
            double vx = 0, vy = 0;
            if (!toView(worldPoint(scene[m], v), vx, vy) || std::hypot(vx - x, vy - y) > 5) continue;
            if (found.first >= 0) return {-1, -1};
            found = {static_cast<int>(m), static_cast<int>(v)};
        }
    return found;
}

struct RayHit {
    int mesh = -1, face = -1;
    bool facesView = false;
};

// The face the view's ray through the pixel (x, y) meets first, over every mesh (or the one mesh
// `only` names): what the cursor is over, before any vertex near it.
RayHit firstFaceHit(const ScenePrint& scene, int x, int y, int only = -1) {
    RayHit best;
    M3dView view = M3dView::active3dView();
    MPoint nearPoint, farPoint;
    if (x < 0 || y < 0 || x >= view.portWidth() || y >= view.portHeight() ||
        !view.viewToWorld(static_cast<short>(x), static_cast<short>(y), nearPoint, farPoint))
        return best;
    const MVector ray = farPoint - nearPoint;
    double bestAt = 0;
    for (size_t m = 0; m < scene.size(); ++m) {
        if (only >= 0 && static_cast<int>(m) != only) continue;
        const MeshPrint& mesh = scene[m];
        size_t start = 0;
        for (size_t f = 0; f < mesh.state.counts.size(); ++f) {
            const int n = mesh.state.counts[f];
            std::vector<MPoint> corners;
            for (int k = 0; k < n; ++k)
                corners.push_back(worldPoint(mesh, static_cast<size_t>(mesh.state.connects[start + static_cast<size_t>(k)])));
            start += static_cast<size_t>(n);
            MVector normal(0, 0, 0);  // Newell's
            for (int k = 0; k < n; ++k) {
                const MPoint &a = corners[static_cast<size_t>(k)], &b = corners[static_cast<size_t>((k + 1) % n)];
                normal += MVector((a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x), (a.x - b.x) * (a.y + b.y));
            }
            // Each face as a fan of triangles from its first corner.
            for (int k = 1; k + 1 < n; ++k) {
                const MVector e1 = corners[static_cast<size_t>(k)] - corners[0];
                const MVector e2 = corners[static_cast<size_t>(k + 1)] - corners[0];
                const MVector p = ray ^ e2;
                const double det = e1 * p;
                if (std::fabs(det) < 1e-15) continue;
                const MVector t = nearPoint - corners[0];
                const double u = (t * p) / det;
                const MVector q = t ^ e1;
                const double v = (ray * q) / det, along = (e2 * q) / det;
                if (u < 0 || v < 0 || u + v > 1 || along < 0) continue;
                if (best.mesh >= 0 && along >= bestAt) continue;
                best = {static_cast<int>(m), static_cast<int>(f), normal * ray < 0};
                bestAt = along;
            }
        }
    }
    return best;
}

// Whether a press at (x, y) can pick a component of the mesh at all. The tool picks through the faces
// its rays meet, at the pixel and on rings of pixels around it out to the weld's pick radius, and a
// vertex only as a corner of a face met: a vertex whose faces show no area there (collapsed onto a
// line, or seen edge on) is under the cursor yet cannot be pressed, like empty space. `alone` asks
// whether the rays meet the mesh at all, in front of the others or behind them: the ring search of
// the pick casts at each mesh by itself.
bool pressMeetsMesh(const ScenePrint& scene, int mesh, double x, double y, bool alone = false) {
    const int cx = static_cast<int>(std::lround(x)), cy = static_cast<int>(std::lround(y));
    const int only = alone ? mesh : -1;
    if (firstFaceHit(scene, cx, cy, only).mesh == mesh) return true;
    const int weldPickRadius = 40;
    for (int r = 1; r < weldPickRadius; r += (r + 3) / 4) {
        int step = 360 / (8 * r);
        if (step < 6) step = 12;
        for (int a = 0; a < 360; a += step) {
            const int px = cx + static_cast<int>(std::floor(r * std::cos(a * M_PI / 180)));
            const int py = cy + static_cast<int>(std::floor(r * std::sin(a * M_PI / 180)));
            if (firstFaceHit(scene, px, py, only).mesh == mesh) return true;
        }
    }
    return false;
}

// The vertex a pick surely takes at (x, y): the face the ray meets first there (or, just off a border,
// within a few pixels of it) faces the view, and the corner of it shown nearest the hit is within 5
// pixels. A pick `amongEdges` (vertices, edges and faces alike) takes the corner only so near that no
// other corner or side of the face comes close: within a quarter of the nearest other corner's
// distance and of the shortest side, as the pick itself weighs them. Else -1: an edge or the face may
// be taken, a face of another mesh in front, or what lies behind. The mesh is the one the ray meets
// first, -1 for none.
// When the cursor's own ray meets no face, the pick searches rings around it mesh by mesh and weighs
// the near misses of different meshes by how far along their own rays they lie, not by how near the
// cursor they are: a mesh whose ring hit lies nearer the camera wins though its ring is wider. So a
// near miss is sure only when the rings meet no other mesh.
std::pair<int, int> surelyPickedVertex(const ScenePrint& scene, double x, double y, bool amongEdges) {
    const int cx = static_cast<int>(std::lround(x)), cy = static_cast<int>(std::lround(y));
    RayHit hit;
    int hx = cx, hy = cy;
    for (int r = 0; r <= 4 && hit.mesh < 0; ++r)
        for (int a = 0; a < 360 && hit.mesh < 0; a += r == 0 ? 360 : 30) {
            hx = cx + static_cast<int>(std::lround(r * std::cos(a * M_PI / 180)));
            hy = cy + static_cast<int>(std::lround(r * std::sin(a * M_PI / 180)));
            hit = firstFaceHit(scene, hx, hy);
        }
    if (hit.mesh < 0 || !hit.facesView) return {hit.mesh, -1};
    if (hx != cx || hy != cy)
        for (size_t m = 0; m < scene.size(); ++m)
            if (static_cast<int>(m) != hit.mesh && pressMeetsMesh(scene, static_cast<int>(m), x, y, true))
                return {hit.mesh, -1};
    const MeshPrint& mesh = scene[static_cast<size_t>(hit.mesh)];
    size_t start = 0;
    for (int f = 0; f < hit.face; ++f) start += static_cast<size_t>(mesh.state.counts[static_cast<size_t>(f)]);
    const int n = mesh.state.counts[static_cast<size_t>(hit.face)];
    std::vector<double> sx, sy;
    for (int k = 0; k < n; ++k) {
        double px = 0, py = 0;
        if (!toView(worldPoint(mesh, static_cast<size_t>(mesh.state.connects[start + static_cast<size_t>(k)])), px, py))
            return {hit.mesh, -1};
        sx.push_back(px), sy.push_back(py);
    }
    int nearest = -1;
    double nearestDistance = 0, shortestSide = 1e300;
    for (int k = 0; k < n; ++k) {
        const double d = std::max(std::hypot(sx[k] - x, sy[k] - y), std::hypot(sx[k] - hx, sy[k] - hy));
        if (nearest < 0 || d < nearestDistance) nearest = k, nearestDistance = d;
        shortestSide = std::min(shortestSide, std::hypot(sx[(k + 1) % n] - sx[k], sy[(k + 1) % n] - sy[k]));
    }
    double gap = 1e300;
    for (int k = 0; k < n; ++k)
        if (k != nearest) gap = std::min(gap, std::hypot(sx[k] - sx[nearest], sy[k] - sy[nearest]));
    if (nearestDistance > 5 || (amongEdges && nearestDistance > 0.25 * std::min(gap, shortestSide)))
        return {hit.mesh, -1};
    return {hit.mesh, mesh.state.connects[start + static_cast<size_t>(nearest)]};
}

// Whether the mesh's components show, so that a drag can start at one: the mesh or its transform is
// in Maya's hilite list. A mesh only selected as an object (its hilite gone with a deletion that was
// undone) offers no vertex to press on.
bool componentsShown(const std::string& meshPath) {
    MStringArray hilited;
    MGlobal::executeCommand("ls -hl -l", hilited);
    for (unsigned i = 0; i < hilited.length(); ++i) {
        const std::string name = hilited[i].asChar();
        if (meshPath == name || meshPath.rfind(name + "|", 0) == 0) return true;
    }
    return false;
}

bool changedSince(const Before& b) {
    return mayasim::undoIndex() != b.undoIndex || topStep() != b.top || !difference(b.scene, sceneprint()).empty();
}

RelationFailure weld(const std::vector<std::string>& w) {
    Relations& r = relations();
    const Before& b = r.before;
    if (w.size() < 6 || b.mode != "weld" || b.symmetryOn) return {};
    const std::pair<int, int> source = vertexAt(b.scene, std::atof(w[2].c_str()), std::atof(w[3].c_str()));
    const std::pair<int, int> target = vertexAt(b.scene, std::atof(w[4].c_str()), std::atof(w[5].c_str()));
    if (source.first < 0 || source.first != target.first || source.second == target.second) return {};
    if (changedSince(b)) return {};
    const MeshPrint& mesh = b.scene[static_cast<size_t>(source.first)];
    if (!componentsShown(mesh.path) ||
        !pressMeetsMesh(b.scene, source.first, std::atof(w[2].c_str()), std::atof(w[3].c_str())))
        return {};
    const std::string what = "the weld drag of " + mesh.path + " vertex " + std::to_string(source.second) +
                             " onto vertex " + std::to_string(target.second);
    if (r.messages == b.messages) return {"silent", what + " changed nothing and said nothing"};
    // The merge judged must be the one the weld was asked for: both vertices surely picked (not an
    // edge or a face near them, nor what lies behind a face in front), and vertices picked at all.
    // The press picks among vertices, edges and faces, or edges only when the weld's type is edges and
    // Maya picks no vertices; the release takes a component of the pressed one's kind.
    if (!b.weldPicksVertices) return {};
    const std::pair<int, int> picked[2] = {
        surelyPickedVertex(b.scene, std::atof(w[2].c_str()), std::atof(w[3].c_str()), true),
        surelyPickedVertex(b.scene, std::atof(w[4].c_str()), std::atof(w[5].c_str()), false)};
    if (picked[0] != source || picked[1] != target) return {};
    // The merged vertex keeps the target's number, one less when the source came before it.
    const meshcheck::MeshState merged = mergedVertices(mesh.state, source.second, target.second);
    const int mergedTarget = target.second > source.second ? target.second - 1 : target.second;
    if (!refusalRuleBroken(merged).empty() || !foldedByMerge(mesh.state, source.second, target.second).empty() ||
        !faceLaidOverNeighbour(merged, mergedTarget).empty())
        return {};
    return {"unjust-refusal", what + " was refused (\"" + r.lastMessage +
                                  "\"), yet the merge leaves a sound mesh: only unsound results may be refused"};
}

// The faces of `now` that `before` did not have, mesh by mesh, as world points.
std::vector<std::vector<MPoint>> newFaces(const ScenePrint& before, const ScenePrint& now) {
    std::vector<std::vector<MPoint>> out;
    for (const MeshPrint& m : now) {
        const MeshPrint* old = nullptr;
        for (const MeshPrint& o : before)
            if (o.path == m.path) old = &o;
        std::vector<std::vector<MPoint>> oldFaces;
        auto faces = [](const MeshPrint& p) {
            std::vector<std::vector<MPoint>> list;
            size_t start = 0;
            for (int n : p.state.counts) {
                std::vector<MPoint> face;
                for (int k = 0; k < n; ++k) face.push_back(worldPoint(p, static_cast<size_t>(p.state.connects[start + k])));
                start += static_cast<size_t>(n);
                list.push_back(face);
            }
            return list;
        };
        if (old) oldFaces = faces(*old);
        for (const std::vector<MPoint>& f : faces(m)) {
            bool known = false;
            for (const std::vector<MPoint>& o : oldFaces) {
                if (o.size() != f.size()) continue;
                bool all = true;
                for (const MPoint& p : f) {
                    bool in = false;
                    for (const MPoint& q : o) in = in || p.distanceTo(q) < 1e-9;
                    all = all && in;
                }
                known = known || all;
            }
            if (!known) out.push_back(f);
        }
    }
    return out;
}

RelationFailure quad(const std::vector<std::string>& w) {
    Relations& r = relations();
    const Before& b = r.before;
    if (w.size() < 4 || b.mode != "quadraw") return {};
    const double x = std::atof(w[2].c_str()), y = std::atof(w[3].c_str());
    const ScenePrint now = sceneprint();
    if (!changedSince(b)) {
        if (r.messages == b.messages)
            return {"silent", "the Shift click at " + w[2] + " " + w[3] + " built nothing and said nothing"};
        return {};
    }
    const std::vector<std::vector<MPoint>> made = newFaces(b.scene, now);
    if (made.size() != 1 || made[0].size() != 4) return {};
    const std::vector<MPoint>& q = made[0];
    std::vector<double> sx(4), sy(4);
    for (int k = 0; k < 4; ++k)
        if (!toView(q[k], sx[k], sy[k])) return {};
    bool inside = false;
    for (int i = 0, j = 3; i < 4; j = i++)
        if ((sy[i] > y) != (sy[j] > y) && x < (sx[j] - sx[i]) * (y - sy[i]) / (sy[j] - sy[i]) + sx[i]) inside = !inside;
    std::string corners;
    for (int k = 0; k < 4; ++k)
        corners += " (" + std::to_string(static_cast<int>(sx[k])) + ", " + std::to_string(static_cast<int>(sy[k])) + ")";
    if (!inside)
        return {"twin-preview", "the Shift click at " + w[2] + " " + w[3] + " built a quad that is not under it:" +
                                    corners};
    for (int k = 0; k < 4; ++k) {
        const MVector a = q[(k + 1) % 4] - q[k], c = q[(k + 2) % 4] - q[(k + 1) % 4];
        if ((a ^ c).length() <= 1e-6 * a.length() * c.length())
            return {"twin-preview", "the Shift click at " + w[2] + " " + w[3] +
                                        " built a quad with three corners on one line:" + corners};
    }
    return {};
}

// A component name of `ls -sl -fl`: "pPlane1.e[12]" as its mesh, kind and index; false for others.
bool componentOf(const std::string& name, std::string& mesh, std::string& kind, int& index) {
    const size_t dot = name.rfind('.'), open = name.find('[', dot == std::string::npos ? 0 : dot);
    if (dot == std::string::npos || open == std::string::npos || name.back() != ']') return false;
    mesh = name.substr(0, dot);
    kind = name.substr(dot + 1, open - dot - 1);
    const std::string digits = name.substr(open + 1, name.size() - open - 2);
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) return false;
    index = std::atoi(digits.c_str());
    return kind == "vtx" || kind == "e" || kind == "f";
}

// The mirror image across x = 0 (world space, where the mesh was at the mark) of the selected
// components, found by position: "" when
// every one has exactly one, else what is missing. The names come back in `mirrored`.
std::string mirrorOfSelection(std::vector<std::string>& mirrored) {
    MStringArray names;
    MGlobal::executeCommand("ls -sl -fl", names);
    if (names.length() == 0) return "nothing is selected";
    for (unsigned i = 0; i < names.length(); ++i) {
        std::string mesh, kind;
        int index = 0;
        const std::string name = names[i].asChar();
        if (!componentOf(name, mesh, kind, index)) return name + " is not a component";
        MSelectionList list;
        MDagPath path;
        if (!list.add(mesh.c_str()) || !list.getDagPath(0, path)) return "no mesh " + mesh;
        path.extendToShape();
        MFnMesh fn(path);
        // The points as they were at the mark: a way may have moved the selection before it asks for
        // the mirror image, and its vertices keep their numbers.
        const MeshPrint* marked = nullptr;
        for (const MeshPrint& m : relations().markScene)
            if (m.path == path.fullPathName().asChar()) marked = &m;
        if (!marked || marked->state.vertices != fn.numVertices()) return mesh + " is not the mesh it was at the mark";
        std::vector<double> xyz;
        for (size_t k = 0; k < static_cast<size_t>(marked->state.vertices); ++k) {
            const MPoint p = worldPoint(*marked, k);
            xyz.insert(xyz.end(), {p.x, p.y, p.z});
        }
        const std::vector<int> map = mirrorVertexMap(xyz);
        auto mirrorOf = [&](int v) { return v >= 0 && v < static_cast<int>(map.size()) ? map[v] : -1; };
        int found = -1;
        if (kind == "vtx") {
            found = mirrorOf(index);
        } else if (kind == "e") {
            int2 ends;
            if (index >= fn.numEdges() || !fn.getEdgeVertices(index, ends)) return "no " + name;
            const std::set<int> want = {mirrorOf(ends[0]), mirrorOf(ends[1])};
            for (int e = 0; e < fn.numEdges() && found < 0 && !want.count(-1); ++e) {
                int2 other;
                if (fn.getEdgeVertices(e, other) && std::set<int>{other[0], other[1]} == want) found = e;
            }
        } else {
            MIntArray corners;
            if (index >= fn.numPolygons() || !fn.getPolygonVertices(index, corners)) return "no " + name;
            std::multiset<int> want;
            for (unsigned k = 0; k < corners.length(); ++k) want.insert(mirrorOf(corners[k]));
            for (int f = 0; f < fn.numPolygons() && found < 0 && !want.count(-1); ++f) {
                MIntArray other;
                if (!fn.getPolygonVertices(f, other)) continue;
                std::multiset<int> have;
                for (unsigned k = 0; k < other.length(); ++k) have.insert(other[k]);
                if (have == want) found = f;
            }
        }
        if (found < 0) return name + " has no mirror image across x = 0";
        mirrored.push_back(mesh + "." + kind + "[" + std::to_string(found) + "]");
    }
    return "";
}

// Whether a selected component lies on x = 0 (world space, in `scene`) or has a corner there: a point
// edit moves such a vertex once with symmetry on, held on the seam, but twice with symmetry off, once
// with the selection and once with its mirror image, whose pivot the first edit has moved. The block
// picks its components off the seam by their numbers in the fixture, but an edit before the block (a
// weld onto the seam) may have put a corner of the component that number names there since.
bool selectionTouchesSeam(const ScenePrint& scene) {
    MStringArray names;
    MGlobal::executeCommand("ls -sl -fl", names);
    for (unsigned i = 0; i < names.length(); ++i) {
        std::string mesh, kind;
        int index = 0;
        if (!componentOf(names[i].asChar(), mesh, kind, index)) continue;
        MSelectionList list;
        MDagPath path;
        if (!list.add(mesh.c_str()) || !list.getDagPath(0, path)) continue;
        path.extendToShape();
        MFnMesh fn(path);
        const MeshPrint* print = nullptr;
        for (const MeshPrint& m : scene)
            if (m.path == path.fullPathName().asChar()) print = &m;
        if (!print || print->state.vertices != fn.numVertices()) continue;
        std::vector<int> corners;
        if (kind == "vtx") {
            corners.push_back(index);
        } else if (kind == "e") {
            int2 ends;
            if (index < fn.numEdges() && fn.getEdgeVertices(index, ends)) corners = {ends[0], ends[1]};
        } else {
            MIntArray face;
            if (index < fn.numPolygons() && fn.getPolygonVertices(index, face))
                for (unsigned k = 0; k < face.length(); ++k) corners.push_back(face[k]);
        }
        for (const int v : corners)
            if (v >= 0 && v < print->state.vertices &&
                std::fabs(worldPoint(*print, static_cast<size_t>(v)).x) <= kMirrorTwinTolerance)
                return true;
    }
    return false;
}

// An Enter in the connect mode that changed a mesh against what the mode said before and after it.
// Before, `-cdc` tells whether the selection makes any path: the preview is built from the same
// selection, so an Enter that connects what it called unconnectable connected something not shown.
// After, the pending paths (`-nci`, `-cis N`) are those the Enter just handed to the connect, built
// before the split (a lone edge's ring, mirror images with symmetry on): every edge they name was
// divided, so it now ends at a vertex the split added. They are not a preview of the next Enter.
RelationFailure connectEnter(const Before& b) {
    if (difference(b.scene, sceneprint()).empty()) return {};
    if (!b.connectable)
        return {"twin-preview", "Enter in the connect mode with " + b.selection +
                                    " selected connected, though zemCtx -q -cdc said before it that the selection "
                                    "makes no connect path"};
    int items = 0;
    MGlobal::executeCommand("zemCtx -q -nci", items);
    if (items < 1)
        return {"twin-preview", "Enter in the connect mode with " + b.selection +
                                    " selected connected, yet zemCtx -q -nci counts no pending path"};
    for (int i = 0; i < items; ++i) {
        MStringArray names;
        MGlobal::executeCommand(("zemCtx -cis " + std::to_string(i)).c_str(), names);
        for (unsigned k = 0; k < names.length(); ++k) {
            std::string mesh, kind;
            int index = 0;
            if (!componentOf(names[k].asChar(), mesh, kind, index) || kind != "e") continue;
            MSelectionList list;
            MDagPath path;
            if (!list.add(mesh.c_str()) || !list.getDagPath(0, path)) continue;
            path.extendToShape();
            const MeshPrint* old = nullptr;
            for (const MeshPrint& m : b.scene)
                if (m.path == path.fullPathName().asChar()) old = &m;
            MFnMesh fn(path);
            int2 ends;
            if (!old || index >= fn.numEdges() || !fn.getEdgeVertices(index, ends)) continue;
            if (ends[0] < old->state.vertices && ends[1] < old->state.vertices)
                return {"twin-preview", "Enter in the connect mode with " + b.selection + " selected: pending path " +
                                            std::to_string(i) + " names " + names[k].asChar() +
                                            ", which the connect did not divide"};
        }
    }
    return {};
}

RelationFailure asked(const std::vector<std::string>& w) {
    Relations& r = relations();
    const Before& b = r.before;
    if (!b.taken || w.size() < 2) return {};
    const std::string& what = w[1];
    if (what == "weld") return weld(w);
    if (what == "quad") return quad(w);
    if (what == "enter" && b.mode == "connect") {
        const RelationFailure f = connectEnter(b);
        if (!f.invariant.empty()) return f;
    }
    if (b.selection.empty() || changedSince(b) || r.messages != b.messages) return {};
    if (what == "enter" && b.mode == "connect")
        return {"silent", "Enter in the connect mode with " + b.selection +
                              " selected changed nothing and said nothing"};
    if (what == "entry" && w.size() > 2 && melString("zemOpt -q manipType") == w[2])
        return {"silent", "entering the " + w[2] + " mode with " + b.selection +
                              " selected changed nothing and said nothing"};
    return {};
}

}  // namespace

void relationsSymmetryAcrossFixturePlane(bool across) {
    relations().symmetryAcrossFixturePlane = across;
}

void relationsBegin(const std::string& mirrorMesh) {
    Relations& r = relations();
    const MCallbackId id = r.outputCallback;
    const bool listening = r.listening;
    HHOOK hook = r.mouseHook;
    r = Relations();
    r.outputCallback = id;
    r.listening = listening;
    r.mouseHook = hook;
    r.mirrorMesh = mirrorMesh;
    if (!r.mouseHook) r.mouseHook = SetWindowsHookExA(WH_MOUSE, countPresses, nullptr, GetCurrentThreadId());
    if (!r.listening) {
        MStatus status;
        r.outputCallback = MCommandMessage::addCommandOutputCallback(onOutput, nullptr, &status);
        r.listening = status == MS::kSuccess;
    }
}

void relationsStep(const std::string& note) {
    if (note != "relation interrupt") return;
    Relations& r = relations();
    r.interruptSelection = selectionText();
    const std::vector<unsigned long long> ids = mayasim::undoStepIds();
    const size_t done = mayasim::undoIndex();
    r.interruptUndone = done < ids.size() ? ids[done] : 0;
}

void relationsEnd() {
    Relations& r = relations();
    if (r.listening) MMessage::removeCallback(r.outputCallback);
    r.listening = false;
    if (r.mouseHook) UnhookWindowsHookEx(r.mouseHook);
    r.mouseHook = nullptr;
}

RelationFailure relation(const std::vector<std::string>& w, bool* usage) {
    Relations& r = relations();
    *usage = false;
    const std::string word = w.empty() ? "" : w[0];
    if (word == "mark") {
        r.actionSelection.clear();
        r.interruptSelection.clear();
        r.interruptUndone = 0;
        r.wayActionTaken = false;
        r.mirrorMade = true;
        r.mirrorJudged = false;
        r.mirrorDoneAtFirst = false;
        r.mirrorFirstScene.clear();
        r.markScene = sceneprint();
        r.twinTaken = false;
        r.twin.clear();
        r.markTaken = true;
        r.markIndex = mayasim::undoIndex();
        r.pressesAtWayStart = r.presses;
        MGlobal::executeCommand("zemOpt -q useClickDrag", r.markClickDrag);
        r.markMultiComponent = multiComponentPick();
        showManipulator();
        workFromOneSide(r.mirrorMesh);
        putMultiComponentPickBack(r.markMultiComponent);
    } else if (word == "back") {
        r.actionSelection.clear();
        r.interruptSelection.clear();
        r.interruptUndone = 0;
        r.wayActionTaken = false;
        r.mirrorDoneAtFirst = false;
        r.mirrorFirstScene.clear();
        r.backToMark = r.markTaken;
        for (int guard = 0; r.markTaken && guard < 500 && mayasim::undoIndex() != r.markIndex; ++guard) {
            const bool up = mayasim::undoIndex() > r.markIndex;
            if (!MGlobal::executeCommand(up ? "undo" : "redo", false, false)) break;
        }
        r.backToMark = r.backToMark && mayasim::undoIndex() == r.markIndex;
        r.pressesAtWayStart = r.presses;
        // The tweak key tapped in a way flips click-drag, which no undo puts back: the next way's press
        // would select where the first one dragged.
        int clickDrag = r.markClickDrag;
        MGlobal::executeCommand("zemOpt -q useClickDrag", clickDrag);
        if (r.markTaken && clickDrag != r.markClickDrag) {
            const std::string putBack = "zemOpt -e useClickDrag " + std::to_string(r.markClickDrag);
            MGlobal::executeCommand(putBack.c_str(), false, false);
        }
        if (r.markTaken) showManipulator();
        if (r.backToMark) workFromOneSide(r.mirrorMesh);
        if (r.markTaken) putMultiComponentPickBack(r.markMultiComponent);
    } else if (word == "way" && w.size() > 2) {
        const ScenePrint now = sceneprint();
        const std::string label = w[2];
        const bool fromMark = r.backToMark;
        r.backToMark = false;
        const bool mirror = w[1] == "mirror";
        const bool pressed = r.presses != r.pressesAtWayStart;
        if (r.wayActionTaken && keyDoorSwitchesNothing(w[1], label, r.wayActionHiliteMesh, r.wayActionKeysUp))
            return {};
        if (!r.twinTaken) {
            if (!r.markTaken) return {};
            r.twinTaken = true;
            r.twin = mirror && r.mirrorDoneAtFirst ? r.mirrorFirstScene : now;
            r.twinLabel = label;
            r.twinPressed = pressed;
            r.twinSelection = mirror ? r.wayActionSelection : r.actionSelection;
            r.twinInterruptSelection = r.interruptSelection;
            r.twinInterruptUndone = r.interruptUndone;
            r.twinApartByDesign = mirror && pointEditApartByDesign(label, r.wayActionSoftSelection,
                                                                   r.wayActionCustomSpace, r.wayActionClickDrag, pressed,
                                                                   r.wayActionAxisLocks, r.wayActionEdgeSlide,
                                                                   r.wayActionSeam);
            // The first way is the edit made with symmetry off, on the selection and on its mirror image;
            // one that changed nothing (a shrink may drop its action) is nothing to compare with.
            r.mirrorJudged = mirror && r.wayActionTaken && !r.wayActionSymmetry && !difference(r.markScene, r.twin).empty();
            return {};
        }
        if (mirror) {
            // The same edit with symmetry on. One the tool refused, or one after which symmetry is off,
            // has nothing to be the twin of: the refusal and the switch are judged elsewhere. Nor has one
            // with symmetry switched on from an edge off the plane the first way mirrored across (the
            // fixture's seam edge, named by its number, is another edge after a change of the faces).
            int sym = 0;
            MGlobal::executeCommand("zemCtx -q -sym", sym);
            if (!fromMark || !r.mirrorJudged || !r.mirrorMade || !r.wayActionTaken || !r.wayActionSymmetry ||
                !r.wayActionAcrossFixturePlane || sym == 0 || r.wayActionSelection != r.twinSelection ||
                difference(r.markScene, now).empty())
                return {};
            if (r.twinApartByDesign || pointEditApartByDesign(label, r.wayActionSoftSelection, r.wayActionCustomSpace,
                                                              r.wayActionClickDrag, pressed, r.wayActionAxisLocks,
                                                              r.wayActionEdgeSlide, r.wayActionSeam))
                return {};
            const std::string diff = twinDifference(r.twin, now);
            if (!diff.empty())
                return {"twin-mirror", label + " with symmetry on does not give what " + r.twinLabel +
                                           " gave with symmetry off on the selection and its mirror image: " + diff};
            return {};
        }
        // A click that missed what the first way selected makes another edit, not another way to it.
        if (!fromMark || r.actionSelection != r.twinSelection) return {};
        if (w[1] == "interrupt" &&
            (!r.twinPressed || !pressed || undoInDragOfOwnOperation(label) ||
             undoInConnectDragLeftAnotherSelection(label, r.interruptSelection, r.twinInterruptSelection) ||
             undoInDragTookBackAnotherStep(label, r.interruptUndone, r.twinInterruptUndone)))
            return {};
        const std::string diff = twinDifference(r.twin, now);
        if (!diff.empty())
            return {"twin-" + w[1], label + " does not give what " + r.twinLabel + " gave: " + diff};
    } else if (word == "end") {
        r.twinTaken = false;
        r.twin.clear();
        r.markTaken = false;
    } else if (word == "before") {
        Before& b = r.before;
        b.taken = true;
        b.scene = sceneprint();
        b.undoIndex = mayasim::undoIndex();
        b.top = topStep();
        b.messages = r.messages;
        b.mode = melString("zemOpt -q manipType");
        const std::string selType = melString("zemOpt -q selType");
        int component = 0, vertices = 0, edges = 0, multi = 0;
        MGlobal::executeCommand("selectMode -q -component", component);
        MGlobal::executeCommand("selectType -q -vertex", vertices);
        MGlobal::executeCommand("selectType -q -edge", edges);
        MGlobal::executeCommand("zemOpt -q useMultiInWeld", multi);
        b.weldPicksVertices = selType != "edge" || (component && vertices && edges) || multi;
        b.selection = selectionText();
        r.actionSelection = b.selection;
        int connectable = 0;
        if (b.mode == "connect") MGlobal::executeCommand("zemCtx -q -cdc", connectable);
        b.connectable = connectable != 0;
        int sym = 0;
        MGlobal::executeCommand("zemCtx -q -sym", sym);
        b.symmetryOn = sym != 0;
        b.acrossFixturePlane = r.symmetryAcrossFixturePlane;
        if (!r.wayActionTaken) {
            r.wayActionTaken = true;
            r.wayActionSelection = b.selection;
            r.wayActionSymmetry = b.symmetryOn;
            r.wayActionAcrossFixturePlane = b.acrossFixturePlane;
            int soft = 0, clickDrag = 0;
            MGlobal::executeCommand("zemOpt -q useSoftSel", soft);
            MGlobal::executeCommand("zemOpt -q useClickDrag", clickDrag);
            r.wayActionSoftSelection = soft != 0;
            r.wayActionClickDrag = clickDrag != 0;
            r.wayActionCustomSpace = melString("zemOpt -q manipCoordSpace") == "custom";
            r.wayActionAxisLocks = axisLockSetExists();
            int slide = 0;
            MGlobal::executeCommand("zemOpt -q slide", slide);
            r.wayActionEdgeSlide = slide != 0 && melString("zemOpt -q slideType") == "edge";
            r.wayActionSeam = selectionTouchesSeam(b.scene);
            MSelectionList hilited;
            MGlobal::getHiliteList(hilited);
            r.wayActionHiliteMesh = !MItSelectionList(hilited, MFn::kMesh).isDone();
            r.wayActionKeysUp = !keyboardKeyDown();
        }
    } else if (word == "mirror" && w.size() > 1 && w[1] == "changed") {
        // A gesture of the way with symmetry off that changed nothing missed what it aimed at (the
        // cursor over another component than its mirror image's): the ways are not twins then.
        if (r.mirrorDoneAtFirst) return {};
        const ScenePrint now = sceneprint();
        if (!r.before.taken || difference(r.before.scene, now).empty()) {
            r.mirrorMade = false;
            return {};
        }
        const bool markMirrored = mirrored(r.markScene, r.mirrorMesh, kMirrorTwinTolerance, nullptr);
        const bool firstGesture = difference(r.markScene, r.before.scene).empty();
        // The way's first change, from a mirrored mark to a mirrored mesh: the edit is its own mirror image.
        if (firstGesture && markMirrored && mirrored(now, r.mirrorMesh, kMirrorTwinTolerance, nullptr)) {
            r.mirrorDoneAtFirst = true;
            r.mirrorFirstScene = now;
        }
        // The mirrored gesture, from a mirrored mark, that leaves the mesh other than its own mirror image
        // reached another component than the mirror image of what the first gesture reached: the pick
        // settles a tie between components of the face under the cursor (two edges as near, in whole
        // pixels) by the face's own order, which the mirror image turns round. With symmetry on the
        // mesh stays mirrored (the mirror invariant's to judge), so the ways could never be twins.
        if (!firstGesture && markMirrored && !mirrored(now, r.mirrorMesh, kMirrorTwinTolerance, nullptr))
            r.mirrorMade = false;
    } else if (word == "mirror" && w.size() > 1 && (w[1] == "add" || w[1] == "swap")) {
        // The selection's mirror image, added to it or in its place, for the way with symmetry off.
        std::vector<std::string> mirrored;
        const std::string missing = mirrorOfSelection(mirrored);
        if (!missing.empty()) {
            r.mirrorMade = false;
            return {};
        }
        std::string command = w[1] == "add" ? "select -add" : "select -r";
        for (const std::string& m : mirrored) command += " " + m;
        MGlobal::executeCommand(command.c_str(), false, true);
    } else if (word == "asked") {
        const RelationFailure f = asked(w);
        r.before.taken = false;
        return f;
    } else {
        *usage = true;
    }
    return {};
}

}  // namespace gesturecheck
