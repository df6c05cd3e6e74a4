// The move, rotate, scale and pivot modes: handles drawn at the manipulator frame through the handle
// pass and picked by drawing them, and drags that hand their total change since the press to the
// transform snapshot (the pivot edits the frame itself).
#pragma once

#include <maya/MEulerRotation.h>
#include <maya/MPoint.h>
#include <maya/MVector.h>

#include "manipulators/vLManipulator.h"
#include "mesh/finiteFigures.h"
#include "overlay/hiliteRedraw.h"

class vLMoveManipulator : public vLManipulator {
  public:
    vLMoveManipulator() : vLManipulator(false, true) {}
    ~vLMoveManipulator() { teardown(); }

    void setClickDragCursor() override;
    MString modeName() override { return "move"; }
    void setHandleCursor(int handle) override;
    int draw(M3dView& view, bool picking) override;
    bool doPress(MEvent& event) override;
    bool doRelease(MEvent& event) override;
    bool doDrag(MEvent& event, zemTransformSnapshot* snapshot) override;
    bool dragsFromAnywhere() override;
    int pickHandle(M3dView& view) override { return pickByDrawing(view); }

    void startHandleDrag(short x, short y, int handle);
    bool moveDragDelta(short x, short y, MVector& displacement);

    MPoint pressPosition;
    bool directionPickPending = false;
    int constraintCode = -1;
};

class vLRotateManipulator : public vLManipulator {
  public:
    vLRotateManipulator() : vLManipulator(false, true) {}
    ~vLRotateManipulator() { teardown(); }

    void setClickDragCursor() override;
    MString modeName() override { return "rotate"; }
    void setHandleCursor(int handle) override;
    int draw(M3dView& view, bool picking) override;
    bool doPress(MEvent& event) override;
    bool doRelease(MEvent& event) override;
    bool doDrag(MEvent& event, zemTransformSnapshot* snapshot) override;
    bool dragsFromAnywhere() override { return true; }
    int pickHandle(M3dView& view) override { return pickByDrawing(view); }

    bool rotateDragDelta(short x, short y, MEulerRotation& rotation);
    bool freeRotateSpherePoint(short x, short y, MVector& point);
    MMatrix dragWorldTurn() const override { return dragTurn; }

    bool freeRotateDrag = false;
    MEulerRotation lastRotation;  // the drag's turn so far, in the axes of the frame it turns in
    MMatrix dragTurn;             // the last drag's whole turn in world space
    MVector pressVector;
    MVector firstDragDir;
    MVector rotationAxis;
    int rotateSnapOn = 0;
    double rotateSnapStep = 0.0;
};

class vLScaleManipulator : public vLManipulator {
  public:
    vLScaleManipulator() : vLManipulator(false, true) {}
    ~vLScaleManipulator() { teardown(); }

    void setClickDragCursor() override;
    MString modeName() override { return "scale"; }
    void setHandleCursor(int handle) override;
    int draw(M3dView& view, bool picking) override;
    bool doPress(MEvent& event) override;
    bool doRelease(MEvent& event) override;
    bool doDrag(MEvent& event, zemTransformSnapshot* snapshot) override;
    bool dragsFromAnywhere() override;
    int pickHandle(M3dView& view) override { return pickByDrawing(view); }

    void startScaleDrag(short x, short y, int handle);
    void scaleHandlePoint(short x, short y, MPoint& point, int& code);
    bool scaleDragFactors(short x, short y, MVector& factors);
    void drawScaleCube(double a);

    MPoint pressPosition;
    int constraintCode = -1;
    double referenceLength = 1.0;
    MVector scaleFactors = MVector(1, 1, 1);
    bool clampedOnce = false;
    bool stepApplied = false;  // a step of this drag reached the snapshot
    bool directionPickPending = false;
    MVector planeDiagonalDir;
    MVector firstDragDir;
    double planeDragSign = 1.0;
};

class vLPivotManipulator : public vLManipulator {
  public:
    vLPivotManipulator() : vLManipulator(false, true) {}
    ~vLPivotManipulator() { teardown(); }

    MString modeName() override { return "pivot"; }
    void setHandleCursor(int handle) override;
    int draw(M3dView& view, bool picking) override;
    bool doPress(MEvent& event) override;
    bool doRelease(MEvent& event) override;
    bool doDrag(MEvent& event, zemTransformSnapshot* snapshot) override;
    bool hover(short x, short y, bool force) override;
    int pickHandle(M3dView& view) override { return pickByDrawing(view); }

    void snapPivotToComponent(short x, short y, bool press);
    bool pivotDragDelta(short x, short y, MVector& delta);

    MPoint pressPosition;
    MVector pressVector;
    MVector firstDragDir;
    bool snapMode = false;
    int constraintCode = -1;
    int pointSnapOn = 0;
    int gridSnapOn = 0;
    int curveSnapOn = 0;
    int rotateSnapOn = 0;
    double rotateSnapStep = 0.0;
    int gridDivisions = 0;
    double gridSpacing = 0.0;
    zemHitRecord lastSnapHit;
    int pressButton = 0;
    MVector rotationAxis;
};

// The press as the drags measure from it: the manipulator centre's pixel (cx, cy) in the tracked view,
// kept with the press's offset from it in `pressPoint`.
void recordPressPoint(vLManipulator& manip, short x, short y, short& cx, short& cy);

// The cursors the move, rotate and scale modes show before their own tables: the Shift-extrude gesture
// (278) and a slide from a handle (279). True when one of them was set, or when there is no context.
bool setTransformGestureCursor(int handle);
