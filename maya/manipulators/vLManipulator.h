// The manipulator base class: the frame every manipulator mode carries, the operations that place it,
// and the virtual operations through which the tool context drives the current mode.
#pragma once

#include <maya/M3dView.h>
#include <maya/MEulerRotation.h>
#include <maya/MEvent.h>
#include <maya/MMatrix.h>
#include <maya/MPoint.h>
#include <maya/MString.h>

class zemCtxCmd;
class zemTransformSnapshot;

class vLManipulator {
  public:
    // A mode's fixed class values are given once, at construction.
    explicit vLManipulator(bool ownsTheMouse = false, bool withFrame = true)
        : ownsMouse(ownsTheMouse), hasManipFrame(withFrame) {}
    virtual ~vLManipulator() = default;

    // The operations in the order of their slots. The base answers are what a mode keeps when it does
    // not take the operation over.
    virtual void selectionChanged() {}
    virtual void refreshFromSelection() {}
    virtual void resetManip() {}
    virtual void setManipVal(const MString& /*name*/, double /*value*/, zemCtxCmd* /*cmd*/) {}
    virtual void setManipValWithPrev(const MString& /*name*/, double /*before*/, double /*value*/,
                                     zemCtxCmd* /*cmd*/) {}
    virtual double getManipVal(const MString& /*name*/) { return 0.0; }
    virtual void completeAction() {}
    virtual void deleteAction() {}
    virtual void abortAction() {}
    virtual void setClickDragCursor() {}
    virtual bool handleRightClick() { return false; }
    virtual void enterMode() {}
    virtual void exitMode() {}
    virtual MString modeName() { return " "; }
    virtual bool isTweakMode() { return false; }
    // The base shows the tool context's default cursor.
    virtual void setHandleCursor(int handle);
    virtual int draw(M3dView& /*view*/, bool /*picking*/) { return 0; }
    virtual bool doPress(MEvent& /*event*/) { return false; }
    virtual bool doRelease(MEvent& /*event*/) { return false; }
    virtual bool doDrag(MEvent& /*event*/, zemTransformSnapshot* /*snapshot*/) { return false; }
    virtual bool hover(short /*x*/, short /*y*/, bool /*force*/) { return false; }
    virtual bool dragsFromAnywhere() { return false; }
    virtual int pickHandle(M3dView& /*view*/) { return 0; }

    bool ownsMouse = false;     // the mode takes press, drag and release itself
    bool hasManipFrame = true;  // the mode shows a transform frame
    MMatrix manipMatrix;        // the matrix last given to setFrame, scale and shear included
    MMatrix manipFrame;         // rows 0 to 2 the frame's axes, row 3 its position (world space)

    // The manipulator matrix becomes m; the frame becomes m, or with keepRotationOnly only m's rotation
    // (as a quaternion) and translation, so that an object's scale or shear never reaches the handles.
    void setFrame(const MMatrix& m, bool keepRotationOnly);
    MEulerRotation frameRotation() const;
    // Moves the frame's position only; the axes and row 3's w stay as they are.
    void setManipPosition(const MPoint& p);
};

// Row 3 of the manipulator's frame as a point.
MPoint manipPosition(const vLManipulator& manip);
