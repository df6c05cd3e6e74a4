// The undo carriers of edits the tool makes itself: selection commits and direct point edits.
#pragma once

#include <maya/MDagPath.h>
#include <maya/MPointArray.h>
#include <maya/MPxCommand.h>
#include <maya/MSelectionList.h>

#include "context/transformSnapshot.h"

// vL_doSelection: one selection change, before and after, kept in step with the click history.
class vL_doSelection : public MPxCommand {
  public:
    MStatus doIt(const MArgList& args) override;
    MStatus undoIt() override;
    MStatus redoIt() override;
    bool isUndoable() const override { return true; }

    MSelectionList selectionAfter;
    MSelectionList selectionBefore;
    bool historyPopped = false;  // savedRecord holds the click record that undo took off the history
    zemComponentRecord savedRecord;

  private:
    // Makes `selection` active as the tool's own change and tells the active manipulator.
    void restoreSelection(const MSelectionList& selection);
};

// vL_zemCmd: all points of one mesh before and after a direct edit, in object space: the way back from
// world space rounds under a transform, and undo and redo must give the points back exactly.
class vL_zemCmd : public MPxCommand {
  public:
    // Takes the hand-over; the producer has already made the edit.
    MStatus doIt(const MArgList& args) override;
    // Put every point back (before) or again (after); a mode other than 1 or an empty path does
    // nothing. Both always succeed.
    MStatus undoIt() override;
    MStatus redoIt() override;
    bool isUndoable() const override { return true; }

    int mode = 0;  // 1: the points of one mesh
    MDagPath mesh;
    MPointArray pointsBefore;
    MPointArray pointsAfter;

  private:
    void setMeshPoints(MPointArray& points);
};

void* vL_doSelectionCreator();
void* vL_zemCmdCreator();

// The hand-over of a direct point edit: each producer fills all four (mode 1, the mesh, all its points
// before and after in object space) after making the edit, then calls runZemCmd.
extern int gZemCmdMode;
extern MDagPath gZemCmdMesh;
extern MPointArray gZemCmdPointsBefore;
extern MPointArray gZemCmdPointsAfter;
// Records the handed-over edit as one undo step ("vL_zemCmd", display and undo on).
void runZemCmd();
