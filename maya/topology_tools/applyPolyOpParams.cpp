// The commit of a parameter drag: the nodes get the values from before the drag back directly, then
// the dragged values through one MEL setAttr command, so that one undo restores the values at press.
#include <maya/MAngle.h>
#include <maya/MGlobal.h>

#include <algorithm>
#include <vector>

#include "topology_tools/zemPolyOpParams.h"

namespace {

// The parameters a commit writes; a kind's mapping names select one.
enum class Committed {
    // Given for a kind that committedFor does not know; commit then does nothing and writtenFor
    // returns empty lists.
    None,
    BevelSegments,
    BevelOffset,
    FaceDivisions,
    FaceOffset,
    FaceLocalZ,
    // Stands for three attributes, X, Y and Z, that are committed and reverted together.
    // VertexSize likewise covers width and length.
    EdgeTranslate,
    VertexSize,
    VertexDivisions,
    BridgeTwist,
    BridgeTaper,
    BridgeOffset,
    BridgeDivisions,
};

// Within a known kind the last choice is the fallback, so an unexpected or empty name still
// selects a parameter: a bevel gives its offset, a face extrusion its local Z, a bridge its
// divisions.
Committed committedFor(int kind, const MString& name) {
    switch (kind) {
        case kPolyOpBevel:
            return name == "segments" ? Committed::BevelSegments : Committed::BevelOffset;
        case kPolyOpExtrudeFace:
            return name == "divisions" ? Committed::FaceDivisions
                   : name == "offset"  ? Committed::FaceOffset
                                       : Committed::FaceLocalZ;
        case kPolyOpExtrudeEdge:
            // The name is ignored, as an edge extrusion has only its translation to commit.
            return Committed::EdgeTranslate;
        case kPolyOpExtrudeVertex:
            // Any name but "divisions" drags the width, the length or both.
            return name == "divisions" ? Committed::VertexDivisions : Committed::VertexSize;
        case kPolyOpBridge:
            return name == "twist"    ? Committed::BridgeTwist
                   : name == "taper"  ? Committed::BridgeTaper
                   : name == "offset" ? Committed::BridgeOffset
                                      : Committed::BridgeDivisions;
        default:
            return Committed::None;
    }
}

// Each case first writes the press value straight to the node, then adds the dragged value to the
// command. The order matters because setAttr's undo returns to the value it found: with 2 segments
// at press and 5 after the drag, the node goes back to 2, the command sets 5, and undo gives 2.
// Without the first write, undo would stay at 5. The command text is shared by the calls, so
// several parameters end up in one command.
void commit(zemPolyOpParams& p, Committed what, MString& command) {
    switch (what) {
        case Committed::BevelSegments:
            writeOpAttrInt(p, "segments", p.bevelSegmentsAtPress);
            setPolyOpParamInt(p, "segments", p.bevelSegments, &command);
            break;
        case Committed::BevelOffset:
            writeOpAttrDouble(p, "offset", p.bevelOffsetAtPress);
            setPolyOpParamDouble(p, "offset", p.bevelOffset, &command, true);
            break;
        case Committed::FaceDivisions:
            // Face divisions are held as a double and go through the double calls, unlike the
            // vertex and bridge divisions. The integer flag in writtenFor follows the same split.
            writeOpAttrDouble(p, "divisions", p.faceDivisionsAtPress);
            setPolyOpParamDouble(p, "divisions", p.faceDivisions, &command);
            break;
        case Committed::FaceOffset:
            writeOpAttrDouble(p, "offset", p.faceOffsetAtPress);
            setPolyOpParamDouble(p, "offset", p.faceOffset, &command);
            break;
        case Committed::FaceLocalZ:
            writeOpAttrDouble(p, "localTranslateZ", p.faceLocalZAtPress);
            setPolyOpParamDouble(p, "localTranslateZ", p.faceLocalZ, &command, true);
            break;
        case Committed::EdgeTranslate: {
            static const char* const kTranslate[] = {"translateX", "translateY", "translateZ"};
            // All three axes are put back before the first dragged one is added to the command.
            for (int i = 0; i < 3; ++i) writeOpAttrDouble(p, kTranslate[i], p.edgeTranslateAtPress[i]);
            for (int i = 0; i < 3; ++i) setPolyOpParamDouble(p, kTranslate[i], p.edgeTranslate[i], &command);
            break;
        }
        case Committed::VertexSize:
            writeOpAttrDouble(p, "width", p.vertexWidthAtPress);
            writeOpAttrDouble(p, "length", p.vertexLengthAtPress);
            setPolyOpParamDouble(p, "width", p.vertexWidth, &command);
            setPolyOpParamDouble(p, "length", p.vertexLength, &command);
            break;
        case Committed::VertexDivisions:
            writeOpAttrInt(p, "divisions", p.vertexDivisionsAtPress);
            setPolyOpParamInt(p, "divisions", p.vertexDivisions, &command);
            break;
        case Committed::BridgeTwist:
            writeOpAttrDouble(p, "twt", p.bridgeTwistAtPress);
            // The node write above takes the internal unit, radians, but MEL reads angles in the
            // unit of the user's preferences. With degrees set there, a twist of 1.5708 goes into
            // the command as about 90.
            setPolyOpParamDouble(p, "twt", MAngle::internalToUI(p.bridgeTwist), &command);
            break;
        case Committed::BridgeTaper:
            writeOpAttrDouble(p, "tp", p.bridgeTaperAtPress);
            setPolyOpParamDouble(p, "tp", p.bridgeTaper, &command);
            break;
        case Committed::BridgeOffset:
            writeOpAttrInt(p, "bridgeOffset", p.bridgeOffsetAtPress);
            setPolyOpParamInt(p, "bridgeOffset", p.bridgeOffset, &command);
            break;
        case Committed::BridgeDivisions:
            writeOpAttrInt(p, "dv", p.bridgeDivisionsAtPress);
            setPolyOpParamInt(p, "dv", p.bridgeDivisions, &command);
            break;
        case Committed::None:
            break;
    }
}

// The committed parameter's attributes with the values the drag last wrote and those at its press.
struct Written {
    // The three lists run in parallel: names[i] goes with now[i] and atPress[i].
    std::vector<const char*> names;
    std::vector<double> now, atPress;
    // Integers are kept as doubles in the lists, which hold them exactly; this flag tells the
    // revert to write them back as integers.
    bool integer = false;
};

// The attribute names have to match those commit writes for the same parameter. An attribute added
// only there would be left at its dragged value by a revert. Entries that give no fourth value
// keep integer false.
Written writtenFor(const zemPolyOpParams& p, Committed what) {
    switch (what) {
        case Committed::BevelSegments: return {{"segments"}, {double(p.bevelSegments)}, {double(p.bevelSegmentsAtPress)}, true};
        case Committed::BevelOffset: return {{"offset"}, {p.bevelOffset}, {p.bevelOffsetAtPress}};
        case Committed::FaceDivisions: return {{"divisions"}, {p.faceDivisions}, {p.faceDivisionsAtPress}};
        case Committed::FaceOffset: return {{"offset"}, {p.faceOffset}, {p.faceOffsetAtPress}};
        case Committed::FaceLocalZ: return {{"localTranslateZ"}, {p.faceLocalZ}, {p.faceLocalZAtPress}};
        case Committed::EdgeTranslate:
            return {{"translateX", "translateY", "translateZ"},
                    {p.edgeTranslate[0], p.edgeTranslate[1], p.edgeTranslate[2]},
                    {p.edgeTranslateAtPress[0], p.edgeTranslateAtPress[1], p.edgeTranslateAtPress[2]}};
        case Committed::VertexSize:
            return {{"width", "length"}, {p.vertexWidth, p.vertexLength}, {p.vertexWidthAtPress, p.vertexLengthAtPress}};
        case Committed::VertexDivisions:
            return {{"divisions"}, {double(p.vertexDivisions)}, {double(p.vertexDivisionsAtPress)}, true};
        // The twist stays in radians here, because it is compared with the node's own value and
        // not passed to MEL.
        case Committed::BridgeTwist: return {{"twt"}, {p.bridgeTwist}, {p.bridgeTwistAtPress}};
        case Committed::BridgeTaper: return {{"tp"}, {p.bridgeTaper}, {p.bridgeTaperAtPress}};
        case Committed::BridgeOffset: return {{"bridgeOffset"}, {double(p.bridgeOffset)}, {double(p.bridgeOffsetAtPress)}, true};
        case Committed::BridgeDivisions: return {{"dv"}, {double(p.bridgeDivisions)}, {double(p.bridgeDivisionsAtPress)}, true};
        case Committed::None: break;
    }
    // With empty lists the revert loop has nothing to visit.
    return {};
}

// What a drag edited: the first row's parameter and those of its Shift steps.
std::vector<Committed> draggedOf(const zemPolyOpParams& params) {
    std::vector<Committed> dragged;
    dragged.push_back(committedFor(params.kind, params.draggedParam));
    for (unsigned int i = 0; i < params.draggedParams.length(); ++i) {
        const Committed c = committedFor(params.kind, params.draggedParams[i]);
        // Different names can select the same parameter: "width" and "length" both give
        // VertexSize, which is listed once.
        if (std::find(dragged.begin(), dragged.end(), c) == dragged.end()) dragged.push_back(c);
    }
    return dragged;
}

}  // namespace

