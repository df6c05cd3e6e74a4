// The marquee and paint selection overlay.
#include "overlay/selectRedraw.h"

#include "overlay/hiliteRedraw.h"

selectRedraw* getSelectRedraw() {
    static selectRedraw* overlay = new selectRedraw;
    return overlay;
}

void selectRedraw::beginDragSelect(short x, short y, int mode) {
    startX = x;
    startY = y;
    mergeMode = mode;
    moved = false;
    remembered = rememberHilite(getHiliteRedraw(), mode);
}

void selectRedraw::dragSelect(short x, short y) {
    if (x != startX || y != startY) moved = true;
}

bool selectRedraw::endDragSelect() {
    if (moved || !remembered) return false;
    remembered = false;
    selectPressedHilite(getHiliteRedraw());
    return true;
}
