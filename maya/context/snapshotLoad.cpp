// Loading the transform snapshot from a selection list: one record per mesh item with its start points,
// moved vertices, normal sums and box, then the weights, frames and groups, and the manipulator centre.
#include "context/transformSnapshot.h"

#include <maya/MFnComponent.h>
#include <maya/MFnMesh.h>
#include <maya/MFnMeshData.h>
#include <maya/MFnSingleIndexedComponent.h>
#include <maya/MStringArray.h>

#include <unordered_set>

#include "frame/zemOptionRows.h"
#include "frame/zemOptionTable.h"
#include "mesh/robustNormal.h"
#include "mesh/selectionHelpers.h"
#include "mesh/symmetryQueries.h"
#include "mesh/symmetryRevalidate.h"
#include "mesh/topoSymmetry.h"

namespace {

constexpr int kVertexKind = MFn::kMeshVertComponent;
constexpr int kEdgeKind = MFn::kMeshEdgeComponent;
constexpr int kFaceKind = MFn::kMeshPolygonComponent;

// The item's mesh shape and its vertex, edge or face component; a whole object (taken only with
// acceptObjects) stands for every vertex of its shape.
bool meshComponentOf(const MSelectionList& list, unsigned int j, bool acceptObjects, MDagPath& path,
                     MObject& component, int& kind) {
    if (!list.getDagPath(j, path, component)) return false;
    if (component.isNull()) {
        if (!acceptObjects) return false;
        path.extendToShape();
        if (path.apiType() != MFn::kMesh) return false;
        MFnSingleIndexedComponent all;
        component = all.create(MFn::kMeshVertComponent);
        all.setCompleteData(MFnMesh(path).numVertices());
    }
    if (path.apiType() != MFn::kMesh) return false;
    kind = MFnComponent(component).componentType();
    return kind == kVertexKind || kind == kEdgeKind || kind == kFaceKind;
}

// Records merge only items on the same shape: the arrays of one shape mean nothing for another, even
// under the same transform. Answers the record's index, j for a new one, or -1 to skip the item.
int targetRecord(const std::vector<zemMeshRecord>& records, unsigned int j, const MDagPath& path) {
    const MObject transform = path.transform();
    const MObject shape = path.node();
    for (unsigned int i = 0; i < j; ++i) {
        const MDagPath& other = records[i].path;
        if (other.transform() != transform || other.node() != shape) continue;
        return records[i].holdsMesh() ? static_cast<int>(i) : -1;
    }
    return static_cast<int>(j);
}

void startRecord(zemMeshRecord& record, const MFnMesh& mesh) {
    record.recordKind = zemMeshRecord::kMesh;
    mesh.getPoints(record.startPoints, MSpace::kWorld);
    record.objectStartPoints.clear();
    MDagPath path;
    if (mesh.getPath(path) && !(path.inclusiveMatrix() == MMatrix::identity))
        mesh.getPoints(record.objectStartPoints, MSpace::kObject);
    record.points = record.startPoints;
    const unsigned int vertices = record.startPoints.length();
    record.movedVertices.clear();
    record.softVertices.clear();
    record.vertexFlags = MIntArray(vertices, 0);
    record.edgeSelected = MIntArray(static_cast<unsigned int>(mesh.numEdges()), 0);
    record.faceSelected = MIntArray(static_cast<unsigned int>(mesh.numPolygons()), 0);
    record.groupNormals.clear();
    record.groupCenters.clear();
    record.groupSizes.clear();
    record.groupFrames.clear();
    record.vertexFrames.assign(vertices, MMatrix());
    record.normalSums = MVectorArray(vertices);
    record.box.clear();
}

void rebuildMovedVertices(zemMeshRecord& record) {
    record.movedVertices.clear();
    for (unsigned int v = 0; v < record.vertexFlags.length(); ++v)
        if (record.vertexFlags[v] != 0) record.movedVertices.append(static_cast<int>(v));
}

// The clicked component lies on this item's mesh: the same transform, and the same shape when the
// click names one.
bool onClickedMesh(const MDagPath& item, const MDagPath& clicked) {
    if (clicked.transform() != item.transform()) return false;
    return clicked.apiType() != MFn::kMesh || clicked.node() == item.node();
}

// Reads one item's component into its record (step 4.10).
class ItemReader {
  public:
    ItemReader(zemTransformSnapshot& snapshot, int recordIndex, const MDagPath& path, bool symmetric,
               int componentCount)
        : snapshot_(snapshot),
          record_(snapshot.records[recordIndex]),
          recordIndex_(recordIndex),
          path_(path),
          mesh_(path),
          symmetric_(symmetric),
          mayaNormals_(componentCount > gOptionTable[zemOptionSlot::specialLocalThresh].intValue),
          onClickedMesh_(onClickedMesh(path, snapshot.lastClickMesh)),
          clickKind_(snapshot.lastClickKind),
          clickIndex_(snapshot.lastClickIndex) {
        clickOnWorkedSide();
    }

