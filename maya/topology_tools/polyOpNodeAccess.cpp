// Reading and writing the attributes of an operation's history nodes, directly or through MEL setAttr,
// and the guard every value passes on its way to them: a value whose result is no sound mesh is refused.
#include <maya/MAngle.h>
#include <maya/MDistance.h>
#include <maya/MFnDependencyNode.h>
#include <maya/MFnMesh.h>
#include <maya/MGlobal.h>
#include <maya/MIntArray.h>
#include <maya/MObjectArray.h>
#include <maya/MPlug.h>
#include <maya/MPlugArray.h>
#include <maya/MPointArray.h>
#include <maya/MSelectionList.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "mesh/KTTree.h"
#include "mesh/symmetryQueries.h"
#include "mesh/symmetryRevalidate.h"
#include "mesh/topoSymmetry.h"
#include "topology_tools/zemPolyOpParams.h"

namespace {

// The plug of that name on one node; false when the node has none.
bool plugOfNode(const MObject& node, const char* attribute, MPlug& plug) {
    MStatus status;
    MFnDependencyNode fn(node, &status);
    if (!status) return false;
    plug = fn.findPlug(attribute, &status);
    return status && !plug.isNull();
}

bool twistsOpposite(const zemPolyOpParams& params, const MObject& node, const char* attribute);

template <typename T>
void readOpAttr(const zemPolyOpParams& params, const char* attribute, T& value) {
    MObjectArray nodes;
    namesToObjects(params, nodes);
    for (unsigned int i = 0; i < nodes.length(); ++i) {
        MPlug plug;
        if (!plugOfNode(nodes[i], attribute, plug)) continue;
        T read = value;
        // The mirror image's bridge holds a twist or loop offset with the opposite sign.
        if (plug.getValue(read)) value = twistsOpposite(params, nodes[i], attribute) ? -read : read;
    }
}

// The sides of faces that run along an edge the way another face's side already does, or that come
// to an edge a third time: where a face lies over another.
int doubledSides(const MFnMesh& fn) {
    MIntArray counts, connects;
    fn.getVertices(counts, connects);
    std::set<std::pair<int, int>> sides;
    std::map<std::pair<int, int>, int> facesOnEdge;
    int doubled = 0;
    unsigned int start = 0;
    for (unsigned int f = 0; f < counts.length(); start += counts[f], ++f)
        for (int k = 0; k < counts[f]; ++k) {
            const int a = connects[start + k], b = connects[start + (k + 1) % counts[f]];
            const bool again = !sides.insert({a, b}).second;
            const bool third = ++facesOnEdge[{std::min(a, b), std::max(a, b)}] > 2;
            doubled += again || third;
        }
    return doubled;
}

// Why the meshes the nodes now give are no sound result ("" when they are): a value near the ends of
// the double range (a local Z of 1e308) overflows their points or their centre, a bridge whose new
// faces join vertices that edges already join lays faces over the faces there, and an extrusion of an
// edge that has a face on each side gives it a third. A mesh that kept any of them would refuse later
// edits, or no longer be a surface.
MString resultProblem(const MObjectArray& nodes) {
    for (unsigned int i = 0; i < nodes.length(); ++i) {
        MPlug output;
        MObject mesh;
        if (!plugOfNode(nodes[i], "output", output) || !output.getValue(mesh) || mesh.isNull()) continue;
        MStatus status;
        MFnMesh fn(mesh, &status);
        if (!status) continue;
        // The sum of every coordinate's size bounds every centre and box a later edit works out from the
        // points: finite, so are they.
        MPointArray points;
        fn.getPoints(points);
        double reach = 0;
        for (unsigned int v = 0; v < points.length(); ++v)
            reach += std::fabs(points[v].x) + std::fabs(points[v].y) + std::fabs(points[v].z);
        if (!std::isfinite(reach))
            return "would place points at coordinates, or give them a centre, that are not finite numbers";
        // A doubled side the node's input did not have already is the operation's doing.
        MPlug input;
        MObject inputMesh;
        const bool hasInput =
            plugOfNode(nodes[i], "inputPolymesh", input) && input.getValue(inputMesh) && !inputMesh.isNull();
        if (doubledSides(fn) > (hasInput ? doubledSides(MFnMesh(inputMesh)) : 0))
            return static_cast<int>(nodes[i].apiType()) == kPolyOpBridge
                       ? "would lay new faces over faces already there (edges already join the two sides "
                         "where "
                         "the bridge would run)"
                       : "would give an edge a third face or lay new faces over faces already there";
    }
    return "";
}

// Whether the node takes the value with the opposite sign: a twist or a loop offset of the mirror
// image's bridge.
bool twistsOpposite(const zemPolyOpParams& params, const MObject& node, const char* attribute) {
    const bool twist = std::strcmp(attribute, "twt") == 0 || std::strcmp(attribute, "twist") == 0;
    const bool offset = std::strcmp(attribute, "bridgeOffset") == 0 || std::strcmp(attribute, "bo") == 0;
    if (!twist && !offset) return false;
    bool& known = twist ? params.twistOrientationKnown : params.offsetOrientationKnown;
    if (!known && params.nodeNames.length() == 2 && symmetryActive()) {
        settleSymmetryMapNow();
        if (twist)
            orientMirroredTwist(params);
        else
            orientMirroredOffset(params);
    }
    const MStringArray& opposite = twist ? params.oppositeTwistNodes : params.oppositeOffsetNodes;
    if (opposite.length() == 0) return false;
    const MString name = MFnDependencyNode(node).name();
    for (unsigned int i = 0; i < opposite.length(); ++i)
        if (opposite[i] == name) return true;
    return false;
}

// Whether points were moved on the mesh the node feeds since the node was made: they lie in the
// mesh's tweaks, by the vertex ids of the result as it stands.
bool feedsPointEdits(const MObject& node) {
    const MObject mesh = meshFedBy(node);
    if (mesh.isNull()) return false;
    MPlug pnts = MFnDependencyNode(mesh).findPlug("pnts");
    if (pnts.isNull()) return false;
    for (unsigned int i = 0; i < pnts.numElements(); ++i) {
        MPlug element = pnts.elementByPhysicalIndex(i);
        for (unsigned int c = 0; !element.isNull() && c < element.numChildren() && c < 3; ++c) {
            double offset = 0;
            if (element.child(c).getValue(offset) && offset != 0) return true;
        }
    }
    return false;
}

// The history nodes after the node, in order, up to the mesh it feeds (not included).
std::vector<MObject> nodesAfter(const MObject& node) {
    std::vector<MObject> after;
    MObject next = node;
    for (int depth = 0; depth < 256; ++depth) {
        MStatus status;
        MFnDependencyNode fn(next, &status);
        if (!status) break;
        MPlug output = fn.findPlug("output", &status);
        MPlugArray destinations;
        if (!status || output.isNull() || !output.connectedTo(destinations, false, true) ||
            destinations.length() == 0)
            break;
        next = destinations[0].node();
        if (next.hasFn(MFn::kMesh)) break;
        after.push_back(next);
    }
    return after;
}

// Whether an edit made on the operation's result later lies between the node and the mesh it feeds:
// a node that is neither one of the operation's own nor one its command closed with (a deletion of
// faces, another operation). Such an edit holds to the component ids of the result it was made on.
bool feedsLaterEdits(const zemPolyOpParams& params, const MObject& node, const MObjectArray& own) {
    for (const MObject& next : nodesAfter(node)) {
        bool ownNode = false;
        for (unsigned int i = 0; i < own.length() && !ownNode; ++i) ownNode = own[i] == next;
        const MString name = MFnDependencyNode(next).name();
        for (unsigned int i = 0; i < params.closingNodes.length() && !ownNode; ++i)
            ownNode = params.closingNodes[i] == name;
        if (!ownNode) return true;
    }
    return false;
}

// The faces of the node's result, as corner lists.
void outputFaces(const MObject& node, MIntArray& counts, MIntArray& connects) {
    counts.clear();
    connects.clear();
    MPlug output;
    MObject mesh;
    if (!plugOfNode(node, "output", output) || !output.getValue(mesh) || mesh.isNull()) return;
    MStatus status;
    MFnMesh fn(mesh, &status);
    if (status) fn.getVertices(counts, connects);
}

bool sameInts(const MIntArray& a, const MIntArray& b) {
    if (a.length() != b.length()) return false;
    for (unsigned int i = 0; i < a.length(); ++i)
        if (a[i] != b[i]) return false;
    return true;
}

// Whether every point of the symmetry mesh has a point at its mirror image across the seam, within the
// tolerance; -1 when symmetry is off, its seam is not planar or the node does not feed the symmetry mesh.
// Read by the points alone, as a value that adds divisions gives new points the map does not know yet;
// a kd-tree keeps it linear-logarithmic, since it runs on every step of a drag.
int pointsMirrored(const MObject& node, double tolerance) {
    const zemTopoSymmetry& s = topoSymmetry;
    if (!symmetryActive() || !s.seamIsPlanar) return -1;
    MStatus status;
    MFnMesh mesh(s.symMeshPath, &status);
    if (!status || meshFedBy(node) != s.symMeshPath.node()) return -1;
    MPointArray points;
    mesh.getPoints(points, MSpace::kObject);
    const int count = static_cast<int>(points.length());
    kdPointArray coordinates = ktAllocPoints(count, 3);
    for (int v = 0; v < count; ++v)
        for (int k = 0; k < 3; ++k) coordinates[v][k] = points[static_cast<unsigned int>(v)][k];
    int mirrored = 1;
    {
        const KTTree tree(coordinates, count, 3);
        for (int v = 0; v < count && mirrored == 1; ++v) {
            const MPoint image = points[static_cast<unsigned int>(v)] * s.seamMirrorObject;
            const double query[3] = {image.x, image.y, image.z};
            if (tree.fixedRadiusSearch(query, tolerance * tolerance, 0, nullptr, nullptr) == 0) mirrored = 0;
        }
    }
    ktFreePoints(coordinates);
    return mirrored;
}

// Writes the value to every node that has the plug and answers why the result is not sound ("" when
// it is); the old values go back when it is not, or always for a mere trial (`keep` false). Points
// moved on the result since the operation was made hold to their vertex ids, and so do the edits made
// on it later (a deletion names faces, an extrusion edges): a value that rebuilds the result's faces
// (segments, divisions) would hand those ids to other components, scattering the points and putting
// the later edits on components they were never made on, so it is refused while such edits lie on it
// (their undo frees the value again).
template <typename T>
MString tryOpAttr(const zemPolyOpParams& params, const char* attribute, T value, bool keep) {
    MObjectArray nodes;
    namesToObjects(params, nodes);
    std::vector<std::pair<MPlug, T>> before;
    struct Faces {
        MObject node;
        bool laterEdits;  // else points moved
        MIntArray counts, connects;
    };
    std::vector<Faces> edited;
    // A single bridge on the symmetry mesh is its own mirror image (its ends mirror each other or
    // themselves): a twist turns its loops by how far along they lie, which no mirror image of it does,
    // so with divisions it is one-sided. Two mirrored bridges get their signs from the trial instead.
    constexpr double mirrorTolerance = 1e-6;
    const bool guardMirror = nodes.length() == 1 && static_cast<int>(nodes[0].apiType()) == kPolyOpBridge &&
                             pointsMirrored(nodes[0], mirrorTolerance) == 1;
    for (unsigned int i = 0; i < nodes.length(); ++i) {
        MPlug plug;
        if (!plugOfNode(nodes[i], attribute, plug)) continue;
        T was = value;
        plug.getValue(was);
        const bool laterEdits = feedsLaterEdits(params, nodes[i], nodes);
        if (laterEdits || feedsPointEdits(nodes[i])) {
            edited.push_back({nodes[i], laterEdits, {}, {}});
            outputFaces(nodes[i], edited.back().counts, edited.back().connects);
        }
        before.emplace_back(plug, was);
        plug.setValue(twistsOpposite(params, nodes[i], attribute) ? -value : value);
    }
    if (before.empty()) return "";
    MString problem;
    for (const Faces& f : edited) {
        MIntArray counts, connects;
        outputFaces(f.node, counts, connects);
        if (!sameInts(counts, f.counts) || !sameInts(connects, f.connects)) {
            problem = f.laterEdits
                          ? "would rebuild the faces under edits made since the operation was made and move "
                            "those edits onto other components (undo those edits first, or start a new "
                            "operation)"
                          : "would rebuild the faces under points moved since the operation was made and "
                            "scatter them (undo those point edits first, or start a new operation)";
            break;
        }
    }
    if (problem.length() == 0) problem = resultProblem(nodes);
    if (problem.length() == 0 && guardMirror && pointsMirrored(nodes[0], mirrorTolerance) == 0)
        problem = "would leave the bridge, its own mirror image, no longer mirrored across the symmetry seam";
    if (problem.length() != 0 || !keep)
        for (auto& [plug, was] : before) plug.setValue(was);
    return problem;
}

}  // namespace

