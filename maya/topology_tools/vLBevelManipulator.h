// The bevel mode: entering it bevels the selected edges (or extrudes and cuts off the selected
// vertices), and presses anywhere then drag the bevel's offset or segments. With nothing to bevel a
// press on the pre-selected component bevels it and drags in the same gesture.
#pragma once

#include <maya/MPoint.h>
#include <maya/MString.h>

#include "manipulators/vLManipulator.h"

// 1 after entering the mode started an operation, 0 while the mode waits for a click.
extern int bevelActive;
// 1 from a press that began a parameter drag until the next release.
extern int bevelDragging;

// Named "extrudevertex" only while a vertex extrusion is being edited.
class vLBevelManipulator : public vLManipulator {
  public:
    vLBevelManipulator() : vLManipulator(true, false) {}
    ~vLBevelManipulator() { teardown(); }

    void resetManip() override;
    bool setManipVal(const MString& name, double value, zemCtxCmd* cmd) override;
    double getManipVal(const MString& name) override;
    void enterMode() override;
    void exitMode() override;
    MString modeName() override;
    int draw(M3dView& view, bool picking) override;
    bool doPress(MEvent& event) override;
    bool doRelease(MEvent& event) override;
    bool doDrag(MEvent& event, zemTransformSnapshot* snapshot) override;
    bool hover(short x, short y, bool force) override;
    int pickHandle(M3dView&) override { return returnZero(); }
    // An undo during the drag: no later step writes and the release commits nothing.
    void pressEndedByUndo() override;
    void pressAboutToBeUndone() override { pressEndedByUndo(); }

    bool bevelDragStep(short x, short y);
    // The end of a press of this mode, at its release or when the mode is left before it (as in the
    // extrude mode).
    void endPress();
    // The parameter the bevel's first mapping row names; empty for other kinds.
    MString bevelDragParameter(int kind);

    MPoint dragStartPoint;
    bool clearSelectionOnRelease = false;
};
