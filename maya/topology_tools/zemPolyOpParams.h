// The record of one interactive extrude, bevel or bridge operation, its module instances, and the
// services that start such an operation, edit its history nodes while the user drags and commit it.
#pragma once

#include <maya/M3dView.h>
#include <maya/MObjectArray.h>
#include <maya/MPoint.h>
#include <maya/MSelectionList.h>
#include <maya/MString.h>
#include <maya/MStringArray.h>

#include <cstdio>
#include <cstdlib>

class MDGModifier;

// Operation kinds are the type numbers of the history nodes an operation creates.
enum zemPolyOpKind : int {
    kPolyOpNone = 0,
    kPolyOpAuto = 327,  // a request only: the kind is chosen from the selection
    kPolyOpBevel = 389,
    kPolyOpExtrudeFace = 400,
    kPolyOpExtrudeEdge = 768,
    kPolyOpExtrudeVertex = 899,
    kPolyOpBridge = 963,
};

struct zemPolyOpParams {
    int kind = kPolyOpNone;
    MString draggedParam;
    MStringArray draggedParams;  // every name a step of the current drag (or a value typed into it) edited
    MStringArray nodeNames;      // one history node per edited mesh
    // History that the operation's own command put after its nodes (the deletion of the vertices a
    // vertex bevel extruded): part of the operation. Any other node between them and the mesh is an
    // edit made on the operation's result later.
    MStringArray closingNodes;
    // The nodes (of nodeNames) whose twist is written with the opposite sign: the bridge of a mirror
    // image whose groups the mirror takes the other way round. Found at the first twist written, by a
    // trial with one division when the bridges have none (they would turn no points), and kept by the
    // writers of values.
    mutable MStringArray oppositeTwistNodes;
    mutable bool twistOrientationKnown = false;
    // The same for the offset around closed loops, which turns the pairing of the loops' vertices.
    mutable MStringArray oppositeOffsetNodes;
    mutable bool offsetOrientationKnown = false;
    bool promptOpen = false;
    int curveType = 1;
    double edgeTranslateAtPress[3] = {0, 0, 0};
    double faceLocalZAtPress = 0;
    double faceLocalZ = 0;
    double faceDivisionsAtPress = 0;
    double faceDivisions = 0;
    double faceOffsetAtPress = 0;
    double faceOffset = 0;
    double edgeTranslate[3] = {0, 0, 0};
    double vertexWidth = 0;  // 0.3 once the defaults are set
    double vertexLength = 0;
    double vertexWidthAtPress = 0;
    double vertexLengthAtPress = 0;
    int vertexDivisionsAtPress = 0;
    int vertexDivisions = 0;
    double bevelOffsetAtPress = 0;
    double bevelOffset = 0;
    int bevelSegmentsAtPress = 0;
    int bevelSegments = 1;
    bool hadSelection = false;  // a selection existed before the operation started
    int bridgeDivisionsAtPress = 0;
    double bridgeTwistAtPress = 0;
    double bridgeTaperAtPress = 0;
    double bridgeTwist = 0;
    double bridgeTaper = 0;
    int bridgeDivisions = 0;
    int bridgeOffsetAtPress = 0;
    int bridgeOffset = 0;
};

// The range a drag keeps a parameter in; a value set from MEL is held to the same range.
struct zemParamRange {
    double low, high;
    // Not a number counts as the low end.
    constexpr double clamp(double value) const { return !(value >= low) ? low : value > high ? high : value; }
    // A count: clamped first, then truncated toward zero.
    constexpr int count(double value) const { return static_cast<int>(clamp(value)); }
};

namespace polyOpRange {
constexpr zemParamRange bevelSegments{1, 20};
constexpr zemParamRange bevelOffset{0, 1};
constexpr zemParamRange faceDivisions{0, 20};
constexpr zemParamRange vertexDivisions{0, 30};
constexpr zemParamRange vertexWidth{0, 1};
constexpr zemParamRange vertexLength{-10, 10};
constexpr zemParamRange bridgeDivisions{0, 25};
constexpr zemParamRange bridgeOffset{0, 10};
constexpr zemParamRange bridgeTaper{0, 15};
constexpr zemParamRange bridgeTwist{-3.14159265358979323846, 3.14159265358979323846};  // radians
}  // namespace polyOpRange

// Copies every field (the tool command keeps such a copy for its undo); empties a record's names.
void copyPolyOpParams(zemPolyOpParams& destination, const zemPolyOpParams& source);
void freePolyOpParams(zemPolyOpParams& params);

extern zemPolyOpParams bevelOpParams;
extern zemPolyOpParams bridgeOpParams;   // also what zemCtx -bridgeCurveType reads and writes
extern zemPolyOpParams extrudeOpParams;  // also what zemCtx -keepFacesTogether reads and writes

extern MString bridgeLastSewNode;  // the node the bridge divisions drag deletes
extern int extrudeRequestedKind;   // 327 when the extrude mode was entered from the extrude hotkey, else 0
extern int extrudeActive;          // 1 while an operation of the extrude mode is being edited