    void readVertices(const MIntArray& vertices) {
        const int count = static_cast<int>(record_.vertexFlags.length());
        for (unsigned int i = 0; i < vertices.length(); ++i) {
            const int v = vertices[i];
            if (v < 0 || v >= count) continue;
            noteLast(kVertexKind, v);
            if (record_.vertexFlags[v] == 0) countVertex(v);
            record_.vertexFlags[v] |= 1;
            record_.normalSums[v] += vertexNormal(v);
            matchClick(kVertexKind, v);
        }
    }

    void readEdges(const MIntArray& edges) {
        for (unsigned int i = 0; i < edges.length(); ++i) {
            const int e = edges[i];
            int2 ends;
            if (!mesh_.getEdgeVertices(e, ends)) continue;
            record_.edgeSelected[e] = 1;
            noteLast(kEdgeKind, e);
            for (int v : ends) {
                if (record_.vertexFlags[v] == 0) {
                    countVertex(v);
                    record_.normalSums[v] += vertexNormal(v);
                }
                record_.vertexFlags[v] |= 2;
            }
            matchClick(kEdgeKind, e);
        }
    }

    void readFaces(const MIntArray& faces) {
        record_.lastKind = kFaceKind;
        MIntArray corners;
        for (unsigned int i = 0; i < faces.length(); ++i) {
            const int f = faces[i];
            MVector normal;
            if (!mesh_.getPolygonVertices(f, corners)) continue;
            noteLast(kFaceKind, f);
            record_.faceSelected[f] = 1;
            mesh_.getPolygonNormal(f, normal, MSpace::kWorld);
            for (unsigned int k = 0; k < corners.length(); ++k) {
                const int v = corners[k];
                if (record_.vertexFlags[v] == 0) countVertex(v);
                record_.normalSums[v] += normal;
                record_.vertexFlags[v] |= 4;
            }
            matchClick(kFaceKind, f);
        }
    }

    // With symmetry on, the mirrors of the item's elements on the symmetry mesh move with them, also
    // when the selection was made outside the tool and holds one side only. The item's last element
    // stays the one that orients the manipulator.
    void readMirrors(int kind, const MIntArray& elements) {
        if (!symmetric_ || !symmetryActive()) return;
        std::unordered_set<int> own;
        for (unsigned int i = 0; i < elements.length(); ++i) own.insert(elements[i]);
        MIntArray mirrors, corners;
        for (unsigned int i = 0; i < elements.length(); ++i) {
            const int element = elements[i];
            int mirror = -1;
            if (kind == kVertexKind) {
                mirror = symVertexCounterpart(element);
            } else if (kind == kEdgeKind) {
                mirror = symEdgeCounterpart(element);
            } else if (mesh_.getPolygonVertices(element, corners)) {
                mirror = symFaceFromVertices(corners);
            }
            if (mirror >= 0 && own.insert(mirror).second) mirrors.append(mirror);
        }
        if (mirrors.length() == 0) return;
        const int lastKind = record_.lastKind, lastIndex = record_.lastIndex;
        if (kind == kVertexKind)
            readVertices(mirrors);
        else if (kind == kEdgeKind)
            readEdges(mirrors);
        else
            readFaces(mirrors);
        record_.lastKind = lastKind;
        record_.lastIndex = lastIndex;
    }

  private:
    void setLast(int kind, int index) {
        record_.lastKind = kind;
        record_.lastIndex = index;
    }

    // The last element read orients the manipulator. On the symmetry mesh an element of the half
    // opposite the worked side does not take that over from one of the worked side or the seam (a
    // click in the tool selects the clicked element with its mirror after it), so that the
    // manipulator stands where the edit is worked out.
    void noteLast(int kind, int index) {
        const bool otherHalf =
            symmetric_ && symmetryActive() && symSideByType(index, kind) == otherSymmetrySide(snapshot_.workedSide);
        if (otherHalf && lastOnWorkedSide_) return;
        setLast(kind, index);
        lastOnWorkedSide_ = !otherHalf;
    }

    // Counting feeds the symmetry side boxes, and the record's box on the seam or the active side.
    void countVertex(int v) {
        expandSideBoxes(record_.path, record_.startPoints, v);
        if (!symmetric_ || onSeamOrActiveSide(v)) record_.box.expand(record_.startPoints[v]);
    }

    // Maya's own normal for large items: the robust one floods over neighbouring faces.
    MVector vertexNormal(int v) const {
        if (!mayaNormals_) return robustVertexNormal(path_, v);
        MVector normal;
        mesh_.getVertexNormal(v, normal, MSpace::kWorld);
        return normal;
    }

    // On the symmetry mesh a click on the half opposite the worked side (a click-drag that grabbed the
    // selection's mirror image since) stands for its mirror: the manipulator, and the local frame the
    // edit turns about, stay where the edit is worked out, as with noteLast.
    void clickOnWorkedSide() {
        if (!onClickedMesh_ || !symmetric_ || !symmetryActive() ||
            symSideByType(clickIndex_, clickKind_) != otherSymmetrySide(snapshot_.workedSide))
            return;
        MIntArray corners;
        if (clickKind_ == kVertexKind)
            clickIndex_ = symVertexCounterpart(clickIndex_);
        else if (clickKind_ == kEdgeKind)
            clickIndex_ = symEdgeCounterpart(clickIndex_);
        else
            clickIndex_ = mesh_.getPolygonVertices(clickIndex_, corners) ? symFaceFromVertices(corners) : -1;
    }

