// The XOR marquee, drawn through the view's own GL set-up.
#include "marquee.h"

#include <GL/gl.h>

namespace mayasim {
namespace detail {

void drawMarquee(M3dView& view, short x0, short y0, short x1, short y1) {
    if (!view.beginGL()) return;
    glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_CURRENT_BIT | GL_LINE_BIT | GL_DEPTH_BUFFER_BIT);
    // Pixel coordinates over the whole port, whatever camera matrices beginGL loaded.
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0, view.portWidth(), 0, view.portHeight(), -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();

    glDrawBuffer(GL_FRONT);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    glDisable(GL_LINE_STIPPLE);
    glDisable(GL_LINE_SMOOTH);
    glEnable(GL_COLOR_LOGIC_OP);
    glLogicOp(GL_XOR);
    glLineWidth(1);
    glColor3f(1, 1, 1);
    // Through the pixel centres: a closed strip hits each outline pixel once (a line leaves out its
    // last pixel), so drawing it again restores every pixel.
    float ax = x0 + 0.5f, ay = y0 + 0.5f, bx = x1 + 0.5f, by = y1 + 0.5f;
    glBegin(GL_LINE_STRIP);
    glVertex2f(ax, ay);
    glVertex2f(bx, ay);
    glVertex2f(bx, by);
    glVertex2f(ax, by);
    glVertex2f(ax, ay);
    glEnd();

    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glPopAttrib();
    view.endGL();
}

}  // namespace detail
}  // namespace mayasim
