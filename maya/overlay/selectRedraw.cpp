// The marquee and paint selection overlay.
#include "overlay/selectRedraw.h"

#include <windows.h>

#include <GL/glew.h>

#include <maya/MGlobal.h>
#include <maya/MFnSingleIndexedComponent.h>
#include <maya/MSelectionList.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "context/clickSelection.h"
#include "context/transformSnapshot.h"
#include "context/zemManipContext.h"
#include "frame/zemOptionRows.h"
#include "frame/zemOptionTable.h"
#include "manipulators/zemManip.h"
#include "mesh/componentWalker.h"
#include "mesh/selectionHelpers.h"
#include "mesh/symmetrySelection.h"
#include "overlay/viewServices.h"

// Follows one drag from press to release and turns it into a selection, either by painting over
// components or by a rubber band. The press picks one of the two and sets `painting`, which the
// drag, the drawing and the release then branch on. A paint stroke gathers its hits in
// paintVisited and commits them at the end; a marquee keeps two corners and lets Maya pick from
// the screen at the release. lastRectDrawn serves both paths with different meanings, so each
// press has to clear it before anything draws or samples.
selectRedraw* gSelectRedraw = nullptr;

selectRedraw* getSelectRedraw() {
    if (!gSelectRedraw) gSelectRedraw = new selectRedraw;
    return gSelectRedraw;
}

namespace {

// The top bit tells whether the key is down at this moment; the low bit, a press since an earlier
// call, is masked out.
bool keyHeld(int key) {
    return (GetAsyncKeyState(key) & 0x8000) != 0;
}

// The full path keeps two instances of one shape apart, since each has its own path; vertex 5 and
// edge 5 of one mesh differ by kind.
paintVisitedMap::componentKey keyOf(const zemHitRecord& record) {
    return paintVisitedMap::componentKey(record.meshPath.fullPathName().asChar(), record.kind, record.index);
}

// The mode numbers 0 to 3 match the order of Maya's enum (replace, XOR, add, remove), so a cast is
// enough; renumbering the modes would break it.
MGlobal::ListAdjustment adjustment(int mode) {
    return static_cast<MGlobal::ListAdjustment>(mode);
}

}  // namespace

// Both containers go together, because positions holds indexes into records and would otherwise
// point past its end.
void selectRedraw::clearPaintVisited() {
    paintVisited.positions.clear();
    paintVisited.records.clear();
}

zemHitRecord& selectRedraw::paintVisitedEntry(const zemHitRecord& record) {
    // The index offered is the size before growth, so a third new component gets position 2 and
    // lands at records[2]. For a known key emplace changes nothing and the stored index is used.
    // The returned reference lasts only until records grows again.
    const auto found = paintVisited.positions.emplace(keyOf(record), paintVisited.records.size());
    if (found.second) paintVisited.records.emplace_back();
    return paintVisited.records[found.first->second];
}

bool selectRedraw::paintVisitedHas(const zemHitRecord& record) const {
    return paintVisited.positions.count(keyOf(record)) != 0;
}

void selectRedraw::beginDragSelect(short x, short y, int mode) {
    const MString option = getOptionString(zemOptionSlot::selectOption);
    // hasHilite() has to be asked here, before clearHiliteAndRedraw() below drops the highlight
    // that decides the hybrid case.
    painting = option == "raycast" || (option == "hybrid" && hasHilite());
    switchedSelType = false;
    if (painting) {
        pressSelType = getOptionString(zemOptionSlot::selType);
        lastRectDrawn = false;
        // With the previous point set to the press point, the first segment has zero length and
        // the stroke call below samples just this spot.
        startX = x;
        startY = y;
        selectMode = mode;
        clearPaintVisited();
        clearHiliteAndRedraw();
        paintSelectStroke(x, y, mode, false);
        return;
    }
    clickPending = rememberHilite(mode);
    lastRectDrawn = false;
    drawRect = true;
    selectMode = mode;
    startX = curX = x;
    startY = curY = y;
}

