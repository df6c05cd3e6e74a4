// The connect mode: previews the splits that connecting the selection would make, lets a middle drag
// set the number of segments, the slide or the pinch, and performs the connect when it is left.
#pragma once

#include <maya/MMessage.h>
#include <maya/MPoint.h>

#include "manipulators/vLManipulator.h"

class vLConnectManipulator : public vLManipulator {
  public:
    vLConnectManipulator() : vLManipulator(false, false) {}
    ~vLConnectManipulator() {
        stopWatchingSelection();
        teardown();
    }

    void selectionChanged() override { refreshFromSelection(); }
    void refreshFromSelection() override;
    void resetManip() override;
    bool setManipVal(const MString& name, double value, zemCtxCmd* cmd) override;
    bool setManipValWithPrev(const MString& name, double before, double value, zemCtxCmd* cmd) override;
    double getManipVal(const MString& name) override;
    void completeAction() override;
    bool handleRightClick() override;
    void enterMode() override;
    void exitMode() override;
    MString modeName() override { return "connect"; }
    int draw(M3dView& view, bool picking) override;
    bool doPress(MEvent& event) override;
    bool doRelease(MEvent& event) override;
    bool doDrag(MEvent& event, zemTransformSnapshot* snapshot) override;
    bool hover(short x, short y, bool /*force*/) override { return hoverManip(x, y, false); }
    int pickHandle(M3dView&) override { return 0; }

    // One step of the middle drag to (x, y) in view pixels; always false.
    bool dragConnectOption(short x, short y);

    MPoint pressPos;  // view pixels of the last press (z 0)
    MPoint dragPos;   // ... and of the last drag step

  private:
    // What Enter connects is the selection of the moment: a selection made outside the tool's own
    // handlers (typed MEL, an undo of a select) rebuilds the preview as a click does.
    void watchSelection();
    void stopWatchingSelection();
    static void onActiveListModified(void* manip);
    MCallbackId selectionWatch = 0;
};

// The option drag under way: 0 none, 4 segments, 5 slide, 6 pinch.
extern int connectDragKind;
// The dragged value when the drag began (the slide in its stored form).
extern int connectSegmentsAtPress;
extern double connectSlideAtPress;
extern double connectPinchAtPress;