// Takes a drag back without a command, one attribute at a time. With 2 at press and 5 from the
// drag, a node that still reads 5 goes back to 2, while one that reads 3 was written by something
// else since and keeps its 3.
void revertPolyOpDrag(zemPolyOpParams& params) {
    for (Committed what : draggedOf(params)) {
        const Written w = writtenFor(params, what);
        for (size_t i = 0; i < w.names.size(); ++i) {
            // A value the undo wrote is the undo's; one still as the drag left it goes back.
            double value = w.now[i];
            readOpAttrDouble(params, w.names[i], value);
            // The comparison is exact, so even a small difference leaves the attribute alone.
            if (value != w.now[i]) continue;
            if (w.integer)
                writeOpAttrInt(params, w.names[i], static_cast<int>(w.atPress[i]));
            else
                writeOpAttrDouble(params, w.names[i], w.atPress[i]);
        }
    }
    // Emptied so that the next drag does not inherit these Shift steps.
    params.draggedParams.clear();
}

// Gathers the edited parameters, drops repeats, and runs one command for them all.
void applyPolyOpParams(zemPolyOpParams& params) {
    const int kind = params.kind;
    // Everything the drag edited (Shift steps edit the second row's parameter) is committed with the
    // first row's parameter, so that one undo takes back everything the drag changed.
    std::vector<Committed> committed;
    // The names have to be turned into parameters before the list is cleared below.
    for (unsigned int i = 0; i < params.draggedParams.length(); ++i)
        committed.push_back(committedFor(kind, params.draggedParams[i]));
    params.draggedParams.clear();
    // Has to come before the next line, which reads draggedParam. Edge extrusions can skip it,
    // since committedFor ignores their name.
    if (kind != kPolyOpExtrudeEdge) params.draggedParam = polyOpMappingRow(kind, false);
    // Placed at the front, so the first row's parameter leads the command even when it also
    // appears among the Shift steps.
    committed.insert(committed.begin(), committedFor(kind, params.draggedParam));
    MString command;
    // Only the first occurrence is committed. For VertexSize, VertexDivisions, VertexSize the
    // search before index 2 stops at index 0, so the third entry is skipped; committing it would
    // write the press values again and repeat its part of the command.
    for (size_t i = 0; i < committed.size(); ++i)
        if (std::find(committed.begin(), committed.begin() + i, committed[i]) == committed.begin() + i)
            commit(params, committed[i], command);
    // The text stays empty when the kind is unknown, and then no command is run.
    if (command.length() != 0) runOpValueCommand(command);
}
