// Maya's 3D views: one per model panel (modelPanel1 top, modelPanel2 side, modelPanel3 front,
// modelPanel4 persp; modelPanel4 is active at start), each with a camera, a port size and a display
// style. Port coordinates have their origin at the bottom left, as GL window coordinates do.
// With Maya's main window and OpenGL, a view is a window with a GL context of its own (sharing
// display lists and buffer objects with the host's context) that draws the scene; in batch mode it
// has no window and draws nothing.
// Projection: a perspective camera's horizontal field of view spans the port width, the vertical
// one follows the port's aspect; an orthographic camera's ortho width spans the port width. The
// model-view matrix is the inverse of the camera's world matrix. worldToView, viewToWorld and the
// matrices beginGL loads are all built from these, so they agree.
#pragma once

#include <windows.h>

#include <maya/MDagPath.h>
#include <maya/MPoint.h>
#include <maya/MStatus.h>
#include <maya/MString.h>
#include <maya/MTypes.h>
#include <maya/MVector.h>

typedef HWND MNativeWindowHdl;

class OPENMAYA_EXPORT M3dView {
  public:
    enum DisplayStyle { kBoundingBox, kFlatShaded, kGouraudShaded, kWireFrame, kPoints };
    enum DisplayStatus {
        kActive,
        kLive,
        kDormant,
        kInvisible,
        kHilite,
        kTemplate,
        kLead,
        kActiveTemplate,
        kActiveComponent,
        kNoStatus
    };
    enum TextPosition { kLeft, kCenter, kRight };

    M3dView();
    ~M3dView();

    // Maya's main window; null when Maya runs without one (batch mode).
    static MNativeWindowHdl applicationShell(MStatus* ReturnStatus = nullptr);
    static M3dView active3dView(MStatus* ReturnStatus = nullptr);
    static unsigned int numberOf3dViews();
    static MStatus get3dView(unsigned int index, M3dView& view);
    static MStatus getM3dViewFromModelPanel(const MString& modelPaneName, M3dView& view);

    // The drawing window: the first child of the view's "ModelView" window; null without a window.
    MNativeWindowHdl window(MStatus* ReturnStatus = nullptr);
    // The drawing window's own device context (what GetDCEx answers for it); null without a window.
    HDC deviceContext(MStatus* ReturnStatus = nullptr);
    int portWidth(MStatus* ReturnStatus = nullptr) const;
    int portHeight(MStatus* ReturnStatus = nullptr) const;
    // Makes the view's GL context current (the host's one when the view has no window) with the
    // view's viewport and camera matrices loaded; inside the view's own render it is current already.
    // endGL restores the matrices and the context that was current before; it does not swap.
    MStatus beginGL();
    MStatus endGL();
    // Renders this view (all views when `all`) at once.
    MStatus refresh(bool all = false, bool force = false);
    MStatus refresh(bool all, bool force, bool offscreenOnly);
    MStatus getCamera(MDagPath& camera);
    MStatus setCamera(MDagPath& camera);
    bool worldToView(const MPoint& worldPt, short& x_pos, short& y_pos,
                     MStatus* ReturnStatus = nullptr) const;
    MStatus viewToWorld(short x_pos, short y_pos, MPoint& worldPt, MVector& worldVector) const;
    MStatus viewToWorld(short x_pos, short y_pos, MPoint& nearClipPt, MPoint& farClipPt) const;
    MStatus projectionMatrix(MMatrix& projection) const;
    MStatus modelViewMatrix(MMatrix& modelView) const;
    DisplayStyle displayStyle(MStatus* ReturnStatus = nullptr) const;
    MStatus setDisplayStyle(DisplayStyle style, bool activeOnly = false);
    // Draws the text with the current colour where the world point projects, into the current draw
    // buffer inside beginGL/endGL or a post-render callback, else onto the window until it renders.
    MStatus drawText(const MString& text, const MPoint position, TextPosition textPosition = kLeft);

    // GL selection in the view's current GL context: beginSelect hands the buffer to GL and enters
    // selection mode (the matrices stay as they are: the caller loads its own pick matrix); endSelect
    // goes back to rendering and answers the hit count (-1 when the buffer overflowed).
    // (GLuint, GLsizei and GLint are these types; the header leaves the GL headers to the caller.)
    void beginSelect(unsigned int* buffer = nullptr, int size = 0);
    int endSelect();
    bool selectMode() const;
    void initNames();
    void loadName(unsigned int name);
    void pushName(unsigned int name);
    void popName();

  private:
    int index_;  // the view's id, which stays with it while panels are added and deleted
};
