// The interactive-operation services as recording doubles (see polyOpDoubles.h).
#include "polyOpDoubles.h"

#include <maya/MObjectArray.h>
#include <maya/MSelectionList.h>

#include "topology_tools/zemPolyOpParams.h"

namespace polyopdoubles {
Answers answers;
std::vector<std::string> calls;
// Puts back the defaults, such as an operation that fails to perform, and forgets the recorded
// calls. The extrude globals below are not touched; the press fixture zeroes those in its own
// teardown.
void reset() {
    answers = Answers();
    calls.clear();
}
}  // namespace polyopdoubles

using polyopdoubles::answers;
using polyopdoubles::calls;

zemPolyOpParams bevelOpParams;
zemPolyOpParams bridgeOpParams;
zemPolyOpParams extrudeOpParams;
MString bridgeLastSewNode;
int extrudeRequestedKind = 0;
int extrudeActive = 0;

// The answer depends on the node names alone. The object array comes back empty even when the
// answer is true.
bool namesToObjects(const zemPolyOpParams& params, MObjectArray& objects) {
    objects.clear();
    return params.nodeNames.length() != 0;
}
bool anyObjectExists(const zemPolyOpParams& params) {
    return params.nodeNames.length() != 0;
}
// Records the requested kind and the number of selection entries, so one selected face asked about
// with 327 gives "polyOpKindForSelection 327 1". The list never influences the answer, which the
// test sets beforehand.
int polyOpKindForSelection(const MSelectionList& list, int requestedKind, int& componentType) {
    calls.push_back("polyOpKindForSelection " + std::to_string(requestedKind) + " " + std::to_string(list.length()));
    componentType = answers.componentType;
    return answers.kindForSelection;
}
bool performPolyOp(zemPolyOpParams& params, const MSelectionList&, int requestedKind, bool* usesCurve, MDGModifier*) {
    // Recorded before the outcome is decided, so failed attempts count too.
    calls.push_back("performPolyOp " + std::to_string(requestedKind));
    if (usesCurve) *usesCurve = false;
    // A failure leaves the parameters as they were, with no node name added.
    if (!answers.performSucceeds) return false;
    params.kind = answers.madeKind;
    // The added name is what makes namesToObjects and anyObjectExists answer true from now on. No
    // node is created in the scene, and the modifier passed in gets no work.
    params.nodeNames.append("polyOpNode1");
    return true;
}
bool undoPolyOpOnIdle(const zemPolyOpParams& params) {
    calls.push_back("undoPolyOpOnIdle " + std::to_string(params.kind));
    return true;
}
bool redoPolyOpOnIdle(const zemPolyOpParams& params) {
    calls.push_back("redoPolyOpOnIdle " + std::to_string(params.kind));
    return true;
}
bool dragPolyOpParam(zemPolyOpParams&, short pressX, short pressY, short x, short y, const MPoint&, bool readAtPress,
                     bool) {
    // Records the distance from the press, not the cursor position: a press at 150 150 dragged to
    // 154 150 gives "dragPolyOpParam 4 0". The call that reads at the press ends in " first",
    // which tells it from a later return to 0 0.
    calls.push_back("dragPolyOpParam " + std::to_string(x - pressX) + " " + std::to_string(y - pressY) +
                    (readAtPress ? " first" : ""));
    return true;
}
// Left out of the record, so tests that compare the whole call list need not expect cursor
// changes.
void setPolyOpCursor(const zemPolyOpParams&) {}
bool promptPolyOpOptions(zemPolyOpParams&) {
    calls.push_back("promptPolyOpOptions");
    // False plays a prompt that was not accepted.
    return answers.promptAnswers;
}
// This and the next three setters report that nothing was set, and leave no record.
bool setExtrudeLocalZ(double) { return false; }
bool setVertexExtrudeSize(double, double) { return false; }
bool setVertexExtrudeDivisions(int) { return false; }
bool setBevelOffset(double) { return false; }
int getBridgeCurveType() { return 0; }
void setBridgeCurveType(int) {}
bool getKeepFacesTogether() { return false; }
void setKeepFacesTogether(int) {}
// The writes and the commit the bridge mode makes.
bool setPolyOpParamDouble(const zemPolyOpParams&, const char* attribute, double value, MString*, bool) {
    // std::to_string writes six decimals, so 0.25 is recorded as "0.250000" and smaller
    // differences are lost.
    calls.push_back(std::string("setPolyOpParamDouble ") + attribute + " " + std::to_string(value));
    return true;
}
bool setPolyOpParamInt(const zemPolyOpParams&, const char* attribute, int value, MString*) {
    calls.push_back(std::string("setPolyOpParamInt ") + attribute + " " + std::to_string(value));
    return true;
}
// Every value and result is taken.
MString opResultProblem(const zemPolyOpParams&) {
    return "";
}
MString opValueProblem(const zemPolyOpParams&, const char*, double) {
    return "";
}
bool refuseOpValue(const char*, const MString&, const MString&) {
    return false;
}
// The extrude and bevel modes' entries start from the defaults; nothing to record.
void setPolyOpDefaults(zemPolyOpParams&) {}
// Only the kind is recorded, as in the three functions after it. The parameters keep their values
// and node names, so any clearing a test sees was done by the caller.
void resetPolyOpParams(zemPolyOpParams& params) {
    calls.push_back("resetPolyOpParams " + std::to_string(params.kind));
}
void applyPolyOpParams(zemPolyOpParams& params) {
    calls.push_back("applyPolyOpParams " + std::to_string(params.kind));
}
void revertPolyOpDrag(zemPolyOpParams& params) {
    calls.push_back("revertPolyOpDrag " + std::to_string(params.kind));
}
void revertBridgeParam(zemPolyOpParams& params) {
    calls.push_back("revertBridgeParam " + std::to_string(params.kind));
}
