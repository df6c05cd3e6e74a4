// The drawing of the pre-selection highlight: the component under the cursor with the loop or ring a
// click would continue, the weld source, the tweak fishing line and the soft-selection falloff a tweak
// would have; also the cursor that says what a click would do.
#include <windows.h>

#include <GL/glew.h>

#include <maya/M3dView.h>
#include <maya/MColor.h>
#include <maya/MPointArray.h>
#include <maya/MSelectionList.h>

#include <cmath>
#include <vector>

#include "context/clickSelection.h"
#include "context/transformSnapshot.h"
#include "context/zemManipContext.h"
#include "frame/pluginGlobals.h"
#include "frame/zemOptionRows.h"
#include "frame/zemOptionTable.h"
#include "manipulators/zemManip.h"
#include "mesh/componentWalker.h"
#include "mesh/symmetryLinks.h"
#include "mesh/symmetryQueries.h"
#include "mesh/symmetrySelection.h"
#include "mesh/trackedView.h"
#include "overlay/hiliteRedraw.h"
#include "topology_tools/quadDrawState.h"

namespace {

// The GL state the highlight changes, read before and put back after.
struct savedOverlayState {
    // Line smoothing is not among these fields; drawComponentOutline saves and restores that
    // itself.
    GLboolean depthTest, blend, stipple;
    GLint stipplePattern, stippleRepeat, blendSrc, blendDst;
    GLfloat pointSize, lineWidth, colour[4];

