// The post-render overlay of the model panels: view records, the safe-frame mask and the Caps Lock
// notice.
#include "overlay/viewportOverlay.h"

#include <GL/glew.h>  // before any other GL header
#include <GL/glu.h>

#include <maya/M3dView.h>
#include <maya/MDagPath.h>
#include <maya/MFnCamera.h>
#include <maya/MFnDependencyNode.h>
#include <maya/MPlug.h>
#include <maya/MSelectionList.h>
#include <maya/MStringArray.h>

#include <cmath>
#include <limits>

#include "context/zemManipContext.h"
#include "frame/zemOptionRows.h"
#include "overlay/redrawManager.h"
#include "overlay/viewServices.h"

namespace {

// The edges of the render frame in port pixels; false when they are not defined (no overscan, no
// render width, or a frame too large for a pixel coordinate).
bool safeFrameEdges(double overscan, float resWidth, float resHeight, float portWidth, float portHeight,
                    short edges[4]) {
    // Written as negated comparisons so that a NaN overscan or width is refused too; both values
    // are divisors below.
    if (!(overscan > 0.0) || !(resWidth > 0.0f)) return false;
    // Overscan shrinks the frame inside the port, and the height follows the render aspect. A 1000
    // by 800 port with overscan 1.25 and a 1920 by 1080 render gives a frame of 800 by 450, with
    // edges left 100, bottom 175, right 900 and top 625. An overscan below 1 makes left negative,
    // so the frame reaches past the port.
    const double frameW = portWidth / overscan;
    const double frameH = (resHeight / resWidth) * frameW;
    const double left = (portWidth - frameW) * 0.5, bottom = (portHeight - frameH) * 0.5;
    const double values[4] = {left, bottom, left + frameW, bottom + frameH};
    for (int i = 0; i < 4; ++i) {
        // Tested before the cast, because converting a non-finite or out-of-range double to int is
        // undefined.
        if (!std::isfinite(values[i]) || std::fabs(values[i]) >= std::numeric_limits<int>::max())
            return false;
        edges[i] = static_cast<short>(static_cast<int>(values[i]));
    }
    return true;
}

// The flag is read from the camera's transform, while overscan comes from the camera itself. A
// camera without the attribute counts as switched off, and `overscan` is written only when the
// result is true.
bool safeFrameWanted(M3dView& view, double& overscan) {
    MDagPath cameraPath;
    if (!view.getCamera(cameraPath)) return false;
    MFnCamera camera(cameraPath);
    MObject transform = cameraPath.transform();
    MFnDependencyNode transformNode(transform);
    MObject attribute = transformNode.attribute("zemSafeFrame");
    if (attribute.isNull()) return false;
    bool shown = false;
    MPlug(transform, attribute).getValue(shown);
    if (!shown) return false;
    overscan = camera.overscan();
    return true;
}

// Both sizes stay zero when the node is not found; `safeFrameEdges` then refuses the zero width
// and no mask is drawn.
void readRenderResolution(float& width, float& height) {
    width = height = 0.0f;
    MSelectionList list;
    MObject node;
    if (!list.add("defaultResolution") || !list.getDependNode(0, node)) return;
    MFnDependencyNode resolution(node);
    resolution.findPlug("width").getValue(width);
    resolution.findPlug("height").getValue(height);
}

// A translucent band between the port border and the render frame, on all four sides.
void drawSafeFrameMask(M3dView& view) {
    double overscan = 1.0;
    if (!safeFrameWanted(view, overscan)) return;
    float resWidth = 0.0f, resHeight = 0.0f;
    readRenderResolution(resWidth, resHeight);
    const float W = static_cast<float>(view.portWidth()), H = static_cast<float>(view.portHeight());
    short e[4];
    if (!safeFrameEdges(overscan, resWidth, resHeight, W, H, e)) return;
    const short left = e[0], bottom = e[1], right = e[2], top = e[3];
    const short w = static_cast<short>(view.portWidth()), h = static_cast<short>(view.portHeight());

    view.beginGL();
    // The GL state changed below is read first and put back at the end, so that later drawing in
    // this context does not inherit it.
    const GLboolean blend = glIsEnabled(GL_BLEND);
    GLint blendSource = GL_ONE, blendDestination = GL_ZERO;
    glGetIntegerv(GL_BLEND_SRC, &blendSource);
    glGetIntegerv(GL_BLEND_DST, &blendDestination);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    // gluOrtho2D multiplies the current matrix, so it needs an identity to start from. One unit
    // then equals one pixel, with the origin at the lower left.
    glLoadIdentity();
    gluOrtho2D(0.0, W, 0.0, H);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // The usual OpenGL offset for integer coordinates, which keeps vertices off pixel boundaries
    // where rounding could shift an edge.
    glTranslatef(0.375f, 0.375f, 0.0f);
    GLfloat colour[4];
    glGetFloatv(GL_CURRENT_COLOR, colour);
    const MColor mask = getOptionColor(zemOptionSlot::safeFrameCustomColor);
    // The option is a percentage used directly as alpha: 30 gives 0.3, and a higher value covers
    // the scene more.
    glColor4f(mask.r, mask.g, mask.b,
              static_cast<float>(gOptionTable[zemOptionSlot::safeFrameTransparency].intValue) / 100.0f);
    GLdouble depthRange[2];
    glGetDoublev(GL_DEPTH_RANGE, depthRange);
    // Puts the bands at the far depth; GL_ALWAYS below lets them pass over whatever depth the
    // scene left.
    glDepthRange(1.0, 1.0);
    GLint depthFunc = GL_LESS;
    glGetIntegerv(GL_DEPTH_FUNC, &depthFunc);
    glDepthFunc(GL_ALWAYS);

    // Four quads meet along the lines from port corners to frame corners, so no pixel is blended
    // twice while the frame lies inside the port. In the example above the left band is (0,0),
    // (0,800), (100,625), (100,175).
    glBegin(GL_QUADS);
    // left band
    glVertex2s(0, 0);
    glVertex2s(0, h);
    glVertex2s(left, top);
    glVertex2s(left, bottom);
    // top band
    glVertex2s(0, h);
    glVertex2s(w, h);
    glVertex2s(right, top);
    glVertex2s(left, top);
    // right band
    glVertex2s(w, h);
    glVertex2s(w, 0);
    glVertex2s(right, bottom);
    glVertex2s(right, top);
    // bottom band
    glVertex2s(w, 0);
    glVertex2s(0, 0);
    glVertex2s(left, bottom);
    glVertex2s(right, bottom);
    glEnd();

    glDepthRange(depthRange[0], depthRange[1]);
    glDepthFunc(depthFunc);
    glColor4fv(colour);
    // Each pop acts on the stack of the selected mode, so both modes are selected in turn.
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glBlendFunc(static_cast<GLenum>(blendSource), static_cast<GLenum>(blendDestination));
    if (!blend) glDisable(GL_BLEND);
    view.endGL();
}

}  // namespace

