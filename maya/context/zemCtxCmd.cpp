// zemCtx's syntax, its command object and the actions it runs.
#include "zemCtxCmd.h"

#include "manipulators/zemManip.h"
#include "zemManipContext.h"

// Carries out one zemCtx call: doIt lets zemCtxParseArgs turn the flags into a single actionCode
// with its argument fields, answers two of the actions itself and offers the others to the action
// groups in turn until one claims the code. zemCtxNewSyntax declares the flags; a flag has an
// effect only if it is declared there and the parser reads it. actionEndsDrag tells the parser
// whether a running gesture must end, which happens before doIt acts. The tool is reached through
// currentManipContext, which can be null.
zemCtxCmd::zemCtxCmd() {
    setCommandString("zemCtx");
}

// The two forms of one flag are judged apart: -kft with -q is action 58 and leaves a drag running,
// while -kft with -e is action 59 and ends it.
bool actionEndsDrag(int action) {
    switch (action) {
        // Answers, and the tool's own upkeep (the idle update, the symmetry check after an undo), read
        // what is there without loading anything: a running gesture keeps its start.
        case kCtxActionNone:
        case kCtxActionSelCount:
        case kCtxActionQueryManipPos:
        case kCtxActionQueryManipOrientation:
        case kCtxActionHasValidSel:
        case kCtxActionPolyNames:
        case kCtxActionQueryRefMesh:
        case kCtxActionQueryAppendMesh:
        case kCtxActionCapsLock:
        case kCtxActionQueryMultiCompMode:
        case kCtxActionHasPolySelection:
        case kCtxActionDebugString:
        case kCtxActionBugReport:
        case kCtxActionCameraToPoly:
        case kCtxActionSkipSelTypeCallback:
        case kCtxActionQuerySymmetry:
        case kCtxActionConnectMode:
        case kCtxActionQueryBridgeCurveType:
        case kCtxActionNumConnItems:
        case kCtxActionConnItemSel:
        case kCtxActionGetSplitCmd:
        case kCtxActionCancelManip:
        case kCtxActionUpdateManips:
        case kCtxActionRebuildSymmetry:
        case kCtxActionGoodForBridge:
        case kCtxActionGoodForExtrude:
        case kCtxActionGoodForBevel:
        case kCtxActionQueryKeepFacesTogether:
        case kCtxActionCanDoConnect:
        case kCtxActionStickyIsDown:
        case kCtxActionContextTweakMode:
        case kCtxActionQuerySlideMesh:
        case kCtxActionGetManipVal:
        case kCtxActionLastSewNode:  // the bridge's own bookkeeping
        case kCtxActionHideManip:
        // The live operation's values act only on the operation a drag is making: they are part of
        // that gesture, which writes them into its one undo step at the release.
        case kCtxActionExtrudeVert:
        case kCtxActionExtrudePoly:
        case kCtxActionBevelEdge:
        case kCtxActionExtrudeVertDivisions:
            return false;
        // A code that is not listed above ends the drag, so a new action that only reads has to be
        // added to the list to leave a gesture alone.
        default:
            return true;
    }
}

MStatus zemCtxCmd::doIt(const MArgList& args) {
    MStatus status = zemCtxParseArgs(args);
    // A parse error stops here before any drag has ended or any argument field has been filled,
    // because the parser returns ahead of both.
    if (!status) return MS::kFailure;
    switch (actionCode) {
        case kCtxActionHasValidSel:
            // A MEL line may have changed the selection since the idle update loaded it.
            if (currentManipContext) currentManipContext->reloadStaleSelection();
            // Without a tool the answer is false, not an error, so a script can ask at any time.
            setResult(currentManipContext && currentManipContext->hasValidManipSelection());
            return MS::kSuccess;
        case kCtxActionUpdateManips:
            if (currentManipContext) currentManipContext->updateManips();
            return MS::kSuccess;
        default:
            break;
    }
    // The groups touch status only on failure, so it has to start as success. A call that chose no
    // action also ends with this value.
    status = MS::kSuccess;
    // The chain stops at the group that owns the action. The bool means ownership, not success: a
    // failing group reports through status.
    runManipTransformAction(status) || runModeAction(status) || runSelectionAction(status) ||
        runLockSetAction(status) || runSymmetryAction(status) || runToolValueAction(status) ||
        runEditAction(status);
    return status;
}

vLManipulator* zemCtxCmd::activeManip() {
    // One null answer covers no tool, no container and no active manipulator, so callers test the
    // result once before using it.
    if (!currentManipContext || !currentManipContext->manipContainer) return nullptr;
    return currentManipContext->manipContainer->activeManip;
}

MStatus zemCtxCmd::finalize() {
    MArgList command;
    // Only the bare command name is recorded, without flags. What the step changed lives in this
    // object's fields, which undoIt and redoIt read.
    command.addArg(commandString());
    return doFinalize(command);
}

void* zemCtxCmd::creator() {
    // The parser resets only some of the argument fields, so a call relies on a new object for the
    // defaults of the others.
    return new zemCtxCmd;
}

