// The transform snapshot: the selection captured per mesh before a drag (start and current points,
// moved vertices, frames, local-space groups, soft-selection weights), the manipulator centre and the
// click history; its loading, restoring and applying, the manipulator frame computed from it and the
// soft selection over it.
#pragma once

#include <maya/MColor.h>
#include <maya/MDagPath.h>
#include <maya/MIntArray.h>
#include <maya/MPoint.h>
#include <maya/MSelectionList.h>
#include <maya/MStringArray.h>

#include <cmath>
#include <vector>

#include "mesh/meshRecord.h"

class M3dView;
class MEulerRotation;
class MVector;
class vLManipulator;
class zemPointPlacer;
struct zemClickElement;

// One entry of the click history, a value type (the click selection fills and reads it).
struct zemComponentRecord {
    int mergeMode = 0;            // the merge mode the click was given: 0 replace, 1 toggle, 2 add, 3 remove
    MIntArray directionTable;     // per component of the kind, the direction list holding it, or -1
    MIntArray directionLists[4];  // what the four-direction walk reached, in walk order
    int meetPositions[4] = {-1, -1, -1, -1};
    int continuationDirection = -1;
    bool isClick = false;  // false for the empty record a selection commit pushes
    int kind = 0;          // 541 vertex, 538 edge, 539 face
    int index = -1;
    MDagPath mesh;
};

class zemTransformSnapshot {
  public:
    bool slideOnTarget = false;
    MPoint manipCenter = MPoint(0, 0, 0, 1);
    int keyRecord = 0;
    bool clickInSelection = false;
    MDagPath lastClickMesh;
    int lastClickKind = 0;
    int lastClickIndex = -1;
    // With clickInSelection, the element the click orients the manipulator by: the clicked one, or on
    // the symmetry mesh its mirror when the click lies on the half opposite the worked side.
    int clickedElement = -1;
    std::vector<zemMeshRecord> records;
    std::vector<zemComponentRecord> clickHistory;
    // The selection strings of the list the last load read (empty ones included): a list that names
    // other components than these was not loaded.
    MStringArray loadedSelection;
    // With symmetry on, the side of the seam the last load worked from (1 or 2): its boxes centre the
    // manipulator, and the edits mirror what they do there onto the other half, whatever changes the
    // map's active side before the drag.
    int workedSide = 1;
    // Counts the steps of the three edits below that placed the points: a drag step that an edit
    // dropped (a clamped scale, a handle off its constraint) left the points where they were.
    unsigned placedSteps = 0;

    zemTransformSnapshot() = default;
    ~zemTransformSnapshot();
    zemTransformSnapshot(const zemTransformSnapshot&) = delete;
    zemTransformSnapshot& operator=(const zemTransformSnapshot&) = delete;

    // transformSnapshot.cpp (the load in snapshotLoad.cpp, the frames in snapshotFrames.cpp)
    void copySnapshot(const zemTransformSnapshot& source);
    bool loadSnapshotFromSelection(const MSelectionList& list, bool fullDistances, bool acceptObjects);
    bool meshChangedSinceSnapshot(const MSelectionList& list);
    // The list names other components than the last load read, or its meshes changed since.
    bool selectionChangedSinceSnapshot(const MSelectionList& list);
    // Every moved and soft-selected point of every record is a finite point.
    bool placedPointsFinite() const;
    // What the last load derived from the points is finite: the manipulator centre, the side boxes'
    // centres, the records' boxes, normals, frames and local-space groups, and the scale drag's unit.
    bool derivedFiguresFinite() const;
    void restoreStartState();
    void applyFinalState();
    // vertexFrameScratch: one entry per vertex of the record's mesh, filled with -1.
    void vertexLocalFrame(zemMeshRecord& record, int vertex, MIntArray& vertexFrameScratch);

    // manipFrame.cpp
    void computeManipFrame(vLManipulator* manip);

