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
#include <maya/MSelectionList.h>

#include <memory>
#include <vector>

#include "context/enteredOrientation.h"
#include "topology_tools/zemPolyOpParams.h"

// What the press chose its gesture to be; kDragOwned: a mode that owns the mouse took the press.
enum zemDragKind {
    kDragNone = 0,
    kDragSoftRadius = 1,
    kDragSelection = 2,
    kDragManip = 3,
    kDragOpParam = 4,
    kDragOwned = 5
};

class vLManipulator;
class zemCtxCmd;
class zemManip;
class zemTransformSnapshot;

// A point of a manipulator drag put back to the press's place for an undo or redo about to run, with
// where the drag had it (object space): an undo with nothing to take back lets the drag go on.
struct zemPointPutBack {
    MDagPath mesh;
    int vertex;
    MPoint atPress;  // world space
    MPoint dragged;  // object space
};

// The gesture of one press, from the press that starts it (beginGesture) to its one end
// (finishGesture, at its release or when something else takes over): what the press chose it to be,
// what the press loaded for it, and how it ended. Every door that would reload the selection, change
// the mode, run undo or redo, or edit the tool's values or the meshes asks it first.
struct zemGesture {
    int kind = kDragNone;
    // kDragOwned: the mode that took the press; its drag and release go to it alone.
    vLManipulator* owner = nullptr;
    // An undo or redo ended it: nothing is recorded, and its later steps and its release change
    // nothing (a mode's release still runs for the mode's own state).
    bool endedByUndo = false;
    // The press: an end that no release brings is made from it, at the cursor.
    MEvent press;
    // The snapshot's count of placed steps at the press: a drag that placed nothing since (a weld line,
    // a press not yet past its slop) has no points of its own to put back, whatever an older load left
    // in the records (the points of an earlier drag, kept by a load that found nothing selected).
    unsigned placedStepsAtPress = 0;
    // The selection's orientation at a manipulator drag's press (enteredOrientation.h).
    zemOrientationBefore orientationAtPress;
    // The radius drag: the radius before the press (a middle press sets it to its least), and where
    // the drag counts from.
    double radiusBeforePress = 0.0;
    double radiusAtStart = 0.0;
    short radiusStartX = 0;
    // The idle update came while it ran: its end loads the selection.
    bool reloadAtEnd = false;
    // An operation-parameter drag went past its slop: its steps write the parameters, and an undo
    // takes back what they wrote.
    bool paramDragActive = false;
    // What the drag and the values typed into it wrote to the press's operation went back for an undo
    // or redo announced before it ran.
    bool opValuesPutBack = false;
    // What the press chooses before it knows the gesture's kind: every press clears it first
    // (startPress) and beginGesture keeps it; the gesture's end clears the extrude and click-drag
    // state. The move mode drags an edge extrusion in the extrude mode's place:
    bool extrudeAsMove = false;
    // A Shift press on a transform handle extrudes the selection and drags what it made.
    bool pressOnHandleExtrude = false;
    // A click-drag tweak: the press found a pre-selected component, and the drag moves it with the
    // active handle.
    bool clickDragTweak = false;
    // That press replaced the selection with the picked component; the drag's end clears it again.
    bool clickDragSelected = false;
    // The selection that press replaced: a click without a drag selects from it, so that its undo
    // gives it back.
    MSelectionList selectionBeforeClickDrag;
    // A manipulator drag's points put back for an undo or redo about to run.
    std::vector<zemPointPutBack> pointsPutBack;
    // The drag's points went back for an undo or redo announced before it ran (the points put back
    // above, or none the drag had moved): the end of the drag by that undo leaves the points as the
    // undo leaves them. A step that places points again clears it.
    bool putBackForAnnouncedUndo = false;
    // The operation a press made for its drag (an edge extrusion the manipulator moves, or an operation
    // whose value is dragged): the modifier keeps its undo for the drag's one step, so that one undo
    // takes back the operation with the drag and one redo gives both. An undo or redo announced during
    // the drag records it alone first, as the press made it, so that the undo takes it back; one that
    // came unseen leaves it taken back (`pressOperationTakenBack`).
    std::shared_ptr<MDGModifier> pressOperation;
    bool pressOperationTakenBack = false;
    // The selection before the press picked what it extruded: the undo of the drag's step gives it back.
    MSelectionList selectionBeforePressOperation;

