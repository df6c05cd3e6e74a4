// The ZEM tool context and the context command that makes it.
#pragma once

#include <maya/MCallbackIdArray.h>
#include <maya/MDagPath.h>
#include <maya/MDoubleArray.h>
#include <maya/MEvent.h>
#include <maya/MIntArray.h>
#include <maya/MMatrix.h>
#include <maya/MMessage.h>
#include <maya/MPxContextCommand.h>
#include <maya/MPoint.h>
#include <maya/MPxSelectionContext.h>

#include <vector>

#include "context/enteredOrientation.h"
#include "topology_tools/zemPolyOpParams.h"

// What the press chose the current drag to be.
enum zemDragKind { kDragNone = 0, kDragSoftRadius = 1, kDragSelection = 2, kDragManip = 3, kDragOpParam = 4 };

class vLManipulator;
class zemCtxCmd;
class zemManip;
class zemTransformSnapshot;

class zemManipContext : public MPxSelectionContext {
  public:
    zemManipContext();
    ~zemManipContext() override;

    void toolOnSetup(MEvent& event) override;
    void toolOffCleanup() override;
    // zemPressDragRelease.cpp: the mouse gesture in a view.
    MStatus doPress(MEvent& event) override;
    MStatus doDrag(MEvent& event) override;
    MStatus doRelease(MEvent& event) override;
    // Delete, Enter and Esc go to the active manipulator.
    void deleteAction() override;
    void completeAction() override;
    void abortAction() override;
    bool processNumericalInput(const MDoubleArray& values, const MIntArray& flags, bool isAbsolute) override;

    // Shows the plug-in's cursor `id` unless it is already the tool's cursor; while Alt and a mouse
    // button are held (camera navigation) it is only stored, unless `force`.
    void setCursorId(int id, bool force = false);
    // Shows the tool's cursor again; false, showing nothing, under the Alt-and-button rule without force.
    bool refreshCursor(bool force);
    // The default cursor for the current mode and pick state.
    void updateCursor();
    bool leftButtonTweaks(MEvent& event);
    bool buttonDrivesManip(MEvent& event);
    // No usable selection, or sculpting: a press tweaks the component under the cursor.
    bool inTweakMode();
    // Loads the active selection into the snapshot and places the manipulator.
    void reloadSelection();
    // Reloads when the active selection names other components than the snapshot was loaded from, or
    // their meshes changed since (a MEL move, an undo): MEL edits may come before the idle update.
    // Nothing while a gesture runs (its end loads).
    void reloadStaleSelection();
    // The tool is active with a manipulator mode that has a frame, and a selection is loaded.
    bool hasValidManipSelection();
    void refreshContextSoftSelection();
    // Switches Maya's component selection type on idle; "multi" also reloads and leaves selType "edge".
    void setSelectionMode(const char* mode);
    // A new zemCtx tool command of the given edit kind; its maker finalizes or cancels it.
    zemCtxCmd* newToolCommandOfKind(int editKind);

    // dragEnd.cpp: the gesture of one press, from the press that started it to its release: a radius
    // drag, a manipulator drag, an operation-parameter drag, or a press taken by a mode that owns the
    // mouse. One owner holds it; whatever else would reload the selection, change the mode, run undo or
    // redo, or edit the tool's values or the meshes comes through these.
    // A gesture runs and may still change something (an undo has not ended it).
    bool dragRunning() const;
    // Ends the running gesture as its release would: what it did so far is applied once and is its own
    // undo step, and its later steps and its release go nowhere. Nothing happens inside the context's
    // own handlers (the gesture's owner at work) or without a gesture.
    void endDragForOutsideChange();
    // The same without the owner's test: leaving the tool, and the doors that have already made sure.
    void endDrag();
    // The end of a manipulator drag (dragKind 3). The release's part: the drag's undo step when it
    // changed something and no undo ended it, else none; true when a click-drag click without a drag
    // selected the component under the cursor (clickSelects: a real release).
    bool endManipDrag(MEvent& event, bool clickSelects);
    // The release of the radius drag and of an operation-parameter drag.
    void endRadiusDrag();
    void endOpParamDrag();
    // Before the mode changes: the running gesture ends as above, a marquee or paint stroke selects what
    // it covered so far, an extrude-as-move drag gives the extrude mode back (it is the mode being left)
    // while the mode chosen stays chosen.
    void endDragForModeChange();
    // zemPressDragRelease.cpp: the end of a marquee or paint stroke (dragKind 2), at its release or at
    // a mode change; true when Maya's own context took it (a click on nothing).
    bool endSelectionDrag(MEvent& event);
    // An undo or redo while a gesture runs ends it (the press watches from then on) with nothing
    // recorded: the points a manipulator drag moved go back to their start before the undo runs, and
    // the later steps and the release change nothing.
    void watchDragForUndo();
    void stopWatchingDragForUndo();
    void dragEndedByUndo();
    void dragAboutToBeUndone();
    // While the tool is active: a command that edits meshes (a MEL or hotkey edit) ends a running
    // gesture before it runs, as an option change does.
    void watchCommandsForMeshEdits();
    void stopWatchingCommands();
    // Maya's active-list callback; the context is the client data.
    static void activeListChanged(void* clientData);

