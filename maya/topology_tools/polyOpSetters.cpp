// The setters behind zemCtx's operation value flags. They write directly; zemCtx checks that the
// tool's operation still has nodes and refreshes the views.
#include <string>

#include "overlay/viewServices.h"
#include "context/zemManipContext.h"
#include "topology_tools/zemPolyOpParams.h"

namespace {

// The operation of the tool's current press, when it is of this kind.
zemPolyOpParams* contextRecordOfKind(int kind) {
    if (!currentManipContext || currentManipContext->polyOpParams.kind != kind) return nullptr;
    return &currentManipContext->polyOpParams;
}

// The value goes to the nodes when the guard takes it; otherwise the error says why, and the record
// keeps what the nodes keep.
bool writeCheckedDouble(zemPolyOpParams& params, const char* attribute, double value, double& field) {
    const MString problem = opValueProblem(params, attribute, value);
    if (problem.length() != 0) return refuseOpValue(attribute, polyOpValueText(value), problem);
    field = value;
    writeOpAttrDouble(params, attribute, value);
    return true;
}

// The mode's operation is made and recorded already: a change of one of its values is a step of its
// own (a setAttr), so that an undo gives back what the operation made before.
void setRecordedOpInt(const zemPolyOpParams& params, const char* attribute, int value) {
    int now = value;
    readOpAttrInt(params, attribute, now);
    if (now == value) return;
    const std::string text = std::to_string(value);
    const MString problem = opValueProblem(params, attribute, value);
    if (problem.length() != 0) {
        refuseOpValue(attribute, text.c_str(), problem);
        return;
    }
    appendSetAttrCommand(params, attribute, text.c_str(), nullptr);
}

// A value typed into the press's operation is the gesture's as much as a dragged one, written
// outside the undo queue as well: an undo in the middle of the gesture puts it back with them.
bool noteTyped(zemPolyOpParams& params, const char* name, bool written) {
    if (!written) return false;
    for (unsigned int i = 0; i < params.draggedParams.length(); ++i)
        if (params.draggedParams[i] == name) return true;
    params.draggedParams.append(name);
    return true;
}

}  // namespace

bool setExtrudeLocalZ(double z) {
    zemPolyOpParams* params = contextRecordOfKind(kPolyOpExtrudeFace);
    if (!params) return false;
    return noteTyped(*params, "localz",
                     writeCheckedDouble(*params, "localTranslateZ", z, params->faceLocalZ));
}

bool setVertexExtrudeSize(double width, double length) {
    zemPolyOpParams* params = contextRecordOfKind(kPolyOpExtrudeVertex);
    if (!params) return false;
    // Held to the ranges a drag keeps them in.
    const bool widthWritten =
        writeCheckedDouble(*params, "width", polyOpRange::vertexWidth.clamp(width), params->vertexWidth);
    // The width alone may have gone in: the note covers both.
    noteTyped(*params, "width", widthWritten);
    return widthWritten && writeCheckedDouble(*params, "length", polyOpRange::vertexLength.clamp(length),
                                              params->vertexLength);
}

bool setVertexExtrudeDivisions(int divisions) {
    zemPolyOpParams* params = contextRecordOfKind(kPolyOpExtrudeVertex);
    if (!params) return false;
    // A count from MEL is held to the drag's range: thousands of divisions build hundreds of
    // thousands of faces.
    const int count = polyOpRange::vertexDivisions.count(divisions);
    const MString problem = opValueProblem(*params, "divisions", count);
    if (problem.length() != 0) return refuseOpValue("divisions", std::to_string(count).c_str(), problem);
    params->vertexDivisions = count;
    writeOpAttrInt(*params, "divisions", params->vertexDivisions);
    return noteTyped(*params, "divisions", true);
}

bool setBevelOffset(double offset) {
    zemPolyOpParams* params = contextRecordOfKind(kPolyOpBevel);
    if (!params) return false;
    return noteTyped(
        *params, "offset",
        writeCheckedDouble(*params, "offset", polyOpRange::bevelOffset.clamp(offset), params->bevelOffset));
}

int getBridgeCurveType() {
    return bridgeOpParams.curveType;
}

void setBridgeCurveType(int type) {
    bridgeOpParams.curveType = type;
    setRecordedOpInt(bridgeOpParams, "ctp", type);
}

bool getKeepFacesTogether() {
    int value = 0;
    readOpAttrInt(extrudeOpParams, "kft", value);
    return value == 1;
}

void setKeepFacesTogether(int on) {
    setRecordedOpInt(extrudeOpParams, "kft", on != 0 ? 1 : 0);
}
