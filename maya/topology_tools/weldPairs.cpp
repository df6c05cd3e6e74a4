// Target welding: pairing the pressed component with the current one, and the weld command.
#include "topology_tools/weldPairs.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include <maya/MDGModifier.h>
#include <maya/MDoubleArray.h>
#include <maya/MFnDependencyNode.h>
#include <maya/MFnMesh.h>
#include <maya/MGlobal.h>
#include <maya/MItMeshVertex.h>
#include <maya/MPoint.h>
#include <maya/MPointArray.h>
#include <maya/MSelectionList.h>
#include <maya/MString.h>
#include <maya/MStringArray.h>
#include <maya/MVector.h>

#include "context/zemCtxCmd.h"
#include "context/zemManipContext.h"
#include "frame/eventCallbacks.h"
#include "mesh/componentWalker.h"
#include "mesh/symmetryQueries.h"
#include "mesh/symmetryRevalidate.h"
#include "overlay/hilitePick.h"
#include "overlay/hiliteRedraw.h"

namespace {

bool contains(const MIntArray& a, int v) {
    for (unsigned int i = 0; i < a.length(); ++i)
        if (a[i] == v) return true;
    return false;
}

// Mirrored pairs for the pairs made so far. A counterpart of -1 names no vertex; a pair on the seam is
// its own mirror image. A pair whose mirror image is itself turned round (a vertex welded onto its own
// mirror image, an edge onto its mirror image end to end) asks for the same merge both ways: its two
// vertices meet halfway, on the mirror plane, so that the merged vertex is its own mirror image
// (`meetHalfway`, one flag per pair). Any other mirrored pair that moves a vertex of the pairs (its
// source already moved, or a target of theirs, or its target moving) would weld one side otherwise
// than the other: false, and the weld cannot be mirrored.
bool appendMirroredPairs(MIntArray& sources, MIntArray& targets, std::vector<bool>& meetHalfway) {
    const unsigned int count = sources.length();
    meetHalfway.assign(count, false);
    MIntArray mirroredSources, mirroredTargets;
    for (unsigned int i = 0; i < count; ++i) {
        const int s = symVertexCounterpart(sources[i]);
        const int t = symVertexCounterpart(targets[i]);
        if (s == -1 || t == -1 || s == t) continue;
        bool same = false, reversed = false;
        for (unsigned int j = 0; j < count; ++j) {
            same = same || (sources[j] == s && targets[j] == t);
            if (sources[j] == t && targets[j] == s) {
                reversed = true;
                meetHalfway[i] = meetHalfway[j] = true;
            }
        }
        if (same || reversed) continue;
        if (contains(sources, s) || contains(targets, s) || contains(sources, t)) return false;
        mirroredSources.append(s);
        mirroredTargets.append(t);
    }
    for (unsigned int i = 0; i < mirroredSources.length(); ++i) {
        sources.append(mirroredSources[i]);
        targets.append(mirroredTargets[i]);
        meetHalfway.push_back(false);
    }
    return true;
}

// A seam vertex welded onto a vertex off the seam would leave the seam on one side only: the weld
// could not be mirrored.
bool seamVertexLeavesSeam(const MIntArray& sources, const MIntArray& targets) {
    for (unsigned int i = 0; i < sources.length() && i < targets.length(); ++i)
        if (symVertexSide(sources[i]) == 0 && symVertexSide(targets[i]) != 0) return true;
    return false;
}

bool isSymmetryShape(const MDagPath& path) {
    MDagPath shape = path;
    shape.extendToShape();
    return isSymmetryObject(shape);
}

// Whether the release at (x, y) is for no weld: the component of the source's kind nearest the cursor,
// within the pick radius, is the source itself or one of another object. The target pick passes over
// the pressed component, so that a drag finds the next one, and over other objects, so that a click
// would weld onto the neighbour and a release on another object onto the nearest component of the
// source's mesh beside it. The pick is tried once more without the source; the current record is put
// back afterwards.
enum class ReleaseOver { nothing, target, source, otherObject };

// `otherObject` names the object the release was nearest to.
ReleaseOver releasedOnSourceOrElsewhere(hiliteRedraw* hilite, const zemHitRecord& source, short x, short y,
                                        MString& otherObject) {
    const zemHitRecord target = hilite->current;
    pickHiliteComponent(hilite, x, y, false, source.kind == kZemEdge ? "edgeOnly" : "vertexOnly");
    const zemHitRecord nearest = hilite->current;
    assignHitRecord(hilite->current, target);
    if (!nearest.valid) return ReleaseOver::nothing;
    if (sameHitComponent(nearest, source)) return ReleaseOver::source;
    if (nearest.meshPath.transform() == source.meshPath.transform()) return ReleaseOver::target;
    otherObject = MFnDependencyNode(nearest.meshPath.transform()).name();
    return ReleaseOver::otherObject;
}

// Whether welding each source onto its target would lay a face over its neighbour: an edge at a target
// whose two faces leave it on the same side, at no angle between them. A border corner welded two
// steps along its border folds the face between onto the next one: the two then share both sides at
// the vertex in the middle. Worked out before anything runs, from the faces at the welded vertices.
bool weldFoldsAFace(const MDagPath& mesh, const MIntArray& sources, const MIntArray& targets,
                    const std::map<int, MPoint>& meetingPoints) {
    MStatus status;
    MFnMesh fn(mesh, &status);
    if (!status) return false;
    std::map<int, int> onto;
    for (unsigned int i = 0; i < sources.length() && i < targets.length(); ++i) onto[sources[i]] = targets[i];
    const auto after = [&](int v) {
        const auto it = onto.find(v);
        return it == onto.end() ? v : it->second;
    };
    std::set<int> targetSet;
    for (const auto& pair : onto) targetSet.insert(pair.second);
    MPointArray points;  // a source takes its target's place, and its number
    fn.getPoints(points, MSpace::kWorld);
    for (const auto& [target, point] : meetingPoints)
        if (target >= 0 && static_cast<unsigned int>(target) < points.length()) points[target] = point;
    std::set<int> faces;
    MItMeshVertex it(mesh);
    for (const auto& [source, target] : onto)
        for (const int v : {source, target}) {
            int previous = 0;
            MIntArray connected;
            if (!it.setIndex(v, previous) || !it.getConnectedFaces(connected)) continue;
            for (unsigned int f = 0; f < connected.length(); ++f) faces.insert(connected[f]);
        }
    // Per edge at a target (its two ends, the target first): each face on it, with the face's other
    // neighbour of the target.
    std::map<std::pair<int, int>, std::vector<int>> sides;
    MIntArray corners;
    const auto addLoop = [&](const std::vector<int>& ring) {
        const size_t n = ring.size();
        if (n < 3) return;  // the merge drops it
        for (size_t k = 0; k < n; ++k) {
            const int v = ring[k], prev = ring[(k + n - 1) % n], next = ring[(k + 1) % n];
            if (!targetSet.count(v)) continue;
            sides[{v, next}].push_back(prev);
            sides[{v, prev}].push_back(next);
        }
    };
    for (const int f : faces) {
        fn.getPolygonVertices(f, corners);
        std::vector<int> ring;
        for (unsigned int k = 0; k < corners.length(); ++k)
            if (ring.empty() || ring.back() != after(corners[k])) ring.push_back(after(corners[k]));
        while (ring.size() > 1 && ring.front() == ring.back()) ring.pop_back();
        // A corner that comes back pinches the face into loops, as the merge splits it.
        std::vector<int> open;
        for (const int v : ring) {
            const auto again = std::find(open.begin(), open.end(), v);
            if (again == open.end()) {
                open.push_back(v);
                continue;
            }
            addLoop(std::vector<int>(again, open.end()));
            open.erase(again + 1, open.end());
        }
        addLoop(open);
    }
    for (const auto& [edge, others] : sides) {
        if (others.size() != 2) continue;
        const MPoint& at = points[edge.first];
        const MVector along = (points[edge.second] - at).normal();
        MVector out[2];
        for (int i = 0; i < 2; ++i) {
            const MVector toOther = points[others[i]] - at;
            out[i] = toOther - along * (toOther * along);
        }
        const double lengths = out[0].length() * out[1].length();
        if (lengths > 0 && out[0] * out[1] > 0.9998 * lengths) return true;
    }
    return false;
}

int vertexCount(const MDagPath& mesh) {
    MStatus status;
    MFnMesh fn(mesh, &status);
    return status ? fn.numVertices() : -1;
}

}  // namespace

