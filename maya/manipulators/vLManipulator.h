// The manipulator base class: the fields every manipulator mode carries, the virtual operations through
// which the tool context and the hooks drive the current mode, the frame, handle and drag geometry the
// modes share, and the base hover, press, release, pick and delete. The select mode is the base class
// with a name and no handles.
#pragma once

#include <maya/M3dView.h>
#include <maya/MEulerRotation.h>
#include <maya/MEvent.h>
#include <maya/MMatrix.h>
#include <maya/MPoint.h>
#include <maya/MString.h>
#include <maya/MVector.h>

class zemCtxCmd;
class zemTransformSnapshot;

// Handle numbers of the modes that draw handles.
enum zemHandle : int {
    kHandleNone = 0,
    kHandleX = 1,
    kHandleY = 2,
    kHandleZ = 3,
    kHandlePlaneXY = 4,  // normal: the frame's Z axis
    kHandlePlaneYZ = 5,  // normal: X
    kHandlePlaneXZ = 6,  // normal: Y
    kHandleCentre = 7,   // drags in the plane facing the camera
};

// Manipulators live and die as members of the zemManip node and are never deleted through a base
// pointer, so the class has no virtual destructor; each mode's destructor ends with teardown().
class vLManipulator {
  public:
    // The base part with a mode's fixed class values.
    explicit vLManipulator(bool ownsTheMouse = false, bool withFrame = true);
    ~vLManipulator() = default;
    vLManipulator(const vLManipulator&) = delete;
    vLManipulator& operator=(const vLManipulator&) = delete;

    // The operations in the order of their slots. The base answers are what a mode keeps when it does
    // not take the operation over.
    virtual void selectionChanged() {}
    virtual void refreshFromSelection() {}
    virtual void resetManip() {}
    // A named value of the mode (zemCtx -mv). False when the value was refused, with an error; a name
    // the mode has no value of sets nothing and says so (the base has none).
    virtual bool setManipVal(const MString& name, double value, zemCtxCmd* cmd);
    // A value given with the one before it (a slider's commit): set as setManipVal sets it, whose
    // setAttr is the undo step.
    virtual bool setManipValWithPrev(const MString& name, double before, double value, zemCtxCmd* cmd);
    virtual double getManipVal(const MString& /*name*/) { return 0.0; }
    virtual void completeAction() {}
    virtual void deleteAction() { deleteSelectedComponents(); }
    virtual void abortAction() {}
    virtual void setClickDragCursor() {}
    virtual bool handleRightClick() { return false; }
    virtual void enterMode() {}
    virtual void exitMode() {}
    virtual MString modeName() { return " "; }
    virtual bool isTweakMode() { return false; }
    // The base shows the tool context's default cursor, whatever the handle.
    virtual void setHandleCursor(int handle);
    // In picking mode the answer is the handle under the cursor (0 none); otherwise it means nothing.
    virtual int draw(M3dView& /*view*/, bool /*picking*/) { return 0; }
    virtual bool doPress(MEvent& event) { return pressManip(event); }
    virtual bool doRelease(MEvent& event) { return releaseManip(event); }
    virtual bool doDrag(MEvent& /*event*/, zemTransformSnapshot* /*snapshot*/) { return false; }
    virtual bool hover(short x, short y, bool force) { return hoverManip(x, y, force); }
    virtual bool dragsFromAnywhere() { return false; }
    virtual int pickHandle(M3dView& /*view*/) { return 0; }
    // A press this mode took (it owns the mouse) ends before its release comes, as the release at
    // `release` (the press's button and keys, at the cursor) would end it; the release goes elsewhere.
    virtual void finishPress(MEvent& release) { doRelease(release); }
    // An undo or redo came in the middle of this mode's drag: the later steps and the release change
    // nothing, and leave what the undo put back.
    virtual void pressEndedByUndo() {}
    // The same undo or redo is about to run: what the drag wrote outside the undo queue (an operation
    // node's values) goes back first, or the node the undo takes away would keep the drag's values for
    // its redo.
    virtual void pressAboutToBeUndone() {}
    // How the last drag of this mode, up to its release, turned the selection in world space (rows
    // turn as row vectors do); the identity for modes that do not turn it.
    virtual MMatrix dragWorldTurn() const { return MMatrix::identity; }

    // ---- base behaviour
    // Picks the handle under the cursor, or else follows the cursor with the pre-selection and its
    // cursor; ignored while a drag of this mode runs. Always true.
    bool hoverManip(short x, short y, bool force);
    // The pre-selection goes away as a drag starts; true.
    bool pressManip(MEvent& event);
    // Ends the drag: whether it changed something; the coordinate space of the press is put back and
    // the pre-selection and hover follow the cursor again.
    bool releaseManip(MEvent& event);
    // The handle the mode's draw reports in GL selection mode at the tracked cursor.
    int pickByDrawing(M3dView& view);
    // Delete: the selected components (or the pre-selected one) with Maya's delete commands.
    void deleteSelectedComponents();
    // Puts the base members back to their construction state, releasing what they hold.
    void teardown();

