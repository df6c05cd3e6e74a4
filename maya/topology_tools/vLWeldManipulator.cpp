// The weld mode's press, drag and release over the pre-selection engine's two records.
#include "topology_tools/vLWeldManipulator.h"

#include <cstdlib>

#include "context/zemManipContext.h"
#include "frame/zemOptionRows.h"
#include "frame/zemOptionTable.h"
#include "overlay/hilitePick.h"
#include "overlay/hiliteRedraw.h"
#include "topology_tools/weldPairs.h"

void vLWeldManipulator::enterMode() {
    if (currentManipContext && getOptionString(zemOptionSlot::selType) != "multi")
        currentManipContext->setSelectionMode("multi");
}

bool vLWeldManipulator::doPress(MEvent& event) {
    short x = 0, y = 0;
    event.getPosition(x, y);
    pressAt[0] = x;
    pressAt[1] = y;
    // The source is the component under the press (the mouse hook has followed the press into its
    // view): the hover that pre-selects skips moves and keeps what it found before a view change under
    // a still cursor, so its record may lie elsewhere.
    pickHiliteComponent(getHiliteRedraw(), x, y, false, nullptr);
    weldPressed = rememberHilite(getHiliteRedraw(), 2);
    if (weldPressed) updateHoverHilite(getHiliteRedraw(), x, y, true, nullptr);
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
    // A weld is a drag from the source to the target. A click (or any end of the press, a key or a
    // typed option, with the cursor still where it pressed) asks for none, even where the target pick,
    // which passes over the source, finds a neighbour within its reach.
    if (std::abs(x - pressAt[0]) <= kWeldClickSlop && std::abs(y - pressAt[1]) <= kWeldClickSlop) {
        getHiliteRedraw()->pressed.valid = false;
        return false;
    }
    weldPendingPairs(true, x, y, true);
    return false;
}
