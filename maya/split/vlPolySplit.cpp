// The vlPolySplit command: its syntax, its arguments and how it applies the split.
#include "split/vlPolySplit.h"

#include <maya/MArgDatabase.h>
#include <maya/MFnDependencyNode.h>
#include <maya/MFnMesh.h>
#include <maya/MFnMeshData.h>
#include <maya/MGlobal.h>
#include <maya/MItSelectionList.h>
#include <maya/MPlug.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <vector>

namespace {

// The top bit marks an entry of splitIds as an edge: edge 5 is stored as 0x80000005, while a face
// point's ordinal leaves the bit clear.
const unsigned int kEdgeBit = 0x80000000u;

// Default stream formatting keeps the error text short: 1.25 prints as 1.25, where std::to_string
// would give 1.250000.
std::string number(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

}  // namespace

vlPolySplit::~vlPolySplit() = default;

// Fills the parallel arrays the rest of the command works from. placements, splitIds and
// nodeFactors get one entry per point of the path; splitEdges and splitFactors one per edge point;
// internalPoints and faceIds one per face point. The arrays are appended to and not cleared here,
// so a second call on the same object would add to the first path.
MStatus vlPolySplit::parseArgs(const MArgList& args) {
    MStatus status;
    MArgDatabase parsed(syntax(), args, &status);
    if (!status) return status;
    parsed.getObjects(commandObjects);
    MItSelectionList meshes(commandObjects, MFn::kMesh);
    // The syntax accepts one object of whatever type, so an object without a mesh is turned away
    // here.
    if (meshes.isDone()) return MS::kFailure;
    MDagPath path;
    if (!meshes.getDagPath(path)) return MS::kFailure;
    path.extendToShape();
    targetPath = path;
    targetPathSet = true;

    smoothingAngle = MAngle(0.0, MAngle::kRadians);
    if (parsed.isFlagSet("-sma")) parsed.getFlagArgument("-sma", 0, smoothingAngle);

    // The parser hands out -ep and -fp uses as two separate groups, which loses the order in which
    // they were mixed. Each use therefore keeps its position in the argument list, and sorting by
    // it restores the path: edge, face, edge is collected as edge, edge, face and sorted back.
    struct FlagUse {
        unsigned int position;
        bool face;
        unsigned int use;
    };
    std::vector<FlagUse> uses;
    for (int face = 0; face < 2; ++face) {
        const char* flag = face ? "-fp" : "-ep";
        for (unsigned int i = 0; i < parsed.numberOfFlagUses(flag); ++i) {
            unsigned int position = 0;
            parsed.getFlagArgumentPosition(flag, i, position);
            uses.push_back({position, face != 0, i});
        }
    }
    std::sort(uses.begin(), uses.end(),
              [](const FlagUse& a, const FlagUse& b) { return a.position < b.position; });

    int faceOrdinal = 0;
    // A path of edge 3 at 0.5, a point in face 7, then edge 9 at 0.25 gives placements 0, 1, 0,
    // splitEdges 3, 9 and nodeFactors 0.5, -1, 0.25. The middle entry of splitIds is 0, the first
    // face ordinal, not 7.
    for (const FlagUse& use : uses) {
        MArgList values;
        parsed.getFlagArgumentList(use.face ? "-fp" : "-ep", use.use, values);
        if (!use.face) {
            const int edge = values.asInt(0);
            const float t = static_cast<float>(values.asDouble(1));
            placements.append(0);
            // The addition is done unsigned so that it wraps without overflow. It sets the top bit
            // only for ids of 0 or more; checkArguments rejects negative ids before splitIds is
            // used.
            splitIds.append(static_cast<int>(static_cast<unsigned int>(edge) + kEdgeBit));
            splitEdges.append(edge);
            splitFactors.append(t);
            nodeFactors.append(t);
        } else {
            faceIds.push_back(values.asInt(0));
            placements.append(1);
            splitIds.append(faceOrdinal++);
            internalPoints.append(MFloatPoint(static_cast<float>(values.asDouble(1)),
                                              static_cast<float>(values.asDouble(2)),
                                              static_cast<float>(values.asDouble(3))));
            // The -1 keeps nodeFactors in step with splitIds, so index i means the same path point
            // in both.
            nodeFactors.append(-1.0f);
        }
    }
    return MS::kSuccess;
}

// Runs before anything touches the mesh and stops at the first bad argument. Ids go up to the
// count less one: a cube with 12 edges takes 0 to 11.
bool vlPolySplit::checkArguments() {
    MFnMesh mesh(targetPath);
    const std::string name = targetPath.fullPathName().asChar();
    const int edges = mesh.numEdges(), faces = mesh.numPolygons();
    for (unsigned i = 0; i < splitEdges.length(); ++i) {
        if (splitEdges[i] < 0 || splitEdges[i] >= edges) {
            displayError(("vlPolySplit: edge " + std::to_string(splitEdges[i]) + " is not an edge of " + name)
                             .c_str());
            return false;
        }
        const float t = splitFactors[i];
        // NaN is neither below 0 nor above 1, so the range tests alone would let it through.
        if (!std::isfinite(t) || t < 0 || t > 1) {
            displayError(("vlPolySplit: the parameter " + number(t) + " on edge " +
                          std::to_string(splitEdges[i]) + " is not between 0 and 1")
                             .c_str());
            return false;
        }
    }
    for (size_t i = 0; i < faceIds.size(); ++i) {
        if (faceIds[i] < 0 || faceIds[i] >= faces) {
            displayError(
                ("vlPolySplit: face " + std::to_string(faceIds[i]) + " is not a face of " + name).c_str());
            return false;
        }
        // parseArgs appends to faceIds and internalPoints together, so one index serves both.
        const MFloatPoint& p = internalPoints[static_cast<unsigned>(i)];
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) {
            displayError(
                ("vlPolySplit: the point in face " + std::to_string(faceIds[i]) + " is not a finite point")
                    .c_str());
            return false;
        }
    }
    return true;
}

