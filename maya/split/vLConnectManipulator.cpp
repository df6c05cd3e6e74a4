// The connect mode: its preview and head-up line, the middle drag of one connect value with its undo
// record, and the connect performed when the mode is left.
#include "split/vLConnectManipulator.h"

#include <maya/MColor.h>
#include <maya/MGlobal.h>
#include <maya/MModelMessage.h>
#include <maya/MStringArray.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "commands/tapOrHoldHandlers.h"
#include "context/transformSnapshot.h"
#include "context/zemCtxCmd.h"
#include "context/zemManipContext.h"
#include "frame/deferredCommands.h"
#include "frame/manipModeMemory.h"
#include "frame/zemOptionRows.h"
#include "frame/zemOptionTable.h"
#include "manipulators/zemManip.h"
#include "mesh/symmetryRevalidate.h"
#include "overlay/hiliteRedraw.h"
#include "overlay/redrawManager.h"
#include "overlay/viewServices.h"
#include "split/connectPaths.h"
#include "split/connectServices.h"
#include "split/connectSplits.h"
#include "split/edgeRing.h"

int connectDragKind = 0;
int connectSegmentsAtPress = 1;
double connectSlideAtPress = 0.0;
double connectPinchAtPress = 0.0;

namespace {

enum { kDragSegments = 4, kDragSlide = 5, kDragPinch = 6 };

// Paths of the preview left out because they cannot be mirrored: the exit says so.
int previewLeftOutForMirror = 0;
// The selected face no path of the preview can start from, when that is why it is empty.
MString previewFaceWithoutPath;

const char* kViewCubeOff = "if(`optionVar -q viewCubeShowCube`) viewManip -visible off;";
const char* kViewCubeOn = "if(`optionVar -q viewCubeShowCube`) viewManip -visible on;";

double clampPinch(double value) {
    return std::min(10.0, std::max(-0.99, value));
}

// Segments from any number: clamped first, so that no value is out of an int's range when truncated.
int segmentsOf(double value) {
    return static_cast<int>(std::min(50.0, std::max(1.0, value)));
}

double shownSlide() {
    return std::min(0.99, std::max(0.01, connectOptions.slide + 0.5));
}

std::string significant3(double value) {
    std::ostringstream out;
    out.precision(3);
    out << value;
    return out.str();
}

std::string fixed3(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.3f", value);
    return text;
}

MString lmbMap() {
    return getOptionString(zemOptionSlot::connectCurLmbMap);
}

void setCursor(int id) {
    if (currentManipContext) currentManipContext->setCursorId(id);
}

void recordUndoValues(zemCtxCmd* cmd) {
    cmd->editKind = kEditConnectValues;
    cmd->slideBefore = connectOptions.slide;
    cmd->pinchBefore = connectOptions.pinch;
    cmd->segmentsBefore = connectOptions.segments;
}

}  // namespace

void vLConnectManipulator::refreshFromSelection() {
    connectPreviewPaths.clear();
    MSelectionList active;
    MGlobal::getActiveSelectionList(active);
    previewLeftOutForMirror = 0;
    previewFaceWithoutPath = "";
    if (buildConnectPaths(active, connectPreviewPaths, true, &previewLeftOutForMirror, &previewFaceWithoutPath)) {
        clearHilite(getHiliteRedraw());
    } else {
        // A selected face that no path can start from stops the whole connect: the paths found before
        // it would not be made, so they are not shown, and Enter says which face is the reason.
        connectPreviewPaths.clear();
        if (previewFaceWithoutPath.length() > 0) previewLeftOutForMirror = 0;
    }
    forceRefreshViews();
}

void vLConnectManipulator::watchSelection() {
    if (selectionWatch != 0) return;
    MStatus status;
    const MCallbackId id =
        MModelMessage::addCallback(MModelMessage::kActiveListModified, onActiveListModified, this, &status);
    if (status) selectionWatch = id;
}

void vLConnectManipulator::stopWatchingSelection() {
    if (selectionWatch != 0) MMessage::removeCallback(selectionWatch);
    selectionWatch = 0;
}

void vLConnectManipulator::onActiveListModified(void* manip) {
    zemManipContext* context = currentManipContext;
    // The context's own handlers (a click, a marquee, an undo of a click) rebuild the preview
    // themselves, and the connect's procedure selects what it made while the mode is being left.
    if (!context || context->busy || !context->manipContainer ||
        context->manipContainer->activeManip != manip)
        return;
    static_cast<vLConnectManipulator*>(manip)->refreshFromSelection();
}

void vLConnectManipulator::resetManip() {
    connectOptions.segments = 1;
    connectOptions.slide = 0.0;
    connectOptions.pinch = 0.0;
    forceRefreshViews();
}

