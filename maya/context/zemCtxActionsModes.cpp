// zemCtx's questions to and values of the active manipulator mode, the selection memory by component
// type, and the small selection and scene queries.
#include <windows.h>

#include <maya/MDagPath.h>
#include <maya/MGlobal.h>
#include <maya/MItDag.h>
#include <maya/MObject.h>
#include <maya/MSelectionList.h>
#include <maya/MStringArray.h>

#include "context/zemCtxCmd.h"
#include "context/zemManipContext.h"
#include "manipulators/vLManipulator.h"
#include "overlay/selectionMemory.h"

namespace {

// The component kind of a selection-memory type name, 0 for any other name.
int storedKindOfName(const MString& name) {
    static const struct {
        const char* name;
        int kind;
    } kinds[] = {{"vertex", 541}, {"edge", 538}, {"face", 539}, {"uv", 791}};
    for (const auto& row : kinds)
        if (name == row.name) return row.kind;
    return 0;
}

bool activeSelectionHasMeshComponent() {
    MSelectionList active;
    MGlobal::getActiveSelectionList(active);
    for (unsigned int i = 0; i < active.length(); ++i) {
        MDagPath path;
        MObject component;
        if (active.getDagPath(i, path, component) && !component.isNull() &&
            component.hasFn(MFn::kMeshComponent))
            return true;
    }
    return false;
}

}  // namespace

bool zemCtxCmd::runModeAction(MStatus& status) {
    vLManipulator* manip = activeManip();
    switch (actionCode) {
        case kCtxActionConnectMode:
            if (manip) setResult(manip->modeName());
            return true;
        case kCtxActionContextTweakMode:
            setResult(manip ? manip->isTweakMode() : false);
            return true;
        case kCtxActionResetManip:
            if (manip) manip->resetManip();
            return true;
        case kCtxActionGetManipVal:
            // The mode named in the call is not asked: the active one answers.
            if (manip)
                setResult(manip->getManipVal(manipValName));
            else
                setResult(0);
            return true;
        case kCtxActionManipVal:
            // A value the mode refused said why; the call fails.
            if (manip && !manip->setManipVal(manipValName, manipValue, this)) status = MS::kFailure;
            return true;
        case kCtxActionManipValWithPrev:
            // The mode fills this command's undo fields; the call itself is the undo step.
            if (manip && !manip->setManipValWithPrev(manipValName, prevManipValue, manipValue, this))
                status = MS::kFailure;
            return true;
        case kCtxActionCancelManip:
            return true;
        default:
            return false;
    }
}

bool zemCtxCmd::runSelectionAction(MStatus& /*status*/) {
    switch (actionCode) {
        case kCtxActionSelCount: {
            const int kind = storedKindOfName(componentTypeName);
            setResult(kind ? countStoredSelection(kind) : 0);
            return true;
        }
        case kCtxActionRestoreSelection:
            if (const int kind = storedKindOfName(componentTypeName)) restoreStoredSelection(kind);
            return true;
        case kCtxActionHasPolySelection:
            setResult(activeSelectionHasMeshComponent());
            return true;
        case kCtxActionPolyNames: {
            MStringArray names;
            for (MItDag it(MItDag::kDepthFirst, MFn::kMesh); !it.isDone(); it.next()) {
                names.append(it.partialPathName());
                names.append(it.fullPathName());
            }
            setResult(names);
            return true;
        }
        case kCtxActionCapsLock:
            setResult((GetKeyState(VK_CAPITAL) & 1) != 0);
            return true;
        case kCtxActionQueryMultiCompMode:
            setResult(currentManipContext ? currentManipContext->multiComponentMode : false);
            return true;
        default:
            return false;
    }
}