    // The drags, each from the start points with the total change since the press: a vector in the
    // axes of the coordinate space (snapshotMove.cpp), a rotation (snapshotRotate.cpp), the scale
    // manipulator's frame and three factors (snapshotScale.cpp). The last is the scale drag's unit.
    void moveSnapshot(const MVector& delta);
    void rotateSnapshot(const MEulerRotation& rotation);
    void scaleSnapshot(const MMatrix& frame, const MVector& factors);
    double meanDistanceFromCenter() const;

    // softSelection.cpp
    void computeSoftWeights(zemMeshRecord& record, bool fullDistances);
    void refreshSoftSelection();
    double shapedSoftWeight(const zemMeshRecord& record, int vertex) const;
    void drawSoftSelWeights(M3dView& view, bool insideDraw);

    // clickSelection.cpp: click selection with its history (merge modes 0 replace, 1 toggle, 2 add,
    // 3 remove; kinds 541, 538, 539).
    void clickSelectComponent(const MDagPath& mesh, int kind, int index, int mergeMode);
    void previewLoopRingClick(const MDagPath& mesh, int kind, int index, int mergeMode,
                              std::vector<zemClickElement>& elements);
    void extendLoopRingClick(const MDagPath& mesh, int kind, int index, int mergeMode, int& effectiveMode,
                             std::vector<zemClickElement>& elements, int& continuationDirection);
    bool mergeComponentSelection(const MDagPath& mesh, int kind, const std::vector<zemClickElement>& elements,
                                 int effectiveMode, MSelectionList& merged);
    void pushSelHistory(const zemComponentRecord& record);
    zemComponentRecord popSelHistory();
    bool hasSelHistory() const;
    void commitSelection(const MSelectionList& selection, bool pushEmpty);
    void commitCurrentSelection();

  private:
    // snapshotLoad.cpp: step 4 of the load for item j; true when it named a mesh that is not an
    // intermediate object.
    bool loadItem(const MSelectionList& list, unsigned int j, bool acceptObjects);
    // snapshotFrames.cpp: the vertex frames, the local-space groups and their frames of one record.
    void computeFramesAndGroups(zemMeshRecord& record);
    void moveSoftVertices(zemMeshRecord& record, zemPointPlacer& placer, const MVector& delta,
                          const MVector& worldDelta, bool local);
    void rotateSoftVertices(zemMeshRecord& record, zemPointPlacer& placer, const MEulerRotation& rotation,
                            const MString& space);
};

// Set when a loaded item lies on the symmetry mesh; cleared at the start of every load.
extern bool symMeshInSnapshot;
// The soft-selection display list is up to date; every load clears it.
extern bool softSelListValid;

// A soft weight shaped by the falloff curve of option softSelFalloffType: 1 "Pinch", 2 "Linear", any
// other "Bubble". Inline, so that the loops over every soft vertex read the option once.
inline double softFalloffCurve(double weight, int falloffType) {
    switch (falloffType) {
        case 1:  // "Pinch"
            return weight * weight;
        case 2:  // "Linear"
            return weight;
        default:  // "Bubble"
            return std::sin(weight * 1.57079632679489661923);
    }
}

// softSelection.cpp: softSelInnerColor x weight + softSelOuterColor x (1 - weight), all four channels.
MColor blendColor(double weight);

// transformSnapshot.cpp: what a tool command keeps of the context's snapshot, everything but the click
// history (undo reads only the mesh records, and the history may hold selItemsMax mesh-long tables).
void copySnapshotWithoutHistory(zemTransformSnapshot& target, zemTransformSnapshot& source);

// transformSnapshot.cpp: the merge mode of the modifier keys held now (GetAsyncKeyState): none 0,
// Shift 1, Ctrl+Shift 2, Ctrl 3.
int modifierKeyState();
// 3 (remove) when that single component is in the active selection, else 2 (add).
int toggleModeForComponent(const MDagPath& mesh, int kind, int index);
