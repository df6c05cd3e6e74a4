// What Quad Draw draws into the tracked view between refreshes: a dot enlarged and the stippled quad.
#include "quadDrawState.h"

#include <windows.h>

#include <GL/glew.h>

#include <maya/MColor.h>

#include "frame/zemOptionRows.h"
#include "frame/zemOptionTable.h"
#include "overlay/redrawManager.h"

namespace {

// Every other pixel of every other row: the quad shows the surface through it.
const GLubyte* quadDrawStipple() {
    static GLubyte pattern[128];
    static bool made = false;
    if (!made) {
        // Each row is 4 bytes, 32 pixels. Row 0 fills bytes 0 to 3 with 0x00, row 1 fills bytes 4
        // to 7 with 0xAA, which is 10101010; so 256 of the 1024 pixels, a quarter, are drawn.
        for (int row = 0; row < 32; ++row)
            for (int b = 0; b < 4; ++b) pattern[row * 4 + b] = (row % 2 == 1) ? 0xAA : 0x00;
        made = true;
    }
    return pattern;
}

}  // namespace

void highlightQuadDrawDot(unsigned index, bool frontBuffer) {
    // An index past the end of the dot list, such as one kept after dots were removed, draws
    // nothing.
    if (index >= quadDrawDotPoints.length()) return;
    HDC dc = beginOverlayDraw(!frontBuffer, frontBuffer);
    // Leaves before anything is pushed, so there is nothing to pop.
    if (!dc) return;
    pushViewMatrices(redrawManager().trackedView);
    // These groups cover the blending, point size, smoothing and colour set below, so the view's
    // own drawing keeps its state.
    glPushAttrib(GL_COLOR_BUFFER_BIT | GL_POINT_BIT | GL_CURRENT_BIT);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_POINT_SMOOTH);
    glPointSize(5.0f);
    const MColor colour = getOptionColor(zemOptionSlot::hiliteColorSubtract);
    glColor3f(colour.r, colour.g, colour.b);
    const MPoint& p = quadDrawDotPoints[index];
    glBegin(GL_POINTS);
    glVertex3d(p.x, p.y, p.z);
    glEnd();
    glPopAttrib();
    popViewMatrices();
    endOverlayDraw(dc, frontBuffer);
}

// Opens no overlay itself: the caller must have a drawing context current, as queuePreviewQuad and
// hoverPreviewQuad do. Corners must come in winding order, since fill and outline both join them
// in sequence.
void drawPreviewQuad(const MPointArray& corners) {
    if (corners.length() < 4) return;
    pushViewMatrices(redrawManager().trackedView);
    // The polygon group saves the stipple switch and the stipple group its pattern; both are
    // needed to restore the view.
    glPushAttrib(GL_CURRENT_BIT | GL_POLYGON_STIPPLE_BIT | GL_POLYGON_BIT | GL_COLOR_BUFFER_BIT |
                 GL_LINE_BIT | GL_HINT_BIT);
    const MColor colour = getOptionColor(zemOptionSlot::hiliteColorAdd);
    glColor4f(colour.r, colour.g, colour.b, 1.0f);
    glEnable(GL_LINE_SMOOTH);
    glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glLineWidth(1.5f);
    glEnable(GL_POLYGON_STIPPLE);
    glPolygonStipple(quadDrawStipple());
    glBegin(GL_QUADS);
    for (unsigned i = 0; i < 4; ++i) glVertex3d(corners[i].x, corners[i].y, corners[i].z);
    glEnd();
    glDisable(GL_POLYGON_STIPPLE);
    glBegin(GL_LINE_LOOP);
    for (unsigned i = 0; i < 4; ++i) glVertex3d(corners[i].x, corners[i].y, corners[i].z);
    glEnd();
    glPopAttrib();
    popViewMatrices();
}