// Splits a copy held in a separate mesh data object, with the arrays the real split uses, so the
// target stays as it is whatever the result.
bool vlPolySplit::checkSplitFollows() {
    MFnMeshData dataFn;
    MObject data = dataFn.create();
    MFnMesh trial;
    trial.copy(targetPath.node(), data);
    trial.setObject(data);
    if (trial.split(placements, splitEdges, splitFactors, internalPoints)) return true;
    displayError(("vlPolySplit: the points do not make a path across the faces of " +
                  std::string(targetPath.fullPathName().asChar()))
                     .c_str());
    return false;
}

MStatus vlPolySplit::doIt(const MArgList& args) {
    if (!parseArgs(args)) return MS::kFailure;
    if (!checkArguments()) return MS::kFailure;
    // The history and tweak flags are consulted only after this call, since the branches below
    // depend on the mesh's present state.
    readMeshState();
    const bool history = hasHistory || recordsHistory;
    // A history node computes a split that does not follow into an unchanged mesh; the command must
    // fail instead and leave no such node. The tweaks' step would come before the node, so with
    // tweaks the split is tried on a copy before anything changes.
    if (history && hasTweaks && !checkSplitFollows()) return MS::kFailure;
    // The command names no offset, so vertex 0 does not move; what counts is the history step it
    // adds ahead of the split. Its last argument makes it undoable.
    if (hasTweaks)
        MGlobal::executeCommand("polyMoveVertex " + targetPath.fullPathName() + ".vtx[0]", true, true);
    int before[3] = {0, 0, 0};
    if (history && !hasTweaks) {
        MFnMesh mesh(targetPath);
        // These have to be read before applyModifier, which changes the mesh they describe.
        before[0] = mesh.numVertices(), before[1] = mesh.numEdges(), before[2] = mesh.numPolygons();
    }
    modifierNodeName = "polySplit";
    nodeNameSet = true;
    MStatus status = applyModifier();
    if (!status) {
        // Without history the split itself is what failed: the points do not follow the faces.
        const std::string name = targetPath.fullPathName().asChar();
        displayError((history ? "vlPolySplit: the split of " + name + " failed"
                              : "vlPolySplit: the points do not make a path across the faces of " + name)
                         .c_str());
        return status;
    }
    if (history && !hasTweaks) {
        // Without tweaks the node is wired first and its one split is the test: a split that
        // divides anything changes a count. Only a mesh that comes out the same is tried on a copy,
        // as a path along edges that exist already is a split that changes nothing.
        MFnMesh mesh(targetPath);
        // All three counts are needed: cutting a quad from corner to corner adds an edge and a
        // face but no vertex.
        const bool changed = mesh.numVertices() != before[0] || mesh.numEdges() != before[1] ||
                             mesh.numPolygons() != before[2];
        if (!changed && !checkSplitFollows()) {
            // The node is already wired in at this point, so it has to be taken out again before
            // failing.
            revertModifier();
            return MS::kFailure;
        }
    }
    return status;
}