    // ---- frame
    // The manipulator matrix becomes m; the frame becomes m, or with rotationOnly only m's rotation (as
    // a quaternion) and translation, so that an object's scale or shear never reaches the handles.
    void setFrame(const MMatrix& m, bool rotationOnly);
    MPoint manipPosition() const;
    // Moves the frame's position only; the axes and row 3's w stay as they are.
    void setManipPosition(const MPoint& p);
    MEulerRotation frameRotation() const;
    double frameX() const { return manipFrame[3][0]; }
    double frameY() const { return manipFrame[3][1]; }
    double frameZ() const { return manipFrame[3][2]; }
    MVector frameAxis(int i) const { return MVector(manipFrame[i][0], manipFrame[i][1], manipFrame[i][2]); }
    MVector frameAxisX() const { return frameAxis(0); }
    MVector frameAxisY() const { return frameAxis(1); }
    MVector frameAxisZ() const { return frameAxis(2); }

    // ---- handles and drags (in the tracked view)
    // An axis seen end-on (|ray . axis| > 0.98) or a plane seen edge-on (|ray . normal| < 0.08).
    bool isHandleDegenerate(M3dView& view, int handle) const;
    // The axis handle (1 to 3) whose screen direction best follows the motion; the lower one on a tie.
    int handleFromDragDirection(short x0, short y0, short x1, short y1) const;
    // The point of the handle's line or plane under (x, y) and which side the ray comes from (planes)
    // or whether it runs along the axis (axes: 1). A ray exactly parallel to a plane gives code 2 and
    // no point. Nothing is written for handle 0 or above 7. Always true.
    bool dragInPlane(short x, short y, MPoint& point, int& code, int handle) const;
    // Frame position minus where the ray through (x, y) meets the plane of axis handle 1 to 3 (normal:
    // that axis) or of the centre (facing the viewer). Other handles write nothing. Always true.
    bool dragAlongAxis(short x, short y, MVector& out, int handle) const;
    // The handle a press grabs, after a forced hover at the press.
    int handleForPress(MEvent& event, int activeHandle);
    // The transform modes draw no handles while it holds.
    bool isManipHidden() const;
    // The 20-pixel square facing the viewer around the manipulator position.
    void drawCentreHandle(M3dView& view, bool active, bool hovered, double pixelSize);

    // ---- fields, in this order
    int releaseHandle = 0;   // made the mode's active handle at the release; 0 none
    bool ownsMouse = false;  // the mode takes press, drag and release itself
    MMatrix manipMatrix;     // the matrix last given to setFrame, scale and shear included
    MMatrix manipFrame;      // rows 0 to 2 the frame's axes, row 3 its position (world space)
    int hoveredHandle = 0;   // under the mouse at the last hover
    // View pixels (y up) the drag measures from, then the press's offset from the centre.
    short pressPoint[4] = {0, 0, 0, 0};
    MPoint pressScreenPoint = MPoint(0, 0, 0);  // the same centre as a point in view pixels
    bool moved = false;                         // the drag changed something since the press
    bool dragActive = false;                    // a drag of this mode runs; hovers are ignored meanwhile
    MMatrix pressFrame;                         // the frame at the press
    bool weldPressed = false;     // the weld mode's press started a pair that its release completes
    bool localZDrag = false;      // a Ctrl drag along local Z (handles hidden meanwhile)
    MString coordSpaceToRestore;  // manipCoordSpace to put back at the release; empty: none
    double pixelSizeAtPress = 0.0;
    bool hasManipFrame = true;  // the mode has a transform frame
    bool pastClickSlop = false;
    int slideAtPress = 0;
    bool slopApplies = false;     // the press was a click-drag tweak
    bool createdOnPress = false;  // the extrude and bevel modes' press created their operation
};

// The same operations as functions of a manipulator.
MPoint manipPosition(const vLManipulator& manip);
void setManipPosition(vLManipulator& manip, const MPoint& p);
bool releaseManip(vLManipulator& manip, MEvent& event);

// The shared one-line implementations that many slots use.
void doNothing();
// The warning that zemCtx -mv named a value the active mode does not have.
void warnNoManipValue(const MString& name);
bool returnFalse();
bool returnTrue();
int returnZero();

// The select mode: a name and no handles; a press never starts a manipulator drag, so the tool's
// selection handling takes it.
class vLSelectManipulator : public vLManipulator {
  public:
    vLSelectManipulator() : vLManipulator(false, false) {}
    ~vLSelectManipulator() { teardown(); }

    MString modeName() override { return "select"; }
    int draw(M3dView&, bool) override { return returnZero(); }
    bool doPress(MEvent&) override { return returnFalse(); }
    bool doRelease(MEvent&) override { return returnTrue(); }
    bool doDrag(MEvent&, zemTransformSnapshot*) override { return returnFalse(); }
    bool dragsFromAnywhere() override { return returnTrue(); }
    int pickHandle(M3dView& view) override { return pickByDrawing(view); }
};