void drawViewportOverlay(const MString& panelName, void*) {
    // Comes before the view lookup, so it runs even when the panel yields no view.
    recordViewContext(panelName);
    M3dView view;
    if (!M3dView::getM3dViewFromModelPanel(panelName, view)) return;
    HDC dc = view.deviceContext();

    // In tweak mode no manipulator draws, so its matrices are kept here (Quad Draw keeps its own).
    if (currentManipContext && currentManipContext->inTweakMode() &&
        getOptionString(zemOptionSlot::manipType) != "quadraw")
        saveViewMatrices(dc);

    // The image on screen changed: the saved copy of the tracked view is stale.
    vlRedrawManager& manager = redrawManager();
    // Views are compared by device context: a redraw of another panel keeps the copy, but with no
    // tracked view any panel's redraw drops it.
    if (!manager.viewTracked || manager.trackedView.deviceContext() == dc) manager.savedImageDC = nullptr;

    drawSafeFrameMask(view);

    // The low bit of GetKeyState is the toggle state; the high bit would only tell whether the key
    // is held down.
    if (gOptionTable[zemOptionSlot::showCapsLock].intValue != 0 && (GetKeyState(VK_CAPITAL) & 1) != 0) {
        MStringArray lines;
        lines.append("CAPS LOCK ON");
        const MColor colour = getOptionColor(zemOptionSlot::capsLockColor);
        drawViewText(view, lines, true, &colour, nullptr);
    }
}