void noteClosingNodes(zemPolyOpParams& params) {
    params.closingNodes.clear();
    MObjectArray nodes;
    namesToObjects(params, nodes);
    for (unsigned int i = 0; i < nodes.length(); ++i)
        for (const MObject& next : nodesAfter(nodes[i])) {
            bool listed = false;
            for (unsigned int k = 0; k < nodes.length() && !listed; ++k) listed = nodes[k] == next;
            const MString name = MFnDependencyNode(next).name();
            for (unsigned int k = 0; k < params.closingNodes.length() && !listed; ++k)
                listed = params.closingNodes[k] == name;
            if (!listed) params.closingNodes.append(name);
        }
}

MString opResultProblem(const zemPolyOpParams& params) {
    MObjectArray nodes;
    namesToObjects(params, nodes);
    return resultProblem(nodes);
}

MString opValueProblem(const zemPolyOpParams& params, const char* attribute, double value) {
    return tryOpAttr(params, attribute, value, false);
}

MObject meshFedBy(MObject node) {
    for (int depth = 0; depth < 256; ++depth) {
        MStatus status;
        MFnDependencyNode fn(node, &status);
        if (!status) return MObject();
        if (node.hasFn(MFn::kMesh)) return node;
        MPlug output = fn.findPlug("output", &status);
        MPlugArray destinations;
        if (!status || output.isNull() || !output.connectedTo(destinations, false, true) ||
            destinations.length() == 0)
            return MObject();
        node = destinations[0].node();
    }
    return MObject();
}

