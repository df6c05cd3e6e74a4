// The redraw manager's display list and its world-space matrices for drawing outside Maya's draw.
#include "overlay/redrawManager.h"

#include <GL/glew.h>  // before any other GL header

#include <maya/MMatrix.h>

#include "frame/incidentReporter.h"
#include "frame/pluginGlobals.h"
#include "frame/zemOptionRows.h"

void ensureDisplayList() {
    vlRedrawManager& manager = redrawManager();
    if (manager.displayListCreated || !manager.viewTracked) return;
    manager.displayListCreated = true;
    manager.trackedView.beginGL();
    manager.displayList = glGenLists(1);
    if (glGetError() != GL_NO_ERROR && gOptionTable[zemOptionSlot::showOpenGlWarnings].intValue != 0)
        reportIncidentOnce(gPluginGlobals.mainWindow, "redraw", 349);
    manager.trackedView.endGL();
}

// No render has recorded its matrices yet, so the view's own camera gives them; the stacks are pushed
// even when the view has none, so that popViewMatrices stays balanced.
void pushViewMatrices(M3dView& view) {
    MMatrix modelView, projection;
    view.modelViewMatrix(modelView);
    view.projectionMatrix(projection);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadMatrixd(&modelView.matrix[0][0]);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadMatrixd(&projection.matrix[0][0]);
}

void popViewMatrices() {
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
}