void selectRedraw::dragSelect(short x, short y) {
    if (painting) {
        paintSelectStroke(x, y, selectMode, true);
        return;
    }
    // Holding Space moves the whole band: both corners shift by the step since the last event.
    // From start 100 and current 150, a move to 160 gives start 110 and current 160, still 50
    // wide. This has to run before curX and curY take the new position.
    if (keyHeld(VK_SPACE)) {
        startX = static_cast<short>(startX + x - curX);
        startY = static_cast<short>(startY + y - curY);
    }
    curX = x;
    curY = y;
    if (clickPending) {
        const int slop = gOptionTable[zemOptionSlot::selClickSlop].intValue;
        // Inside the slop on both axes the press still counts as a click and nothing is drawn. The
        // first move beyond it clears clickPending for the rest of the drag, so coming back to the
        // press point does not revive the click on the highlight.
        if (std::abs(startX - x) <= slop && std::abs(startY - y) <= slop) return;
        clickPending = false;
        // No longer a click: the highlight of the pressed component leaves the screen now. Putting the
        // image back reaches only the back buffer, so the frame is shown before the marquee's front-buffer
        // drawing starts.
        redrawOverlay(nullptr, true, false);
    }
    // Goes straight to the front buffer without restoring the saved image, which works because
    // drawOverlay takes its own last band away by XOR.
    redrawOverlay(this, false, true);
}

void selectRedraw::drawOverlay(M3dView& view) {
    if (painting) return;
    if (clickPending) {
        getHiliteRedraw()->drawOverlay(view);
        return;
    }
    GLfloat lineWidth = 1, colour[4];
    glGetFloatv(GL_LINE_WIDTH, &lineWidth);
    glGetFloatv(GL_CURRENT_COLOR, colour);
    const GLboolean stipple = glIsEnabled(GL_LINE_STIPPLE), logicOp = glIsEnabled(GL_COLOR_LOGIC_OP),
                    depthTest = glIsEnabled(GL_DEPTH_TEST);
    GLint stippleRepeat = 1, stipplePattern = 0xFFFF, logicOpMode = GL_COPY;
    glGetIntegerv(GL_LINE_STIPPLE_REPEAT, &stippleRepeat);
    glGetIntegerv(GL_LINE_STIPPLE_PATTERN, &stipplePattern);
    glGetIntegerv(GL_LOGIC_OP_MODE, &logicOpMode);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_LINE_STIPPLE);
    glLineStipple(2, 0x5555);
    glEnable(GL_COLOR_LOGIC_OP);
    glLogicOp(GL_XOR);
    glColor3f(0.6f, 0.6f, 0.6f);
    beginOverlay2D();
    if (lastRectDrawn) {
        // The same vertices in the same order: XOR puts back exactly the pixels it changed.
        glBegin(GL_LINE_LOOP);
        glVertex2s(lastRect[2], lastRect[3]);
        glVertex2s(lastRect[0], lastRect[3]);
        glVertex2s(lastRect[0], lastRect[1]);
        glVertex2s(lastRect[2], lastRect[1]);
        glEnd();
    }
    if (drawRect) {
        glBegin(GL_LINE_LOOP);
        glVertex2s(startX, startY);
        glVertex2s(curX, startY);
        glVertex2s(curX, curY);
        glVertex2s(startX, curY);
        glEnd();
        // Kept in the order the erase pass above reads: moving corner first, fixed corner second.
        // The old band cannot be rebuilt from the current fields, since curX and curY have moved
        // on by then and Space may have moved the start too.
        lastRect[0] = curX;
        lastRect[1] = curY;
        lastRect[2] = startX;
        lastRect[3] = startY;
        lastRectDrawn = true;
    }
    glLineWidth(lineWidth);
    glLineStipple(stippleRepeat, static_cast<GLushort>(stipplePattern));
    glLogicOp(static_cast<GLenum>(logicOpMode));
    stipple ? glEnable(GL_LINE_STIPPLE) : glDisable(GL_LINE_STIPPLE);
    logicOp ? glEnable(GL_COLOR_LOGIC_OP) : glDisable(GL_COLOR_LOGIC_OP);
    depthTest ? glEnable(GL_DEPTH_TEST) : glDisable(GL_DEPTH_TEST);
    glColor4fv(colour);
    endOverlay2D();
}

