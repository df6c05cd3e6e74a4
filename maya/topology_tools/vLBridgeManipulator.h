// The bridge mode: entering it bridges the selected borders or face regions, and sideways drags then
// edit the bridge's divisions, taper, twist or offset.
#pragma once

#include <maya/MPoint.h>

#include "manipulators/vLManipulator.h"

// 1 after entering the mode made a bridge, 0 after it found no suitable selection (or the bridge
// command made nothing).
extern int bridgeActive;
// 1 from a press that began a parameter drag until the next release.
extern int bridgeDragging;

class vLBridgeManipulator : public vLManipulator {
  public:
    vLBridgeManipulator() : vLManipulator(false, false) {}
    ~vLBridgeManipulator() { teardown(); }

    void resetManip() override;
    bool setManipVal(const MString& name, double value, zemCtxCmd* cmd) override;
    double getManipVal(const MString& name) override;
    // Enter: the mode option is set to this mode again, which leaves it.
    void completeAction() override;
    // During a drag the value goes back to the one at the press and the drag measures from here on.
    bool handleRightClick() override;
    void enterMode() override;
    void exitMode() override;
    // "bridge" while a bridge is being edited, else empty.
    MString modeName() override;
    // The heads-up line of the dragged parameter.
    int draw(M3dView& view, bool picking) override;
    // Without a bridge the press is not the mode's, so the tool selects.
    bool doPress(MEvent& event) override;
    // Commits the drag; false, so the tool cancels its own command.
    bool doRelease(MEvent& event) override;
    bool doDrag(MEvent& event, zemTransformSnapshot* snapshot) override;
    // No pre-selection in this mode.
    bool hover(short, short, bool) override { return returnTrue(); }
    int pickHandle(M3dView&) override { return returnZero(); }
    // An undo during the drag: no later step writes and the release commits nothing.
    void pressEndedByUndo() override;
    void pressAboutToBeUndone() override { pressEndedByUndo(); }

    // Always false here: every press and release clears it, so drags use the first mapping row.
    bool shiftAtPress = false;
    MPoint dragStartPoint;
    MPoint dragCurrentPoint;
};
