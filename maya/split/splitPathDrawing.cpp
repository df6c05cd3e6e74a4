// Drawing split paths: the connect and cut previews.
#include <GL/glew.h>
#include <maya/MColor.h>

#include "frame/zemOptionRows.h"
#include "frame/zemOptionTable.h"
#include "mesh/componentWalker.h"
#include "split/edgeRing.h"

namespace {

// Everything the drawing changes, taken before and put back after.
struct SavedGLState {
    // These starting values stay when a query fails, since glGet leaves its target alone on an
    // error.
    GLfloat lineWidth = 1, pointSize = 1, colour[4] = {1, 1, 1, 1};
    GLboolean stipple = GL_FALSE, blend = GL_FALSE, lineSmooth = GL_FALSE, pointSmooth = GL_FALSE,
              lighting = GL_FALSE;
    // Kept as ints because glGetIntegerv writes ints; restore() casts them back to the types GL
    // takes.
    GLint blendSrc = GL_ONE, blendDst = GL_ZERO, stippleFactor = 1, stipplePattern = 0xFFFF,
          lineSmoothHint = GL_DONT_CARE;

    void take() {
        glGetFloatv(GL_LINE_WIDTH, &lineWidth);
        glGetFloatv(GL_POINT_SIZE, &pointSize);
        glGetFloatv(GL_CURRENT_COLOR, colour);
        stipple = glIsEnabled(GL_LINE_STIPPLE);
        blend = glIsEnabled(GL_BLEND);
        lineSmooth = glIsEnabled(GL_LINE_SMOOTH);
        pointSmooth = glIsEnabled(GL_POINT_SMOOTH);
        lighting = glIsEnabled(GL_LIGHTING);
        glGetIntegerv(GL_BLEND_SRC, &blendSrc);
        glGetIntegerv(GL_BLEND_DST, &blendDst);
        glGetIntegerv(GL_LINE_STIPPLE_REPEAT, &stippleFactor);
        glGetIntegerv(GL_LINE_STIPPLE_PATTERN, &stipplePattern);
        glGetIntegerv(GL_LINE_SMOOTH_HINT, &lineSmoothHint);
    }
    static void set(GLenum cap, GLboolean on) {
        if (on)
            glEnable(cap);
        else
            glDisable(cap);
    }
    void restore() const {
        glLineWidth(lineWidth);
        glPointSize(pointSize);
        glColor4fv(colour);
        set(GL_LINE_STIPPLE, stipple);
        set(GL_BLEND, blend);
        set(GL_LINE_SMOOTH, lineSmooth);
        set(GL_POINT_SMOOTH, pointSmooth);
        set(GL_LIGHTING, lighting);
        glBlendFunc(static_cast<GLenum>(blendSrc), static_cast<GLenum>(blendDst));
        glLineStipple(stippleFactor, static_cast<GLushort>(stipplePattern));
        glHint(GL_LINE_SMOOTH_HINT, static_cast<GLenum>(lineSmoothHint));
    }
};

// In preview mode only the newest segment shows: from the last placed point before the end.
size_t firstDrawn(const SplitPath& path, bool preview) {
    // With fewer than two points there is no segment to pick, and size() - 2 could wrap round in
    // size_t.
    if (!preview || path.points.size() < 2) return 0;
    // Example: placed, placed, auto, auto, placed. The search starts at index 3, steps back over 3
    // and 2 and stops at 1, so points 1 to 4 are drawn.
    size_t first = path.points.size() - 2;
    while (first > 0 && path.points[first].autoInserted) --first;
    return first;
}

}  // namespace

void drawSplitPaths(M3dView& view, const std::vector<SplitPath>& paths, bool preview) {
    view.beginGL();
    glViewport(0, 0, view.portWidth(), view.portHeight());
    SavedGLState saved;
    // Has to come after beginGL, which makes the view's context current, and before the first
    // change below.
    saved.take();
    glLineWidth(1);
    glDisable(GL_LIGHTING);
    glEnable(GL_POINT_SMOOTH);
    glEnable(GL_LINE_STIPPLE);
    // The bits are used from the lowest up: four pixels off, four on, repeated.
    glLineStipple(1, 0xF0F0);
    glEnable(GL_LINE_SMOOTH);
    glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
    // Smoothing puts its edge coverage into alpha, so it needs blending to show.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    const MColor c = getOptionColor(zemOptionSlot::hiliteColorAdd);

    for (const SplitPath& path : paths) {
        const size_t first = firstDrawn(path, preview);
        for (size_t i = first; i < path.points.size(); ++i) {
            const SplitPoint& p = path.points[i];
            glPointSize(p.autoInserted ? 3.0f : 4.0f);
            // A vertex shows as a yellow square: size 5 replaces the 3 or 4 set above, and
            // smoothing off keeps the corners.
            if (p.kind == kZemVertex) {
                glColor4f(1, 1, 0, 0.75f);
                glPointSize(5);
                glDisable(GL_POINT_SMOOTH);
            } else {
                glColor4f(c.r, c.g, c.b, 0.75f);
                glEnable(GL_POINT_SMOOTH);
            }
            // Point size and GL_POINT_SMOOTH cannot change between glBegin and glEnd, so every
            // point gets its own pair.
            glBegin(GL_POINTS);
            glVertex3d(p.position.x, p.position.y, p.position.z);
            glEnd();
        }
        // The last point may have left yellow as the current colour. A single drawn point gives a
        // strip without a line.
        glColor4f(c.r, c.g, c.b, 0.65f);
        glBegin(GL_LINE_STRIP);
        for (size_t i = first; i < path.points.size(); ++i)
            glVertex3d(path.points[i].position.x, path.points[i].position.y, path.points[i].position.z);
        glEnd();
    }

    // Must run before endGL, while the view's context is still current.
    saved.restore();
    view.endGL();
}
