// The shared handle pass of the transform modes and the two rules by which a pick chooses a handle.
#include "manipulators/handlePass.h"

#include <GL/glew.h>

#include <GL/glu.h>

#include "frame/zemOptionRows.h"
#include "frame/zemOptionTable.h"
#include "mesh/trackedView.h"
#include "overlay/redrawManager.h"

// Opens one of two GL set-ups that finish later undoes: selection through a pick matrix, or
// drawing with lighting, depth range and depth function saved in members. Callers then name and
// draw each handle around the origin, since the model-view matrix is already translated, and call
// finish for the result.
zemHandlePass::zemHandlePass(M3dView& view, bool picking, bool setViewport, const MPoint& position)
    : view_(view), picking_(picking) {
    view_.beginGL();
    if (setViewport) glViewport(0, 0, view_.portWidth(), view_.portHeight());
    if (picking_) {
        // A zero name count marks the end of the records, which finish relies on when the hit
        // count is -1 and cannot bound its walk.
        for (unsigned int& entry : buffer_) entry = 0;
        view_.beginSelect(buffer_, 32);
        view_.initNames();
        // loadName replaces the top of the name stack, so one entry must exist before the first
        // handle. Its 0 means no handle.
        view_.pushName(0);
        pushViewMatrices(view_);
        GLdouble projection[16];
        GLint viewport[4];
        glGetDoublev(GL_PROJECTION_MATRIX, projection);
        glGetIntegerv(GL_VIEWPORT, viewport);
        // The pick matrix has to be applied after the projection, so it is loaded first and the
        // saved projection multiplied onto it.
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        const double range = gOptionTable[zemOptionSlot::manipPickRange].doubleValue;
        const vlRedrawManager& manager = redrawManager();
        gluPickMatrix(manager.cursorX, manager.cursorY, range, range, viewport);
        glMultMatrixd(projection);
    } else {
        saveViewMatrices(view_.deviceContext());
        lighting_ = glIsEnabled(GL_LIGHTING);
        glDisable(GL_LIGHTING);
        glGetDoublev(GL_DEPTH_RANGE, depthRange_);
        glDepthRange(0, 0);
        GLint function = GL_LESS;
        glGetIntegerv(GL_DEPTH_FUNC, &function);
        depthFunction_ = function;
        // With every fragment passing, drawing order alone decides which handle covers another.
        glDepthFunc(GL_ALWAYS);
    }
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glTranslated(position.x, position.y, position.z);
}

zemHandlePass::~zemHandlePass() {
    finish(kFirstHit);
}

void zemHandlePass::name(unsigned int handle, Layer layer) {
    if (handle < sizeof layers_) layers_[handle] = static_cast<signed char>(layer);
    view_.loadName(handle);
}

// The second call returns 0 before touching GL, so the destructor can follow an explicit finish
// without popping matrices twice.
int zemHandlePass::finish(Rule rule) {
    if (finished_) return 0;
    finished_ = true;
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    int handle = 0;
    if (picking_) {
        const int hits = view_.endSelect();
        popViewMatrices();
        if (rule == kFirstHit) {
            // Only a first record holding exactly one name counts; that name sits at index 3,
            // after the count and two depths. An overflow (-1) gives 0 here.
            if (hits > 0 && buffer_[0] == 1) handle = static_cast<int>(buffer_[3]);
        } else {
            // Records: name count, minimum depth, maximum depth, names. An overflow (-1) still leaves
            // whole records at the front of the buffer.
            double nearest = 9999999999.0;
            // One below the lowest layer, so that even a kBelow hit beats having no hit.
            int top = kBelow - 1;
            unsigned int at = 0;
            // A record with one name takes 4 entries, so at most 8 such records fit into the 32.
            for (int k = 0; hits != 0 && at + 3 <= 32; ++k) {
                if (hits > 0 && k >= hits) break;
                const unsigned int count = buffer_[at];
                if (count == 0 || at + 3 + count > 32) break;
                const double depth = static_cast<double>(buffer_[at + 1]) / 4294967295.0;
                const unsigned int last = buffer_[at + 2 + count];
                const int layer =
                    last < sizeof layers_ ? static_cast<int>(layers_[last]) : static_cast<int>(kLevel);
                // A kAbove hit at depth 0.6 beats a kLevel hit at 0.2. On equal layer and depth
                // the earlier record stays.
                if (last != 0 && (layer > top || (layer == top && depth < nearest))) {
                    top = layer;
                    nearest = depth;
                    handle = static_cast<int>(last);
                }
                at += 3 + count;
            }
        }
    } else {
        if (lighting_) glEnable(GL_LIGHTING);
        glDepthRange(depthRange_[0], depthRange_[1]);
        glDepthFunc(static_cast<GLenum>(depthFunction_));
    }
    view_.endGL();
    return handle;
}
