// The option dialog of an interactive operation, opened when the user asks for it during the drag.
#include <maya/M3dView.h>
#include <maya/MGlobal.h>

#include "mesh/meshHelpers.h"
#include "topology_tools/zemPolyOpParams.h"

bool promptPolyOpOptions(zemPolyOpParams& params) {
    const char* title = nullptr;
    const char* procedure = nullptr;
    switch (params.kind) {
        case kPolyOpBevel:
            title = "Bevel", procedure = "vL_bevelPrompt";
            break;
        case kPolyOpExtrudeFace:
            title = "Extrude", procedure = "vL_extrudePrompt";
            break;
        case kPolyOpExtrudeVertex:
            title = "Extrude Vertex", procedure = "vL_vertExtrudePrompt";
            break;
        default:
            return true;
    }
    const MString first = params.nodeNames.length() != 0 ? params.nodeNames[0] : MString();
    const MString command = MString("layoutDialog -t \"") + title + "\" -ui \"" + procedure + "(\\\"" +
                            first + "\\\", " + melStringArrayLiteral(params.nodeNames, true) + ")\"";
    // The manipulator must be gone from the views while the dialog is open.
    params.promptOpen = true;
    M3dView::active3dView().refresh(true, true);
    MString answer;
    MGlobal::executeCommand(command, answer, false, false);
    params.promptOpen = false;
    return answer.length() != 0;
}
