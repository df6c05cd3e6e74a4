// The pre-selection highlight: the hit record of one mesh component under the cursor, the singleton
// that holds the current and the pressed record, and the pick and select steps the tool calls.
#pragma once

#include <maya/MDagPath.h>
#include <maya/MSelectionList.h>

struct zemSmoothProxy;

struct zemHitRecord {
    bool valid = false;
    int componentKind = 0;  // 541 vertex, 538 edge, 539 face
    MDagPath meshPath;
    int componentIndex = -1;
    zemSmoothProxy* smoothProxy = nullptr;  // null while the mesh shows no smooth preview
};

struct hiliteRedraw {
    zemHitRecord current;  // the component under the cursor
    zemHitRecord pressed;  // kept from the last press
    int pressMode = 0;     // 0 replace, 1 toggle, 2 add, 3 remove
    bool paintStroke = false;
};

// The singleton, made on first use; never null.
hiliteRedraw* getHiliteRedraw();
bool hasHilite(const hiliteRedraw* hilite);
// The current record becomes the pressed one with the merge mode; false when nothing is pre-selected.
bool rememberHilite(hiliteRedraw* hilite, int mode);
// Picks the selType component nearest to (x, y) in the tracked view into the current record, on
// `restrictTo` alone when given; false when no view is tracked or nothing is on screen.
bool pickHiliteComponent(hiliteRedraw* hilite, short x, short y, const char* pickMode = nullptr,
                         const MDagPath* restrictTo = nullptr);
// The hover step at (x, y): the component there becomes the current record (nothing is drawn yet).
void updateHoverHilite(hiliteRedraw* hilite, short x, short y, const char* pickMode = nullptr,
                       const MDagPath* restrictTo = nullptr);
// Appends the current component to `list`; nothing when there is none.
void addHiliteToSelection(hiliteRedraw* hilite, MSelectionList& list);
// At the release: the component remembered at the press becomes the selection through the tool's
// click selection (an empty commit when none was remembered; grown and committed under a special
// selection type), then the views are refreshed. Runs inside the tool's busy handling.
void selectPressedHilite(hiliteRedraw* hilite);
// The current record becomes invalid; the second form also erases it from the view.
void clearHilite(hiliteRedraw* hilite);
void clearHiliteAndRedraw(hiliteRedraw* hilite);
void assignHitRecord(zemHitRecord& target, const zemHitRecord& source);
