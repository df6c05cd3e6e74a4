// zemCtx: the tool command of the ZEM tool; MEL queries and edits the tool through its flags, and
// the context records its undo steps with it.
#pragma once

#include <maya/MArgList.h>
#include <maya/MDagPath.h>
#include <maya/MEulerRotation.h>
#include <maya/MPoint.h>
#include <maya/MPointArray.h>
#include <maya/MPxToolCommand.h>
#include <maya/MSelectionList.h>
#include <maya/MString.h>
#include <maya/MSyntax.h>
#include <maya/MVector.h>
#include <maya/MVectorArray.h>

#include <functional>
#include <memory>

#include "context/transformSnapshot.h"
#include "topology_tools/quadDrawState.h"
#include "topology_tools/zemPolyOpParams.h"

// What undo and redo of a tool command put back.
enum zemCtxEditKind : int {
    kEditNone = -1,  // nothing: undo and redo only refresh
    kEditManipDrag = 0,
    kEditQuadDrawMesh = 1,
    kEditQuadDrawDots = 2,
    kEditMeshPoints = 3,
    kEditPolyOp = 4,
    kEditConnectValues = 5,
    kEditCommands = 6,   // Maya commands run through a modifier, which keeps their undo
    kEditMeshFaces = 7,  // a mesh shape's faces and points, as whole copies
};

// The action the parser chose from the flags (1 to 71); kCtxActionNone runs nothing.
enum zemCtxAction : int {
    kCtxActionNone = 0,
    kCtxActionSelCount = 1,
    kCtxActionQueryManipPos = 2,
    kCtxActionManipPos = 3,
    kCtxActionManipPosX = 4,
    kCtxActionManipPosY = 5,
    kCtxActionManipPosZ = 6,
    kCtxActionQueryManipOrientation = 7,
    kCtxActionManipOrientation = 8,
    kCtxActionManipOrientationX = 9,
    kCtxActionManipOrientationY = 10,
    kCtxActionManipOrientationZ = 11,
    kCtxActionManipScale = 12,
    kCtxActionHasValidSel = 13,
    kCtxActionMultiCompMode = 14,
    kCtxActionPolyNames = 15,
    kCtxActionSetRefMesh = 16,
    kCtxActionQueryRefMesh = 17,
    kCtxActionSetAppendMesh = 18,
    kCtxActionQueryAppendMesh = 19,
    kCtxActionCapsLock = 20,
    kCtxActionQueryMultiCompMode = 21,
    kCtxActionRestoreSelection = 22,
    kCtxActionLockSelected = 23,
    kCtxActionSelectLocked = 24,
    kCtxActionHasPolySelection = 25,
    kCtxActionUnlockAll = 26,
    kCtxActionExtrudeVert = 27,
    kCtxActionExtrudePoly = 28,
    kCtxActionBevelEdge = 29,
    kCtxActionExtrudeVertDivisions = 30,
    kCtxActionDebugString = 31,
    kCtxActionBugReport = 32,
    kCtxActionCameraToPoly = 33,
    kCtxActionQuadDrawShrinkWrap = 34,
    kCtxActionQuadDrawAddPoint = 35,
    kCtxActionStraighten = 36,
    kCtxActionSkipSelTypeCallback = 37,
    kCtxActionResetCustom = 38,
    kCtxActionQuadDrawClearDots = 39,
    kCtxActionSymmetrize = 40,
    kCtxActionDesymmetrize = 41,
    kCtxActionQuerySymmetry = 42,
    kCtxActionConnectMode = 43,
    kCtxActionHiliteSymmetrize = 44,
    kCtxActionSetBridgeCurveType = 45,
    kCtxActionQueryBridgeCurveType = 46,
    kCtxActionNumConnItems = 47,
    kCtxActionConnItemSel = 48,
    kCtxActionGetSplitCmd = 49,
    kCtxActionCancelManip = 50,
    kCtxActionResetManip = 51,
    kCtxActionUpdateManips = 52,
    kCtxActionSelectHilite = 53,
    kCtxActionRebuildSymmetry = 54,
    kCtxActionGoodForBridge = 55,
    kCtxActionGoodForExtrude = 56,
    kCtxActionGoodForBevel = 57,
    kCtxActionQueryKeepFacesTogether = 58,
    kCtxActionSetKeepFacesTogether = 59,
    kCtxActionCanDoConnect = 60,
    kCtxActionStickyIsDown = 61,
    kCtxActionContextTweakMode = 62,
    kCtxActionSelSym = 63,
    kCtxActionQuerySlideMesh = 64,
    kCtxActionSetSlideMesh = 65,
    kCtxActionGetManipVal = 66,
    kCtxActionManipVal = 67,
    kCtxActionShrinkWrap = 68,
    kCtxActionManipValWithPrev = 69,
    kCtxActionLastSewNode = 70,
    kCtxActionHideManip = 71,
};

class MArgDatabase;
class MDGModifier;
class MDagModifier;
class vLManipulator;
class zemManipContext;

class zemCtxCmd : public MPxToolCommand {
  public:
    zemCtxCmd();
    MStatus doIt(const MArgList& args) override;
    MStatus undoIt() override;
    MStatus redoIt() override;
    bool isUndoable() const override { return undoable; }
    MStatus finalize() override;
    static void* creator();

