// The custom manipulator frame and its reset.
#include "manipulators/customManipFrame.h"

#include "context/transformSnapshot.h"
#include "context/zemManipContext.h"
#include "frame/zemOptionRows.h"
#include "manipulators/zemManip.h"
#include "overlay/viewServices.h"

MMatrix customManipFrame;

void resetCustomFrame(int part) {
    zemManipContext* context = currentManipContext;
    if (!context) return;
    // The parts are changed in a copy, so what the part does not cover keeps its present value.
    // Without a selection or a snapshot, part 0 resets the axes alone.
    MMatrix frame = customManipFrame;
    if (part == 0 || part == 2)
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) frame[r][c] = r == c ? 1.0 : 0.0;
    if ((part == 0 || part == 1) && context->hasSelection && context->snapshot) {
        const MPoint& centre = context->snapshot->manipCenter;
        frame[3][0] = centre.x;
        frame[3][1] = centre.y;
        frame[3][2] = centre.z;
    }
    if (context->manipContainer && context->manipContainer->activeManip &&
        getOptionString(zemOptionSlot::manipCoordSpace) == "custom")
        context->manipContainer->activeManip->setFrame(frame, false);
    // Stored whatever the coordinate space is, so a reset made in another space is what later
    // readers of the custom frame get.
    customManipFrame = frame;
    refreshViews(true, false);
}