bool vLConnectManipulator::setManipVal(const MString& name, double value, zemCtxCmd* cmd) {
    // A value that is no number changes nothing.
    if (!std::isfinite(value)) return true;
    if (cmd) recordUndoValues(cmd);
    if (name == "slide")
        connectOptions.slide = value - 0.5;
    else if (name == "pinch")
        connectOptions.pinch = clampPinch(value);
    else
        connectOptions.segments = segmentsOf(value);
    if (cmd) {
        cmd->slideAfter = connectOptions.slide;
        cmd->pinchAfter = connectOptions.pinch;
        cmd->segmentsAfter = connectOptions.segments;
    }
    refreshViews(true, true);
    return true;
}

bool vLConnectManipulator::setManipValWithPrev(const MString& name, double before, double value,
                                               zemCtxCmd* cmd) {
    if (!cmd) return true;
    recordUndoValues(cmd);
    cmd->slideAfter = connectOptions.slide;
    cmd->pinchAfter = connectOptions.pinch;
    cmd->segmentsAfter = connectOptions.segments;
    if (name == "slide") {
        cmd->slideBefore = before;
        cmd->slideAfter = value;
    } else if (name == "pinch") {
        cmd->pinchBefore = before;
        cmd->pinchAfter = value;
    } else {
        // Truncated as given; only a count that fits an int is taken.
        auto truncated = [](double v, int fallback) {
            return std::isfinite(v) && std::fabs(v) < 1e9 ? static_cast<int>(v) : fallback;
        };
        cmd->segmentsBefore = truncated(before, cmd->segmentsBefore);
        cmd->segmentsAfter = truncated(value, cmd->segmentsAfter);
    }
    return true;
}

double vLConnectManipulator::getManipVal(const MString& name) {
    if (name == "slide") return shownSlide();
    if (name == "pinch") return connectOptions.pinch;
    return connectOptions.segments;
}

void vLConnectManipulator::completeAction() {
    // Enter asks for a connect: when the selection makes no path it says why. A non-manifold edge and
    // a path left out for its mirror have their own words, given where the mode is left.
    if (connectPreviewPaths.empty() && previewLeftOutForMirror == 0) {
        MSelectionList active;
        MGlobal::getActiveSelectionList(active);
        if (nonManifoldSelectedEdge(active).length() == 0) {
            MString text =
                "ZEM: Connect has nothing to connect in the selection: select two or more vertices or "
                "edges that share a face (vertices not joined by an edge), one edge to connect its ring, "
                "or two or more neighbouring faces.";
            if (previewFaceWithoutPath.length() > 0)
                text += MString(" The selected face ") + previewFaceWithoutPath +
                        " shares no edge with another selected face: no path starts from it, and so "
                        "nothing is connected.";
            MGlobal::displayWarning(text);
        }
    }
    // With no mode before connect remembered, choosing connect again only asks Maya to repeat its last
    // action on idle: that leaves the tool (and so connects) only when the tool stored its way back.
    // Enter connects now; the later exit then finds nothing left to connect.
    if (gManipModeCurrent == "connect" && gManipModePrevious.length() == 0) {
        exitMode();
        forceRefreshViews();
    }
    chooseModeAgainFromEnter("connect");
}

bool vLConnectManipulator::handleRightClick() {
    switch (connectDragKind) {
        case kDragSegments:
            connectOptions.segments = connectSegmentsAtPress;
            break;
        case kDragSlide:
            connectOptions.slide = connectSlideAtPress;
            break;
        case kDragPinch:
            connectOptions.pinch = connectPinchAtPress;
            break;
        default:
            return false;
    }
    pressPos = dragPos;
    refreshViews(true, true);
    return true;
}

void vLConnectManipulator::enterMode() {
    resetOptionToDefault(zemOptionSlot::connectCurLmbMap);
    resetOptionToDefault(zemOptionSlot::connectCuMLmbMap);
    connectState = 1;
    watchSelection();
    // The preview pairs each path with its mirror image by the map, which an edit made just before (a
    // connect by the mode key's press that came back here) may have left naming the mesh before it.
    settleSymmetryMapNow();
    refreshFromSelection();
    MGlobal::executeCommand(kViewCubeOff, false, false);
    setCursor(gOptionTable[zemOptionSlot::invertedCursors].intValue != 0 ? 179 : 228);
}

