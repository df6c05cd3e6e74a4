// The interactive-operation record's instances, copies, defaults and reset.
#include "zemPolyOpParams.h"

#include "overlay/viewServices.h"

zemPolyOpParams bevelOpParams;
zemPolyOpParams bridgeOpParams;
zemPolyOpParams extrudeOpParams;

MString bridgeLastSewNode;
int extrudeRequestedKind = 0;
int extrudeActive = 0;

void copyPolyOpParams(zemPolyOpParams& destination, const zemPolyOpParams& source) {
    destination = source;
}

void freePolyOpParams(zemPolyOpParams& params) {
    params.draggedParam.clear();
    params.draggedParams.clear();
    params.nodeNames.clear();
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
    params.bridgeTaperAtPress = params.bridgeTaper = 1.0;
    params.bridgeOffsetAtPress = params.bridgeOffset = 0;
}

void resetPolyOpParams(zemPolyOpParams& params) {
    setPolyOpDefaults(params);
    switch (params.kind) {
        case kPolyOpBevel:
            writeOpAttrDouble(params, "offset", 0.2);
            writeOpAttrInt(params, "segments", 1);
            break;
        case kPolyOpExtrudeFace:
            writeOpAttrInt(params, "d", 0);
            writeOpAttrDouble(params, "offset", 0);
            writeOpAttrDouble(params, "ltz", 0);
            break;
        case kPolyOpExtrudeEdge:
            writeOpAttrDouble(params, "tx", 0);
            writeOpAttrDouble(params, "ty", 0);
            writeOpAttrDouble(params, "tz", 0);
            break;
        case kPolyOpExtrudeVertex:
            writeOpAttrDouble(params, "width", 0.3);
            writeOpAttrDouble(params, "length", 0);
            writeOpAttrInt(params, "d", 0);
            break;
        case kPolyOpBridge:
            writeOpAttrDouble(params, "twt", 0);
            writeOpAttrInt(params, "bridgeOffset", 0);
            writeOpAttrInt(params, "dv", 0);
            writeOpAttrDouble(params, "tp", 1.0);
            writeOpAttrInt(params, "ctp", 1);
            break;
        default:
            break;
    }
    forceRefreshViews();
}

