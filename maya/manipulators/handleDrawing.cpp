// The handle primitives.
#include <GL/glew.h>  // before any other GL header

#include "manipulators/handleDrawing.h"

#include <GL/glu.h>

#include <maya/MQuaternion.h>

#include <cmath>

#include "frame/zemOptionRows.h"
#include "frame/zemOptionTable.h"
#include "manipulators/manipGeometry.h"
#include "manipulators/vLManipulator.h"

namespace {

constexpr double kDegree = M_PI / 180.0;

void vertex(const MVector& p) {
    glVertex3d(p.x, p.y, p.z);
}

void vertex(const MPoint& p) {
    glVertex3d(p.x, p.y, p.z);
}

// Blending as the handles use it; answers whether it was on, for restoreBlend.
bool enableBlend() {
    const bool wasOn = glIsEnabled(GL_BLEND) == GL_TRUE;
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    return wasOn;
}

void restoreEnable(GLenum cap, bool wasOn) {
    if (wasOn)
        glEnable(cap);
    else
        glDisable(cap);
}

// Nothing reaches the screen, but GL selection still records the name loaded before the fill.
GLint beginInvisibleFill() {
    GLint depthFunction = GL_LESS;
    glGetIntegerv(GL_DEPTH_FUNC, &depthFunction);
    // With depth testing off GL_NEVER has no effect; alpha 0 then keeps the fill unseen, provided
    // blending is on when it is drawn. The caller must hand the returned depth function back to
    // glDepthFunc.
    glColor4f(1, 1, 1, 0);
    glDepthFunc(GL_NEVER);
    return depthFunction;
}

void activeColour(float alpha) {
    const MColor c = getOptionColor(zemOptionSlot::activeManipColor);
    glColor4f(c.r, c.g, c.b, alpha);
}

}  // namespace

void drawArrowHandle(M3dView& /*view*/, MVector direction, double startPixels, double lengthWorld,
                     double pixelSize) {
    const MVector d = direction.normal();
    // Points are relative to the origin of the current modelview matrix, which the caller must
    // have placed at the manipulator. The start is in pixels and scaled here, while the length is
    // already in world units.
    const MVector start = d * (startPixels * pixelSize), end = d * lengthWorld;
    glBegin(GL_LINES);
    vertex(start);
    vertex(end);
    glEnd();

    GLUquadric* cone = gluNewQuadric();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glTranslated(end.x, end.y, end.z);
    MVector axis(0, 0, 1);
    double angle = 0.0;
    // gluCylinder builds the cone along +Z with its base at the origin, so it is turned from Z
    // onto d. The angle is in radians and glRotated takes degrees: for d along X it is a turn of
    // 90 about Y.
    MQuaternion(MVector(0, 0, 1), d).getAxisAngle(axis, angle);
    glRotated(angle * 180.0 / M_PI, axis.x, axis.y, axis.z);
    // The cone starts where the shaft ends, so the whole arrow reaches 24 pixels beyond
    // lengthWorld.
    gluCylinder(cone, 5 * pixelSize, 0, 24 * pixelSize, 9, 1);
    glPopMatrix();
    gluDeleteQuadric(cone);
}

void drawRotateRing(M3dView& /*view*/, const MVector& axis, double radiusWorld, const MVector& viewDir,
                    bool fillDisc, bool invisibleFill) {
    const MVector s = perpendicularAxis(axis).normal();
    // Samples 0 and 360 are the same point of the circle, one degree apart from their neighbours,
    // which closes the outline.
    MVector samples[361];
    bool open = false;
    MQuaternion turn;
    for (int i = 0; i <= 360; ++i) {
        turn.setAxisAngle(axis, i * kDegree);
        const MVector r = s.rotateBy(turn) * radiusWorld;
        samples[i] = r;
        // Only the part of the ring turned against viewDir is drawn. When the axis lies along
        // viewDir each product is zero but for rounding, and the small positive limit keeps the
        // ring whole instead of breaking it up.
        if (r * viewDir < 0.001) {
            if (!open) glBegin(GL_LINE_STRIP);
            open = true;
            vertex(r);
        } else if (open) {
            glEnd();
            open = false;
        }
    }
    // A strip is still open when the last sample was drawn. It has to end before the fill, since
    // GL state may not be queried or enabled between glBegin and glEnd.
    if (open) glEnd();
    if (!fillDisc) return;

    const bool blendWasOn = enableBlend();
    GLfloat colour[4] = {1, 1, 1, 1};
    glGetFloatv(GL_CURRENT_COLOR, colour);
    GLint depthFunction = GL_LESS;
    if (invisibleFill) {
        glGetIntegerv(GL_DEPTH_FUNC, &depthFunction);
        glColor4f(colour[0], colour[1], colour[2], 0);
        glDepthFunc(GL_NEVER);
    } else {
        glColor4f(colour[0], colour[1], colour[2], 0.25f);
    }
    glBegin(GL_TRIANGLE_FAN);
    // The fan takes all the samples, also those the outline left out, so the whole disc can be
    // picked. Sample 360 is not needed, as a fan from sample 0 closes on its own.
    for (int i = 0; i < 360; ++i) vertex(samples[i]);
    glEnd();
    restoreEnable(GL_BLEND, blendWasOn);
    glColor4fv(colour);
    if (invisibleFill) glDepthFunc(depthFunction);
}

