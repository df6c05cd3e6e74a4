// The interactive-operation record's instances, copies, defaults and reset.
#include "zemPolyOpParams.h"

#include <maya/MGlobal.h>

#include "overlay/viewServices.h"

// Each record's values live twice: in its own fields and on the history nodes it names.
// setPolyOpDefaults changes the fields alone, while resetPolyOpParams calls it first and then
// gathers setAttr text for the nodes of the record's kind. freePolyOpParams goes the other way: it
// drops the node names and leaves the numbers as they were.
zemPolyOpParams bevelOpParams;
zemPolyOpParams bridgeOpParams;
zemPolyOpParams extrudeOpParams;

MString bridgeLastSewNode;
int extrudeRequestedKind = 0;
int extrudeActive = 0;

void copyPolyOpParams(zemPolyOpParams& destination, const zemPolyOpParams& source) {
    destination = source;
}

// The kind, the values and promptOpen survive; what refers to nodes or to dragged plugs is
// emptied.
void freePolyOpParams(zemPolyOpParams& params) {
    params.draggedParam.clear();
    params.draggedParams.clear();
    params.nodeNames.clear();
    params.closingNodes.clear();
    params.oppositeTwistNodes.clear();
    // Must fall together with the list above: left true beside an empty list, it would claim for
    // the next nodes that none takes the opposite sign.
    params.twistOrientationKnown = false;
    params.oppositeOffsetNodes.clear();
    params.offsetOrientationKnown = false;
}

void setPolyOpDefaults(zemPolyOpParams& params) {
    params.curveType = 1;
    params.faceLocalZAtPress = params.faceLocalZ = 0;
    params.faceDivisionsAtPress = params.faceDivisions = 0;
    params.faceOffsetAtPress = params.faceOffset = 0;
    for (double& t : params.edgeTranslate) t = 0;
    params.vertexWidth = params.vertexWidthAtPress = 0.3;
    params.vertexLength = params.vertexLengthAtPress = 0;
    params.vertexDivisionsAtPress = params.vertexDivisions = 0;
    params.bevelOffsetAtPress = params.bevelOffset = 0.2;
    params.bevelSegmentsAtPress = params.bevelSegments = 1;
    params.bridgeDivisionsAtPress = params.bridgeDivisions = 0;
    params.bridgeTwistAtPress = params.bridgeTwist = 0;
    // A fresh record holds a taper of 0, so 1.0 is there only once this function has run.
    params.bridgeTaperAtPress = params.bridgeTaper = 1.0;
    params.bridgeOffsetAtPress = params.bridgeOffset = 0;
}

void resetPolyOpParams(zemPolyOpParams& params) {
    setPolyOpDefaults(params);
    // One undoable setAttr command for all the values: one undo takes the whole reset back.
    MString command;
    // The numbers repeat those of setPolyOpDefaults, such as 0.2 and 1 for a bevel. A default
    // changed in one place must change in the other, or record and nodes disagree after a reset.
    switch (params.kind) {
        case kPolyOpBevel:
            setPolyOpParamDouble(params, "offset", 0.2, &command, true);
            setPolyOpParamInt(params, "segments", 1, &command);
            break;
        case kPolyOpExtrudeFace:
            setPolyOpParamInt(params, "divisions", 0, &command);
            setPolyOpParamDouble(params, "offset", 0, &command);
            setPolyOpParamDouble(params, "localTranslateZ", 0, &command, true);
            break;
        case kPolyOpExtrudeEdge:
            setPolyOpParamDouble(params, "translateX", 0, &command);
            setPolyOpParamDouble(params, "translateY", 0, &command);
            setPolyOpParamDouble(params, "translateZ", 0, &command);
            break;
        case kPolyOpExtrudeVertex:
            setPolyOpParamDouble(params, "width", 0.3, &command);
            setPolyOpParamDouble(params, "length", 0, &command);
            setPolyOpParamInt(params, "divisions", 0, &command);
            break;
        case kPolyOpBridge:
            setPolyOpParamDouble(params, "twt", 0, &command);
            setPolyOpParamInt(params, "bridgeOffset", 0, &command);
            setPolyOpParamInt(params, "dv", 0, &command);
            setPolyOpParamDouble(params, "tp", 1.0, &command);
            setPolyOpParamInt(params, "ctp", 1, &command);
            break;
        default:
            break;
    }
    // The text stays empty for a kind without a case, and then no command runs. The views are
    // redrawn even so, since the fields have changed.
    if (command.length() != 0) runOpValueCommand(command);
    forceRefreshViews();
}

