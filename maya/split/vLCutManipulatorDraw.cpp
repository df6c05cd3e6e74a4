// The multi-cut mode's drawing: the working path with every refresh, the plane-cut line, the point
// markers and the percentage along an edge. Each step puts back every GL state it changes.
#include <GL/glew.h>

#include <maya/MColor.h>
#include <maya/MStringArray.h>

#include <sstream>

#include "frame/zemOptionRows.h"
#include "frame/zemOptionTable.h"
#include "manipulators/manipGeometry.h"
#include "overlay/redrawManager.h"
#include "overlay/viewServices.h"
#include "split/cutSplitCommand.h"
#include "split/edgeRing.h"
#include "split/vLCutManipulator.h"

namespace {

// View pixels of the view with every state the markers and the line change saved: the enables, the
// line (width and stipple), the point size, the current colour, the blend function and the hints.
class PixelDrawing {
  public:
    explicit PixelDrawing(M3dView& view) : view_(view) {
        view_.beginGL();
        glPushAttrib(GL_ENABLE_BIT | GL_LINE_BIT | GL_POINT_BIT | GL_CURRENT_BIT | GL_COLOR_BUFFER_BIT |
                     GL_HINT_BIT | GL_VIEWPORT_BIT);
        beginOverlay2D();
        glViewport(0, 0, view_.portWidth(), view_.portHeight());
    }
    ~PixelDrawing() {
        endOverlay2D();
        glPopAttrib();
        view_.endGL();
    }
    PixelDrawing(const PixelDrawing&) = delete;
    PixelDrawing& operator=(const PixelDrawing&) = delete;

  private:
    M3dView& view_;
};

}  // namespace

int vLCutManipulator::draw(M3dView& view, bool) {
    saveViewMatrices(view.deviceContext());
    dropStalePath();
    if (dragState != kCutMovePathPoint) {
        std::vector<SplitPath> paths;
        finalizeCutPaths(*this, workPath, paths, false);
        drawSplitPaths(view, paths, false);
    }
    // During the line's own drags the overlay shows it.
    if (workPath.points.empty() && drawnLine.length() > 0 && dragState != kCutLineEnd &&
        dragState != kCutLineSideways)
        drawCutLine(view);
    return 0;
}

void vLCutManipulator::drawCutLine(M3dView& view) {
    PixelDrawing pixels(view);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glLineWidth(1.5f);
    glEnable(GL_POINT_SMOOTH);
    const MColor c = getOptionColor(zemOptionSlot::hiliteColorAdd);
    glColor4f(c.r, c.g, c.b, 1.0f);
    glEnable(GL_LINE_SMOOTH);
    glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glPointSize(6);
    glEnable(GL_LINE_STIPPLE);
    glLineStipple(1, 0xF0F0);
    glBegin(GL_POINTS);
    for (unsigned i = 0; i < drawnLine.length(); ++i) glVertex2d(drawnLine[i].x, drawnLine[i].y);
    glEnd();
    if (drawnLine.length() == 2) {
        glBegin(GL_LINES);
        glVertex2d(drawnLine[0].x, drawnLine[0].y);
        glVertex2d(drawnLine[1].x, drawnLine[1].y);
        glEnd();
    }
}

void vLCutManipulator::drawLinePointMarker(int index) {
    if (index < 0 || index >= static_cast<int>(drawnLine.length())) return;
    PixelDrawing pixels(redrawManager().trackedView);
    glEnable(GL_POINT_SMOOTH);
    glPointSize(7);
    glColor4f(1, 0, 0, 1);
    glBegin(GL_POINTS);
    glVertex2d(drawnLine[index].x, drawnLine[index].y);
    glEnd();
}

void vLCutManipulator::drawPathPointMarker(const SplitPoint& point) {
    const MPoint at = worldToViewPoint(point.position);
    PixelDrawing pixels(redrawManager().trackedView);
    glEnable(GL_POINT_SMOOTH);
    glPointSize(8);
    glColor4f(0, 0, 1, 1);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glBegin(GL_POINTS);
    glVertex2i(static_cast<int>(at.x), static_cast<int>(at.y));
    glEnd();
}

void vLCutManipulator::drawEdgePercent(double t, const MPoint& worldPoint) {
    std::ostringstream text;
    text.precision(4);
    text << t * 100 << "%";
    MStringArray lines;
    lines.append(text.str().c_str());
    const MColor yellow(1, 1, 0, 1);
    drawViewText(redrawManager().trackedView, lines, false, &yellow, &worldPoint);
}
