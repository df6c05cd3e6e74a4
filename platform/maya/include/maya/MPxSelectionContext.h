// Base class of a tool that also selects. Left-button events the tool does not take (it calls these
// handlers, or does not override them) select in the active view as Maya's select tool does: a click
// takes what is under it, a drag past a few pixels draws a marquee and takes what is inside it (rules
// at MGlobal::selectFromScreen). No modifier replaces the selection, Shift toggles, Ctrl deselects,
// Ctrl+Shift adds; each click or marquee is one undo step, echoed as `select`.
#pragma once

#include <maya/MPxContext.h>

class OPENMAYA_EXPORT MPxSelectionContext : public MPxContext {
  public:
    MPxSelectionContext();
    ~MPxSelectionContext() override;

    MStatus doPress(MEvent& event) override;
    MStatus doRelease(MEvent& event) override;
    MStatus doDrag(MEvent& event) override;
    MStatus doHold(MEvent& event) override;

  private:
    struct ClickState;
    ClickState* click_;
};