    // The constructor does the reading, so the object has to be created before the first GL
    // change. Nothing is put back on destruction: restore() must be called explicitly.
    savedOverlayState() {
        depthTest = glIsEnabled(GL_DEPTH_TEST);
        blend = glIsEnabled(GL_BLEND);
        stipple = glIsEnabled(GL_LINE_STIPPLE);
        glGetIntegerv(GL_LINE_STIPPLE_PATTERN, &stipplePattern);
        glGetIntegerv(GL_LINE_STIPPLE_REPEAT, &stippleRepeat);
        glGetIntegerv(GL_BLEND_SRC, &blendSrc);
        glGetIntegerv(GL_BLEND_DST, &blendDst);
        glGetFloatv(GL_POINT_SIZE, &pointSize);
        glGetFloatv(GL_LINE_WIDTH, &lineWidth);
        glGetFloatv(GL_CURRENT_COLOR, colour);
    }
    void restore() const {
        depthTest ? glEnable(GL_DEPTH_TEST) : glDisable(GL_DEPTH_TEST);
        blend ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
        stipple ? glEnable(GL_LINE_STIPPLE) : glDisable(GL_LINE_STIPPLE);
        glLineStipple(stippleRepeat, static_cast<GLushort>(stipplePattern));
        glBlendFunc(blendSrc, blendDst);
        glPointSize(pointSize);
        glLineWidth(lineWidth);
        glColor4fv(colour);
    }
};

bool keyHeld(int key) {
    // The high bit says that the key is down at this moment; the low bit, about earlier presses,
    // is masked out.
    return (GetAsyncKeyState(key) & 0x8000) != 0;
}

// Alpha is left out, so a colour still matches its option whatever its opacity.
bool sameRGB(const MColor& a, const MColor& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

// A line of width 1 from the projection of a world point to the cursor.
void lineToCursor(const MPoint& world, const MColor& colour) {
    vlRedrawManager& manager = redrawManager();
    short x = 0, y = 0;
    manager.trackedView.worldToView(world, x, y);
    // Width and colour stay changed after the return; drawOverlay's saved state puts them back.
    glLineWidth(1.0f);
    glColor4f(colour.r, colour.g, colour.b, colour.a);
    glBegin(GL_LINES);
    glVertex2f(x, y);
    glVertex2f(manager.cursorX, manager.cursorY);
    glEnd();
}

// The preview list of a record with a merge mode; empty without the tool's snapshot.
void previewOf(const zemHitRecord& record, int mode, std::vector<zemClickElement>& elements) {
    // Clearing first means that a missing context or snapshot gives an empty list, which the
    // callers take as nothing to outline.
    elements.clear();
    zemManipContext* context = currentManipContext;
    if (!context || !context->snapshot) return;
    context->snapshot->previewLoopRingClick(record.meshPath, record.kind, record.index, mode, elements);
}

// The colour and cursor of one preview component; cursor 0 means none.
struct previewLook {
    MColor colour;
    int cursor = 0;
};

// Picks by what the click would do first, then by the situation in fixed precedence: painting, S,
// T, selectionLike. For a removal with T true, several elements and Ctrl held, the result is the
// subtract colour with cursor 213; without Ctrl it is 214. S is a set selectOption, T one of the
// move, rotate and scale tools, K the merge mode in effect and M the modifier state.
previewLook lookOf(int action, bool painting, bool S, bool T, bool selectionLike, bool many, bool ctrl, int K,
                   int M) {
    const MColor add = getOptionColor(zemOptionSlot::hiliteColorAdd);
    const MColor subtract = getOptionColor(zemOptionSlot::hiliteColorSubtract);
    // Zero alpha makes the outline invisible and also stops drawComponentOutline from filling a
    // face.
    const MColor none(0, 0, 0, 0);
    if (action == kClickWouldRemove || action == kClickRemove) {
        if (painting) return {getOptionColor(zemOptionSlot::paintColorSubtract), 167};
        if (S) return {subtract, 167};
        if (T) return {subtract, many && ctrl ? 213 : 214};
        if (selectionLike) return {subtract, many && ctrl ? 209 : 210};
        return {add, 0};
    }
    if (action == kClickWouldAdd || action == kClickAdd) {
        if (painting) return {getOptionColor(zemOptionSlot::paintColorAdd), 166};
        if (S) return {add, 166};
        if (T) return {add, many && ctrl ? 212 : 211};
        if (selectionLike) return {add, many && ctrl ? 208 : 207};
        return {add, 0};
    }
    // A stroke that would leave the component unchanged still shows a cursor for modifier states 2
    // and 3, but gets a visible colour only when the preview has several elements.
    if (action == kClickNoChange && painting && K != 0) {
        if (M == 2) return {many ? add : none, 166};
        if (M == 3) return {many ? subtract : none, 167};
        return {none, 0};
    }
    // Reached when the action is neither an addition nor a removal, for instance a component that
    // stays as it is.
    if (S) {
        const int cursor = painting ? 166 : gOptionTable[zemOptionSlot::paintReplaceNoMods].intValue ? 201 : 166;
        return {add, cursor};
    }
    return {add, 0};
}

}  // namespace

// Draws the component and then, if there is one, its symmetry mirror, in view pixels. The caller
// must have moved the walker to its index and opened the 2D overlay. Blend enabling, line
// smoothing and line width are put back at the end; the blend function and current colour are not,
// and are left to drawOverlay's saved state.
void drawComponentOutline(zemComponentWalker& component, bool continuation, MColor colour) {
    vlRedrawManager& manager = redrawManager();
    const zemHitRecord& current = getHiliteRedraw()->current;
    zemComponentWalker mirror(component.kind, component.meshPath);
    mirror.smoothProxy = component.smoothProxy;
    const bool hasMirror = mirrorHitComponent(component, mirror);

    const MString manipType = getOptionString(zemOptionSlot::manipType);
    const bool circles = manipType != "cut" && getOptionString(zemOptionSlot::selectOption) == "" &&
                         current.kind == kZemVertex;
    GLfloat lineWidth = 1;
    glGetFloatv(GL_LINE_WIDTH, &lineWidth);
    const GLboolean smoothing = glIsEnabled(GL_LINE_SMOOTH);
    const GLboolean blend = glIsEnabled(GL_BLEND);

    zemComponentWalker* walkers[2] = {&component, hasMirror ? &mirror : nullptr};
    for (zemComponentWalker* walker : walkers) {
        if (!walker) break;
        MColor shade = colour;
        // Each walker starts again from the caller's colour, so component and mirror are dimmed by
        // their own facing. A red of 0.8 becomes 0.4 while alpha is kept.
        if (walker->isBackFacing()) {
            shade.r *= 0.5f;
            shade.g *= 0.5f;
            shade.b *= 0.5f;
        }
        glColor4f(shade.r, shade.g, shade.b, shade.a);

        MPointArray points;
        // Leaving the loop here for the component itself also skips its mirror.
        if (!walker->getComponentDrawPoints(points, nullptr, false)) break;
        std::vector<short> pixels(points.length() * 2);
        bool anyInView = false;
        // The loop runs through all points even once one is in view, because it also fills pixels:
        // x at 2i, y at 2i + 1.
        for (unsigned i = 0; i < points.length(); ++i)
            if (manager.trackedView.worldToView(points[i], pixels[2 * i], pixels[2 * i + 1])) anyInView = true;
        if (continuation && !anyInView) break;  // the continuation runs off the view: so does its mirror

        glLineWidth(2.0f);
        if (circles) {
            glLineWidth(1.0f);
            // The radius is 5 pixels around the projected vertex, so the circle keeps its size at
            // every zoom. At 90 degrees the point lies 5 pixels above the centre.
            for (unsigned i = 0; i < points.length(); ++i) {
                glBegin(GL_LINE_LOOP);
                for (int degree = 0; degree < 360; ++degree) {
                    const double angle = degree * 3.14159265358979323846 / 180.0;
                    glVertex2d(pixels[2 * i] + 5.0 * std::cos(angle), pixels[2 * i + 1] + 5.0 * std::sin(angle));
                }
                glEnd();
            }
        } else {
            // Smoothed lines express edge coverage through alpha, so they need blending to show.
            glEnable(GL_LINE_SMOOTH);
            glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            // GL_LINES takes the points in pairs as separate segments, while GL_LINE_LOOP joins
            // them in order and closes the outline.
            const GLenum primitive = current.kind == kZemEdge     ? GL_LINES
                                     : current.kind == kZemVertex ? GL_POINTS
                                     : current.smoothProxy        ? GL_LINES
                                                                  : GL_LINE_LOOP;
            glBegin(primitive);
            for (unsigned i = 0; i < points.length(); ++i) glVertex2f(pixels[2 * i], pixels[2 * i + 1]);
            glEnd();
        }
        // The fill has its own fixed alpha of 0.1, so without the test on colour.a a face meant to
        // be invisible would still be tinted.
        if (current.kind == kZemFace && colour.a > 0) {
            MPointArray triangles;
            if (walker->getComponentDrawPoints(triangles, nullptr, true)) {
                glColor4f(shade.r, shade.g, shade.b, 0.1f);
                glBegin(GL_TRIANGLES);
                for (unsigned i = 0; i < triangles.length(); ++i) {
                    short x = 0, y = 0;
                    manager.trackedView.worldToView(triangles[i], x, y);
                    glVertex2f(x, y);
                }
                glEnd();
                glColor4f(shade.r, shade.g, shade.b, shade.a);
            }
        }
    }
    blend ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
    smoothing ? glEnable(GL_LINE_SMOOTH) : glDisable(GL_LINE_SMOOTH);
    glLineWidth(lineWidth);
}

// Draws in layers: the weld source, the hovered component with its continuation, the line to the
// cursor, then the soft-selection falloff. GL state is put back before the cursor is chosen, since
// the cursor depends on what the preview loop found.
void hiliteRedraw::drawOverlay(M3dView& view) {
    zemManipContext* context = currentManipContext;
    const MString manipType = getOptionString(zemOptionSlot::manipType);
    const bool weldRules = manipType == "weld" || (manipType == "quadraw" && quadDrawAction() == 8);
    const bool S = getOptionString(zemOptionSlot::selectOption) != "";
    const bool T = manipType == "move" || manipType == "rotate" || manipType == "scale";
    const bool selectionLike = manipType == "select" || manipType == "connect";
    const bool radiusDrag = gPluginGlobals.radiusDragKeyHeld != 0;

    // With nothing to draw, this leaves before any GL state is touched, but the cursor is still
    // refreshed.
    if (!current.valid && !S && !radiusDrag && manipType != "quadraw" && !(weldRules && pressed.valid)) {
        if (context) context->updateCursor();
        return;
    }

    beginOverlay2D();
    // Read inside the overlay and restored before endOverlay2D, so the two levels of state nest
    // properly.
    const savedOverlayState saved;
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // The pattern lights every other pixel. It has no effect until the preview loop enables
    // stippling.
    glLineStipple(1, 0xAAAA);
    glPointSize(6.0f);
    glLineWidth(2.0f);
    const int M = modifierKeyState();
    std::vector<zemClickElement> preview;

    // The pressed component stays outlined while the cursor moves to a target, and a line ties its
    // centre to the cursor. The first preview element stands for it.
    if (weldRules && pressed.valid) {
        previewOf(pressed, M, preview);
        if (!preview.empty()) {
            zemComponentWalker source(pressed.kind, pressed.meshPath);
            source.smoothProxy = pressed.smoothProxy;
            source.setComponentIndex(preview[0].index);
            drawComponentOutline(source, false, getOptionColor(zemOptionSlot::weldSrcColor));
            MPoint centre;
            source.setComponentIndex(preview[0].index);
            source.componentCenter(centre);
            lineToCursor(centre, MColor(1, 0, 0, 0.8f));
        }
    }

    int cursor = 0;
    // Hovering over the weld source itself adds nothing, as it has already been drawn above.
    if (current.valid && !(weldRules && sameHitComponent(current, pressed))) {
        // K is the merge mode the preview is computed with. Painting uses the stroke's mode. With
        // a selectOption and no modifier, it is 0 if paintReplaceNoMods is on and Tab is up,
        // otherwise the component's toggle mode; state 1 toggles as well, and other states pass
        // through unchanged.
        int K = M;
        if (painting) {
            K = paintMode;
        } else if (S) {
            const int toggle = toggleModeForComponent(current.meshPath, current.kind, current.index);
            if (M == 0)
                K = gOptionTable[zemOptionSlot::paintReplaceNoMods].intValue && !keyHeld(VK_TAB) ? 0 : toggle;
            else if (M == 1)
                K = toggle;
        }
        previewOf(current, K, preview);
        zemComponentWalker walker(current.kind, current.meshPath);
        walker.smoothProxy = current.smoothProxy;
        // Counts the whole preview, even when the loop below stops after its first element.
        const bool many = preview.size() > 1;
        const bool ctrl = keyHeld(VK_CONTROL);
        const bool symmetryMesh = isSymmetryObject(current.meshPath);
        const MColor add = getOptionColor(zemOptionSlot::hiliteColorAdd);
        // Despite the name this works as opacity: 80 keeps 0.8 of the colour's alpha and 0 hides
        // the highlight.
        const double transparency = gOptionTable[zemOptionSlot::hiliteTransparency].doubleValue / 100.0;
        for (size_t i = 0; i < preview.size(); ++i) {
            // The hovered component is solid and the elements it would continue to are dashed.
            i == 0 ? glDisable(GL_LINE_STIPPLE) : glEnable(GL_LINE_STIPPLE);
            previewLook look = lookOf(preview[i].action, painting, S, T, selectionLike, many, ctrl, K, M);
            // A later element with a cursor replaces an earlier choice, while a look without one
            // keeps it.
            if (look.cursor) cursor = look.cursor;
            if (!cursor && !weldRules && many) cursor = selectionLike ? 180 : 193;
            if (manipType == "quadraw" && ctrl) look.colour = getOptionColor(zemOptionSlot::paintColorSubtract);
            // Compared after the quadraw override, so just the colours still equal to the add
            // colour turn into the symmetry colour; removals keep theirs.
            if (symmetryMesh && sameRGB(look.colour, add))
                look.colour = getOptionColor(zemOptionSlot::hiliteColorSymmetry);
            look.colour.a = static_cast<float>(look.colour.a * transparency);
            walker.setComponentIndex(preview[i].index);
            drawComponentOutline(walker, i != 0, look.colour);
            // Welding and a set selectOption show a single component, as does switching the loop
            // preview off.
            if (weldRules || S || !gOptionTable[zemOptionSlot::previewLoopRing].intValue) break;
        }

        if (!weldRules && gOptionTable[zemOptionSlot::tweakFishingLine].intValue && context &&
            context->inTweakMode() && current.nearMiss && !radiusDrag && !painting && T) {
            MColor line = getOptionColor(zemOptionSlot::tweakFishingLineColor);
            line.a = 0.8f;
            lineToCursor(current.hitPoint, line);
        }

        // A busy context suppresses the falloff, except during the soft-radius drag, where it
        // shows the radius being changed.
        if (!weldRules && context && (!context->busy || context->gesture.runs(kDragSoftRadius)) &&
            context->inTweakMode() && T && gOptionTable[zemOptionSlot::softSelHilites].intValue &&
            gOptionTable[zemOptionSlot::useSoftSel].intValue) {
            MSelectionList hovered;
            addHiliteToSelection(hovered);
            if (hovered.length() != 0 && context->snapshot && context->manipContainer) {
                // Mirrors join before the snapshot is loaded, so the falloff covers both sides.
                // This also moves the shared activeSide to follow the hovered component.
                addMirroredComponents(hovered);
                // This reloads the snapshot that previewOf reads, so it comes after the previews
                // have been taken and drawn.
                context->snapshot->loadSnapshotFromSelection(hovered, false, false);
                drawStateManip(*context->manipContainer, view, false);
            }
        }
    }

    saved.restore();
    endOverlay2D();

    if (radiusDrag || !context) return;
    vLManipulator* manip = context->manipContainer ? context->manipContainer->activeManip : nullptr;
    // A manipulator that owns the mouse keeps the cursor it has.
    if (manip && manip->ownsMouse) return;
    // A cursor found by the preview wins, except under weld rules. Next comes the click-drag
    // cursor, which needs T, its option, no selectOption and an active manipulator; otherwise the
    // context decides.
    if (cursor && !weldRules)
        context->setCursorId(remapCursorId(cursor));
    else if (T && gOptionTable[zemOptionSlot::useClickDrag].intValue && !S && manip)
        manip->setClickDragCursor();
    else
        context->updateCursor();
}