bool namesToObjects(const zemPolyOpParams& params, MObjectArray& objects) {
    objects.clear();
    MSelectionList list;
    for (unsigned int i = 0; i < params.nodeNames.length(); ++i) list.add(params.nodeNames[i]);
    for (unsigned int i = 0; i < list.length(); ++i) {
        MObject node;
        // Deleting the mesh leaves its history nodes to the deletion's undo: a value written into one
        // then would be a step that undo could not take back once the mesh is back as it was.
        if (list.getDependNode(i, node) && !node.isNull() && !meshFedBy(node).isNull()) objects.append(node);
    }
    return objects.length() != 0;
}

bool anyObjectExists(const zemPolyOpParams& params) {
    MObjectArray scratch;
    return namesToObjects(params, scratch);
}

void readOpAttrDouble(const zemPolyOpParams& params, const char* attribute, double& value) {
    readOpAttr(params, attribute, value);
}

void readOpAttrInt(const zemPolyOpParams& params, const char* attribute, int& value) {
    readOpAttr(params, attribute, value);
}

bool writeOpAttrDouble(const zemPolyOpParams& params, const char* attribute, double value) {
    return tryOpAttr(params, attribute, value, true).length() == 0;
}

bool writeOpAttrInt(const zemPolyOpParams& params, const char* attribute, int value) {
    return tryOpAttr(params, attribute, value, true).length() == 0;
}