    void matchClick(int kind, int element) {
        if (onClickedMesh_ && clickIndex_ >= 0 && clickKind_ == kind && clickIndex_ == element) {
            snapshot_.clickInSelection = true;
            snapshot_.clickedElement = element;
            snapshot_.keyRecord = recordIndex_;
        }
    }

    zemTransformSnapshot& snapshot_;
    zemMeshRecord& record_;
    int recordIndex_;
    MDagPath path_;
    MFnMesh mesh_;
    bool symmetric_;
    bool mayaNormals_;
    bool onClickedMesh_;
    int clickKind_, clickIndex_;  // the click that orients the manipulator, on the worked side
    bool lastOnWorkedSide_ = false;
};

// A selection on one side of the seam only is worked on from that side: it moves as asked, its
// mirrors follow, and the manipulator sits on it. A selection on both sides keeps the side the user
// worked on last.
void workFromSelectedSide(const MSelectionList& list) {
    int onSide[3] = {0, 0, 0};
    for (unsigned int j = 0; j < list.length(); ++j) {
        MDagPath path;
        MObject component;
        if (!list.getDagPath(j, path, component) || component.isNull() || !isSymmetryObject(path)) continue;
        const int kind = MFnComponent(component).componentType();
        MIntArray elements;
        MFnSingleIndexedComponent(component).getElements(elements);
        for (unsigned int i = 0; i < elements.length(); ++i) {
            const int side = symSideByType(elements[i], kind);
            if (side == 1 || side == 2) ++onSide[side];
        }
    }
    const int active = topoSymmetry.activeSide == 2 ? 2 : 1, other = otherSymmetrySide(active);
    if (onSide[active] == 0 && onSide[other] != 0) topoSymmetry.activeSide = other;
}

}  // namespace

bool zemTransformSnapshot::loadItem(const MSelectionList& list, unsigned int j, bool acceptObjects) {
    MDagPath path;
    MObject component;
    int kind = 0;
    if (!meshComponentOf(list, j, acceptObjects, path, component, kind)) return false;
    const bool symmetric = isSymmetryObject(path);
    if (symmetric) symMeshInSnapshot = true;
    if (isIntermediateObject(path)) return false;

    const int k = targetRecord(records, j, path);
    if (k < 0) return true;
    if (!clickInSelection) keyRecord = k;
    zemMeshRecord& record = records[k];
    record.path = path;
    MFnMeshData data;
    record.referenceMesh = data.create();
    record.referenceMeshFn.copy(path.node(), record.referenceMesh);
    if (k == static_cast<int>(j)) startRecord(record, MFnMesh(path));

    MFnSingleIndexedComponent elements(component);
    MIntArray indices;
    elements.getElements(indices);
    ItemReader reader(*this, k, path, symmetric, elements.elementCount());
    if (kind == kVertexKind)
        reader.readVertices(indices);
    else if (kind == kEdgeKind)
        reader.readEdges(indices);
    else
        reader.readFaces(indices);
    reader.readMirrors(kind, indices);
    return true;
}

bool zemTransformSnapshot::loadSnapshotFromSelection(const MSelectionList& list, bool fullDistances,
                                                     bool acceptObjects) {
    softSelListValid = false;
    manipCenter = MPoint(0, 0, 0, 1);
    resetSideBoxes();
    MStringArray strings;
    list.getSelectionStrings(strings);
    loadedSelection = strings;
    if (strings.length() == 0) return false;

    const unsigned int items = list.length();
    keyRecord = 0;
    clickInSelection = false;
    symMeshInSnapshot = false;
    // Every slot starts as a fresh empty record. Slots kept from the last load are emptied by
    // assignment, which keeps their arrays' storage: a reload of a large mesh then maps no new memory.
    records.resize(items);
    for (zemMeshRecord& record : records) record = zemMeshRecord();
    // The mirrors read below are those of the mesh as it is now, not of the mesh before a topology
    // change (an undo, a redo, a connect inside a press, a MEL edit) that no idle moment has yet followed.
    settleSymmetryMap();
    // The side decides which vertices count for the boxes as they are read.
    if (symmetryActive()) workFromSelectedSide(list);
    workedSide = topoSymmetry.activeSide == 2 ? 2 : 1;
    bool loaded = false;
    for (unsigned int j = 0; j < items; ++j) loaded = loadItem(list, j, acceptObjects) || loaded;
    // Nothing reads the moved vertices while items are read, so each record's list is built once.
    for (zemMeshRecord& record : records)
        if (record.holdsMesh()) rebuildMovedVertices(record);

    if (gOptionTable[zemOptionSlot::useSoftSel].intValue != 0)
        for (zemMeshRecord& record : records)
            if (record.holdsMesh()) computeSoftWeights(record, fullDistances);
    for (zemMeshRecord& record : records)
        if (record.holdsMesh()) computeFramesAndGroups(record);
    manipCenter = symManipCenter();
    return loaded;
}