    // A new press: none of the last press's choices stays.
    void startPress() {
        extrudeAsMove = pressOnHandleExtrude = clickDragTweak = clickDragSelected = pressOperationTakenBack = false;
        pressOperation.reset();
    }
    // It may still change something: pressed, not yet ended, and no undo has ended it.
    bool running() const { return kind != kDragNone && !endedByUndo; }
    bool runs(int what) const { return kind == what && !endedByUndo; }
};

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
    // Loads the active selection into the snapshot and places the manipulator; while a gesture runs,
    // at its end (it works from what its press loaded).
    void reloadSelection();
    // Reloads when the active selection names other components than the snapshot was loaded from, or
    // their meshes changed since (a MEL move, an undo): MEL edits may come before the idle update.
    // Nothing while a gesture runs (its end loads).
    void reloadStaleSelection();
    // What zemCtx -upm does on idle after an outside change (an undo, a selection by MEL, the entry):
    // the manipulator shows again and the selection is loaded.
    void updateManips();
    // A press that comes before that idle time does the owed update first: it picks among the handles
    // of the selection and pivot as they are now, where the idle time will draw them, not those last
    // drawn (or none, while the change keeps the manipulator hidden).
    void runOwedManipUpdate();
    // The tool is active with a manipulator mode that has a frame, and a selection is loaded.
    bool hasValidManipSelection();
    void refreshContextSoftSelection();
    // Switches Maya's component selection type on idle; "multi" also reloads and leaves selType "edge".
    void setSelectionMode(const char* mode);
    // A new zemCtx tool command of the given edit kind; its maker finalizes or cancels it.
    zemCtxCmd* newToolCommandOfKind(int editKind);

    // dragEnd.cpp: the gesture of one press (zemGesture): a radius drag, a marquee or paint stroke, a
    // manipulator drag, an operation-parameter drag, or a press taken by a mode that owns the mouse.
    // The press starts it; its release or whatever else takes over ends it, through finishGesture.
    void beginGesture(int kind, const MEvent& press, vLManipulator* owner = nullptr);
    // A gesture runs and may still change something (an undo has not ended it).
    bool dragRunning() const { return gesture.running(); }
    // Ends the running gesture as its release would: what it did so far is applied once and is its own
    // undo step, and its later steps and its release go nowhere. Nothing happens inside the context's
    // own handlers (the gesture's owner at work) or without a gesture.
    void endDragForOutsideChange();
    // The same without the owner's test: leaving the tool, and the doors that have already made sure.
    void endDrag();
    // The one end of every gesture, at its release (fromRelease) or made from its press at the cursor:
    // the release's part of its kind, then the extrude mode back where a move stood in for it. True
    // when Maya's own context took the release, or a click-drag click selected (a real release only).
    bool finishGesture(MEvent& release, bool fromRelease);
    // Before the mode changes: the running gesture ends as above (a marquee or paint stroke selects what
    // it covered so far), an extrude-as-move drag gives the extrude mode back (it is the mode being
    // left) while the mode chosen stays chosen.
    void endDragForModeChange();
    // An undo or redo while a gesture runs ends it (the press watches from then on) with nothing
    // recorded: the points a manipulator drag moved go back to their start before the undo runs, a
    // stroke selects nothing, and the later steps and the release change nothing. A redo after the
    // press made an operation ends the drag as its release would instead: there is nothing to redo.
    void dragAboutToBeUndone(bool redo);
    void dragEndedByUndo();
    void stopWatchingDragForUndo();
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
    bool manipHidden = false;
    bool dragPlacedPoints() const;
    zemGesture gesture;
    MCallbackIdArray dragUndoWatch;
    MCallbackId commandWatch = 0;
    bool busy = false;  // the context changes the selection itself; activeListChanged ignores it
    int cursorId = 236;
    zemTransformSnapshot* snapshot = nullptr;  // owned while the tool is active
    zemPolyOpParams polyOpParams;              // the interactive operation started by the current press
    bool pressedDuringHotkey = false;
    bool editParamsRequested = false;
    bool keepSoftSelection = false;
    bool hasSelection = false;  // the loaded snapshot holds a usable selection
    bool tweakingHilite = false;
    bool multiComponentMode = false;
    short doubleClickX = 0, doubleClickY = 0;
    MCallbackId modelCallbackId = 0;

  private:
    // finishGesture's part for each kind. `live`: no undo ended the gesture.
    bool endManipDrag(MEvent& event, bool clickSelects, bool live);
    void endRadiusDrag();
    void endOpParamDrag(bool live);
    // The press's operation (gesture.pressOperation): recorded alone as the press made it, for an undo or
    // redo announced in the middle of the drag; taken back when an undo that came unseen ended the
    // drag, or the option prompt gave nothing.
    void recordPressOperation();
    // A new step of the given edit kind that holds the press's operation, should the press have made one.
    zemCtxCmd* newStepOfPressOperation(int editKind);
    void takePressOperationBack();
    // A marquee or paint stroke selects what it covered; true when Maya's own context took it (a click
    // on nothing).
    bool endSelectionDrag(MEvent& event);
    // The one watch of a gesture for undo and redo, put in place at its press.
    void watchDragForUndo();
};

// The tool context while the ZEM tool is active; null otherwise, and then no tool state is touched.
extern zemManipContext* currentManipContext;

// The running press of the tool is a click-drag tweak (zemGesture::clickDragTweak); false without the
// tool.
bool clickDragTweaking();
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