// The mesh shape the node's history ends in, or a null object when its result reaches no mesh (the
// mesh was deleted, and the node stays only for the deletion's undo).
MObject meshFedBy(MObject node);
// Node access over the record's history nodes that still exist and feed a mesh; names are resolved on
// every call, since the nodes may be deleted or undone at any time.
bool namesToObjects(const zemPolyOpParams& params, MObjectArray& objects);
bool anyObjectExists(const zemPolyOpParams& params);
// The last node that has the plug wins; with none the variable keeps its value.
void readOpAttrDouble(const zemPolyOpParams& params, const char* attribute, double& value);
void readOpAttrInt(const zemPolyOpParams& params, const char* attribute, int& value);
// Notes the history between the record's nodes and the mesh as the operation's own (closingNodes):
// called right after its command made them.
void noteClosingNodes(zemPolyOpParams& params);
// Every value on its way to the nodes passes one guard: a value whose result would not be a sound
// mesh (points that are not finite numbers, faces laid over faces or an edge given a third face), or
// that would rebuild the faces under point edits or edits made on the result later, is refused.
// Why the result the nodes give now is not sound ("" when it is).
MString opResultProblem(const zemPolyOpParams& params);
// Why `value` for the plug would be refused ("" when it is not); the nodes keep their values.
MString opValueProblem(const zemPolyOpParams& params, const char* attribute, double value);
// The error that says a value was refused; false.
bool refuseOpValue(const char* attribute, const MString& valueText, const MString& problem);
// Direct writes to every node: they do not enter Maya's undo queue. A refused value is not written
// (the nodes keep what they had): false.
bool writeOpAttrDouble(const zemPolyOpParams& params, const char* attribute, double value);
bool writeOpAttrInt(const zemPolyOpParams& params, const char* attribute, int value);
// Undoable writes through MEL setAttr: gathered in `accumulator` when one is given, else run at once
// (shown and undoable). A refused value writes nothing and says why: false.
bool setPolyOpParamDouble(const zemPolyOpParams& params, const char* attribute, double value,
                          MString* accumulator = nullptr, bool convertDistance = false);
bool setPolyOpParamInt(const zemPolyOpParams& params, const char* attribute, int value,
                       MString* accumulator = nullptr);
void appendSetAttrCommand(const zemPolyOpParams& params, const char* attribute, const MString& valueText,
                          MString* accumulator = nullptr);
// Runs the setAttr commands of operation values as one undoable command. The symmetry map follows the
// faces they leave at once: undoing the next step must find symmetry as this one left it, not switch it
// off for a mesh an edit gave it while no quiet moment came.
void runOpValueCommand(const MString& command);
// For a bridge of a selection and its mirror image (two nodes): which of them must turn the other way
// for a twist to stay mirrored, found by trying a twist on both and looking at the mirror. The nodes
// keep their values; the twist writers ask before their first write.
void orientMirroredTwist(const zemPolyOpParams& params);
// The same for the offset around closed loops (by a trial offset of 1).
void orientMirroredOffset(const zemPolyOpParams& params);
// A double as setAttr gets it: the shortest text that reads back as the same number, so that a value
// set or committed is the value the node keeps (six decimals would turn 4e-7 into 0).
inline MString polyOpValueText(double value) {
    char text[32];
    for (int digits = 15; digits <= 17; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, value);
        if (std::strtod(text, nullptr) == value) break;
    }
    return text;
}
// The defaults in memory only; the reset also writes the kind's defaults to the nodes, as one
// undoable setAttr command.
void setPolyOpDefaults(zemPolyOpParams& params);
void resetPolyOpParams(zemPolyOpParams& params);

// The head-up text of the operation being edited.
void drawPolyOpHud(zemPolyOpParams& params, M3dView& view);

// Starting an operation. An operation whose result would be no sound mesh (`opResultProblem`) is taken
// back with a warning that says why, and the answer is false: it is tried aside first, so that nothing
// of it reaches the undo queue. Given `kept`, the operation runs in that modifier, which keeps its undo
// for the caller's own step (nothing of it enters the queue); else it is an undo step of its own.
int polyOpKindForSelection(const MSelectionList& list, int requestedKind, int& componentType);
bool performPolyOp(zemPolyOpParams& params, const MSelectionList& list, int requestedKind,
                   bool* usesCurve = nullptr, MDGModifier* kept = nullptr);
// Keeps the result of the operation feeding each selected mesh cached while a new one is edited.
void setUpstreamCaching(const MSelectionList& list);
// Queue on idle the MEL that also undoes (redoes) the command that created the operation's nodes.
bool undoPolyOpOnIdle(const zemPolyOpParams& params);
bool redoPolyOpOnIdle(const zemPolyOpParams& params);

// Dragging and committing. The mapping row names the parameter a drag edits for that kind (the
// second row for steps taken with Shift); empty for kinds without one. The step that reads at press
// also takes every current value from the nodes, so that nothing an undo put back is committed again.
MString polyOpMappingRow(int kind, bool secondRow);
bool dragPolyOpParam(zemPolyOpParams& params, short pressX, short pressY, short x, short y,
                     const MPoint& pivot, bool readAtPress, bool secondRow);
// Commits the first row's parameter and every parameter a step of the drag edited, in one step.
void applyPolyOpParams(zemPolyOpParams& params);
// A drag that an undo ended: every parameter it edited that still holds the value the drag wrote gets
// its value at press back directly (the drag leaves no step); what the undo wrote stays.
void revertPolyOpDrag(zemPolyOpParams& params);
void revertBridgeParam(zemPolyOpParams& params);
void setPolyOpCursor(const zemPolyOpParams& params);
bool promptPolyOpOptions(zemPolyOpParams& params);

// The setters behind zemCtx's value flags. False when the tool's operation is not of their kind, or
// the guard refused the value (with an error).
bool setExtrudeLocalZ(double z);
bool setVertexExtrudeSize(double width, double length);
bool setVertexExtrudeDivisions(int divisions);
bool setBevelOffset(double offset);
int getBridgeCurveType();
void setBridgeCurveType(int type);
bool getKeepFacesTogether();
void setKeepFacesTogether(int on);

// checkBridgeSelection, which the bridge's value flags read.
#include "topology_tools/bridgeSelection.h"
