// Drawing the soft-selection weights into a view: coloured points at the start positions, cached in the
// redraw manager's display list, and the radius as head-up text while it is dragged.
#include <GL/glew.h>  // before any other GL header

#include <maya/M3dView.h>
#include <maya/MStringArray.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "context/transformSnapshot.h"
#include "context/zemManipContext.h"
#include "frame/incidentReporter.h"
#include "frame/pluginGlobals.h"
#include "frame/zemOptionRows.h"
#include "overlay/redrawManager.h"
#include "overlay/viewServices.h"

namespace {

// The GL state the drawing changes, as it was before; all of it is Maya's.
struct savedDrawState {
    GLboolean lighting, depthTest, blending;
    GLfloat pointSize;
    GLint depthFunc, blendSource, blendDestination;
    GLdouble depthRange[2];

    void save() {
        lighting = glIsEnabled(GL_LIGHTING);
        depthTest = glIsEnabled(GL_DEPTH_TEST);
        blending = glIsEnabled(GL_BLEND);
        glGetFloatv(GL_POINT_SIZE, &pointSize);
        glGetIntegerv(GL_DEPTH_FUNC, &depthFunc);
        glGetDoublev(GL_DEPTH_RANGE, depthRange);
        glGetIntegerv(GL_BLEND_SRC, &blendSource);
        glGetIntegerv(GL_BLEND_DST, &blendDestination);
    }
    static void enable(GLenum cap, GLboolean on) {
        if (on)
            glEnable(cap);
        else
            glDisable(cap);
    }
    void restore() const {
        glPointSize(pointSize);
        enable(GL_BLEND, blending);
        glBlendFunc(static_cast<GLenum>(blendSource), static_cast<GLenum>(blendDestination));
        enable(GL_LIGHTING, lighting);
        glDepthFunc(static_cast<GLenum>(depthFunc));
        glDepthRange(depthRange[0], depthRange[1]);
        enable(GL_DEPTH_TEST, depthTest);
    }
};

// Shaded views hide the points behind the surface; in wireframe and points they show through.
void setDrawState(const M3dView& view) {
    glDisable(GL_LIGHTING);
    // A size below one is a GL error, which would surface as an incident report for a user's setting.
    glPointSize(static_cast<GLfloat>(std::max(1.0, gOptionTable[zemOptionSlot::softSelPointSize].doubleValue)));
    const M3dView::DisplayStyle style = view.displayStyle();
    if (style == M3dView::kFlatShaded || style == M3dView::kGouraudShaded) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
    } else {
        glDepthRange(0.0, 0.0);
        glDepthFunc(GL_ALWAYS);
    }
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

// Only the vertices between the selection and the radius: the weight strictly between 0 and 1.
void drawWeightPoints(const zemTransformSnapshot& snapshot) {
    glBegin(GL_POINTS);
    for (const zemMeshRecord& record : snapshot.records) {
        if (!record.holdsMesh() || record.softWeights.length() != record.startPoints.length()) continue;
        for (unsigned int i = 0; i < record.softVertices.length(); ++i) {
            const int v = record.softVertices[i];
            const double w = record.softWeights[v];
            if (!(w > 0.0 && w < 1.0)) continue;
            const MColor c = blendColor(snapshot.shapedSoftWeight(record, v));
            glColor4f(c.r, c.g, c.b, 0.7f);
            const MPoint& p = record.startPoints[v];
            glVertex3d(p.x, p.y, p.z);
        }
    }
    glEnd();
}

void reportDrawError() {
    const GLenum error = glGetError();
    if (error == GL_NO_ERROR || gOptionTable[zemOptionSlot::showOpenGlWarnings].intValue == 0) return;
    gIncidentInfo["GLErr"] = std::to_string(error);
    reportIncidentOnce(gPluginGlobals.mainWindow, ".\\stateManip", 1604);
}

void drawRadiusText(M3dView& view) {
    if (!currentManipContext || !currentManipContext->gesture.runs(kDragSoftRadius) ||
        gOptionTable[zemOptionSlot::showDynamicHUD].intValue == 0)
        return;
    char radius[32];
    std::snprintf(radius, sizeof radius, "%.3g", gOptionTable[zemOptionSlot::softSelFalloff].doubleValue);
    MStringArray lines;
    lines.append(MString("Distance: ") + radius);
    const MColor colour = getOptionColor(zemOptionSlot::dynamicHUDColor);
    drawViewText(view, lines, false, &colour);
}

}  // namespace

// Inside Maya's draw the points are recorded once into the display list and replayed until the list is
// marked stale; drawn from outside (insideDraw false), or while the radius hotkey is held, or before a
// list exists, they are drawn directly every time.
void zemTransformSnapshot::drawSoftSelWeights(M3dView& view, bool insideDraw) {
    if (!insideDraw) softSelListValid = false;
    if (view.displayStyle() == M3dView::kBoundingBox) return;
    if (insideDraw) view.beginGL();
    savedDrawState saved;
    saved.save();
    setDrawState(view);

    vlRedrawManager& manager = redrawManager();
    if (!insideDraw || !softSelListValid) {
        bool recording = false;
        if (insideDraw && !gPluginGlobals.radiusDragKeyHeld) {
            ensureDisplayList();
            recording = manager.displayList != 0;
        }
        if (recording) {
            softSelListValid = true;
            glNewList(manager.displayList, GL_COMPILE_AND_EXECUTE);
        }
        if (!insideDraw) pushViewMatrices(view);
        drawWeightPoints(*this);
        if (!insideDraw) popViewMatrices();
        reportDrawError();
        if (recording) glEndList();
    } else if (manager.displayList != 0) {
        glCallList(manager.displayList);
    }

    saved.restore();
    drawRadiusText(view);
    if (insideDraw) view.endGL();
}