bool setPolyOpParamDouble(const zemPolyOpParams& params, const char* attribute, double value,
                          MString* accumulator, bool convertDistance) {
    // A twist arrives in degrees, and the plug holds the internal unit.
    const MString problem = opValueProblem(
        params, attribute, std::strcmp(attribute, "twt") == 0 ? MAngle::uiToInternal(value) : value);
    if (problem.length() != 0) return refuseOpValue(attribute, polyOpValueText(value), problem);
    if (convertDistance) value = MDistance::internalToUI(value);
    appendSetAttrCommand(params, attribute, polyOpValueText(value), accumulator);
    return true;
}

bool setPolyOpParamInt(const zemPolyOpParams& params, const char* attribute, int value,
                       MString* accumulator) {
    char text[32];
    std::snprintf(text, sizeof text, "%d", value);
    const MString problem = opValueProblem(params, attribute, value);
    if (problem.length() != 0) return refuseOpValue(attribute, text, problem);
    appendSetAttrCommand(params, attribute, text, accumulator);
    return true;
}

bool refuseOpValue(const char* attribute, const MString& valueText, const MString& problem) {
    MGlobal::displayError(MString("ZEM: The value ") + valueText + " of " + attribute + " " + problem +
                          "; it was not set.");
    return false;
}

void appendSetAttrCommand(const zemPolyOpParams& params, const char* attribute, const MString& valueText,
                          MString* accumulator) {
    MObjectArray nodes;
    namesToObjects(params, nodes);
    MString command;
    for (unsigned int i = 0; i < nodes.length(); ++i) {
        MFnDependencyNode fn(nodes[i]);
        const bool opposite = twistsOpposite(params, nodes[i], attribute);
        // A value text that begins with a minus loses it; any other takes one.
        const MString text = !opposite ? valueText
                             : valueText.length() > 0 && valueText.asChar()[0] == '-'
                                 ? valueText.substring(1, valueText.length() - 1)
                                 : "-" + valueText;
        command += "setAttr " + fn.name() + "." + attribute + " " + text + ";";
    }
    if (command.length() == 0) return;
    if (accumulator)
        *accumulator += command;
    else
        runOpValueCommand(command);
}