MSyntax zemCtxNewSyntax() {
    const MSyntax::MArgType lng = MSyntax::kLong, dbl = MSyntax::kDouble, str = MSyntax::kString,
                            bln = MSyntax::kBoolean;
    MSyntax s;
    // The parser looks flags up by the short name, which also matches a call that used the long
    // one.
    s.addFlag("-hs", "-hasValidSel");
    s.addFlag("-cap", "-capslock");
    s.addFlag("-kft", "-keepFacesTogether", lng);
    s.addFlag("-sid", "-stickyIsDown");
    s.addFlag("-ls", "-lockSelected");
    s.addFlag("-sl", "-selectLocked");
    s.addFlag("-ua", "-unlockAll");
    s.addFlag("-gfb", "-isGoodForBridge");
    s.addFlag("-gbe", "-isGoodForBevel");
    s.addFlag("-gfe", "-isGoodForExtrude");
    s.addFlag("-ctm", "-contextTweakMode");
    s.addFlag("-hps", "-hasPolySelection");
    s.addFlag("-bct", "-bridgeCurveType", lng);
    s.addFlag("-sh", "-selectHilite");
    s.addFlag("-rsy", "-rebuildSymmetry");
    s.addFlag("-pn", "-polynames");
    s.addFlag("-apm", "-appendMesh", str);
    s.addFlag("-crm", "-curRefMesh", str);
    s.addFlag("-lsn", "-lastSewNode", str);
    s.addFlag("-urm", "-useRefMesh", bln);
    s.addFlag("-csm", "-curSlideMesh", str);
    s.addFlag("-ssc", "-skipSelTypeCB", bln);
    s.addFlag("-cnt", "-selCount", str);
    s.addFlag("-mcm", "-multiCompMode", lng);
    // With -q a flag is given without its values, so this one declaration serves both "-q -mp" and
    // "-e -mp 1 2 3".
    s.addFlag("-mp", "-manipPos", dbl, dbl, dbl);
    s.addFlag("-mpx", "-manipPosX", dbl);
    s.addFlag("-mpy", "-manipPosY", dbl);
    s.addFlag("-mpz", "-manipPosZ", dbl);
    // Declared as plain doubles, not angles, so Maya's angle unit does not convert them; the
    // parser takes them as degrees.
    s.addFlag("-mo", "-manipOrientation", dbl, dbl, dbl);
    s.addFlag("-mox", "-manipOrientationX", dbl);
    s.addFlag("-moy", "-manipOrientationY", dbl);
    s.addFlag("-moz", "-manipOrientationZ", dbl);
    s.addFlag("-msx", "-manipScaleX", dbl);
    s.addFlag("-msy", "-manipScaleY", dbl);
    s.addFlag("-msz", "-manipScaleZ", dbl);
    s.addFlag("-rc", "-resetCustom", str);
    s.addFlag("-res", "-restoreSelection", str);
    s.addFlag("-evr", "-extrudeVert", dbl, dbl);
    s.addFlag("-evd", "-extrudeVertDivisions", lng);
    s.addFlag("-epl", "-extrudePoly", dbl);
    s.addFlag("-bed", "-bevelEdge", dbl);
    s.addFlag("-qcd", "-quadDrawClearDots");
    s.addFlag("-qsr", "-quadDrawShrinkWrap");
    s.addFlag("-qap", "-quadDrawAddPoint", dbl, dbl, dbl);
    // Has no action of its own: it is read only beside -mv in the edit form.
    s.addFlag("-pmv", "-prevManipVal", dbl);
    s.addFlag("-mv", "-manipVal", str, str, dbl);
    s.addFlag("-gmv", "-getManipVal", str, str);
    s.addFlag("-hm", "-hideManip", bln);
    s.addFlag("-swp", "-shrinkWrap");
    s.addFlag("-sm", "-connectMode");
    s.addFlag("-cam", "-cancelManip");
    s.addFlag("-rm", "-resetManip");
    s.addFlag("-cdc", "-canDoConnect");
    s.addFlag("-str", "-straighten");
    s.addFlag("-hsy", "-hiliteSymmetrize");
    s.addFlag("-sym", "-symmetrize");
    s.addFlag("-dsm", "-desymmetrize");
    s.addFlag("-ses", "-selSym");
    s.addFlag("-upm", "-updateManips");
    s.addFlag("-nci", "-numConnItems");
    s.addFlag("-cis", "-connItemSel", lng);
    s.addFlag("-gsc", "-getSplitCmd");
    s.addFlag("-ctp", "-cameraToPoly");
    s.addFlag("-deb", "-debugString");
    s.addFlag("-bug", "-bugReport");
    // The edit and query switches decide which of the parser's three tables applies; a call with
    // neither uses the create table.
    s.enableEdit();
    s.enableQuery();
    // Objects are optional, with a minimum of 0; the parser collects them for -gsc.
    s.setObjectType(MSyntax::kSelectionList, 0, 100000);
    return s;
}
