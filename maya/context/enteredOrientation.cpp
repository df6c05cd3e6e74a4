// The orientation absolute zemCtx angles are measured from, kept across the reloads that follow an entry.
#include "context/enteredOrientation.h"

#include <maya/MPointArray.h>
#include <maya/MStringArray.h>
#include <maya/MTransformationMatrix.h>

#include <vector>

#include "context/transformSnapshot.h"
#include "frame/zemOptionRows.h"
#include "manipulators/vLManipulator.h"

namespace {

struct EnteredOrientation {
    bool set = false;
    MMatrix orientation;
    MString space;                    // the coordinate space it was entered in
    MStringArray selection;           // the snapshot's loaded selection after the entry
    std::vector<MPointArray> points;  // each record's start points after the entry
};

EnteredOrientation entered;

bool sameStrings(const MStringArray& a, const MStringArray& b) {
    if (a.length() != b.length()) return false;
    for (unsigned int i = 0; i < a.length(); ++i)
        if (a[i] != b[i]) return false;
    return true;
}

// Nothing moved or reselected since the entry, and the space is the one it was entered in.
bool enteredStillHolds(const zemTransformSnapshot& snapshot) {
    if (!entered.set || getOptionString(zemOptionSlot::manipCoordSpace) != entered.space) return false;
    if (!sameStrings(snapshot.loadedSelection, entered.selection)) return false;
    if (snapshot.records.size() != entered.points.size()) return false;
    for (size_t k = 0; k < snapshot.records.size(); ++k) {
        const MPointArray& now = snapshot.records[k].startPoints;
        const MPointArray& then = entered.points[k];
        if (now.length() != then.length()) return false;
        for (unsigned int v = 0; v < now.length(); ++v)
            if (now[v] != then[v]) return false;
    }
    return true;
}

MMatrix rotationOf(const MMatrix& frame) {
    return MTransformationMatrix(frame).asRotateMatrix();
}

}  // namespace

MMatrix selectionOrientation(const vLManipulator& manip, const zemTransformSnapshot& snapshot) {
    if (enteredStillHolds(snapshot)) return entered.orientation;
    return rotationOf(manip.manipFrame);
}

bool turnBetween(const vLManipulator& manip, const MMatrix& orientation, const MMatrix& target,
                 MEulerRotation& turn) {
    // Rows turn as row vectors do: the world turn W takes the orientation's rows to the target's.
    const MMatrix world = orientation.inverse() * target;
    if (world.isEquivalent(MMatrix::identity, 1e-12)) return false;
    // rotateSnapshot reads its rotation in the axes of the frame the manipulator shows.
    const MMatrix axes = rotationOf(manip.manipFrame);
    turn = MTransformationMatrix(axes * world * axes.inverse()).eulerRotation();
    return true;
}

void rememberEnteredOrientation(const MMatrix& orientation, const zemTransformSnapshot& snapshot) {
    entered.set = true;
    entered.orientation = orientation;
    entered.space = getOptionString(zemOptionSlot::manipCoordSpace);
    entered.selection = snapshot.loadedSelection;
    entered.points.clear();
    for (const zemMeshRecord& record : snapshot.records) entered.points.push_back(record.startPoints);
}

void forgetEnteredOrientation() {
    entered = EnteredOrientation();
}

zemOrientationBefore orientationBeforeEdit(const vLManipulator& manip, const zemTransformSnapshot& snapshot) {
    zemOrientationBefore before;
    before.entered = enteredStillHolds(snapshot);
    before.orientation = selectionOrientation(manip, snapshot);
    return before;
}

void keepOrientationThroughEdit(const zemOrientationBefore& before, const MMatrix& worldTurn,
                                const zemTransformSnapshot& snapshot) {
    const bool turned = !worldTurn.isEquivalent(MMatrix::identity, 1e-12);
    if (before.entered || turned) rememberEnteredOrientation(before.orientation * worldTurn, snapshot);
}
