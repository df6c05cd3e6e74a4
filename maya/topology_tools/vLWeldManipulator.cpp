// The weld mode's press, drag and release over the pre-selection engine's two records.
#include "topology_tools/vLWeldManipulator.h"

#include "context/zemManipContext.h"
#include "frame/zemOptionRows.h"
#include "frame/zemOptionTable.h"
#include "mesh/componentWalker.h"
#include "overlay/hilitePick.h"
#include "overlay/hiliteRedraw.h"
#include "topology_tools/weldPairs.h"

namespace {

// The release is on the source itself when the component of its kind nearest the cursor, within the
// pick radius, is the source. The picker passes over the pressed component so that a drag finds the
// next one, and a click would weld onto that neighbour: the pick is tried once more without the
// source, and both records are put back afterwards.
bool releasedOnSource(hiliteRedraw* hilite, short x, short y) {
    const zemHitRecord source = hilite->pressed;
    const zemHitRecord target = hilite->current;
    hilite->pressed.valid = false;
    pickHiliteComponent(hilite, x, y, false, source.kind == kZemEdge ? "edgeOnly" : "vertexOnly");
    const bool onSource = sameHitComponent(hilite->current, source);
    assignHitRecord(hilite->current, target);
    assignHitRecord(hilite->pressed, source);
    return onSource;
}

}  // namespace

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
    hiliteRedraw* hilite = getHiliteRedraw();
    short x = 0, y = 0;
    event.getPosition(x, y);
    if (releasedOnSource(hilite, x, y))
        hilite->pressed.valid = false;  // the pending weld is dropped, as over nothing
    else
        weldPendingPairs(true);
    return false;
}
