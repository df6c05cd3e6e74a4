// The ZEM tool context and the context command that makes it.
#pragma once

#include <maya/MPxContextCommand.h>
#include <maya/MPxSelectionContext.h>

// What the press chose the current drag to be.
enum zemDragKind { kDragNone = 0, kDragSoftRadius = 1, kDragSelection = 2, kDragManip = 3, kDragOpParam = 4 };

class zemCtxCmd;

class zemManipContext : public MPxSelectionContext {
  public:
    int dragKind = kDragNone;
    bool hasSelection = false;  // the loaded snapshot holds at least one mesh

    // Loads the active selection into the snapshot and places the manipulator.
    void reloadSelection();
    // The tool is active with a manipulator mode that has a frame, and a selection is loaded.
    bool hasValidManipSelection();
    // A new zemCtx tool command of the given edit kind; its maker finalizes or cancels it.
    zemCtxCmd* newToolCommandOfKind(int editKind);
};

// The tool context while the ZEM tool is active; null otherwise, and then no tool state is touched.
extern zemManipContext* currentManipContext;

// zemManipContext: the context command; the bootstrap makes the instance "zemCtx1" with it.
class zemContextCmd : public MPxContextCommand {
  public:
    MPxContext* makeObj() override;
    static void* creator();
};
