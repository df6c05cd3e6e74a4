// Click selection with its history: what a click on a component does to the selection (merge by the
// modifier keys, loop and ring continuation from the clicks before), the hover preview of it, the
// history stack kept in the transform snapshot, and the commits that end in one vL_doSelection.
#pragma once

#include <maya/MSelectionList.h>

#include "context/transformSnapshot.h"

// What a click does to one component.
enum zemClickAction : int {
    kClickNoChange = 0,
    kClickWouldAdd = 1,  // by a repeated click
    kClickAdd = 2,
    kClickWouldRemove = 3,  // by a repeated click
    kClickRemove = 4,
    kClickSelect = 5,  // replace mode, the component is not selected yet
};

struct zemClickElement {
    int index = -1;
    int action = kClickNoChange;
};

// The action for one component under a merge mode (0 replace, 1 toggle, 2 add, 3 remove), whether it is
// selected now, and whether the click repeats the last click on the same component.
int classifyClickElement(int mergeMode, bool selected, bool repeat);

// The selection lists around a commit, written just before it runs vL_doSelection, which copies them.
extern MSelectionList gSelectionBefore;
extern MSelectionList gSelectionAfter;
