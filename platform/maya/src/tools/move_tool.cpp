// The move tool's drag: the selection follows the cursor in the view plane.
#include "move_tool.h"

#include <maya/MDagPath.h>
#include <maya/MFnCamera.h>
#include <mel/interpreter.h>

#include <cmath>

#include "../core.h"
#include "../scene/scene.h"
#include "../selection/screen_pick.h"
#include "../undo.h"

namespace mayasim {
namespace detail {

namespace {

std::string moveText(const MVector& v) {
    auto number = [](double d) { return mel::Value::ofFloat(d).asString(); };
    return "move -r " + number(v.x) + " " + number(v.y) + " " + number(v.z);
}

}  // namespace

void MoveTool::getClassName(MString& name) const {
    name = "moveSuperContext";
}

bool MoveTool::onPlane(short x, short y, MPoint& point) const {
    MPoint nearPt, farPt;
    if (!view_.viewToWorld(x, y, nearPt, farPt)) return false;
    MVector ray = farPt - nearPt;
    double along = ray * normal_;
    if (std::fabs(along) < 1e-12) return false;
    point = nearPt + ray * (((centre_ - nearPt) * normal_) / along);
    return true;
}

MoveTool::~MoveTool() {
    // The hooks a running drag left hold this tool.
    if (!moving_) return;
    setBeforeNextStep(nullptr);
    setBeforeReplay(nullptr);
}

void MoveTool::undoneDuringMove() {
    if (endedByUndo_) return;
    endedByUndo_ = true;
    // The drag makes no step, and the step about to be taken back or brought again keeps the scene it
    // finds for its way back: what the drag moved goes back to where the press found it first.
    before_.restoreWhereStill(moved_);
}

MStatus MoveTool::doPress(MEvent& event) {
    short x, y;
    event.getPosition(x, y);
    bool middle = event.mouseButton() == MEvent::kMiddleMouse;
    view_ = M3dView::active3dView();
    if (!middle && !pointOnSelection(view_, x, y, activeList())) return MPxSelectionContext::doPress(event);
    items_ = SelectionData::of(activeList()).items;
    MDagPath camera;
    if (!itemsCentre(items_, centre_) || !view_.getCamera(camera)) return MS::kSuccess;
    normal_ = MFnCamera(camera).viewDirection(MSpace::kWorld).normal();
    if (!onPlane(x, y, anchor_)) return MS::kSuccess;
    before_ = PositionSnapshot::of(items_);
    moved_ = before_;
    travel_ = MVector();
    moving_ = true;
    // The positions at the press are what the drag starts from each time: after an undo they are
    // stale, and restoring them would take the undo back with no step to show for it.
    endedByUndo_ = false;
    // A command that records a step in the middle of the drag (a hotkey's, an idle one's) comes after
    // the drag's own: the drag ends there with what it moved so far as its step.
    setBeforeNextStep([this] {
        if (moving_) endMove();
    });
    setBeforeReplay([this] {
        if (moving_) undoneDuringMove();
    });
    return MS::kSuccess;
}

MStatus MoveTool::doDrag(MEvent& event) {
    if (!moving_) return MPxSelectionContext::doDrag(event);
    if (endedByUndo_) return MS::kSuccess;
    short x, y;
    event.getPosition(x, y);
    MPoint now;
    if (!onPlane(x, y, now)) return MS::kSuccess;
    MVector travel = now - anchor_;
    travel -= normal_ * (travel * normal_);  // rounding must not push the selection off the plane
    // Nor may the rounding of the camera's matrices show as a move along an axis the cursor did not take.
    double noise = travel.length() * 1e-10;
    for (int i = 0; i < 3; ++i)
        if (std::fabs(travel[i]) <= noise) travel[i] = 0;
    // From the positions at the press each time, so that rounding does not add up over the drag.
    before_.restore();
    moveItems(items_, travel, true);
    moved_ = PositionSnapshot::of(items_);
    travel_ = travel;
    return MS::kSuccess;
}

MStatus MoveTool::doRelease(MEvent& event) {
    if (!moving_) return MPxSelectionContext::doRelease(event);
    endMove();
    return MS::kSuccess;
}

void MoveTool::toolOffCleanup() {
    // Leaving the tool in the middle of a drag ends the drag as its release would: what it moved so far
    // is its step. The release, when it comes, goes to the next tool.
    if (moving_) endMove();
    MPxSelectionContext::toolOffCleanup();
}

void MoveTool::endMove() {
    moving_ = false;
    setBeforeNextStep(nullptr);
    setBeforeReplay(nullptr);
    PositionSnapshot before = std::move(before_);
    // Where the drag put the points: a command that ends the drag may have moved them since.
    PositionSnapshot moved = std::move(moved_);
    before_ = PositionSnapshot();
    moved_ = PositionSnapshot();
    items_.clear();
    if (endedByUndo_ || travel_ == MVector()) return;  // nothing to record
    std::string text = moveText(travel_);
    show(LineKind::History, text + " ;");
    recordPositionStep(text, std::move(before), std::move(moved));
}

}  // namespace detail
}  // namespace mayasim
