// The weld mode's press, drag and release over the pre-selection engine's two records.
#include "topology_tools/vLWeldManipulator.h"

#include "context/zemManipContext.h"
#include "frame/zemOptionRows.h"
#include "frame/zemOptionTable.h"
#include "overlay/hiliteRedraw.h"
#include "topology_tools/weldPairs.h"

void vLWeldManipulator::enterMode() {
    if (currentManipContext && getOptionString(zemOptionSlot::selType) != "multi")
        currentManipContext->setSelectionMode("multi");
}

bool vLWeldManipulator::doPress(MEvent& event) {
    weldPressed = rememberHilite(getHiliteRedraw(), 2);
    if (weldPressed) {
        short x = 0, y = 0;
        event.getPosition(x, y);
        updateHoverHilite(getHiliteRedraw(), x, y, true, nullptr);
    }
    return true;
}

bool vLWeldManipulator::doDrag(MEvent& event, zemTransformSnapshot*) {
    if (weldPressed) {
        short x = 0, y = 0;
        event.getPosition(x, y);
        updateHoverHilite(getHiliteRedraw(), x, y, true, nullptr);
    }
    return false;
}

bool vLWeldManipulator::doRelease(MEvent& event) {
    if (!weldPressed) return false;
    weldPressed = false;
    short x = 0, y = 0;
    event.getPosition(x, y);
    weldPendingPairs(true, x, y);
    return false;
}
