// MPxSelectionContext: Maya's click and marquee selection for the events a tool leaves to it.
#include <maya/M3dView.h>
#include <maya/MPxSelectionContext.h>

#include <cstdlib>

#include "marquee.h"
#include "screen_selection.h"

using namespace mayasim::detail;

namespace {

// A drag of fewer pixels than this, either way, is still a click.
const int kMarqueeThreshold = 3;

// Both modifiers together must be tested first, or shift alone would match and toggle instead of
// add.
MGlobal::ListAdjustment adjustmentOf(const MEvent& event) {
    bool shift = event.isModifierShift(), control = event.isModifierControl();
    if (shift && control) return MGlobal::kAddToList;
    if (shift) return MGlobal::kXORWithList;
    if (control) return MGlobal::kRemoveFromList;
    return MGlobal::kReplaceList;
}

}  // namespace

// One press-to-release gesture. lastX and lastY hold the corner of the marquee now on screen,
// which is needed to erase it.
struct MPxSelectionContext::ClickState {
    bool pressed = false, marquee = false;
    M3dView view;
    short startX = 0, startY = 0, lastX = 0, lastY = 0;
    MGlobal::ListAdjustment mode = MGlobal::kReplaceList;  // from the modifiers held at the press
};

MPxSelectionContext::MPxSelectionContext() : click_(new ClickState) {}
MPxSelectionContext::~MPxSelectionContext() {
    delete click_;
}

MStatus MPxSelectionContext::doPress(MEvent& event) {
    ClickState& c = *click_;
    if (event.mouseButton() != MEvent::kLeftMouse) return MS::kSuccess;
    // Starts from a clean state, so nothing of an earlier gesture carries over. The view is stored
    // so that drag and release work in the one where the press happened, even if another becomes
    // active.
    c = ClickState();
    c.pressed = true;
    c.view = M3dView::active3dView();
    event.getPosition(c.startX, c.startY);
    c.lastX = c.startX;
    c.lastY = c.startY;
    c.mode = adjustmentOf(event);
    return MS::kSuccess;
}

MStatus MPxSelectionContext::doDrag(MEvent& event) {
    ClickState& c = *click_;
    if (!c.pressed) return MS::kSuccess;
    short x, y;
    event.getPosition(x, y);
    if (!c.marquee) {
        // Moves of (2, 2) stay a click; (3, 0) starts a marquee. Once started it stays one, even
        // if dragged back to the start.
        if (std::abs(x - c.startX) < kMarqueeThreshold && std::abs(y - c.startY) < kMarqueeThreshold)
            return MS::kSuccess;
        c.marquee = true;
    } else {
        drawMarquee(c.view, c.startX, c.startY, c.lastX, c.lastY);  // erases the last one
    }
    drawMarquee(c.view, c.startX, c.startY, x, y);
    // Must match what was just drawn, since XOR erases only an identical rectangle.
    c.lastX = x;
    c.lastY = y;
    return MS::kSuccess;
}

MStatus MPxSelectionContext::doRelease(MEvent& event) {
    ClickState& c = *click_;
    // Ignores a release with no left press before it.
    if (!c.pressed) return MS::kSuccess;
    c.pressed = false;
    if (!c.marquee) {
        // Uses the press position, so a small slip of the mouse does not move the click.
        userClickSelect(c.view, c.startX, c.startY, c.mode);
        return MS::kSuccess;
    }
    // Erased before selecting, while lastX and lastY still describe the drawn outline; the release
    // position may differ from it.
    drawMarquee(c.view, c.startX, c.startY, c.lastX, c.lastY);
    short x, y;
    event.getPosition(x, y);
    userMarqueeSelect(c.view, c.startX, c.startY, x, y, c.mode);
    return MS::kSuccess;
}

MStatus MPxSelectionContext::doHold(MEvent&) {
    return MS::kSuccess;
}