    // The double-click selection that the mouse hook drives.
    void armDoubleClickSelect();
    bool doubleClickStillValid();
    void finishDoubleClickSelect();

    zemManip* manipContainer = nullptr;
    bool extrudeAsMove = false;
    bool pressOnHandleExtrude = false;
    bool manipHidden = false;
    bool paramDragActive = false;
    // 1 while the press's operation-parameter drag may still write: an undo or redo during it sets 0.
    int opParamDragLive = 0;
    // The manipulator drag may still move points and make its step: an undo or redo during it clears it.
    bool manipDragLive = false;
    // A point of a manipulator drag put back to the press's place for an undo or redo about to run,
    // with where the drag had it (object space): an undo with nothing to take back lets the drag go on.
    struct PointPutBack {
        MDagPath mesh;
        int vertex;
        MPoint atPress;  // world space
        MPoint dragged;  // object space
    };
    std::vector<PointPutBack> pointsPutBack;
    // The drag's points went back for an undo or redo announced before it ran (the points put back
    // above, or none the drag had moved): the end of the drag by that undo leaves the points as the
    // undo leaves them. A step that places points again clears it.
    bool putBackForAnnouncedUndo = false;
    // The snapshot's count of placed steps when the drag began: a drag that placed nothing since (a weld
    // line, a press not yet past its slop) has no points of its own to put back, whatever an older load
    // left in the records (the points of an earlier drag, kept by a load that found nothing selected).
    unsigned placedStepsAtPress = 0;
    bool dragPlacedPoints() const;
    MCallbackIdArray dragUndoWatch;
    MCallbackId commandWatch = 0;
    // The press of the running gesture: an end that no release brings is made from it, at the cursor.
    MEvent pressEvent;
    // The idle update came while a gesture ran: the gesture's end loads the selection.
    bool reloadWhenDragEnds = false;
    // The selection's orientation when the manipulator drag was pressed (enteredOrientation.h).
    zemOrientationBefore orientationAtPress;
    // The mode that owns the mouse and took the current press; its drag and release go to it alone.
    // Null when the context took the press, and once a mode change ended the gesture.
    vLManipulator* mouseOwner = nullptr;
    bool busy = false;  // the context changes the selection itself; activeListChanged ignores it
    int cursorId = 236;
    zemTransformSnapshot* snapshot = nullptr;  // owned while the tool is active
    zemPolyOpParams polyOpParams;              // the interactive operation started by the current press
    bool pressedDuringHotkey = false;
    bool editParamsRequested = false;
    bool keepSoftSelection = false;
    bool hasSelection = false;  // the loaded snapshot holds a usable selection
    short pressX = 0, pressY = 0;
    bool tweakingHilite = false;
    bool multiComponentMode = false;
    short doubleClickX = 0, doubleClickY = 0;
    int dragKind = kDragNone;
    MCallbackId modelCallbackId = 0;
    short radiusDragStartX = 0, radiusDragStartY = 0;
    double radiusDragStartFalloff = 0.0;
    double radiusBeforePress = 0.0;  // the radius a middle press set to its least
};

// The tool context while the ZEM tool is active; null otherwise, and then no tool state is touched.
extern zemManipContext* currentManipContext;

// A press of the click-drag tweak found a pre-selected component.
extern bool clickDragTweak;
// That press replaced the selection with the picked component; the drag's end clears it again.
extern bool clickDragSelected;
extern bool doubleClickPending;
// The active manipulator's frame, kept across tool switches.
extern MMatrix savedManipMatrix;
// Entering the tool derives manipType from the Maya tool only while this is set.
extern bool gDeriveModeOnToolEntry;

// zemManipContext: the context command; the bootstrap makes the instance "zemCtx1" with it.
class zemContextCmd : public MPxContextCommand {
  public:
    MPxContext* makeObj() override;
    static void* creator();
};