void drawPlaneHandle(M3dView& /*view*/, MVector u, MVector v, MColor colour, double lengthWorld,
                     double pixelSize, bool hovered, bool active) {
    if (hovered || active)
        activeColour(1);
    else
        glColor4f(colour.r, colour.g, colour.b, 1);
    const bool blendWasOn = enableBlend();
    // The fill: hovered or active it shows, otherwise it is only there for the pick.
    GLint depthFunction = GL_LESS;
    bool invisible = false;
    // Called after the outline is drawn, because it replaces the colour and perhaps the depth
    // function. Hovered wins over active. depthFunction holds the saved value only when invisible
    // is set, hence the test before it is put back.
    auto fillColour = [&] {
        if (hovered) {
            activeColour(0.2f);
        } else if (active) {
            glColor4f(colour.r, colour.g, colour.b, 0.2f);
        } else {
            depthFunction = beginInvisibleFill();
            invisible = true;
        }
    };

    const MString shape = getOptionString(zemOptionSlot::manipPlaneHandleType);
    if (shape == "triangle") {
        // The right angle is at c, with legs of 32 pixels running back towards the axes. With unit
        // u and v, pixelSize 0.01 and lengthWorld 1, c is at (1.32, 1.32), a at (1, 1.32) and b at
        // (1.32, 1).
        const MVector c = (u + v) * (32 * pixelSize + lengthWorld);
        const MVector a = c - u * (32 * pixelSize), b = c - v * (32 * pixelSize);
        glBegin(GL_LINES);
        vertex(c);
        vertex(a);
        vertex(c);
        vertex(b);
        glEnd();
        fillColour();
        glBegin(GL_TRIANGLES);
        vertex(c);
        vertex(a);
        vertex(b);
        glEnd();
    } else if (shape == "circle") {
        // The option counts in hundredths: with pixelSize 0.01 and lengthWorld 1, a value of 100
        // puts the centre at 1.16 along both u and v, and 50 puts it at 0.58.
        const double offset = gOptionTable[zemOptionSlot::planeHandleOffset].intValue * 0.01;
        const MVector centre = (u + v) * (16 * pixelSize + lengthWorld) * offset;
        const MVector n = u ^ v;
        MVector points[360];
        MQuaternion turn;
        for (int i = 0; i < 360; ++i) {
            turn.setAxisAngle(n, i * kDegree);
            points[i] = centre + u.rotateBy(turn) * (8 * pixelSize);
        }
        glBegin(GL_LINE_STRIP);
        for (const MVector& p : points) vertex(p);
        glEnd();
        fillColour();
        glBegin(GL_TRIANGLE_FAN);
        for (const MVector& p : points) vertex(p);
        glEnd();
    }
    if (invisible) glDepthFunc(depthFunction);
    restoreEnable(GL_BLEND, blendWasOn);
}