// Samples the segment from both ends: `back` walks from the new point towards the old one, `front`
// from the old towards the new, until they meet. If one stops on a miss, the other may go on over
// the whole length. With len 10, step 4 and hits everywhere, the samples fall 10, 0, 6 and 4
// pixels from the old point; at t = 8 both are skipped, because the 2 pixels left are less than
// the other's reach of 4.
void selectRedraw::paintSelectStroke(short x, short y, int mode, bool drag) {
    hiliteRedraw* hilite = getHiliteRedraw();
    hilite->painting = true;
    const double ax = startX, ay = startY, bx = x, by = y;
    const double length = std::hypot(bx - ax, by - ay);
    const int len = static_cast<int>(std::ceil(length));
    // A zero segment (the press itself) has no direction: its one sample is the press point.
    const double dx = length > 0 ? (bx - ax) / length : 0, dy = length > 0 ? (by - ay) / length : 0;
    // A saved step below one pixel would never reach the end of the segment.
    const int step = std::max(1, gOptionTable[zemOptionSlot::paintAveragingSamples].intValue);

    struct strokeWalker {
        double reach = 0;
        bool stopped = false;
    } back, front;
    for (int t = 0; t <= len; t += step) {
        for (int which = 0; which < 2; ++which) {
            strokeWalker& self = which == 0 ? back : front;
            const strokeWalker& other = which == 0 ? front : back;
            if (self.stopped || !(other.stopped || len - t >= other.reach)) continue;
            const double px = which == 0 ? bx - dx * t : ax + dx * t;
            const double py = which == 0 ? by - dy * t : ay + dy * t;
            const bool hit = pickHiliteComponent(static_cast<short>(std::ceil(px)), static_cast<short>(std::ceil(py)),
                                                 drag, nullptr);
            if (hasHilite()) {
                const zemHitRecord& current = hilite->current;
                // The first hit fixes the mode for the whole stroke. Mode 1 resolves through
                // hiliteToggleMode(), and so does mode 0 unless paintReplaceNoMods is on and Tab
                // is up; 2 and 3 stay as they are. The result goes into selectMode, which later
                // steps and the release read, so later components cannot flip it.
                if (!lastRectDrawn) {
                    lastRectDrawn = true;
                    int resolved = mode;
                    if (mode == 1 ||
                        (mode == 0 && !(gOptionTable[zemOptionSlot::paintReplaceNoMods].intValue && !keyHeld(VK_TAB))))
                        resolved = hiliteToggleMode();
                    selectMode = resolved;
                    zemManipContext* context = currentManipContext;
                    if (context) {
                        context->setCursorId(remapCursorId(resolved == 2 ? 166 : resolved == 3 ? 167 : 201), true);
                        // Narrows the stroke to the kind of its first hit; a kind other than edge
                        // or face counts as vertex. switchedSelType records this, so that the
                        // release or a cancel turns the mode on again only where the stroke turned
                        // it off.
                        if (context->multiComponentMode) {
                            switchedSelType = true;
                            context->multiComponentMode = false;
                            setOptionString(zemOptionSlot::selType, current.kind == kZemEdge   ? "edge"
                                                                    : current.kind == kZemFace ? "face"
                                                                                               : "vertex");
                        }
                    }
                    hilite->paintMode = selectMode;
                }
                // One stroke selects one kind: its components are named by index under the first one's kind.
                const bool strokeKind = paintVisited.records.empty() || current.kind == paintVisited.records[0].kind;
                // Neighbouring samples often meet the same component, and at the press both
                // walkers can sample the same pixel; a component is drawn and stored on its first
                // hit only.
                if (strokeKind && !paintVisitedHas(current)) {
                    redrawOverlay(hilite, false, false);  // into the front buffer, over the stroke so far
                    paintVisitedEntry(current) = current;
                }
                // A near miss can still be painted, but it ends this walker without advancing its
                // reach, and the other walker is then no longer held back by it.
                if (current.nearMiss)
                    self.stopped = true;
                else
                    self.reach = t;
            } else if (!hit) {
                self.stopped = true;
            }
        }
    }
    // The next segment starts where this one ended, so consecutive segments join up even when the
    // mouse moves fast.
    startX = x;
    startY = y;
}

void selectRedraw::cancelDragSelect() {
    if (painting) {
        painting = false;
        getHiliteRedraw()->painting = false;
        if (switchedSelType && currentManipContext) currentManipContext->multiComponentMode = true;
        // Each paint press records pressSelType, so it can be written back without asking whether
        // the stroke changed selType.
        gOptionTable[zemOptionSlot::selType].stringValue = pressSelType;
        clearPaintVisited();
    }
    drawRect = false;
    clickPending = false;
}

