// Re-validation of the symmetry map: rebuild from the stored seam faces, else from the seam edge
// found again by position, else switch symmetry off with the reason.
#include "mesh/symmetryRevalidate.h"

#include <maya/MCommandMessage.h>
#include <maya/MGlobal.h>
#include <maya/MItMeshEdge.h>
#include <maya/MItMeshPolygon.h>
#include <maya/MItMeshVertex.h>
#include <maya/MPolyMessage.h>

#include <algorithm>
#include <string>
#include <vector>

#include "mesh/symmetryQueries.h"
#include "mesh/topoSymmetry.h"

namespace {

bool faceIndexInRange(int face, int polygonCount) {
    return face >= 0 && face < polygonCount;
}

// Whether the stored seam faces still meet at the seam: connected, and sharing an edge or holding
// the vertices they held at the last build. Faces the mesh no longer has do not qualify. `current`
// gets their vertex lists as they are now.
bool seamFacesQualify(const MDagPath& path, int polygonCount, MIntArray (&current)[2]) {
    const zemTopoSymmetry& s = topoSymmetry;
    const int first = s.seamFaces[0], second = s.seamFaces[1];
    if (!faceIndexInRange(first, polygonCount) || !faceIndexInRange(second, polygonCount)) return false;
    MItMeshPolygon polygons(path);
    int previous = 0;
    polygons.setIndex(first, previous);
    if (!polygons.isConnectedToFace(second)) return false;
    MIntArray edges[2];
    for (int k = 0; k < 2; ++k) {
        polygons.setIndex(s.seamFaces[k], previous);
        polygons.getVertices(current[k]);
        polygons.getEdges(edges[k]);
    }
    for (unsigned int i = 0; i < edges[0].length(); ++i)
        for (unsigned int j = 0; j < edges[1].length(); ++j)
            if (edges[0][i] == edges[1][j]) return true;
    return sameIntSet(current[0], s.seamFaceVertices[0]) && sameIntSet(current[1], s.seamFaceVertices[1]);
}

// The seam edges of the last build found again by the positions of their end vertices, in the order
// of refindSymmetryEdge, each once and with two faces.
std::vector<int> seamEdgesByPosition(const MFnMesh& mesh) {
    const zemTopoSymmetry& s = topoSymmetry;
    std::vector<int> found;
    MPointArray points;
    mesh.getPoints(points, MSpace::kWorld);
    MDagPath path;
    mesh.getPath(path);
    MItMeshVertex vertexIt(path);
    MItMeshEdge edgeIt(path);
    int previous = 0;
    MIntArray faces;
    for (unsigned int i = 0; i < points.length(); ++i) {
        for (unsigned int t = 0; t + 1 < s.seamPointPairs.length(); t += 2) {
            if (!points[i].isEquivalent(s.seamPointPairs[t], 1e-10)) continue;
            vertexIt.setIndex(static_cast<int>(i), previous);
            MIntArray neighbours, edges;
            vertexIt.getConnectedVertices(neighbours);
            vertexIt.getConnectedEdges(edges);
            for (unsigned int n = 0; n < neighbours.length(); ++n) {
                const int k = neighbours[n];
                if (!points[k].isEquivalent(s.seamPointPairs[t + 1], 1e-10)) continue;
                for (unsigned int e = 0; e < edges.length(); ++e) {
                    int farEnd = -1;
                    if (!vertexIt.getOppositeVertex(farEnd, edges[e]) || farEnd != k) continue;
                    edgeIt.setIndex(edges[e], previous);
                    edgeIt.getConnectedFaces(faces);
                    if (faces.length() == 2 && std::find(found.begin(), found.end(), edges[e]) == found.end())
                        found.push_back(edges[e]);
                    break;
                }
                break;
            }
        }
    }
    return found;
}

// The edges with two faces, other than `tried`, whose ends both lie where seam vertices lay at the
// last build. An edit that put vertices on every seam edge (an extrusion of the seam's vertices) leaves
// its undo no edge with the ends of a seam edge of the split mesh: the mesh given back joins seam
// vertices that had new ones between them. Every entry of the pairs is a seam vertex's place.
std::vector<int> edgesJoiningSeamPlaces(const MFnMesh& mesh, const std::vector<int>& tried) {
    const zemTopoSymmetry& s = topoSymmetry;
    MPointArray points;
    mesh.getPoints(points, MSpace::kWorld);
    std::vector<char> onSeamPlace(points.length(), 0);
    for (unsigned int i = 0; i < points.length(); ++i)
        for (unsigned int t = 0; t < s.seamPointPairs.length() && !onSeamPlace[i]; ++t)
            onSeamPlace[i] = points[i].isEquivalent(s.seamPointPairs[t], 1e-10) ? 1 : 0;
    MDagPath path;
    mesh.getPath(path);
    MItMeshVertex vertexIt(path);
    MItMeshEdge edgeIt(path);
    int previous = 0;
    std::vector<int> found;
    MIntArray edges, faces;
    for (unsigned int i = 0; i < points.length(); ++i) {
        if (!onSeamPlace[i]) continue;
        vertexIt.setIndex(static_cast<int>(i), previous);
        vertexIt.getConnectedEdges(edges);
        for (unsigned int e = 0; e < edges.length(); ++e) {
            int farEnd = -1;
            if (!vertexIt.getOppositeVertex(farEnd, edges[e]) || farEnd <= static_cast<int>(i) ||
                !onSeamPlace[farEnd] || std::find(tried.begin(), tried.end(), edges[e]) != tried.end())
                continue;
            edgeIt.setIndex(edges[e], previous);
            edgeIt.getConnectedFaces(faces);
            if (faces.length() == 2) found.push_back(edges[e]);
        }
    }
    return found;
}

// Seeds the seam members with the faces of seam edge `edge`.
void seedSeam(const MFnMesh& mesh, int edge) {
    zemTopoSymmetry& s = topoSymmetry;
    MDagPath path;
    mesh.getPath(path);
    MItMeshEdge edgeIt(path);
    int previous = 0;
    edgeIt.setIndex(edge, previous);
    s.symmetryEdge = edge;
    edgeIt.getConnectedFaces(s.seamFaces);
    for (int f = 0; f < 2; ++f) s.seamFaceVertices[f].clear();
    for (unsigned int f = 0; f < s.seamFaces.length() && f < 2; ++f)
        mesh.getPolygonVertices(s.seamFaces[f], s.seamFaceVertices[f]);
}

// The map rebuilt for the mesh as it is now from the stored seam faces, else from a seam edge found
// again by position, else from an edge joining two seam vertices' places. The faces' vertex lists are
// read as they are now: an edit that removed vertices (a weld) renumbers the others, so the lists
// stored at the last build may name other vertices. An edit can leave the seam edge found first with
// faces that no longer seed a build (a weld onto the seam that makes them share a third vertex): the
// other seam edges are tried in turn. On failure `text` gives the reason the last build gave, or "".
bool rebuildFromSeam(const MDagPath& path, MString& text) {
    zemTopoSymmetry& s = topoSymmetry;
    MFnMesh mesh(path);
    const int polygonCount = mesh.numPolygons();
    text = "";
    if (s.seamFaces.length() != 2) return false;
    // The reason shown is that of the stored faces' build or of the first seam edge found again.
    bool reasonKept = false;
    const auto buildFromSeamFaces = [&] {
        MIntArray current[2];
        if (!seamFacesQualify(path, polygonCount, current)) return false;
        MString message;
        if (buildSymmetryMap(path, current[0], current[1], message)) return true;
        if (!reasonKept) text = message;
        return false;
    };
    if (buildFromSeamFaces()) return true;
    const std::vector<int> edges = seamEdgesByPosition(mesh);
    for (size_t i = 0; i < edges.size(); ++i) {
        seedSeam(mesh, edges[i]);
        if (buildFromSeamFaces()) return true;
        reasonKept = true;
    }
    const std::vector<int> joining = edgesJoiningSeamPlaces(mesh, edges);
    for (size_t i = 0; i < joining.size(); ++i) {
        seedSeam(mesh, joining[i]);
        if (buildFromSeamFaces()) return true;
        reasonKept = true;
    }
    return false;
}

// What a build left of the seam: kept for each face list symmetry was on for, and at a switch-off.
struct SeamRecord {
    MDagPath mesh;
    MIntArray faces, faceVertices[2];
    MPointArray pointPairs;
    bool planar = false;
    MMatrix mirror;  // the seam's reflection in object space, while planar
    MPoint planePoint;
    MVector planeNormal;
    MIntArray builtCounts, builtVertices;  // the faces of the mesh the build was for
    bool held = false;
    // An edit made while symmetry was off gave these faces too: an undo or redo that gives them back
    // may give back that edit's mesh, which symmetry was never on for.
    bool alsoMadeWithSymmetryOff = false;
};

// The symmetry the undo steps had: one record per face list of the symmetry mesh that symmetry was on
// for since it was last switched on by hand, the newest last. An undo or redo that gives back one of
// those meshes gives back the seam that was on for it. Bounded: the oldest go first.
std::vector<SeamRecord> gMoments;
const size_t kMostMoments = 64;
const size_t kMostMomentInts = size_t(1) << 24;

// The seam at the last switch-off by a change of the faces.
SeamRecord gSuspended;
// The faces the switch-off found, while the mesh has not changed since (`gOffMeshKept`). Several edits
// run before one quiet moment are checked together there: an undo from that mesh gives back one made
// after the last build, while symmetry was still on, which no build has seen. A switch-off by an undo
// opens no such span: the undo went back, not forth.
MIntArray gOffCounts, gOffVertices;
bool gOffMeshKept = false;
bool gOffMeshChanged = false;
MCallbackId gOffMeshCallback = 0;
MCallbackId gOffMeshCommandCallback = 0;
// An undo from the switch-off mesh whose symmetry waits for the end of a running gesture.
bool gSpanUndoPending = false;
// The mesh is one an undo from the switch-off's mesh went back to, or one further back: a mesh
// symmetry was on for. Everything after the switch-off was made with symmetry off.
bool gBeforeSwitchOff = false;
// The switch-off was found by an undo: the meshes before it may never have had symmetry, so an undo
// from it opens no span of edits checked together.
bool gOffFoundByUndo = false;
// Set while the map is settled after an undo or redo, and which of the two.
bool gReplaying = false;
bool gReplayingUndo = false;
// The symmetry of a mesh an undo under a running gesture gave back, not yet settled.
bool gResumeOwed = false;

const char* const kMeshGoneText =
    "ZEM: The symmetry object no longer exists in the scene. Symmetry is off; undoing the deletion "
    "switches it on again.";

SeamRecord seamNow() {
    const zemTopoSymmetry& s = topoSymmetry;
    SeamRecord r;
    r.mesh = s.symMeshPath;
    r.faces = s.seamFaces;
    r.faceVertices[0] = s.seamFaceVertices[0];
    r.faceVertices[1] = s.seamFaceVertices[1];
    r.pointPairs = s.seamPointPairs;
    r.planar = s.seamIsPlanar;
    r.mirror = s.seamMirrorObject;
    r.planePoint = s.seamPlanePoint;
    r.planeNormal = s.seamPlaneNormal;
    r.builtCounts = s.builtFaceCounts;
    r.builtVertices = s.builtFaceVertices;
    r.held = true;
    return r;
}

bool sameIntArray(const MIntArray& a, const MIntArray& b) {
    if (a.length() != b.length()) return false;
    for (unsigned int i = 0; i < a.length(); ++i)
        if (a[i] != b[i]) return false;
    return true;
}

// The newest record of symmetry on for exactly these faces of the mesh, corner for corner; null for none.
SeamRecord* momentFor(const MDagPath& path, const MIntArray& counts, const MIntArray& vertices) {
    for (auto it = gMoments.rbegin(); it != gMoments.rend(); ++it)
        if (it->mesh == path && sameIntArray(it->builtCounts, counts) && sameIntArray(it->builtVertices, vertices))
            return &*it;
    return nullptr;
}

// A change of the switched-off mesh that no undo or redo made: an edit with symmetry off. Should it
// give the faces of a mesh symmetry was on for, those faces no longer tell the two apart.
void noteEditWithSymmetryOff() {
    gBeforeSwitchOff = false;
    if (!gSuspended.held || symmetryActive()) return;
    MStatus status;
    MFnMesh mesh(gSuspended.mesh, &status);
    if (!status) return;
    MIntArray counts, vertices;
    mesh.getVertices(counts, vertices);
    if (SeamRecord* moment = momentFor(gSuspended.mesh, counts, vertices)) moment->alsoMadeWithSymmetryOff = true;
}

// A change of the switched-off mesh not yet looked at when an undo or redo is about to run was made
// before it, with symmetry off: the undo will not go back from the switch-off's mesh.
void settleEditBeforeUndoRedo() {
    // Read first: a change made by the same line's commands may not have reached the mesh yet.
    MStatus status;
    MFnMesh mesh(gSuspended.mesh, &status);
    if (status) mesh.numPolygons();
    if (!gOffMeshChanged) return;
    noteEditWithSymmetryOff();
    gOffMeshChanged = false;
    gOffMeshKept = false;
    gSpanUndoPending = false;
}

void onCommandAboutToRunWithSymmetryOff(const MString& command, void*) {
    const std::string text = command.asChar();
    const size_t start = text.find_first_not_of(" \t");
    if (start == std::string::npos) return;
    const std::string name = text.substr(start, text.find_first_of(" \t;", start) - start);
    if (name == "undo" || name == "redo") settleEditBeforeUndoRedo();
}

void dropOffMeshWatch() {
    if (gOffMeshCallback != 0) MMessage::removeCallback(gOffMeshCallback);
    gOffMeshCallback = 0;
    if (gOffMeshCommandCallback != 0) MMessage::removeCallback(gOffMeshCommandCallback);
    gOffMeshCommandCallback = 0;
    gOffMeshKept = false;
    gOffMeshChanged = false;
    gSpanUndoPending = false;
    gBeforeSwitchOff = false;
    gOffFoundByUndo = false;
    gOffCounts.clear();
    gOffVertices.clear();
}

void onOffMeshTopologyChanged(MObject&, void*) {
    gOffMeshChanged = true;
}

// Symmetry switched on again: no seam waits for an undo any more.
void dropSuspended() {
    gSuspended = SeamRecord();
    gResumeOwed = false;
    dropOffMeshWatch();
}

// Switched off after a topology change: the seam as it was is kept, so that an undo or redo that
// gives the mesh back can switch symmetry on again.
void switchOffKeeping(const SeamRecord& last) {
    switchSymmetryOff();
    dropOffMeshWatch();
    gSuspended = last;
    gResumeOwed = false;
    MStatus status;
    MFnMesh mesh(last.mesh, &status);
    if (!status || !last.mesh.isValid() || last.mesh.fullPathName().length() == 0) return;
    // The mesh is watched however the switch-off was found: an edit made on it with symmetry off may
    // give the faces of a mesh symmetry was on for.
    gOffFoundByUndo = gReplaying && gReplayingUndo;
    mesh.getVertices(gOffCounts, gOffVertices);
    MDagPath shape(last.mesh);
    shape.extendToShape();
    MObject node = shape.node();
    gOffMeshCallback = MPolyMessage::addPolyTopologyChangedCallback(node, onOffMeshTopologyChanged, nullptr, &status);
    gOffMeshKept = status;
    if (!status) {
        gOffMeshCallback = 0;
        return;
    }
    gOffMeshCommandCallback = MCommandMessage::addCommandCallback(onCommandAboutToRunWithSymmetryOff, nullptr, &status);
    if (!status) gOffMeshCommandCallback = 0;
}

// The map built for the mesh from a kept seam, its plane kept as long as the seam still lies on it.
bool buildFromRecord(const MDagPath& path, const SeamRecord& r) {
    zemTopoSymmetry& s = topoSymmetry;
    s.seamFaces = r.faces;
    s.seamFaceVertices[0] = r.faceVertices[0];
    s.seamFaceVertices[1] = r.faceVertices[1];
    s.seamPointPairs = r.pointPairs;
    s.seamIsPlanar = r.planar;
    s.seamMirrorObject = r.mirror;
    s.seamPlanePoint = r.planePoint;
    s.seamPlaneNormal = r.planeNormal;
    // The build keeps the plane of the mesh symmetry is on for.
    const MDagPath was = s.symMeshPath;
    s.symMeshPath = path;
    MString text;
    const bool built = rebuildFromSeam(path, text);
    s.symMeshPath = was;
    return built;
}

// An undo or redo gave back a mesh that another seam was on for (symmetry switched on by hand from
// another edge since): that seam, quietly, rather than symmetry off. Not for faces an edit made with
// symmetry off gave too: that edit's mesh never had symmetry.
bool rebuildFromMomentOfFaces(const MDagPath& path) {
    MStatus status;
    MFnMesh mesh(path, &status);
    if (!status) return false;
    MIntArray counts, vertices;
    mesh.getVertices(counts, vertices);
    const SeamRecord* moment = momentFor(path, counts, vertices);
    if (!moment || moment->alsoMadeWithSymmetryOff) return false;
    const SeamRecord seam = *moment;
    return buildFromRecord(path, seam);
}

// Whether a face has corners on both sides of the seam's plane, as the mesh stands: the seam then runs
// through it, and no map can be built along edges. Only a planar seam has a plane to judge by.
bool seamRunsThroughFaces(const MDagPath& path, const SeamRecord& seam) {
    if (!seam.planar) return false;
    MFnMesh mesh(path);
    MPointArray points;
    mesh.getPoints(points, MSpace::kObject);
    double size = 0;
    for (unsigned int i = 0; i < points.length(); ++i) size = std::max(size, MVector(points[i]).length());
    const double tolerance = 1e-6 * std::max(size, 1.0);
    // p minus its mirror image is twice p's distance from the plane along its normal.
    MVector across;
    std::vector<int> side(points.length(), 0);
    for (unsigned int i = 0; i < points.length(); ++i) {
        const MVector offset = points[i] - points[i] * seam.mirror;
        if (offset.length() <= 2 * tolerance) continue;
        if (across.length() == 0) across = offset;
        side[i] = offset * across > 0 ? 1 : -1;
    }
    MIntArray vertices;
    for (int f = 0; f < mesh.numPolygons(); ++f) {
        mesh.getPolygonVertices(f, vertices);
        int seen = 0;
        for (unsigned int k = 0; k < vertices.length(); ++k) {
            const int v = vertices[k];
            if (v < 0 || v >= static_cast<int>(side.size()) || side[v] == 0) continue;
            if (seen != 0 && side[v] != seen) return true;
            seen = side[v];
        }
    }
    return false;
}

// Why a change of the faces switched symmetry off, and what gives it back. Picking an edge again
// cannot help where the seam was found: every edge still on it was tried. The undo gives back the mesh the kept seam fits.
MString switchedOffText(const MDagPath& path, const SeamRecord& seam, bool oddFaces, const MString& reason) {
    MString what;
    if (seamRunsThroughFaces(path, seam))
        what = "the seam now runs through faces, and symmetry follows a seam along edges";
    else if (oddFaces)
        what = "the two halves of the mesh no longer have the same number of faces";
    else if (reason.length() != 0)
        what = "the two halves of the mesh no longer match across the seam (" + reason + ")";
    else
        // Not found by the places of its vertices: the mesh may have moved since, and the seam with it.
        return "Symmetry is off: the seam could not be found again after the change. Undo the change to "
               "switch it on again, or select an edge on the seam and switch symmetry on.";
    return "Symmetry is off: " + what + ". Undo the change to switch it on again.";
}

}  // namespace