void vLManipulator::drawCentreHandle(M3dView& view, bool active, bool hovered, double pixelSize) {
    // Only the colour's red, green and blue change.
    GLfloat current[4] = {1, 1, 1, 1};
    glGetFloatv(GL_CURRENT_COLOR, current);
    const MColor active3 = getOptionColor(zemOptionSlot::activeManipColor);
    if (active || hovered)
        glColor4f(active3.r, active3.g, active3.b, current[3]);
    else
        glColor4f(0.392f, 0.863f, 1.0f, current[3]);
    short cx = 0, cy = 0;
    view.worldToView(manipPosition(), cx, cy);
    // The screen's directions at the manipulator, from the near points of neighbouring pixels.
    MPoint centre, far, ends[4];
    // Only the near points are used; far is overwritten by each call. The 20 pixel offsets serve
    // for direction alone, since the differences are normalised and the size comes from s.
    view.viewToWorld(cx, cy, centre, far);
    const short offsets[4][2] = {{-20, 0}, {20, 0}, {0, -20}, {0, 20}};
    for (int k = 0; k < 4; ++k)
        view.viewToWorld(static_cast<short>(cx + offsets[k][0]), static_cast<short>(cy + offsets[k][1]),
                         ends[k], far);
    const MVector left = (ends[0] - centre).normal(), right = (ends[1] - centre).normal();
    const MVector down = (ends[2] - centre).normal(), up = (ends[3] - centre).normal();
    const double s = 10 * pixelSize;
    // Corners are relative to the modelview origin. Each lies s along two screen directions, so
    // the square is 20 pixels wide: with pixelSize 0.01, s is 0.1 and the side 0.2.
    const MVector corners[4] = {(left + up) * s, (right + up) * s, (right + down) * s, (left + down) * s};
    glBegin(GL_LINE_LOOP);
    for (const MVector& c : corners) vertex(c);
    glEnd();

    GLint depthFunction = GL_LESS;
    // Unlike the plane handle, an active handle that is not hovered gets the invisible fill. The
    // test that restores the depth function must stay the exact opposite of this one.
    if (hovered)
        activeColour(0.2f);
    else
        depthFunction = beginInvisibleFill();
    const bool blendWasOn = enableBlend();
    glBegin(GL_QUADS);
    for (const MVector& c : corners) vertex(c);
    glEnd();
    restoreEnable(GL_BLEND, blendWasOn);
    if (!hovered) glDepthFunc(depthFunction);
}

bool drawRingSplitLines(const MPointArray& points, const MPointArray& edgeLine, const MFloatArray& tValues) {
    GLfloat saved[4] = {1, 1, 1, 1};
    glGetFloatv(GL_CURRENT_COLOR, saved);
    const MColor colour = getOptionColor(zemOptionSlot::hiliteColorAdd);
    glColor4f(colour.r, colour.g, colour.b, 0.75f);

    const bool smoothWasOn = glIsEnabled(GL_LINE_SMOOTH) == GL_TRUE;
    glEnable(GL_LINE_SMOOTH);
    glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
    // Line smoothing works through alpha, so it needs blending, as does the 0.75 alpha of the
    // colour.
    const bool blendWasOn = enableBlend();
    const bool lightingWasOn = glIsEnabled(GL_LIGHTING) == GL_TRUE;
    // With lighting on, the lines would not simply take the colour set by glColor.
    glDisable(GL_LIGHTING);
    GLfloat lineWidth = 1;
    glGetFloatv(GL_LINE_WIDTH, &lineWidth);

    glLineWidth(2);
    // Fewer than two points draw no edge line.
    if (edgeLine.length() == 2) {
        glBegin(GL_LINES);
        vertex(edgeLine[0]);
        vertex(edgeLine[1]);
        glEnd();
    } else if (edgeLine.length() > 2) {
        glBegin(GL_LINE_STRIP);
        for (unsigned i = 0; i < edgeLine.length(); ++i) vertex(edgeLine[i]);
        glEnd();
    }

    glLineWidth(1.5f);
    const bool stippleWasOn = glIsEnabled(GL_LINE_STIPPLE) == GL_TRUE;
    // Enabled only after the edge line, which therefore stays solid. The pattern is read from its
    // lowest bit, so the split line runs four pixels off, then four on.
    glEnable(GL_LINE_STIPPLE);
    glLineStipple(1, 0xF0F0);
    glBegin(GL_LINE_STRIP);
    // tValues gives only a count here, and the shorter array sets the limit: 5 points with 3
    // values draw 3 points.
    for (unsigned i = 0; i < tValues.length() && i < points.length(); ++i) vertex(points[i]);
    glEnd();

    glColor4f(saved[0], saved[1], saved[2], 1);
    restoreEnable(GL_BLEND, blendWasOn);
    restoreEnable(GL_LINE_SMOOTH, smoothWasOn);
    restoreEnable(GL_LINE_STIPPLE, stippleWasOn);
    restoreEnable(GL_LIGHTING, lightingWasOn);
    glLineWidth(lineWidth);
    return true;
}