bool selectRedraw::endDragSelect() {
    zemManipContext* context = currentManipContext;
    zemTransformSnapshot* snapshot = context ? context->snapshot : nullptr;
    if (painting) {
        painting = false;
        getHiliteRedraw()->painting = false;
        if (switchedSelType && context) context->multiComponentMode = true;
        gOptionTable[zemOptionSlot::selType].stringValue = pressSelType;
        const std::vector<zemHitRecord>& visited = paintVisited.records;
        if (visited.empty()) {
            // A replace stroke that hit nothing clears the selection; in the other modes it
            // changes nothing. selectMode is still the mode of the press here, as only a hit
            // resolves it.
            if (selectMode == 0 && snapshot) snapshot->commitSelection(MSelectionList(), true);
        } else if (visited.size() == 1) {
            if (snapshot) snapshot->clickSelectComponent(visited[0].meshPath, visited[0].kind, visited[0].index,
                                                         selectMode);
            forceRefreshViews();
        } else {
            std::vector<MDagPath> meshes;
            for (const zemHitRecord& record : visited) {
                bool known = false;
                for (const MDagPath& mesh : meshes) known = known || mesh == record.meshPath;
                if (!known) meshes.push_back(record.meshPath);
            }
            MSelectionList stroke;
            for (const MDagPath& mesh : meshes) {
                MFnSingleIndexedComponent fn;
                // One component object per mesh, since a selection item pairs one path with one
                // component. The first record's kind serves for all because the stroke stored no
                // other kind.
                MObject component = fn.create(static_cast<MFn::Type>(visited[0].kind));
                for (const zemHitRecord& record : visited)
                    if (record.meshPath == mesh) fn.addElement(record.index);
                if (!component.isNull()) stroke.add(mesh, component, false);
            }
            addMirroredComponents(stroke);
            MSelectionList selection;
            MGlobal::getActiveSelectionList(selection);
            if (selectMode == 0)
                selection = stroke;
            else
                selection.merge(stroke, selectMode == 3 ? MSelectionList::kRemoveFromList : MSelectionList::kMergeNormal);
            if (snapshot) snapshot->commitSelection(selection, true);
            forceRefreshViews();
        }
        return true;
    }

    drawRect = false;
    if (clickPending) {
        clickPending = false;
        selectPressedHilite();
        return true;
    }
    refreshTrackedView();
    // Copied before the pick, because selectFromScreen changes the active list and an empty result
    // may have to be taken back.
    MGlobal::getActiveSelectionList(gSelectionBefore);
    const int slop = gOptionTable[zemOptionSlot::selClickSlop].intValue;
    const bool rectangle = std::abs(startX - curX) > slop || std::abs(startY - curY) > slop;
    if (rectangle) {
        // A drag straight along one axis leaves the other side at zero. Widening it by one pixel,
        // say from 100..100 to 100..101, gives the pick an area to work on.
        if (curX == startX) ++curX;
        if (curY == startY) ++curY;
    }
    const auto selectAt = [&](int mode) {
        if (rectangle)
            MGlobal::selectFromScreen(startX, startY, curX, curY, adjustment(mode));
        else
            MGlobal::selectFromScreen(startX, startY, adjustment(mode));
    };
    selectAt(selectMode);
    MGlobal::getActiveSelectionList(gSelectionAfter);
    mergeSelectionSymmetric(gSelectionBefore, gSelectionAfter, selectMode);
    if (gSelectionAfter.length() == 0) {
        if (!rectangle && MGlobal::selectionMode() == MGlobal::kSelectComponentMode) {
            MGlobal::setActiveSelectionList(gSelectionBefore);
            return false;
        }
        if (selectMode != 0) {
            // Did the toggle or removal empty the selection, or was there nothing under the marquee?
            selectAt(0);
            MSelectionList probe;
            MGlobal::getActiveSelectionList(probe);
            // The probe has replaced the active list. If it is empty, nothing lay under the
            // marquee and the old selection returns; otherwise the toggle or removal did empty the
            // selection, and that empty result is put back to be committed.
            if (probe.length() == 0) {
                MGlobal::setActiveSelectionList(gSelectionBefore);
                return true;
            }
            MGlobal::setActiveSelectionList(gSelectionAfter);
        }
    }
    if (gOptionTable[zemOptionSlot::useSpecialSelType].intValue && getOptionString(zemOptionSlot::selType) != "") {
        MSelectionList grown;
        growSelectionByBorderOrAngle(gSelectionBefore, gSelectionAfter, grown, selectMode);
        gSelectionAfter = grown;
        MGlobal::setActiveSelectionList(gSelectionAfter);
        forceRefreshViews();
    }
    // Comes last because the active list must be final by now, with any growth already written to
    // it.
    if (snapshot) snapshot->commitCurrentSelection();
    return true;
}
