// zemManip: the manipulator container node through which the ZEM tool draws; it holds one object of each
// of the twelve manipulator modes and points at the active one. Also the mode switch, the two
// tool-switching operations of the hotkeys and the mapping between the two cursor sets.
#pragma once

#include <maya/M3dView.h>
#include <maya/MDagPath.h>
#include <maya/MPxManipContainer.h>
#include <maya/MStatus.h>
#include <maya/MString.h>
#include <maya/MTypeId.h>

#include "manipulators/transformModes.h"
#include "manipulators/vLManipulator.h"
#include "split/splitModes.h"
#include "topology_tools/topologyModes.h"
#include "topology_tools/vLQuaDrawManipulator.h"

class zemCtxCmd;

class zemManip : public MPxManipContainer {
  public:
    static void* creator();
    static MStatus initialize();
    // The soft-selection state, the active mode's handles and an edited operation's head-up text.
    void draw(M3dView& view, const MDagPath& path, M3dView::DisplayStyle style,
              M3dView::DisplayStatus status) override;

    static const MTypeId id;  // 717856

    // The active mode: one of the members below, never owned; null until the first activation.
    vLManipulator* activeManip = nullptr;
    // The modes, built in this order and destroyed in the reverse one.
    vLSelectManipulator selectManip;
    vLMoveManipulator moveManip;
    vLRotateManipulator rotateManip;
    vLScaleManipulator scaleManip;
    vLWeldManipulator weldManip;
    vLPivotManipulator pivotManip;
    vLQuaDrawManipulator quaDrawManip;
    vLConnectManipulator connectManip;
    vLBridgeManipulator bridgeManip;
    vLCutManipulator cutManip;
    vLExtrudeManipulator extrudeManip;
    vLBevelManipulator bevelManip;
    // The tool command of the current manipulator drag or finished parameter drag; Maya owns it.
    zemCtxCmd* pendingCommand = nullptr;
};

// The soft-selection weights of the tool's snapshot in the move, rotate and scale modes; nothing in
// the others.
void drawStateManip(zemManip& node, M3dView& view, bool insideDraw);
// Makes the mode that option manipType names active, leaving the old one first; always success.
MStatus activateManipForMode(zemManip& node);
// The move, rotate and scale handles go back to the centre handle (7), each through its option setter.
void resetActiveHandles();

// Enters the ZEM tool when another tool is current, remembering that tool.
void checkToolEntered();
// Switches back on idle to the tool checkToolEntered left: false when it did, true when there was
// nothing to restore.
bool restorePreviousTool();
// The cursor id for the current invertedCursors setting: code names the ids of the inverted set.
int remapCursorId(int id);

// The Maya tool current when checkToolEntered entered the ZEM tool, and whether it did.
extern MString gPreviousToolName;
extern bool gEnteredFromOtherTool;
