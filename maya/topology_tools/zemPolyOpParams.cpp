// The interactive-operation record's instances and what the tool context and zemCtx call on it.
#include "zemPolyOpParams.h"

#include <maya/MGlobal.h>

zemPolyOpParams bevelOpParams;
zemPolyOpParams bridgeOpParams;
zemPolyOpParams extrudeOpParams;

MString bridgeLastSewNode;
int extrudeRequestedKind = 0;
int extrudeActive = 0;

namespace {

// Only these kinds are created by a command whose name the step below a commit carries.
bool undoneWithItsCreator(int kind) {
    return kind == kPolyOpBevel || kind == kPolyOpExtrudeFace || kind == kPolyOpExtrudeEdge ||
           kind == kPolyOpExtrudeVertex;
}

}  // namespace

bool undoPolyOpOnIdle(const zemPolyOpParams& params) {
    if (undoneWithItsCreator(params.kind))
        MGlobal::executeCommandOnIdle(
            "{ string $undoName = `undoInfo -q -un`; if (substring($undoName, 1, 17) "
            "== \"vL_execObjStrings\") { undo; } }",
            false);
    return true;
}

bool redoPolyOpOnIdle(const zemPolyOpParams& params) {
    if (undoneWithItsCreator(params.kind))
        MGlobal::executeCommandOnIdle(
            "{ string $undoName = `undoInfo -q -rn`; if (substring($undoName, 1, 17) "
            "== \"vL_execObjStrings\") { redo; } }",
            false);
    return true;
}

// The operations below answer "nothing done" until the extrude, bevel and bridge modes exist.

bool namesToObjects(const zemPolyOpParams&, MObjectArray& objects) {
    objects.clear();
    return false;
}

bool anyObjectExists(const zemPolyOpParams&) {
    return false;
}

int polyOpKindForSelection(const MSelectionList&, int, int& componentType) {
    componentType = 0;
    return kPolyOpNone;
}

bool performPolyOp(zemPolyOpParams&, const MSelectionList&, int, bool* usesCurve) {
    if (usesCurve) *usesCurve = false;
    return false;
}

bool dragPolyOpParam(zemPolyOpParams&, short, short, short, short, const MPoint&, bool, bool) {
    return true;
}

void setPolyOpCursor(const zemPolyOpParams&) {}

bool promptPolyOpOptions(zemPolyOpParams&) {
    return false;
}

bool setExtrudeLocalZ(double) {
    return false;
}

bool setVertexExtrudeSize(double, double) {
    return false;
}

bool setVertexExtrudeDivisions(int) {
    return false;
}

bool setBevelOffset(double) {
    return false;
}

int getBridgeCurveType() {
    return 0;
}

void setBridgeCurveType(int) {}

bool getKeepFacesTogether() {
    return false;
}

void setKeepFacesTogether(int) {}