void vLConnectManipulator::exitMode() {
    int leftOutForMirror = 0;
    if (connectPreviewPaths.empty()) {
        // Nothing to connect: say so when a selected edge is the reason.
        MSelectionList active;
        MGlobal::getActiveSelectionList(active);
        const MString edge = nonManifoldSelectedEdge(active);
        if (edge.length() > 0)
            MGlobal::displayWarning(MString("ZEM: Connect does nothing across the non-manifold edge ") +
                                    edge + ": more than two faces meet there.");
        else
            leftOutForMirror = previewLeftOutForMirror;
    } else {
        connectState = 0;
        connectPendingPaths.clear();
        // Every way out (another mode, another tool, Enter) connects here, possibly before the idle time
        // after an edit of the symmetry mesh: paired by the map of the mesh before that edit, a path's
        // mirror image would be missed and one half split alone. Not settled for every selection change
        // instead: an undo of a connect changes the selection between the undo of one half and the other.
        settleSymmetryMapNow();
        MSelectionList active;
        MGlobal::getActiveSelectionList(active);
        if (buildConnectPaths(active, connectPendingPaths, true, &leftOutForMirror)) {
            // The procedure's own selection changes are not the user's.
            if (currentManipContext) currentManipContext->busy = true;
            MGlobal::executeCommand("vL_doMeshConnect", true, true);
            if (currentManipContext) currentManipContext->busy = false;
            requestDeferredCommand(kDeferredUpdateManips);
        }
        if (currentManipContext && currentManipContext->snapshot)
            currentManipContext->snapshot->clickHistory.clear();
        connectPreviewPaths.clear();
    }
    previewLeftOutForMirror = 0;
    if (leftOutForMirror > 0)
        MGlobal::displayWarning(
            "ZEM: A connect path was left out: it and its mirror image cannot both be split as mirror "
            "images. Select on one side of the symmetry seam, or turn symmetry off.");
    MGlobal::executeCommand(kViewCubeOn, false, false);
    requestDeferredCommand(kDeferredUpdateCommandPanel);
}

int vLConnectManipulator::draw(M3dView& view, bool /*picking*/) {
    saveViewMatrices(view.deviceContext());
    std::vector<SplitPath> shown = connectPreviewPaths;
    computeConnectSplits(shown, true);
    drawSplitPaths(view, shown, false);

    const MString m = lmbMap();
    const bool entered = connectState == 1;
    std::string line;
    if (connectDragKind == kDragSlide || (entered && m == "slide"))
        line = "Connect Slide: " + significant3(shownSlide());
    else if (connectDragKind == kDragPinch || (entered && m == "pinch"))
        line = "Connect Pinch: " + significant3(connectOptions.pinch);
    else if (connectDragKind == kDragSegments || (entered && m == "segments"))
        line = "Connect Segments: " + std::to_string(connectOptions.segments);
    if (!line.empty()) {
        MStringArray lines;
        lines.append(line.c_str());
        const MColor colour = getOptionColor(zemOptionSlot::dynamicHUDColor);
        drawViewText(view, lines, false, &colour);
    }
    return 0;
}

bool vLConnectManipulator::doPress(MEvent& event) {
    short x = 0, y = 0;
    event.getPosition(x, y);
    pressPos = MPoint(x, y, 0);
    if (event.mouseButton() != MEvent::kMiddleMouse) return false;
    const MString m = lmbMap();
    if (m == "pinch") {
        connectDragKind = kDragPinch;
        connectPinchAtPress = connectOptions.pinch;
    } else if (m == "slide") {
        connectDragKind = kDragSlide;
        connectSlideAtPress = connectOptions.slide;
    } else {
        connectDragKind = kDragSegments;
        connectSegmentsAtPress = connectOptions.segments;
    }
    return true;
}

bool vLConnectManipulator::dragConnectOption(short x, short y) {
    dragPos = MPoint(x, y, 0);
    const double dx = x - pressPos.x;
    switch (connectDragKind) {
        case kDragSegments: {
            setCursor(181);
            const int s =
                std::min(50, std::max(1, static_cast<int>(std::ceil(dx / 30)) + connectSegmentsAtPress));
            if (s != connectOptions.segments) {
                connectOptions.segments = s;
                refreshViews(true, true);
            }
            break;
        }
        case kDragSlide:
            setCursor(181);
            connectOptions.slide = dx * 0.005 + connectSlideAtPress;
            refreshViews(true, true);
            break;
        case kDragPinch:
            setCursor(181);
            connectOptions.pinch = clampPinch(dx * 0.005 + connectPinchAtPress);
            refreshViews(true, true);
            break;
        default:
            break;
    }
    return false;
}

bool vLConnectManipulator::doDrag(MEvent& event, zemTransformSnapshot* /*snapshot*/) {
    short x = 0, y = 0;
    event.getPosition(x, y);
    dragConnectOption(x, y);
    return true;
}

bool vLConnectManipulator::doRelease(MEvent& event) {
    requestDeferredCommand(kDeferredUpdateCommandPanel);
    if (event.mouseButton() == MEvent::kMiddleMouse) {
        const MString m = lmbMap();
        std::string text = "zemCtx -e -mv connect ";
        if (m == "pinch")
            text += "pinch " + fixed3(connectOptions.pinch) + " -pmv " + fixed3(connectPinchAtPress);
        else if (m == "slide")
            text += "slide " + fixed3(connectOptions.slide) + " -pmv " + fixed3(connectSlideAtPress);
        else
            text += "segments " + std::to_string(connectOptions.segments) + " -pmv " +
                    std::to_string(connectSegmentsAtPress);
        MGlobal::executeCommand(text.c_str(), true, true);
    }
    connectDragKind = 0;
    forceRefreshViews();
    return false;
}
