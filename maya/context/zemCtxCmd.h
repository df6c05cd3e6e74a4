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
};

// The action the parser chose from the flags (1 to 71); kCtxActionNone runs nothing.
enum zemCtxAction : int {
    kCtxActionNone = 0,
    kCtxActionHasValidSel = 13,
    kCtxActionMultiCompMode = 14,
    kCtxActionUpdateManips = 52,
    kCtxActionManipVal = 67,
    kCtxActionManipValWithPrev = 69,
};

class MArgDatabase;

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
    quadDrawMeshCopy meshCopyBefore;
    quadDrawMeshCopy meshCopyAfter;
    MDagPath meshPath;  // kinds 1 and 3
    zemPolyOpParams polyOpParams;
    double slideBefore = 0, slideAfter = 0;
    double pinchBefore = 0, pinchAfter = 0;
    int segmentsBefore = 0, segmentsAfter = 0;
    int editKind = kEditNone;  // set by whoever creates a context instance
    bool undoable = true;      // context-made commands carry undo; a MEL call is not undoable
    zemTransformSnapshot snapshot;

  private:
    // zemCtxParse.cpp
    void chooseQueryAction(const MArgDatabase& db);
    void chooseCreateAction(const MArgDatabase& db);
    void chooseEditAction(const MArgDatabase& db);
    void readManipTransformArgs(const MArgDatabase& db, const char* flag);
    void applyParserFlags(const MArgDatabase& db);
    // zemCtxUndo.cpp: the edit kind's stored state, before (undo) or after (redo).
    void putBack(bool before);
};

MSyntax zemCtxNewSyntax();
