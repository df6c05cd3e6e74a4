// zemCtx's axis-lock sets: locking the selected vertices on the axes of the active handle, selecting
// the locked vertices and unlocking everything. A lock set is the object set "zemAxisLockSet_" + axes;
// the moves read it.
#include <maya/MFnSet.h>
#include <maya/MGlobal.h>
#include <maya/MObjectArray.h>
#include <maya/MSelectionList.h>

#include "context/zemCtxCmd.h"
#include "manipulators/modeServices.h"
#include "mesh/selectionHelpers.h"

namespace {

const char kLockSetPrefix[] = "zemAxisLockSet_";

// Every scene object whose name carries the lock-set prefix, sets or not.
void lockObjects(MObjectArray& objects) {
    MSelectionList matches;
    MGlobal::getSelectionListByName(MString(kLockSetPrefix) + "*", matches);
    for (unsigned int i = 0; i < matches.length(); ++i) {
        MObject object;
        if (matches.getDependNode(i, object)) objects.append(object);
    }
}

bool isSet(const MObject& object) {
    return object.hasFn(MFn::kSet);
}

void deleteSets(const MObjectArray& objects) {
    for (unsigned int i = 0; i < objects.length(); ++i) {
        MObject object = objects[i];
        if (isSet(object)) MGlobal::deleteNode(object);
    }
}

// The axes of a handle: 1 to 3 one axis, 4 to 6 a plane, 7 all three; empty for no handle.
const char* axesOfHandle(int handle) {
    static const char* const axes[] = {"", "X", "Y", "Z", "XY", "YZ", "XZ", "XYZ"};
    return handle >= 1 && handle <= 7 ? axes[handle] : "";
}

}  // namespace

bool zemCtxCmd::runLockSetAction(MStatus& status) {
    switch (actionCode) {
        case kCtxActionLockSelected: {
            MObjectArray objects;
            lockObjects(objects);
            // Every object is looked at before any set goes, so that a bad one costs no set.
            for (unsigned int i = 0; i < objects.length(); ++i)
                if (!isSet(objects[i])) {
                    MGlobal::displayError("Invalid lock set object was detected in the scene");
                    status = MS::kFailure;
                    return true;
                }
            deleteSets(objects);
            MSelectionList active, vertices;
            MGlobal::getActiveSelectionList(active);
            if (!convertToVertices(active, vertices)) return true;
            const MString axes = axesOfHandle(activeHandleOfMode());
            if (axes.length() == 0) return true;
            MFnSet set;
            set.create(vertices, MFnSet::kNone);
            set.setName(MString(kLockSetPrefix) + axes);
            return true;
        }
        case kCtxActionSelectLocked: {
            MObjectArray objects;
            lockObjects(objects);
            if (objects.length() != 1 || !isSet(objects[0])) {
                status = MS::kFailure;
                return true;
            }
            MSelectionList members;
            MFnSet(objects[0]).getMembers(members, true);
            MGlobal::selectCommand(members, MGlobal::kReplaceList);
            return true;
        }
        case kCtxActionUnlockAll: {
            MObjectArray objects;
            lockObjects(objects);
            deleteSets(objects);
            return true;
        }
        default:
            return false;
    }
}