void runOpValueCommand(const MString& command) {
    MGlobal::executeCommand(command, true, true);
    settleSymmetryMapNow();
}

namespace {

// How far the symmetry mesh's points are from being mirror images of their counterparts' (the largest
// distance); -1 when the map does not fit the mesh.
// The symmetry mesh's object-space points; false when it cannot be read or its seam is not planar.
bool symmetryMeshPoints(MPointArray& points) {
    const zemTopoSymmetry& s = topoSymmetry;
    MStatus status;
    MFnMesh mesh(s.symMeshPath, &status);
    if (!status || !s.seamIsPlanar) return false;
    mesh.getPoints(points, MSpace::kObject);
    return true;
}

double mirrorMismatch() {
    const zemTopoSymmetry& s = topoSymmetry;
    MPointArray points;
    if (!symmetryMeshPoints(points)) return -1;
    if (s.vertexCounterparts.size() != points.length()) return -1;
    double worst = 0;
    for (unsigned int v = 0; v < points.length(); ++v) {
        const int c = s.vertexCounterparts[v];
        if (c < 0 || c >= static_cast<int>(points.length())) return -1;
        worst = std::max(worst, (points[v] - points[c] * s.seamMirrorObject).length());
    }
    return worst;
}

// How far the points the bridges added to the symmetry mesh (those past the map's vertices) are from
// being mirror images of each other's (the largest distance to the nearest mirror image); -1 when
// there are none or the symmetry mesh cannot be read.
double addedPointsMismatch() {
    const zemTopoSymmetry& s = topoSymmetry;
    MPointArray points;
    if (!symmetryMeshPoints(points)) return -1;
    const unsigned int first = static_cast<unsigned int>(s.vertexCounterparts.size());
    if (points.length() <= first) return -1;
    double worst = 0;
    for (unsigned int v = first; v < points.length(); ++v) {
        const MPoint image = points[v] * s.seamMirrorObject;
        double nearest = -1;
        for (unsigned int w = first; w < points.length(); ++w) {
            const double d = (points[w] - image).length();
            if (nearest < 0 || d < nearest) nearest = d;
        }
        worst = std::max(worst, nearest);
    }
    return worst;
}

}  // namespace

