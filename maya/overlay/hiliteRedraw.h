// The pre-selection highlight: the hit record of one mesh component under the cursor, the singleton
// that holds the current and the pressed record, and the pick and select steps the tool calls.
#pragma once

#include <maya/MColor.h>
#include <maya/MDagPath.h>
#include <maya/MIntArray.h>
#include <maya/MPoint.h>
#include <maya/MPointArray.h>
#include <maya/MSelectionList.h>

#include "overlay/redrawManager.h"

struct zemSmoothProxy;
class zemComponentWalker;

// A value: copies carry every field, the proxy pointer included. The proxy belongs to the mesh's
// cache entry, never to the record.
struct zemHitRecord {
    int kind = 0;            // 541 vertex, 538 edge, 539 face
    MDagPath meshPath;       // as the pick's candidate list gave it
    int index = -1;          // of the mesh itself, also when its smooth preview was hit
    int hitFace = -1;        // the face the ray met; the index itself for a face
    bool valid = false;      // the other fields describe the last component recorded and count only while set
    bool nearMiss = false;   // found by the ring search around the cursor, not by the cursor's own ray
    MPoint hitPoint;         // world; on the smoothed surface when the preview was hit
    bool unchanged = false;  // the hover's pick named the same component as the one before it
    int key = 0;             // (candidate position + 1) x index: the paint stroke's visit key
    MIntArray extraIndices;  // no pick fills these two
    MPointArray extraPoints;
    float edgeParam = 0;                    // edges: fraction along the edge from its first vertex
    MPoint edgePoint;                       // edges: the displayed edge's point nearest to the hit, world
    zemSmoothProxy* smoothProxy = nullptr;  // the preview the hit was found on; null for the mesh itself
};

// The pre-selection highlight: the store of the component under the cursor and the overlay that
// draws it over the tracked view. There is one, reached through getHiliteRedraw.
struct hiliteRedraw : public vlRedrawType {
    // The highlight in view pixels, with the cursor that says what a click would do (hiliteDraw.cpp).
    void drawOverlay(M3dView& view) override;

    zemHitRecord current;   // the component under the cursor
    zemHitRecord pressed;   // kept from the last press
    int pressMode = 0;      // 0 replace, 1 toggle, 2 add, 3 remove
    bool painting = false;  // a paint stroke runs: overlay frames go to the front buffer
    int paintMode = 0;      // the running stroke's merge mode
};

// The singleton, made on first use; never null. Every operation below acts on it; the forms that take
// it as their first argument are the same operations (callers pass getHiliteRedraw()).
hiliteRedraw* getHiliteRedraw();

// The current record names a component, unless it was found on a smooth preview whose face ranges are
// empty (such a hit cannot be mapped back to the mesh).
bool hasHilite();
bool hasHilite(const hiliteRedraw* hilite);
// The current record becomes the pressed one with the merge mode; false when nothing is pre-selected.
// The pressed record is invalid afterwards unless it answers true.
bool rememberHilite(int mode);
bool rememberHilite(hiliteRedraw* hilite, int mode);
// The same component: equal valid flags, kinds and indices, on the same transform node.
bool sameHitComponent(const zemHitRecord& a, const zemHitRecord& b);
// The merge mode a toggle of the current component means: 3 (remove) when it is selected, else 2.
int hiliteToggleMode();
// The hover step at (x, y) of the tracked view: the component there becomes the current record and
// the highlight is drawn again over the view's saved image (with "deleteFace" into the front buffer
// over what is there; with "noFaceHilite" a face is erased rather than drawn). While the soft-selection
// radius is dragged only the drawing happens; while a mouse button is held and `duringDrag` is not
// set the pre-selection is dropped instead. Answers hasHilite().
bool updateHoverHilite(short x, short y, bool duringDrag = false, const char* pickMode = nullptr);
bool updateHoverHilite(hiliteRedraw* hilite, short x, short y, bool duringDrag, const char* pickMode);
// No mesh restriction is ever given; the argument is accepted for the callers that name none.
bool updateHoverHilite(hiliteRedraw* hilite, short x, short y, const char* pickMode = nullptr,
                       const MDagPath* restrictTo = nullptr);
// Appends the current component to `list`; nothing when there is none.
void addHiliteToSelection(MSelectionList& list);
void addHiliteToSelection(hiliteRedraw* hilite, MSelectionList& list);
// At the release of a click: the component remembered at the press becomes the selection, as one
// undoable step of the tool (an empty selection when none was remembered). Under a special selection
// type it is merged by the press mode, mirrored and grown by the constraint; otherwise it goes through
// the tool's click selection with its loop and ring continuation. A component that cannot be made
// leaves the selection as it was. The saved view image is dropped first, since the selection changes
// what the view shows, and the views are refreshed at the end. Runs inside the tool's busy handling;
// without an active tool only the refresh happens.
void selectPressedHilite();
void selectPressedHilite(hiliteRedraw* hilite);
// The current record becomes invalid; the second form also erases it from the view at once by
// putting the saved image back and drawing the highlight, which now finds nothing, over it.
void clearHilite();
void clearHilite(hiliteRedraw* hilite);
void clearHiliteAndRedraw();
void clearHiliteAndRedraw(hiliteRedraw* hilite);
void assignHitRecord(zemHitRecord& target, const zemHitRecord& source);
// Back to a new record: invalid, points at the origin, arrays empty, no proxy.
void freeHitRecord(zemHitRecord& record);
// The picker in the form that names the pick mode without the paint-stroke flag; no mesh restriction
// is ever given.
bool pickHiliteComponent(hiliteRedraw* hilite, short x, short y, const char* pickMode,
                         const MDagPath* restrictTo = nullptr);

// The walker's component and its mirror in view pixels, in `colour` (halved where they face away);
// `continuation` for the second and later components of a preview, which end the drawing off the view.
void drawComponentOutline(zemComponentWalker& component, bool continuation, MColor colour);

#include "overlay/hilitePick.h"
