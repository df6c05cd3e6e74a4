// The multi-cut mode: clicked points joined across the faces between them and split with vlPolySplit,
// a line drawn on screen that cuts the faces under it with a plane through the eye, and the quick cut
// of the edge ring under a Ctrl-click.
#pragma once

#include <maya/MMessage.h>
#include <maya/MObject.h>
#include <maya/MPointArray.h>

#include <cstddef>

#include "manipulators/vLManipulator.h"
#include "overlay/hiliteRedraw.h"
#include "split/cutPathCheck.h"
#include "split/splitPoint.h"

// What a press started; 4 is not used.
enum cutDragState : int {
    kCutIdle = 0,
    kCutMovePathPoint = 1,  // a placed point of the path follows the mouse
    kCutPlacePoint = 2,     // a new point, committed at the release
    kCutLineEnd = 3,        // one end of the drawn line
    kCutLineSideways = 5,   // the whole two-point line across itself
    kCutEdgeRing = 6,       // Ctrl-click: the ring through the edge, cut at the release
};

class vLCutManipulator : public vLManipulator {
  public:
    vLCutManipulator() : vLManipulator(true, false) {}
    ~vLCutManipulator() {
        stopWatchingPathMesh();
        teardown();
    }

    void resetManip() override;
    void completeAction() override;
    void deleteAction() override;
    void abortAction() override;
    bool handleRightClick() override;
    void enterMode() override;
    void exitMode() override;
    MString modeName() override { return "cut"; }
    int draw(M3dView& view, bool picking) override;
    bool doPress(MEvent& event) override;
    bool doRelease(MEvent& event) override;
    bool doDrag(MEvent& event, zemTransformSnapshot* snapshot) override;
    bool hover(short x, short y, bool force) override;
    int pickHandle(M3dView&) override { return 0; }
    // A press that something else ends (the mode or the tool left, an edit from outside) ends as its
    // release would: the point being placed or moved goes where the drag had it.
    void finishPress(MEvent& release) override { doRelease(release); }

    // The drawn-line point nearest (x, y), the first of equals; true under 16 pixels, or always on a
    // two-point line (its nearer end).
    bool nearestDrawnPoint(short x, short y, int& index) const;
    // The cursor of a computeCutPath answer for the component in `hit`.
    void cutCursorForPick(int result, const zemHitRecord& hit) const;
    // Extends a copy of the path to `hit`, draws the newest segment and sets the cursor; the answer
    // of computeCutPath.
    int previewCutToCursor(const zemHitRecord& hit);
    // The component under a left press becomes pressHit and hoverHit; whether the path reaches it.
    bool pickCutPointAtPress(MEvent& event);
    void slideNewCutPoint(short x, short y);
    void slidePathPoint(short x, short y);
    void dragCutPoint(short x, short y);

    void drawCutLine(M3dView& view);
    void drawLinePointMarker(int index);
    void drawPathPointMarker(const SplitPoint& point);
    void drawEdgePercent(double t, const MPoint& worldPoint);

    // ---- fields, in this order
    MPointArray drawnLine;         // the plane-cut line: up to two view pixels (x, y, 0, 1)
    MPointArray drawnLineAtPress;  // where a sideways move starts from
    int dragState = kCutIdle;
    SplitPath workPath;     // the points placed so far
    zemHitRecord hoverHit;  // where the point being placed goes at the release
    int linePointIndex = -1;
    bool addedLinePointOnPress = false;
    bool secondLinePointByDrag = false;  // the release then cuts with the line at once
    bool pressed = false;
    bool edgeSnapLatched = false;  // Shift's step snapping along an edge engaged in this drag
    bool middlePress = false;
    MPoint dragPointViewPos;  // view pixels of the placed point being moved, at the press
    SplitPath pressPath;      // workPath at the press; the moved point lives here until the release
    std::size_t dragPoint = 0;
    SplitPoint lastReachablePoint;  // the moved point's last place the cut could be made with
    zemHitRecord pressHit;
    MPoint pressPos;  // view pixels of the press
    // Why the last computeCutPath refused its target (none when it did not).
    CutRefusal cutRefusal = CutRefusal::none;

  private:
    // A path whose mesh was deleted, or whose mesh changed its topology since the path's points were
    // placed, names components that are gone or renumbered: it is dropped, with a warning. Whether it
    // was.
    bool dropStalePath();
    // Watches the mesh of the path (or of the point being placed) for topology changes.
    void watchPathMesh(const MDagPath& meshPath);
    void stopWatchingPathMesh();
    static void onPathMeshTopologyChanged(MObject& node, void* manip);
    // No press is held any more, whatever it started.
    void endGesture();
    void dragLine(short x, short y);
    void cutEdgeRing(short x, short y);
    void startMovingPathPoint();

    MCallbackId pathMeshCallback = 0;
    MObject watchedMesh;
    bool pathMeshChanged = false;    // the watched mesh's topology changed
    bool completeAtRelease = false;  // Enter or a right click came during a drag
};

// Whether the key or mouse button is held now.
bool cutKeyHeld(int virtualKey);
