// The weld mode: a drag from one vertex or edge to another welds the first onto the second.
#pragma once

#include "manipulators/vLManipulator.h"

class vLWeldManipulator : public vLManipulator {
  public:
    vLWeldManipulator() : vLManipulator(false, false) {}
    ~vLWeldManipulator() { teardown(); }

    // Switches the tool's selection type to "multi"; the mode switch does not call it, so becoming
    // the weld mode leaves the selection type as it was.
    void enterMode() override;
    MString modeName() override { return "weld"; }
    int draw(M3dView&, bool) override { return returnZero(); }
    // Takes the component under the press as the source; true, so the tool starts a drag.
    bool doPress(MEvent& event) override;
    // Welds the source onto the component under the cursor, unless the release is on the source itself
    // or the press was a click; false, so the tool cancels its command.
    bool doRelease(MEvent& event) override;
    // The target follows the cursor; false.
    bool doDrag(MEvent& event, zemTransformSnapshot* snapshot) override;
    int pickHandle(M3dView& view) override { return pickByDrawing(view); }

    // Pixels a release may lie from its press, either way, and still be a click.
    static constexpr int kWeldClickSlop = 3;

  private:
    short pressAt[2] = {0, 0};  // the view pixel of the last press
};
