// Refreshing the 3D views and drawing text lines into one.
#include "overlay/viewServices.h"

#include <GL/glew.h>  // before any other GL header

#include "frame/zemOptionRows.h"
#include "mesh/trackedView.h"

void refreshViews(bool force, bool offscreenOnly) {
    const bool all = gOptionTable[zemOptionSlot::refreshActiveOnly].intValue == 0;
    M3dView::active3dView().refresh(all, force, offscreenOnly);
}

void refreshTrackedView() {
    vlRedrawManager& manager = redrawManager();
    if (manager.viewTracked) manager.trackedView.refresh(false, true);
}

void forceRefreshViews() {
    M3dView::active3dView().refresh(true, true);
}

namespace {

// Where the first line goes, in view pixels; the sums are single precision, as the pixel is.
void textAnchor(M3dView& view, bool centred, const MPoint* worldPoint, short& x, short& y) {
    if (worldPoint) {
        view.worldToView(*worldPoint, x, y);
        x = static_cast<short>(x + 10);
        return;
    }
    const float width = static_cast<float>(view.portWidth()), height = static_cast<float>(view.portHeight());
    x = static_cast<short>(centred ? width * 0.5f : width * 0.5f - 80.0f);
    y = static_cast<short>(centred ? height * 0.5f : height - 120.0f);
}

}  // namespace

void drawViewText(M3dView& view, const MStringArray& lines, bool centred, const MColor* colour,
                  const MPoint* worldPoint) {
    if (lines.length() == 0) return;
    view.beginGL();
    GLfloat colourBefore[4];
    glGetFloatv(GL_CURRENT_COLOR, colourBefore);
    const GLboolean depthTestBefore = glIsEnabled(GL_DEPTH_TEST);
    if (colour)
        glColor4f(colour->r, colour->g, colour->b, 1.0f);
    else
        glColor4f(1.0f, 1.0f, 0.0f, 1.0f);
    glDisable(GL_DEPTH_TEST);

    short x = 0, y = 0;
    textAnchor(view, centred, worldPoint, x, y);
    const M3dView::TextPosition position = centred ? M3dView::kCenter : M3dView::kLeft;
    for (unsigned int i = 0; i < lines.length(); ++i) {
        MPoint nearPoint, farPoint;
        view.viewToWorld(x, static_cast<short>(y - 20 * static_cast<int>(i)), nearPoint, farPoint);
        view.drawText(lines[i], nearPoint, position);
    }

    glColor4fv(colourBefore);
    if (depthTestBefore)
        glEnable(GL_DEPTH_TEST);
    else
        glDisable(GL_DEPTH_TEST);
    view.endGL();
}