    // Chooses the action and fills the argument fields; a parse error comes back unchanged.
    MStatus zemCtxParseArgs(const MArgList& args);

    int actionCode = kCtxActionNone;
    int keepFacesTogetherArg = 0;
    MPoint quadDrawPoint;
    MPoint manipPositionArg;
    MEulerRotation manipOrientationArg;  // radians
    MVector manipScaleArg = MVector(1, 1, 1);
    MString refMeshName;
    MString slideMeshName;
    MString appendMeshName;
    MString componentTypeName;
    MString resetCustomPart;
    int bridgeCurveTypeArg = 0;
    int connItemIndex = 0;
    MSelectionList splitObjects;
    MString manipValName;
    double manipValue = 0;
    double prevManipValue = 0;
    double extrudePolyValue = 0;
    double extrudeVertLength = 0;
    double extrudeVertWidth = 0;
    double bevelOffsetArg = 0;
    int extrudeVertDivisionsArg = 0;
    MPointArray pointsBefore;  // kinds 1 and 2: the dots; kind 3: the mesh's points, world space
    MVectorArray normalsBefore;
    MPointArray pointsAfter;
    MVectorArray normalsAfter;
    // Kind 3: the mesh's points in object space, which undo and redo write: the way back from world
    // space is not exact under a transform.
    MPointArray objectPointsBefore;
    MPointArray objectPointsAfter;
    quadDrawMeshCopy meshCopyBefore;  // kinds 1 and 7
    quadDrawMeshCopy meshCopyAfter;
    MDagPath meshPath;  // kinds 1, 3 and 7
    // Kind 1: the step made the build mesh, so its undo takes the mesh away (kept by the modifier for
    // the redo) rather than leaving an empty object behind.
    bool madeBuildMesh = false;
    std::shared_ptr<MDagModifier> buildMeshRemoval;
    zemPolyOpParams polyOpParams;
    double slideBefore = 0, slideAfter = 0;
    double pinchBefore = 0, pinchAfter = 0;
    int segmentsBefore = 0, segmentsAfter = 0;
    int editKind = kEditNone;  // set by whoever creates a context instance
    bool undoable = true;      // context-made commands carry undo; a MEL call is not undoable
    zemTransformSnapshot snapshot;
    std::shared_ptr<MDGModifier> commands;  // kind 6, and kinds 0 and 4 for the operation a press made
    MSelectionList selectionBeforePressOperation;  // with a press's operation: the selection its undo gives back

  private:
    // zemCtxParse.cpp
    void chooseQueryAction(const MArgDatabase& db);
    void chooseCreateAction(const MArgDatabase& db);
    void chooseEditAction(const MArgDatabase& db);
    void readManipTransformArgs(const MArgDatabase& db, const char* flag);
    void applyParserFlags(const MArgDatabase& db);
    // zemCtxUndo.cpp: the edit kind's stored state, before (undo) or after (redo).
    void putBack(bool before);

    // The actions of doIt by group; each answers whether the action is one of its own, and sets the
    // status when it fails. zemCtxActionsManip.cpp: the manipulator's position, orientation and scale.
    bool runManipTransformAction(MStatus& status);
    // zemCtxActionsModes.cpp: the active mode's values, selection memory and selection queries.
    bool runModeAction(MStatus& status);
    bool runSelectionAction(MStatus& status);
    // zemCtxActionsLocks.cpp: the axis-lock sets.
    bool runLockSetAction(MStatus& status);
    // zemCtxActionsSymmetry.cpp: the symmetry map and making the selection symmetric.
    bool runSymmetryAction(MStatus& status);
    // zemCtxActionsValues.cpp: Quad Draw, the slide target, operation values and connect data.
    bool runToolValueAction(MStatus& status);
    // zemCtxActionsEdits.cpp: framing faces, straighten, shrink-wrap, the debug string and the report.
    bool runEditAction(MStatus& status);
    void selectSymmetric();
    void straightenSelection();
    void shrinkWrapSelection();
    void frameNextFace();

    // The active manipulator of the active tool, or null.
    static vLManipulator* activeManip();
    // One undo step of kind 0 around `edit`: the context's snapshot as the edit leaves it, without
    // the click history. False, with the start points back and no step, when the edit left a placed
    // point that is not finite.
    static bool snapshotStep(zemManipContext& context, const std::function<void()>& edit);
    // The same for the position, orientation and scale edits, which then load the selection where the
    // edit left it. An edit that leaves a point, or a figure the load derives (the manipulator's centre
    // and frame, normals, groups), that is not finite is taken back with an error about `what`
    // ("translation", ...), and the status fails.
    static bool transformStep(zemManipContext& context, const char* what, MStatus& status,
                              const std::function<void()>& edit);
};

MSyntax zemCtxNewSyntax();
// Whether the action changes something of the tool, the selection or the meshes, so that a gesture
// running meanwhile must end first; answers and the tool's own upkeep read without loading.
bool actionEndsDrag(int action);

// The index of the next selected face that zemCtx -cameraToPoly frames, counted over the face items
// of the active selection in order; it starts again at the first face after the last.
extern int faceFrameCounter;
