// zemCtx's manipulator values: the position, orientation and scale of the manipulator queried and
// edited from MEL, and the reset of the custom frame. In pivot mode an edit moves or turns the frame
// itself (no undo step); in the other modes it moves, rotates or scales the selection as one undo step.
#include <maya/MDoubleArray.h>
#include <maya/MGlobal.h>
#include <maya/MTransformationMatrix.h>

#include <cmath>

#include "context/enteredOrientation.h"
#include "context/transformSnapshot.h"
#include "context/zemCtxCmd.h"
#include "context/zemManipContext.h"
#include "frame/zemOptionRows.h"
#include "frame/zemOptionTable.h"
#include "manipulators/customManipFrame.h"
#include "manipulators/vLManipulator.h"
#include "manipulators/zemManip.h"
#include "mesh/finiteFigures.h"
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

// A typed position that the manipulator already has, but for the last bits of its arithmetic.
bool samePosition(const MPoint& a, const MPoint& b) {
    const double scale = 1.0 + std::fabs(b.x) + std::fabs(b.y) + std::fabs(b.z);
    return (a - b).length() <= 1e-12 * scale;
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

bool zemCtxCmd::transformStep(zemManipContext& context, const char* what, MStatus& status,
                              const std::function<void()>& edit) {
    zemCtxCmd* step = context.newToolCommandOfKind(kEditManipDrag);
    edit();
    zemTransformSnapshot* snapshot = context.snapshot;
    const char* refusal = nullptr;
    if (snapshot && !snapshot->placedPointsFinite()) {
        // Values near the ends of the double range overflow: the mesh must not keep such points.
        snapshot->restoreStartState();
        refusal = " would place points at coordinates that are not finite numbers";
    } else if (snapshot) {
        zemTransformSnapshot spare;  // holds the start points when no step was made
        zemTransformSnapshot& kept = step ? step->snapshot : spare;
        copySnapshotWithoutHistory(kept, *snapshot);
        // The selection is read again where the edit left it. Finite points can still be too large
        // for what a load derives from them (a box's centre, a normal): such a load would leave a
        // manipulator that no later edit could move, so the edit is taken back.
        context.reloadSelection();
        const vLManipulator* manip = activeManip();
        if (context.hasValidManipSelection() &&
            (!snapshot->derivedFiguresFinite() || (manip && !isFiniteMatrix(manip->manipFrame)))) {
            kept.restoreStartState();
            refusal = " would place points too far out for the manipulator to follow";
        }
    }
    if (refusal) {
        if (step) step->cancel();
        context.reloadSelection();
        MGlobal::displayError(MString("The ") + what + refusal);
        status = MS::kFailure;
        return false;
    }
    if (step) step->finalize();
    return true;
}

namespace {

// The edits, and the queries whose answers MEL computes edits from (numeric input). In pivot mode the
// position and orientation edits move the frame alone, but a scale still scales the selection.
bool readsTheSelection(int action) {
    if (pivotMode()) return action == kCtxActionManipScale;
    return (action >= kCtxActionManipPos && action <= kCtxActionManipScale) ||
           action == kCtxActionQueryManipPos;
}

}  // namespace

bool zemCtxCmd::runManipTransformAction(MStatus& status) {
    zemManipContext* context = currentManipContext;
    // The selection may have changed since the idle update loaded it (a MEL line that selects and then
    // edits or asks): the edit and the answer are for what is selected now.
    if (context && readsTheSelection(actionCode)) context->reloadStaleSelection();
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
            // The selection is already there (the same value typed again): no step that changes nothing.
            if (samePosition(target, current)) return true;
            // The move is given in the manipulator's axes.
            const MVector offset = (target - current) * manip->manipMatrix.inverse();
            const zemOrientationBefore before = orientationBeforeEdit(*manip, *context->snapshot);
            if (transformStep(*context, "translation", status,
                              [&] { context->snapshot->moveSnapshot(offset); }))
                keepOrientationThroughEdit(before, MMatrix::identity, *context->snapshot);
            return true;
        }
        case kCtxActionQueryManipOrientation: {
            if (!context) return true;
            if (!context->hasValidManipSelection()) {
                status = MS::kFailure;
                return true;
            }
            const MEulerRotation r =
                pivotMode() ? activeManip()->frameRotation()
                            : MTransformationMatrix(selectionOrientation(*activeManip(), *context->snapshot))
                                  .eulerRotation();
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
            // The request is absolute: the selection ends with these angles, however it is turned now.
            const MMatrix current = pivotMode() ? MTransformationMatrix(manip->manipFrame).asRotateMatrix()
                                                : selectionOrientation(*manip, *context->snapshot);
            MEulerRotation requested = MTransformationMatrix(current).eulerRotation();
            if (actionCode == kCtxActionManipOrientation) {
                requested = manipOrientationArg;
            } else {
                const int axis = actionCode - kCtxActionManipOrientationX;
                const double given[3] = {manipOrientationArg.x, manipOrientationArg.y, manipOrientationArg.z};
                double* angle[3] = {&requested.x, &requested.y, &requested.z};
                *angle[axis] = given[axis];
            }
            const MMatrix target = requested.asMatrix();
            if (pivotMode()) {
                MTransformationMatrix frame(manip->manipFrame);
                frame.rotateTo(requested);
                manip->setFrame(frame.asMatrix(), false);
                customManipFrame = manip->manipFrame;
                context->reloadSelection();
                forceRefreshViews();
                return true;
            }
            MEulerRotation rotation;
            if (!turnBetween(*manip, current, target, rotation)) return true;  // already there
            if (transformStep(*context, "rotation", status,
                              [&] { context->snapshot->rotateSnapshot(rotation); }))
                rememberEnteredOrientation(target, *context->snapshot);
            return true;
        }
        case kCtxActionManipScale: {
            if (!context || !context->hasValidManipSelection()) {
                MGlobal::displayError("Invalid selection for scale");
                status = MS::kFailure;
                return true;
            }
            const MMatrix frame = activeManip()->manipMatrix;
            MVector factors = manipScaleArg;
            // As a drag does: a negative factor would mirror the selection.
            if (gOptionTable[zemOptionSlot::prohibitNegativeScale].intValue != 0)
                for (double* f : {&factors.x, &factors.y, &factors.z})
                    if (*f < 0) *f = 0;
            // Factors of 1 leave every point where it is: no step.
            if (factors == MVector(1, 1, 1)) return true;
            const zemOrientationBefore before = orientationBeforeEdit(*activeManip(), *context->snapshot);
            if (transformStep(*context, "scale", status,
                              [&] { context->snapshot->scaleSnapshot(frame, factors); }))
                keepOrientationThroughEdit(before, MMatrix::identity, *context->snapshot);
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
