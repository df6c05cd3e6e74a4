// A fixture mode for the benchmark and the demo: the move mode's handle set (three arrows, three plane
// handles, the centre square) drawn with the handle primitives through the handle pass, picked by
// drawing it in GL selection mode with the first hit winning.
#pragma once

#include <GL/glew.h>

#include <GL/glu.h>

#include <maya/M3dView.h>
#include <maya/MColor.h>

#include "frame/zemOptionRows.h"
#include "frame/zemOptionTable.h"
#include "manipulators/handleDrawing.h"
#include "manipulators/modeServices.h"
#include "manipulators/vLManipulator.h"
#include "mesh/trackedView.h"
#include "overlay/redrawManager.h"

namespace manipfixture {

// Shows and picks the move handles with one routine, so the shapes that can be picked are the
// shapes that are drawn. The name loaded before each primitive is its handle number: 1 to 3 for
// the arrows, 4 to 6 for the plane handles, 7 for the centre. With picking on, draw returns the
// number in the first hit record. It returns 0 when nothing is hit and in a plain drawing pass.
struct HandleSetMode : vLManipulator {
    int draw(M3dView& view, bool picking) override {
        view.beginGL();
        glViewport(0, 0, view.portWidth(), view.portHeight());
        GLuint buffer[32] = {0};
        GLboolean lighting = GL_FALSE;
        GLdouble depthRange[2] = {0, 1};
        GLint depthFunction = GL_LESS;
        if (picking) {
            view.beginSelect(buffer, 32);
            view.initNames();
            view.pushName(0);
            pushViewMatrices(view);
            GLdouble projection[16];
            GLint viewport[4];
            glGetDoublev(GL_PROJECTION_MATRIX, projection);
            glGetIntegerv(GL_VIEWPORT, viewport);
            // The pick matrix has to come before the projection in the product, so the projection
            // is read first, the matrix cleared, and the saved projection multiplied back on after
            // gluPickMatrix.
            glLoadIdentity();
            const double range = gOptionTable[zemOptionSlot::manipPickRange].doubleValue;
            const vlRedrawManager& manager = redrawManager();
            gluPickMatrix(manager.cursorX, manager.cursorY, range, range, viewport);
            glMultMatrixd(projection);
        } else {
            lighting = glIsEnabled(GL_LIGHTING);
            glDisable(GL_LIGHTING);
            glGetDoublev(GL_DEPTH_RANGE, depthRange);
            // Every fragment gets depth 0 and passes GL_ALWAYS, so the handles cover the scene and
            // a later handle covers an earlier one.
            glDepthRange(0, 0);
            glGetIntegerv(GL_DEPTH_FUNC, &depthFunction);
            glDepthFunc(GL_ALWAYS);
        }

        const double s = worldSizeOfPixel(view, manipPosition());
        const double length = gOptionTable[zemOptionSlot::manipSize].doubleValue * s;
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        const MPoint at = manipPosition();
        glTranslated(at.x, at.y, at.z);
        // GL writes hit records in the order the names are used, so the centre, drawn first, wins
        // where it overlaps an arrow or plane handle.
        view.loadName(7);
        drawCentreHandle(view, false, hoveredHandle == 7, s);
        const float colours[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
        for (int i = 0; i < 3; ++i) {
            view.loadName(i + 1);
            glColor3fv(colours[i]);
            drawArrowHandle(view, frameAxis(i), 18, length, s);
        }
        const int planes[3][2] = {{0, 1}, {1, 2}, {0, 2}};
        const MColor planeColours[3] = {MColor(1, 0.5f, 0), MColor(0, 1, 1), MColor(1, 0, 1)};
        for (int i = 0; i < 3; ++i) {
            view.loadName(i + 4);
            drawPlaneHandle(view, frameAxis(planes[i][0]), frameAxis(planes[i][1]), planeColours[i], length,
                            s, hoveredHandle == i + 4, false);
        }
        glPopMatrix();

        int handle = 0;
        if (picking) {
            const int hits = view.endSelect();
            popViewMatrices();
            // A record is name count, nearest depth, farthest depth, then the names, so buffer[3]
            // is the first record's only name.
            if (hits > 0 && buffer[0] == 1) handle = static_cast<int>(buffer[3]);
        } else {
            if (lighting) glEnable(GL_LIGHTING);
            glDepthRange(depthRange[0], depthRange[1]);
            glDepthFunc(depthFunction);
        }
        view.endGL();
        return handle;
    }
    int pickHandle(M3dView& view) override { return pickByDrawing(view); }
};

}  // namespace manipfixture