bool weldPendingPairs(bool withHistory, short x, short y, bool dragged) {
    hiliteRedraw* hilite = getHiliteRedraw();
    const zemHitRecord target = hilite->current;
    const zemHitRecord source = hilite->pressed;
    hilite->pressed.valid = false;

    if (!source.valid) return false;
    // A release over the source asks for no weld. A drag released over no component of
    // the source mesh, or nearer another object's component (a weld joins one mesh), says why.
    const bool edge = source.kind == kZemEdge;
    const MString sourceObject = MFnDependencyNode(source.meshPath.transform()).name();
    MString otherObject;
    switch (releasedOnSourceOrElsewhere(hilite, source, x, y, otherObject)) {
        case ReleaseOver::source:
            if (dragged)
                MGlobal::displayWarning(MString("ZEM: Nothing was welded: the release was over the ") +
                                        (edge ? "edge" : "vertex") + " the drag began on. Release over the " +
                                        (edge ? "edge" : "vertex") + " to weld onto.");
            return false;
        case ReleaseOver::otherObject:
            MGlobal::displayWarning(MString("ZEM: Nothing was welded: the release was over ") + otherObject +
                                    ", another object, and a weld joins " + (edge ? "edges" : "vertices") +
                                    " of one mesh. Release over " + (edge ? "an edge" : "a vertex") + " of " +
                                    sourceObject + ".");
            return false;
        case ReleaseOver::nothing:
        case ReleaseOver::target:
            break;
    }
    if (!target.valid || !(target.meshPath.transform() == source.meshPath.transform())) {
        MGlobal::displayWarning(MString("ZEM: Nothing was welded: the release was over no ") +
                                (edge ? "edge" : "vertex") + " of " + sourceObject + ". Release over the " +
                                (edge ? "edge" : "vertex") + " to weld onto.");
        return false;
    }
    if (target.index == source.index) return false;

    MIntArray sources, targets;
    if (source.kind == 541) {
        sources.append(source.index);
        targets.append(target.index);
    } else if (source.kind == 538) {
        MFnMesh mesh(target.meshPath);
        int s[2], t[2];
        if (!mesh.getEdgeVertices(source.index, s) || !mesh.getEdgeVertices(target.index, t)) return false;
        if (t[0] == s[0]) {
            sources.append(s[1]), targets.append(t[1]);
        } else if (t[0] == s[1]) {
            sources.append(s[0]), targets.append(t[1]);
        } else if (t[1] == s[0]) {
            sources.append(s[1]), targets.append(t[0]);
        } else if (t[1] == s[1]) {
            sources.append(s[0]), targets.append(t[0]);
        } else {
            MPoint p0, p1, q0, q1;
            mesh.getPoint(s[0], p0, MSpace::kWorld);
            mesh.getPoint(s[1], p1, MSpace::kWorld);
            mesh.getPoint(t[0], q0, MSpace::kWorld);
            mesh.getPoint(t[1], q1, MSpace::kWorld);
            const MVector u = p1 - p0;
            const double a = u.angle(q1 - q0), b = u.angle(q0 - q1);
            if (a < b) {
                sources.append(s[0]), targets.append(t[0]);
                sources.append(s[1]), targets.append(t[1]);
            } else {
                sources.append(s[0]), targets.append(t[1]);
                sources.append(s[1]), targets.append(t[0]);
            }
        }
    } else {
        return false;
    }
    if (isSymmetryShape(source.meshPath)) {
        if (seamVertexLeavesSeam(sources, targets)) {
            MGlobal::displayWarning(
                "ZEM: Nothing was welded: with symmetry on, a vertex on the seam welds onto the seam only.");
            return false;
        }
        std::vector<bool> meetHalfway;
        if (!appendMirroredPairs(sources, targets, meetHalfway)) {
            MGlobal::displayWarning(
                "ZEM: Nothing was welded: with symmetry on, the weld's mirror image would move a vertex the weld "
                "itself moves or welds onto, and the two halves could not stay mirrored.");
            return false;
        }
        return weldVertexPairsMeeting(target.meshPath, sources, targets, meetHalfway, withHistory);
    }
    return weldVertexPairs(target.meshPath, sources, targets, withHistory);
}

