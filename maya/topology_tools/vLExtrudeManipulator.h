// The extrude mode: entering it extrudes (or bevels) the selection, and presses anywhere then drag a
// parameter of that operation. With nothing to extrude the mode waits: hover shows what a click would
// make, and a press on the pre-selected component extrudes it and drags in the same gesture.
#pragma once

#include <maya/MPoint.h>
#include <maya/MString.h>

#include "manipulators/vLManipulator.h"
#include "topology_tools/extrudeModeState.h"
#include "topology_tools/zemPolyOpParams.h"

// 1 from a press that began a parameter drag until the next release.
extern int extrudeDragging;

class vLExtrudeManipulator : public vLManipulator {
  public:
    vLExtrudeManipulator() : vLManipulator(true, false) {}
    ~vLExtrudeManipulator() { teardown(); }

    void resetManip() override;
    bool setManipVal(const MString& name, double value, zemCtxCmd* cmd) override;
    double getManipVal(const MString& name) override;
    void enterMode() override;
    void exitMode() override;
    MString modeName() override;
    bool isTweakMode() override;
    int draw(M3dView& view, bool picking) override;
    bool doPress(MEvent& event) override;
    bool doRelease(MEvent& event) override;
    bool doDrag(MEvent& event, zemTransformSnapshot* snapshot) override;
    bool hover(short x, short y, bool force) override;
    int pickHandle(M3dView&) override { return returnZero(); }
    // An undo during the drag: no later step writes and the release commits nothing.
    void pressEndedByUndo() override;
    void pressAboutToBeUndone() override { pressEndedByUndo(); }

    bool extrudeDragStep(short x, short y);
    // The end of a press of this mode, at its release or when the mode is left before it: the commit
    // of a drag of the operation that existed before the press, and the selection a click-started
    // operation made cleared again.
    void endPress();
    // The parameter the kind's first mapping row names; empty for kinds without one.
    MString extrudeActiveValueName(int kind);

    bool shiftAtPress = false;
    MPoint dragStartPoint;
    bool clearSelectionOnRelease = false;
};

// Writes a named value to those of the operation's nodes that have `attribute`, as one shown and
// undoable setAttr. Missing, with nothing written, when no node has it: the caller then stores nothing,
// so a value that names a parameter the operation lacks neither fails in front of the user nor changes
// what the mode reports. Refused, with an error, when the result would not be a sound mesh.
enum class OpValueWrite { Written, Missing, Refused };
OpValueWrite writeNamedOpValue(const zemPolyOpParams& params, const char* attribute, double value,
                               bool asInteger);
// What setManipVal answers for a named value's write: a missing one is said (warnNoManipValue), a
// refused one answers false.
bool namedValueAnswer(OpValueWrite written, const MString& name);

// The middle button, or the primary one (the right button when the buttons are swapped), is down.
bool primaryOrMiddleButtonDown();
