// Marquee and paint selection: the overlay singleton that follows a left-button drag of the tool and
// applies the selection at its end.
#pragma once

class selectRedraw {
  public:
    // At the press: remembers the highlighted component with the merge mode (0 replace, 1 toggle,
    // 2 add, 3 remove).
    void beginDragSelect(short x, short y, int mergeMode);
    // One drag step.
    void dragSelect(short x, short y);
    // At the release: a click without a drag on a remembered component selects it and answers true;
    // anything else answers false and is left to Maya's own selection.
    bool endDragSelect();

    short startX = 0, startY = 0;
    int mergeMode = 0;
    bool remembered = false;  // the press found a highlighted component
    bool moved = false;       // a drag step left the press point
};

// The singleton, made on first use; never null.
selectRedraw* getSelectRedraw();
