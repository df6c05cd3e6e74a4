// The deferred MEL queue: twelve fixed MEL commands that hooks, callbacks and drags request by index
// and the idle hook hands to Maya's idle queue, each once, in table order.
#pragma once

#include <maya/MString.h>

enum zemDeferredIndex : int {
    kDeferredUpdateCommandPanel = 0,  // vL_updateCommandPanel
    kDeferredContextChanged = 1,      // vL_contextChanged
    kDeferredRefresh = 2,             // refresh -f
    kDeferredRefreshHUD = 3,          // vL_refreshHUD
    kDeferredUpdateCounters = 4,      // vL_updateCounters
    kDeferredClickDragOn = 5,         // selectPref -clickDrag 1
    kDeferredClickDragOff = 6,        // selectPref -clickDrag 0
    kDeferredSelTypeChanged = 7,      // vL_selTypeChanged
    kDeferredReenterTool = 8,         // leave the tool and enter it again in the same mode
    kDeferredUpdateManips = 9,        // zemCtx -upm; refresh -f
    kDeferredManipEntered = 10,       // vL_manipEntered
    kDeferredRebuildSymmetry = 11,    // zemCtx -rsy
    kDeferredCommandCount = 12,
};

struct zemDeferredCommand {
    MString melCommand;
    bool pending = false;
};

struct zemDeferredCommands {
    zemDeferredCommand rows[kDeferredCommandCount];
};

// Builds the table on the first call and returns the same table afterwards; it is never freed.
zemDeferredCommands* buildDeferredCommands();

extern zemDeferredCommands* gDeferredCommands;

// Marks the row pending; nothing runs until the next flush. Any number of requests between two
// flushes run the command once.
void requestDeferredCommand(int index);

// Hands every pending command to Maya's idle queue, in table order, and clears its request.
void flushDeferredCommands();
// For a caller that does the row's work itself before the idle time: clears its request and answers
// whether it was pending.
bool takeDeferredCommand(int index);