namespace {

// Whether the second of two mirrored bridges takes `attribute` with the opposite sign: a trial value on
// both, with the same sign and with the opposite, and the one that leaves the mesh mirrored wins.
// Without divisions a twist or a loop offset moves no points, yet a value typed then is kept for the
// divisions typed later: the trial is then made with one division, on the points the bridges add.
// False when the trial cannot tell. The nodes keep their values, and the map its faces.
bool mirroredTrial(const MObjectArray& nodes, const char* attribute, double trial, bool& opposite) {
    MPlug plugs[2];
    double was[2] = {0, 0};
    for (unsigned int i = 0; i < 2; ++i) {
        if (!plugOfNode(nodes[i], attribute, plugs[i])) return false;
        plugs[i].getValue(was[i]);
    }
    // A trial's change of the faces is no change the map must follow: the faces come back.
    const bool topologyChanged = topoSymmetry.topologyChanged;
    const auto mismatchWith = [&](double second, bool added) {
        plugs[0].setValue(trial);
        plugs[1].setValue(second);
        return added ? addedPointsMismatch() : mirrorMismatch();
    };
    double same = mismatchWith(trial, false), other = mismatchWith(-trial, false);
    MPlug divisions[2];
    int divisionsWere[2] = {0, 0};
    if (same >= 0 && same == other && plugOfNode(nodes[0], "dv", divisions[0]) &&
        plugOfNode(nodes[1], "dv", divisions[1])) {
        divisions[0].getValue(divisionsWere[0]);
        divisions[1].getValue(divisionsWere[1]);
        if (divisionsWere[0] == 0 && divisionsWere[1] == 0) {
            divisions[0].setValue(1);
            divisions[1].setValue(1);
            same = mismatchWith(trial, true);
            other = mismatchWith(-trial, true);
            divisions[0].setValue(0);
            divisions[1].setValue(0);
        }
    }
    for (unsigned int i = 0; i < 2; ++i) plugs[i].setValue(was[i]);
    MFnMesh(topoSymmetry.symMeshPath).numPolygons();
    topoSymmetry.topologyChanged = topologyChanged;
    opposite = other < same;
    return same >= 0 && other >= 0 && same != other;
}

void orientMirrored(const zemPolyOpParams& params, const char* attribute, double trial, MStringArray& oppositeNodes,
                    bool& known) {
    oppositeNodes.clear();
    known = false;
    MObjectArray nodes;
    namesToObjects(params, nodes);
    if (nodes.length() != 2 || !symmetryActive()) return;
    bool opposite = false;
    known = mirroredTrial(nodes, attribute, trial, opposite);
    if (known && opposite) oppositeNodes.append(MFnDependencyNode(nodes[1]).name());
}

}  // namespace

void orientMirroredTwist(const zemPolyOpParams& params) {
    orientMirrored(params, "twt", 0.5, params.oppositeTwistNodes, params.twistOrientationKnown);
}

void orientMirroredOffset(const zemPolyOpParams& params) {
    orientMirrored(params, "bridgeOffset", 1, params.oppositeOffsetNodes, params.offsetOrientationKnown);
}
