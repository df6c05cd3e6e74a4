// The pre-selection highlight: the hit record of one mesh component under the cursor, the singleton
// that holds the current and the pressed record, and the pick and select steps the tool calls.
#pragma once

#include <maya/MDagPath.h>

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
// Merges the pressed component into the active selection by its mode; nothing when none is pressed.
void selectPressedHilite(hiliteRedraw* hilite);
void clearHilite(hiliteRedraw* hilite);
void assignHitRecord(zemHitRecord& target, const zemHitRecord& source);
