// The transform snapshot: copying, the changed-mesh test, restoring and applying the points, and the
// small selection functions beside it (modifier merge mode, toggle mode of one component).
#include "transformSnapshot.h"

#include <maya/MFnMesh.h>
#include <maya/MFnSingleIndexedComponent.h>
#include <maya/MGlobal.h>
#include <windows.h>

#include <cmath>

#include "mesh/finiteFigures.h"
#include "mesh/topoSymmetry.h"

// Keeps a captured selection usable after its load: it tells whether the selection or its meshes
// have moved on, whether the figures are finite, and writes start or final points back to the
// meshes. Records are matched to selection items by position, so a list must keep the order it was
// loaded in. Final object-space points are read from the live mesh when the snapshot is copied
// without its history, so that copy belongs after the edit and before the points are applied
// again.
bool symMeshInSnapshot = false;
bool softSelListValid = false;

zemTransformSnapshot::~zemTransformSnapshot() {
    clickHistory.clear();
    records.clear();
}

void zemTransformSnapshot::copySnapshot(const zemTransformSnapshot& source) {
    if (this == &source) return;
    slideOnTarget = source.slideOnTarget;
    manipCenter = source.manipCenter;
    keyRecord = source.keyRecord;
    clickInSelection = source.clickInSelection;
    lastClickMesh = source.lastClickMesh;
    lastClickKind = source.lastClickKind;
    lastClickIndex = source.lastClickIndex;
    clickedElement = source.clickedElement;
    records = source.records;
    clickHistory = source.clickHistory;
    loadedSelection = source.loadedSelection;
    workedSide = source.workedSide;
}

void copySnapshotWithoutHistory(zemTransformSnapshot& target, zemTransformSnapshot& source) {
    // Swapping the history out makes the full copy below take an empty one, so the target ends
    // with no history and the long tables are never duplicated. The source is changed only until
    // the swap back, which is why it is not const.
    std::vector<zemComponentRecord> history;
    history.swap(source.clickHistory);
    target.copySnapshot(source);
    source.clickHistory.swap(history);
    // The copy is the undo state of the edit just made: a redo of a mesh with a transform writes the
    // points it left in object space, exactly.
    for (zemMeshRecord& record : target.records)
        if (record.holdsMesh() && record.objectStartPoints.length() != 0)
            MFnMesh(record.path).getPoints(record.objectFinalPoints, MSpace::kObject);
}

bool zemTransformSnapshot::meshChangedSinceSnapshot(const MSelectionList& list) {
    const unsigned int items = list.length();
    // An empty list counts as changed, and so does a different item count, since record k could
    // then no longer stand for item k.
    if (items == 0 || items != records.size()) return true;
    MPointArray current;
    for (unsigned int k = 0; k < items; ++k) {
        MDagPath path;
        MObject component;
        if (!list.getDagPath(k, path, component) || component.isNull()) continue;
        if (path.apiType() != MFn::kMesh || !records[k].holdsMesh()) continue;
        const MFn::Type kind = component.apiType();
        if (kind != MFn::kMeshVertComponent && kind != MFn::kMeshEdgeComponent &&
            kind != MFn::kMeshPolygonComponent)
            continue;
        // World space makes a moved transform count as a change too, even when the mesh's own
        // points are the same.
        MFnMesh(path).getPoints(current, MSpace::kWorld);
        const MPointArray& start = records[k].startPoints;
        if (current.length() != start.length()) return true;
        // The comparison has no tolerance: one vertex off by the smallest step is enough.
        for (unsigned int v = 0; v < current.length(); ++v)
            if (current[v] != start[v]) return true;
    }
    return false;
}

bool zemTransformSnapshot::selectionChangedSinceSnapshot(const MSelectionList& list) {
    MStringArray strings;
    list.getSelectionStrings(strings);
    if (strings.length() != loadedSelection.length()) return true;
    // Order matters: the same components listed in another order count as changed. The points are
    // read only once the strings agree.
    for (unsigned int i = 0; i < strings.length(); ++i)
        if (strings[i] != loadedSelection[i]) return true;
    return meshChangedSinceSnapshot(list);
}