MStatus vlPolySplit::undoIt() {
    return revertModifier();
}

MStatus vlPolySplit::redoIt() {
    return reapplyModifier();
}

bool vlPolySplit::isUndoable() const {
    return true;
}

// Array elements "edge" and "d" are indexed by path point, "v" by face point. An entry of "d"
// without the edge bit is the index into "v", so the ordinals given in parseArgs must match the
// order of internalPoints.
MStatus vlPolySplit::fillModifierNode(MObject& node) {
    MFnDependencyNode fn(node);
    MPlug edge = fn.findPlug("edge"), ids = fn.findPlug("d"), points = fn.findPlug("v");
    for (unsigned i = 0; i < nodeFactors.length(); ++i)
        edge.elementByLogicalIndex(i).setValue(nodeFactors[i]);
    for (unsigned i = 0; i < splitIds.length(); ++i) ids.elementByLogicalIndex(i).setValue(splitIds[i]);
    for (unsigned i = 0; i < internalPoints.length(); ++i) {
        MPlug point = points.elementByLogicalIndex(i);
        point.child(0).setValue(internalPoints[i].x);
        point.child(1).setValue(internalPoints[i].y);
        point.child(2).setValue(internalPoints[i].z);
    }
    // A plain double set on an angle plug is taken in radians, Maya's internal unit.
    fn.findPlug("sma").setValue(smoothingAngle.asRadians());
    return MS::kSuccess;
}

// A failed split returns before the mesh is refreshed, and doIt then reports that the points do
// not make a path.
MStatus vlPolySplit::modifyMeshDirectly(MObject& mesh) {
    MFnMesh fn(mesh);
    MStatus status = fn.split(placements, splitEdges, splitFactors, internalPoints);
    if (!status) return status;
    fn.updateSurface();
    fn.syncObject();
    return status;
}

void* vlPolySplit::creator() {
    return new vlPolySplit;
}

MSyntax vlPolySplit::newSyntax() {
    MSyntax syntax;
    syntax.addFlag("-sma", "-smoothingAngle", MSyntax::kAngle);
    syntax.addFlag("-ep", "-edgePoint", MSyntax::kLong, MSyntax::kDouble);
    syntax.makeFlagMultiUse("-ep");
    syntax.addFlag("-fp", "-facePoint", MSyntax::kLong, MSyntax::kDouble, MSyntax::kDouble, MSyntax::kDouble);
    syntax.makeFlagMultiUse("-fp");
    // A minimum and maximum of 1 make the parser refuse none or several objects, so parseArgs
    // needs only the first mesh it finds.
    syntax.setObjectType(MSyntax::kSelectionList, 1, 1);
    return syntax;
}