bool weldVertexPairs(const MDagPath& mesh, const MIntArray& sources, const MIntArray& targets,
                     bool withHistory) {
    return weldVertexPairsMeeting(mesh, sources, targets, {}, withHistory);
}

bool weldVertexPairsMeeting(const MDagPath& mesh, const MIntArray& sources, const MIntArray& targets,
                            const std::vector<bool>& meetHalfway, bool withHistory) {
    MString selectText, moveText;
    MIntArray movedSources, movedTargets;  // the pairs the command names
    std::map<int, MPoint> meetingPoints;   // by target, where a pair meets halfway
    bool any = false;
    const unsigned int count = sources.length() < targets.length() ? sources.length() : targets.length();
    for (unsigned int i = 0; i < count; ++i) {
        MSelectionList list;
        MItMeshVertex it(mesh);
        int previous = 0;
        if (!it.setIndex(targets[i], previous)) continue;
        list.add(mesh, it.currentItem(), false);
        if (!it.setIndex(sources[i], previous)) continue;
        list.add(mesh, it.currentItem(), false);
        MStringArray names;
        list.getSelectionStrings(names);
        if (names.length() < 2) continue;
        MDoubleArray position;
        MGlobal::executeCommand("xform -q -ws -a -t " + names[0], position, false, false);
        if (position.length() < 3) continue;
        const bool meet = i < meetHalfway.size() && meetHalfway[i];
        if (meet) {
            MDoubleArray from;
            MGlobal::executeCommand("xform -q -ws -a -t " + names[1], from, false, false);
            if (from.length() < 3) continue;
            for (unsigned int k = 0; k < 3; ++k) position[k] = 0.5 * (position[k] + from[k]);
            meetingPoints[targets[i]] = MPoint(position[0], position[1], position[2]);
        }
        MString x, y, z;
        x.set(position[0]);
        y.set(position[1]);
        z.set(position[2]);
        moveText += "move -ws -a " + x + " " + y + " " + z + " " + names[1] + ";";
        if (meet) moveText += "move -ws -a " + x + " " + y + " " + z + " " + names[0] + ";";
        selectText += " " + names[0] + " " + names[1];
        movedSources.append(sources[i]);
        movedTargets.append(targets[i]);
        any = true;
    }
    if (!any) return false;
    // Maya's merge joins such vertices, face over face; the weld leaves them where they are.
    if (weldFoldsAFace(mesh, movedSources, movedTargets, meetingPoints)) {
        MGlobal::displayWarning("ZEM: Nothing was welded: the weld would fold a face over its neighbour.");
        return false;
    }
    const MString merge = withHistory ? "polyMergeVertex -d 0.0001 -ch 1;" : "polyMergeVertex -d 0.0001 -ch 0;";
    const int before = vertexCount(mesh);
    const bool undoOn = isUndoEnabled() != 0;
    std::vector<std::pair<int, MPoint>> movedPoints;  // to put back by hand when Maya keeps no undo step
    MFnMesh fn(mesh);
    if (!undoOn)
        for (unsigned int i = 0; i < count; ++i) {
            MPoint p;
            fn.getPoint(sources[i], p, MSpace::kWorld);
            movedPoints.emplace_back(sources[i], p);
            if (i < meetHalfway.size() && meetHalfway[i]) {
                fn.getPoint(targets[i], p, MSpace::kWorld);
                movedPoints.emplace_back(targets[i], p);
            }
        }
    const MString weld = "select " + selectText + "; " + moveText + merge + "select -clear;";
    // The map is checked as soon as the faces changed, not at the next quiet moment: whatever ended the
    // drag (its release, a typed command or option, a mode key), a weld that leaves faces symmetry
    // cannot follow switches it off in its own step, as its redo does.
    struct SettleAfterWeld {
        ~SettleAfterWeld() { settleSymmetryMapNow(); }
    } settleAfterWeld;
    if (undoOn && currentManipContext) {
        // The weld's commands keep their undo in a modifier until the merge is known to have happened:
        // a weld Maya refuses is taken back before it ever enters the undo queue, so nothing of it is
        // left to redo.
        auto commands = std::make_shared<MDGModifier>();
        commands->commandToExecute(weld);
        const bool ran = commands->doIt() == MS::kSuccess;
        if (ran && before >= 0 && vertexCount(mesh) >= before) {
            commands->undoIt();
            MGlobal::displayWarning("ZEM: Nothing was welded: the vertices could not be merged.");
            return false;
        }
        // A command that failed on the way was reported by Maya; what it did stays one undo step.
        if (zemCtxCmd* step = currentManipContext->newToolCommandOfKind(kEditCommands)) {
            step->commands = commands;
            step->finalize();
        }
        return ran;
    }
    const bool ran = MGlobal::executeCommand(weld, true, true);
    // A command that failed on the way was reported by Maya, and what it recorded is left to it.
    if (!ran) return false;
    if (before < 0 || vertexCount(mesh) < before) return true;  // without a count, as before
    // Moved but not merged, the sources would lie on their targets as vertices of their own.
    if (undoOn) {
        MGlobal::executeCommand("undo", false, true);
    } else {
        for (const auto& [vertex, point] : movedPoints) fn.setPoint(vertex, point, MSpace::kWorld);
        fn.updateSurface();
    }
    MGlobal::displayWarning("ZEM: Nothing was welded: the vertices could not be merged.");
    return false;
}
