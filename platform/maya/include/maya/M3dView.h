// Maya's 3D views: one per model panel (modelPanel1 top, modelPanel2 side, modelPanel3 front,
// modelPanel4 persp; modelPanel4 is active at start), each with a camera, a port size and a display
// style. Port coordinates have their origin at the bottom left, as GL window coordinates do.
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

    MNativeWindowHdl window(MStatus* ReturnStatus = nullptr);
    int portWidth(MStatus* ReturnStatus = nullptr) const;
    int portHeight(MStatus* ReturnStatus = nullptr) const;
    // Makes the host's GL context current with the view's viewport and matrices loaded; endGL
    // restores the matrices.
    MStatus beginGL();
    MStatus endGL();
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
    MStatus drawText(const MString& text, const MPoint position, TextPosition textPosition = kLeft);

  private:
    int index_;
};
