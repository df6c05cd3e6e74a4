// The setters behind zemCtx's operation value flags. They write directly; zemCtx checks that the
// tool's operation still has nodes and refreshes the views.
#include "overlay/viewServices.h"
#include "context/zemManipContext.h"
#include "topology_tools/zemPolyOpParams.h"

#include <algorithm>

namespace {

// The operation of the tool's current press, when it is of this kind.
zemPolyOpParams* contextRecordOfKind(int kind) {
    if (!currentManipContext || currentManipContext->polyOpParams.kind != kind) return nullptr;
    return &currentManipContext->polyOpParams;
}

}  // namespace

bool setExtrudeLocalZ(double z) {
    zemPolyOpParams* params = contextRecordOfKind(kPolyOpExtrudeFace);
    if (!params) return false;
    params->faceLocalZ = z;
    writeOpAttrDouble(*params, "localTranslateZ", z);
    return true;
}

bool setVertexExtrudeSize(double width, double length) {
    zemPolyOpParams* params = contextRecordOfKind(kPolyOpExtrudeVertex);
    if (!params) return false;
    params->vertexWidth = std::clamp(width, 0.0, 1.0);
    params->vertexLength = length;
    writeOpAttrDouble(*params, "width", params->vertexWidth);
    writeOpAttrDouble(*params, "length", params->vertexLength);
    return true;
}

bool setVertexExtrudeDivisions(int divisions) {
    zemPolyOpParams* params = contextRecordOfKind(kPolyOpExtrudeVertex);
    if (!params) return false;
    params->vertexDivisions = std::clamp(divisions, 1, 10000000);
    writeOpAttrInt(*params, "divisions", params->vertexDivisions);
    return true;
}

bool setBevelOffset(double offset) {
    zemPolyOpParams* params = contextRecordOfKind(kPolyOpBevel);
    if (!params) return false;
    params->bevelOffset = std::clamp(offset, 0.0, 1.0);
    writeOpAttrDouble(*params, "offset", params->bevelOffset);
    return true;
}

int getBridgeCurveType() {
    return bridgeOpParams.curveType;
}

void setBridgeCurveType(int type) {
    bridgeOpParams.curveType = type;
    writeOpAttrInt(bridgeOpParams, "ctp", type);
}

bool getKeepFacesTogether() {
    int value = 0;
    readOpAttrInt(extrudeOpParams, "kft", value);
    return value == 1;
}

void setKeepFacesTogether(int on) {
    writeOpAttrInt(extrudeOpParams, "kft", on);
}
