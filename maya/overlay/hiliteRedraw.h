// The pre-selection highlight: the hit record of one mesh component under the cursor, the singleton
// that holds the current and the pressed record, and the pick and select steps the tool calls.
#pragma once

#include <maya/MDagPath.h>
#include <maya/MIntArray.h>
#include <maya/MPoint.h>
#include <maya/MPointArray.h>
#include <maya/MSelectionList.h>

struct zemSmoothProxy;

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

struct hiliteRedraw {
    zemHitRecord current;  // the component under the cursor
    zemHitRecord pressed;  // kept from the last press
    int pressMode = 0;     // 0 replace, 1 toggle, 2 add, 3 remove
    bool paintStroke = false;
};

// The singleton, made on first use; never null.
hiliteRedraw* getHiliteRedraw();
// The current record names a component, unless it was found on a smooth preview whose face ranges are
// empty (such a hit cannot be mapped back to the mesh).
bool hasHilite();
bool hasHilite(const hiliteRedraw* hilite);
// The current record becomes the pressed one with the merge mode; false when nothing is pre-selected.
// The pressed record is invalid afterwards unless it answers true.
bool rememberHilite(hiliteRedraw* hilite, int mode);
// The same component: equal valid flags, kinds and indices, on the same transform node.
bool sameHitComponent(const zemHitRecord& a, const zemHitRecord& b);
// The merge mode a toggle of the current component means: 3 (remove) when it is selected, else 2.
int hiliteToggleMode();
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
// Back to a new record: invalid, points at the origin, arrays empty, no proxy.
void freeHitRecord(zemHitRecord& record);

#include "overlay/hilitePick.h"
