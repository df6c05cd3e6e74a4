// Maya's move tool (moveSuperContext): a middle drag anywhere in the view, or a left drag that starts
// on the selection, moves the selection in the view plane by the cursor's travel at the depth of the
// selection's centre; at the release the move is one undo step named `move -r X Y Z`. Other left
// clicks and drags select as the select tool does. An undo or redo during the drag ends it: what the
// drag moved goes back to where the press found it before the undo runs, the rest of the drag moves
// nothing and the release records nothing, so the undone step stays undone. A switch
// to another tool during the drag ends it as its release would.
#pragma once

#include <maya/M3dView.h>
#include <maya/MPoint.h>
#include <maya/MPxSelectionContext.h>
#include <maya/MVector.h>

#include <vector>

#include "../scene/positions.h"

namespace mayasim {
namespace detail {

class MoveTool : public MPxSelectionContext {
  public:
    ~MoveTool() override;
    MStatus doPress(MEvent& event) override;
    MStatus doDrag(MEvent& event) override;
    MStatus doRelease(MEvent& event) override;
    void toolOffCleanup() override;
    void getClassName(MString& name) const override;

  private:
    // Where the cursor's ray through pixel (x, y) meets the plane of the move.
    bool onPlane(short x, short y, MPoint& point) const;
    // The release's work: the move so far becomes one undo step.
    void endMove();
    // An undo or redo is about to run in the middle of the drag.
    void undoneDuringMove();

    bool moving_ = false;
    bool endedByUndo_ = false;
    M3dView view_;
    std::vector<SelectionItem> items_;
    PositionSnapshot before_, moved_;
    MPoint centre_, anchor_;
    MVector normal_, travel_;
};

}  // namespace detail
}  // namespace mayasim