void showZemError(const MString& message) {
    MGlobal::displayError(MString("ZEM: ") + message);
}

bool sameIntSet(const MIntArray& a, const MIntArray& b) {
    if (a.length() != b.length()) return false;
    unsigned int matches = 0;
    for (unsigned int i = 0; i < a.length(); ++i)
        for (unsigned int j = 0; j < b.length(); ++j)
            if (a[i] == b[j]) ++matches;
    return matches == a.length();
}

bool refindSymmetryEdge(const MFnMesh& mesh) {
    const std::vector<int> edges = seamEdgesByPosition(mesh);
    if (edges.empty()) return false;
    seedSeam(mesh, edges.front());
    return true;
}

void symmetryMeshRemoved() {
    const SeamRecord last = seamNow();
    MGlobal::displayWarning(kMeshGoneText);
    switchOffKeeping(last);
}

void revalidateSymmetry() {
    zemTopoSymmetry& s = topoSymmetry;
    if (!s.symMeshPath.isValid() || s.symMeshPath.fullPathName().length() == 0) {
        // Symmetry on for a mesh deleted since: its seam is kept for the deletion's undo.
        if (s.topologyCallbackId != 0) {
            symmetryMeshRemoved();
            return;
        }
        MGlobal::displayWarning("ZEM: The symmetry object no longer exists in the scene.");
        clearSymmetry();
        return;
    }
    const MDagPath path = s.symMeshPath;
    const SeamRecord last = seamNow();
    if (MFnMesh(path).numPolygons() % 2 != 0) {
        showZemError(switchedOffText(path, last, true, ""));
        switchOffKeeping(last);
        return;
    }
    MString reason;
    if (rebuildFromSeam(path, reason)) {
        rememberSymmetryMoment();
        return;
    }
    if (gReplaying && rebuildFromMomentOfFaces(path)) {
        rememberSymmetryMoment();
        return;
    }
    showZemError(switchedOffText(path, last, false, reason));
    switchOffKeeping(last);
}

