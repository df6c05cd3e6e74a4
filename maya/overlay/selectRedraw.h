// Marquee and paint selection: the overlay singleton that follows a left-button drag of the tool, draws
// the rubber band or the painted components, and applies the selection at its end.
#pragma once

#include <maya/MString.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "overlay/hiliteRedraw.h"

// The components one paint stroke has hit: each once, in the order they were hit. Entries are told
// apart by mesh, kind and index, so that the same index on two meshes makes two entries.
struct paintVisitedMap {
    typedef std::tuple<std::string, int, int> componentKey;  // mesh path name, kind, index
    std::map<componentKey, size_t> positions;
    std::vector<zemHitRecord> records;
};

class selectRedraw : public vlRedrawType {
  public:
    // The rubber band in XOR, or the highlight while a click is still possible; nothing while painting.
    void drawOverlay(M3dView& view) override;
    // At the press (x, y in view pixels, y up; mode 0 replace, 1 toggle, 2 add, 3 remove): a paint
    // stroke for selectOption "raycast", or "hybrid" over a pre-selected component; a marquee otherwise.
    void beginDragSelect(short x, short y, int mode);
    // One drag step.
    void dragSelect(short x, short y);
    // At the release: false hands the release to Maya's own selection (a click on nothing in component
    // mode); true when handled here.
    bool endDragSelect();
    // The drag ends selecting nothing (an undo took back what it was picking from): the stroke's own
    // state goes back as its release would leave it.
    void cancelDragSelect();
    // One stroke step from the previous stroke point to (x, y); `drag` for every step after the press.
    void paintSelectStroke(short x, short y, int mode, bool drag);

    void clearPaintVisited();
    // The record stored for the component of `record`, inserted empty when absent.
    zemHitRecord& paintVisitedEntry(const zemHitRecord& record);
    bool paintVisitedHas(const zemHitRecord& record) const;

    bool clickPending = false;     // a marquee press on a pre-selected component still inside the click slop
    bool painting = false;         // this drag is a paint stroke
    int selectMode = 0;            // 0 replace, 1 toggle, 2 add, 3 remove
    MString pressSelType;          // selType when the stroke began
    bool switchedSelType = false;  // the stroke's first hit switched selType out of multi-component mode
    paintVisitedMap paintVisited;
    short startX = 0, startY = 0;  // the fixed corner; while painting, the previous stroke point
    short curX = 0, curY = 0;      // the moving corner
    short lastRect[4] = {0, 0, 0, 0};
    bool lastRectDrawn = false;  // marquee: lastRect is on screen; paint: the first hit fixed the mode
    bool drawRect = false;
};

// The one marquee and paint overlay, made on first use and never freed.
extern selectRedraw* gSelectRedraw;
selectRedraw* getSelectRedraw();