bool zemTransformSnapshot::placedPointsFinite() const {
    for (const zemMeshRecord& record : records) {
        if (!record.holdsMesh()) continue;
        const unsigned int count = record.points.length();
        for (const MIntArray* vertices : {&record.movedVertices, &record.softVertices})
            for (unsigned int i = 0; i < vertices->length(); ++i) {
                // Only moved and soft vertices are tested, and an index outside the points is
                // skipped rather than read.
                const int v = (*vertices)[i];
                if (v >= 0 && static_cast<unsigned int>(v) < count && !isFinitePoint(record.points[v])) return false;
            }
    }
    return true;
}

namespace {

// An empty box has no centre that anything reads.
bool finiteCentre(const MBoundingBox& box, int count) {
    return count == 0 || isFinitePoint(box.center());
}

}  // namespace

bool zemTransformSnapshot::derivedFiguresFinite() const {
    const zemTopoSymmetry& s = topoSymmetry;
    if (!isFinitePoint(manipCenter) || !finiteCentre(s.allPointsBox, s.allPointsCount) ||
        !finiteCentre(s.side1Box, s.side1PointCount) || !finiteCentre(s.side2Box, s.side2PointCount))
        return false;
    for (const zemMeshRecord& record : records) {
        if (!record.holdsMesh()) continue;
        // With no moved vertices the box is not tested, as it may be empty.
        if (record.movedVertices.length() != 0 && !isFinitePoint(record.box.center())) return false;
        for (unsigned int i = 0; i < record.movedVertices.length(); ++i) {
            const int v = record.movedVertices[i];
            // Both arrays are indexed by mesh vertex, not by position in the moved list, and
            // without a range check, so the load must have sized them for every moved vertex.
            if (!isFiniteVector(record.normalSums[v]) || !isFiniteMatrix(record.vertexFrames[v])) return false;
        }
        for (unsigned int g = 0; g < record.groupCenters.length(); ++g)
            if (!isFinitePoint(record.groupCenters[g])) return false;
        for (const MMatrix& frame : record.groupFrames)
            if (!isFiniteMatrix(frame)) return false;
    }
    return std::isfinite(meanDistanceFromCenter());
}

void zemTransformSnapshot::restoreStartState() {
    for (zemMeshRecord& record : records)
        if (record.holdsMesh()) {
            MFnMesh mesh(record.path);
            // Equal lengths mean object-space points were captured; they go back without passing
            // through the world matrix. With 8 start points and 0 object points, the world
            // positions are written instead.
            if (record.objectStartPoints.length() == record.startPoints.length())
                mesh.setPoints(record.objectStartPoints, MSpace::kObject);
            else
                mesh.setPoints(record.startPoints, MSpace::kWorld);
        }
}

void zemTransformSnapshot::applyFinalState() {
    for (zemMeshRecord& record : records)
        if (record.holdsMesh()) {
            MFnMesh mesh(record.path);
            // Without final object points of matching length, the placed world points are used.
            if (record.objectFinalPoints.length() == record.points.length())
                mesh.setPoints(record.objectFinalPoints, MSpace::kObject);
            else
                mesh.setPoints(record.points, MSpace::kWorld);
        }
}

int modifierKeyState() {
    // The high bit says the key is down now; the mask drops the other bits.
    const bool shift = (GetAsyncKeyState(VK_SHIFT) & 0x8000) != 0;
    const bool ctrl = (GetAsyncKeyState(VK_CONTROL) & 0x8000) != 0;
    // Both keys must be tested first, or Ctrl+Shift would return 1 as plain Shift.
    if (shift && ctrl) return 2;
    if (shift) return 1;
    if (ctrl) return 3;
    return 0;
}

int toggleModeForComponent(const MDagPath& mesh, int kind, int index) {
    MFnSingleIndexedComponent single;
    // The component holds just this one index and names no mesh; the path given to the lookup
    // below ties it to one. For a face already selected, kind 539, the result is 3.
    const MObject component = single.create(static_cast<MFn::Type>(kind));
    single.addElement(index);
    MSelectionList active;
    MGlobal::getActiveSelectionList(active);
    return active.hasItem(mesh, component) ? 3 : 2;
}