void settleSymmetryMap() {
    // A change of the mesh a switch-off left: an undo from here no longer goes back from that mesh.
    if (gOffMeshChanged) {
        gOffMeshChanged = false;
        gOffMeshKept = false;
        gSpanUndoPending = false;
        noteEditWithSymmetryOff();
    }
    if (!topoSymmetry.topologyChanged) {
        refreshSeamPlaces();
        return;
    }
    topoSymmetry.topologyChanged = false;
    revalidateSymmetry();
}

void settleSymmetryMapNow() {
    if (!symmetryActive()) return;
    MStatus status;
    MFnMesh mesh(topoSymmetry.symMeshPath, &status);
    if (status) mesh.numPolygons();
    settleSymmetryMap();
}

void settleSymmetryAfterUndoRedo(bool undo) {
    // Whether the undo went back from the mesh the last switch-off found, with nothing seen since.
    const bool fromOffMesh = undo && gOffMeshKept && gSuspended.held && !symmetryActive();
    gOffMeshChanged = false;
    gReplaying = true;
    gReplayingUndo = undo;
    settleSymmetryMapNow();
    gReplaying = false;
    gOffMeshChanged = false;
    gSpanUndoPending = false;
    if (!gSuspended.held || symmetryActive()) return;
    MStatus status;
    MFnMesh mesh(gSuspended.mesh, &status);
    if (!status || gOffMeshCallback == 0) {
        gOffMeshKept = false;
        return;
    }
    MIntArray counts, vertices;
    mesh.getVertices(counts, vertices);
    gOffMeshChanged = false;
    const bool offMesh = sameIntArray(counts, gOffCounts) && sameIntArray(vertices, gOffVertices);
    gSpanUndoPending = fromOffMesh && !offMesh && !gOffFoundByUndo;
    if (offMesh)
        gBeforeSwitchOff = false;
    else if (fromOffMesh)
        gBeforeSwitchOff = true;
    gOffMeshKept = offMesh;
}

