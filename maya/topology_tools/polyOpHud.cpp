// The heads-up text of an interactive operation, drawn by the zemManip node during a parameter drag.
#include <maya/MColor.h>
#include <maya/MDistance.h>
#include <maya/MStringArray.h>

#include <iomanip>
#include <sstream>
#include <string>

#include "context/zemManipContext.h"
#include "frame/zemOptionRows.h"
#include "frame/zemOptionTable.h"
#include "overlay/viewServices.h"
#include "topology_tools/zemPolyOpParams.h"

namespace {

MString valueLine(const char* label, double value) {
    std::ostringstream text;
    text << label << std::setprecision(3) << value;
    return text.str().c_str();
}

}  // namespace

void drawPolyOpHud(zemPolyOpParams& params, M3dView& view) {
    if (params.promptOpen) return;
    MStringArray lines;
    switch (params.kind) {
        case kPolyOpBevel:
            // The record holds distances in Maya's internal unit, centimetres, so 2.54 reads as 1
            // when the user works in inches.
            lines.append(valueLine("Offset: ", MDistance::internalToUI(params.bevelOffset)));
            break;
        case kPolyOpExtrudeFace:
            lines.append(valueLine("Extrude: ", MDistance::internalToUI(params.faceLocalZ)));
            break;
        case kPolyOpExtrudeVertex:
            lines.append(valueLine("Width: ", params.vertexWidth));
            lines.append(valueLine("Length: ", params.vertexLength));
            break;
        default:
            // Leaves before the drawing call, so a kind without a case, such as an edge extrusion,
            // gets no prompt either.
            return;
    }
    lines.append("");
    // A null context falls through to the second prompt.
    lines.append(currentManipContext && currentManipContext->editParamsRequested
                     ? "Release to edit parameters..."
                     : "Left click and release to edit parameters");
    const MColor colour = getOptionColor(zemOptionSlot::dynamicHUDColor);
    drawViewText(view, lines, false, &colour);
}
