// zemCtx's manipulator values: the position, orientation and scale of the manipulator queried and
// edited from MEL, and the reset of the custom frame. In pivot mode an edit moves or turns the frame
// itself (no undo step); in the other modes it moves, rotates or scales the selection as one undo step.
#include <maya/MDoubleArray.h>
#include <maya/MGlobal.h>
#include <maya/MTransformationMatrix.h>

#include <cmath>

#include "context/transformSnapshot.h"
#include "context/zemCtxCmd.h"
#include "context/zemManipContext.h"
#include "frame/zemOptionRows.h"
#include "manipulators/customManipFrame.h"
#include "manipulators/vLManipulator.h"
#include "manipulators/zemManip.h"
#include "overlay/viewServices.h"

namespace {

// The tool is active with a manipulator mode that carries a frame; a selection is not needed.
vLManipulator* manipWithFrame(vLManipulator* manip) {
    return manip && manip->hasManipFrame ? manip : nullptr;
}

bool pivotMode() {
    return getOptionString(zemOptionSlot::manipType) == "pivot";
}

double degrees(double radians) {
    return radians * (180.0 / M_PI);
}

}  // namespace

bool zemCtxCmd::snapshotStep(zemManipContext& context, const std::function<void()>& edit) {
    zemCtxCmd* step = context.newToolCommandOfKind(kEditManipDrag);
    edit();
    if (context.snapshot && !context.snapshot->placedPointsFinite()) {
        // Values near the ends of the double range overflow: the mesh must not keep such points.
        context.snapshot->restoreStartState();
        if (step) step->cancel();
        return false;
    }
    if (!step) return true;
    if (context.snapshot) copySnapshotWithoutHistory(step->snapshot, *context.snapshot);
    step->finalize();
    return true;
}

namespace {

bool isTransformEdit(int action) {
    return action >= kCtxActionManipPos && action <= kCtxActionManipScale &&
           action != kCtxActionQueryManipOrientation;
}

// A transform edit whose result would not be finite is refused with the points as they were.
void refuseNonFinite(MStatus& status, const char* what) {
    MGlobal::displayError(MString("The ") + what + " would place points at coordinates that are not finite numbers");
    status = MS::kFailure;
}

}  // namespace

bool zemCtxCmd::runManipTransformAction(MStatus& status) {
    zemManipContext* context = currentManipContext;
    // The selection may have changed since the idle update loaded it (a MEL line that selects and then
    // edits): the edit acts on what is selected now.
    if (context && isTransformEdit(actionCode) && !pivotMode()) context->reloadStaleSelection();
    vLManipulator* manip = manipWithFrame(activeManip());
    switch (actionCode) {
        case kCtxActionQueryManipPos: {
            if (!context) return true;
            if (!manip) {
                status = MS::kFailure;
                return true;
            }
            const MPoint p = manipPosition(*manip);
            MDoubleArray xyz;
            xyz.append(p.x);
            xyz.append(p.y);
            xyz.append(p.z);
            setResult(xyz);
            return true;
        }
        case kCtxActionManipPos:
        case kCtxActionManipPosX:
        case kCtxActionManipPosY:
        case kCtxActionManipPosZ: {
            // Outside pivot mode the edit moves the selection, so it needs one.
            if (!manip || (!pivotMode() && !context->hasValidManipSelection())) {
                MGlobal::displayError("Invalid selection for translation");
                status = MS::kFailure;
                return true;
            }
            const MPoint current = manipPosition(*manip);
            MPoint target = current;
            if (actionCode == kCtxActionManipPos)
                target = MPoint(manipPositionArg.x, manipPositionArg.y, manipPositionArg.z);
            else
                target[actionCode - kCtxActionManipPosX] = manipPositionArg[actionCode - kCtxActionManipPosX];
            if (pivotMode()) {
                manip->setManipPosition(target);
                customManipFrame = manip->manipFrame;
                context->reloadSelection();
                forceRefreshViews();
                return true;
            }
            // The move is given in the manipulator's axes.
            const MVector offset = (target - current) * manip->manipMatrix.inverse();
            if (!snapshotStep(*context, [&] { context->snapshot->moveSnapshot(offset); })) {
                refuseNonFinite(status, "translation");
                return true;
            }
            context->reloadSelection();
            return true;
        }
        case kCtxActionQueryManipOrientation: {
            if (!context) return true;
            if (!context->hasValidManipSelection()) {
                status = MS::kFailure;
                return true;
            }
            const MEulerRotation r = activeManip()->frameRotation();
            MDoubleArray xyz;
            xyz.append(degrees(r.x));
            xyz.append(degrees(r.y));
            xyz.append(degrees(r.z));
            setResult(xyz);
            return true;
        }
        case kCtxActionManipOrientation:
        case kCtxActionManipOrientationX:
        case kCtxActionManipOrientationY:
        case kCtxActionManipOrientationZ: {
            if (!context || !context->hasValidManipSelection()) {
                MGlobal::displayError("Invalid selection for rotation");
                status = MS::kFailure;
                return true;
            }
            manip = activeManip();
            // The request is absolute; the turn is what is missing from the frame's angles.
            const MEulerRotation current = manip->frameRotation();
            MEulerRotation rotation;
            if (actionCode == kCtxActionManipOrientation) {
                rotation = manipOrientationArg - current;
            } else {
                const int axis = actionCode - kCtxActionManipOrientationX;
                const double requested[3] = {manipOrientationArg.x, manipOrientationArg.y, manipOrientationArg.z};
                const double now[3] = {current.x, current.y, current.z};
                double* turned[3] = {&rotation.x, &rotation.y, &rotation.z};
                *turned[axis] = requested[axis] - now[axis];
            }
            if (pivotMode()) {
                MTransformationMatrix frame(manip->manipFrame);
                frame.rotateBy(rotation, MSpace::kWorld);
                manip->setFrame(frame.asMatrix(), false);
                customManipFrame = manip->manipFrame;
                context->reloadSelection();
                forceRefreshViews();
                return true;
            }
            if (!snapshotStep(*context, [&] { context->snapshot->rotateSnapshot(rotation); })) {
                refuseNonFinite(status, "rotation");
                return true;
            }
            context->reloadSelection();
            return true;
        }
        case kCtxActionManipScale: {
            if (!context || !context->hasValidManipSelection()) {
                MGlobal::displayError("Invalid selection for scale");
                status = MS::kFailure;
                return true;
            }
            const MMatrix frame = activeManip()->manipMatrix;
            if (!snapshotStep(*context, [&] { context->snapshot->scaleSnapshot(frame, manipScaleArg); })) {
                refuseNonFinite(status, "scale");
                return true;
            }
            context->reloadSelection();
            return true;
        }
        case kCtxActionResetCustom:
            if (resetCustomPart == "position")
                resetCustomFrame(1);
            else if (resetCustomPart == "orientation")
                resetCustomFrame(2);
            else if (resetCustomPart == "all")
                resetCustomFrame(0);
            return true;
        default:
            return false;
    }
}