void refreshSeamPlaces() {
    zemTopoSymmetry& s = topoSymmetry;
    if (!symmetryActive() || s.topologyChanged || s.seamPointVertices.size() != s.seamPointPairs.length()) return;
    MStatus status;
    MFnMesh mesh(s.symMeshPath, &status);
    if (!status) return;
    const int vertexCount = mesh.numVertices();
    const MMatrix world = s.symMeshPath.inclusiveMatrix();
    for (size_t i = 0; i < s.seamPointVertices.size(); ++i) {
        const int v = s.seamPointVertices[i];
        MPoint p;
        if (v >= vertexCount || !mesh.getPoint(v, p, MSpace::kObject)) return;
        s.seamPointPairs[static_cast<unsigned int>(i)] = p * world;
    }
}

void rememberSymmetryMoment() {
    if (!symmetryActive()) return;
    SeamRecord now = seamNow();
    for (auto it = gMoments.begin(); it != gMoments.end(); ++it)
        if (it->mesh == now.mesh && sameIntArray(it->builtCounts, now.builtCounts) &&
            sameIntArray(it->builtVertices, now.builtVertices)) {
            now.alsoMadeWithSymmetryOff = it->alsoMadeWithSymmetryOff;
            gMoments.erase(it);
            break;
        }
    gMoments.push_back(now);
    size_t ints = 0;
    for (const SeamRecord& r : gMoments) ints += r.builtCounts.length() + r.builtVertices.length();
    while (gMoments.size() > 1 && (gMoments.size() > kMostMoments || ints > kMostMomentInts)) {
        ints -= gMoments.front().builtCounts.length() + gMoments.front().builtVertices.length();
        gMoments.erase(gMoments.begin());
    }
}

bool hasSuspendedSymmetry() {
    return gSuspended.held;
}

void oweSymmetryResume() {
    gResumeOwed = gSuspended.held;
}

bool symmetryResumeOwed() {
    return gResumeOwed && gSuspended.held;
}

void forgetSuspendedSymmetry() {
    dropSuspended();
    gMoments.clear();
}

void forgetSuspendedSeam() {
    dropSuspended();
}

bool resumeSymmetry() {
    const bool spanUndo = gSpanUndoPending;
    gSpanUndoPending = false;
    gResumeOwed = false;
    if (!gSuspended.held || symmetryActive()) return false;
    const MDagPath path = gSuspended.mesh;
    // A deleted mesh comes back with the deletion's undo: its seam is kept until then.
    if (!path.isValid() || path.fullPathName().length() == 0) return false;
    MFnMesh mesh(path);
    if (mesh.numPolygons() % 2 != 0) return false;
    // Symmetry comes back with a mesh it was on for, with the seam it had then: a mesh of a later step
    // that happens to fit the seam had symmetry off, and the undo of the step after it must leave it
    // off, or the undo of the step before it would switch it off again. A mesh no build has seen had
    // symmetry on when an undo from the switch-off's mesh gave it back (the span of edits checked at
    // one quiet moment).
    MIntArray counts, vertices;
    mesh.getVertices(counts, vertices);
    const SeamRecord* moment = momentFor(path, counts, vertices);
    // Faces an edit with symmetry off gave too are those of a mesh symmetry was on for only when the
    // undo went back past the switch-off.
    if (moment && moment->alsoMadeWithSymmetryOff && !gBeforeSwitchOff) moment = nullptr;
    if (!moment && !spanUndo) return false;
    const SeamRecord seam = moment ? *moment : gSuspended;
    if (!buildFromRecord(path, seam)) return false;
    dropSuspended();
    switchSymmetryOn(path);
    return true;
}
