// The Quad Draw mode: dots on a live reference mesh become quads of a separate build mesh. The mode
// owns the mouse and makes its own undo steps through zemCtx tool commands of edit kinds 1 to 3.
#pragma once

#include <maya/MFnMesh.h>
#include <maya/MIntArray.h>
#include <maya/MPoint.h>
#include <maya/MPointArray.h>
#include <maya/MVectorArray.h>

#include <list>

#include "manipulators/vLManipulator.h"
#include "topology_tools/quadDrawState.h"

class zemCtxCmd;

// A delete mark of a Ctrl+left stroke.
struct quadDrawDeleteMark {
    int kind = 0;   // 0 a dot, 1 a build-mesh face
    int index = 0;  // the dot index or the face index
};

class vLQuaDrawManipulator : public vLManipulator {
  public:
    vLQuaDrawManipulator();
    ~vLQuaDrawManipulator();

    void enterMode() override;
    // An action still running ends as its release would (a grab keeps what it moved as its own step):
    // its release will not come here.
    void exitMode() override;
    // An undo during an action ends it: its record is dropped, the dots or vertices it moved that the
    // undo left where it put them go back to where the press found them, and the later steps and the
    // release change nothing.
    void pressEndedByUndo() override;
    MString modeName() override { return "quadraw"; }
    void setHandleCursor(int handle) override;
    int draw(M3dView& view, bool picking) override;
    bool doPress(MEvent& event) override;
    bool doRelease(MEvent& event) override;
    bool doDrag(MEvent& event, zemTransformSnapshot* snapshot) override;
    bool hover(short x, short y, bool force) override;
    int pickHandle(M3dView&) override { return 0; }

    // One drag step of the current action; always false.
    bool dragQuadDrawAction(short x, short y);
    // The plain left press and its drag: places the dot of this press, then slides it. Always true.
    bool addQuadDrawDotAtCursor(short x, short y);

    // Undo records of the actions: open one of edit kind 1, 2 or 3 into pendingCommand with the
    // before state, and close it with the after state (finalize, or cancel when the change failed).
    zemCtxCmd* openQuadDrawRecord(int kind);
    void closeQuadDrawRecord(bool keep);

    // The queued quads into the build mesh, making the build mesh when there is none.
    void createBuildMesh(bool removeUsedDots, bool mergeFirstQuad);
    // Slides the grabbed dots or vertices by the cursor's offset from the press.
    void dragGrabbedPoints(int x, int y);
    // The middle press: the dot, else the build-mesh component, under the press point.
    bool grabPointsUnderCursor();
    void markDeleteUnderCursor(short x, short y);
    void deleteQuadDrawFaces();

    // ---- fields, in this order
    zemCtxCmd* pendingCommand = nullptr;  // the open undo record of the current action
    int draggedDot = -1;                  // the dot the current left press created
    MPoint stripAnchor;                   // view x, y where the last strip quad ended
    MPointArray stripLeadingEdge;         // world points of the last strip quad's leading edge
    MVectorArray strokeDirections;        // recent cursor motion vectors, newest first, at most 10
    MFnMesh buildMeshFn;                  // on the build mesh while vertices are dragged
    MIntArray grabbedIndices;             // grabbed dots or build-mesh vertices
    MPointArray grabbedScreenPoints;      // their view points at the press
    MPointArray pendingQuads;             // world corners of the queued quads, four per quad
    MIntArray pendingQuadDots;            // per corner the dot it came from, else -1
    std::list<quadDrawDeleteMark> pendingDeletes;
    MPointArray dotsAsLeft;  // the dots as the current action last left them
};

// Splits the build mesh along the edge ring under (x, y), at edge middles with middleButton, and puts
// the new vertices on the reference surface. Always true.
bool insertEdgeLoop(int x, int y, bool middleButton);
// Whether a Ctrl press at (x, y) welds: a vertex or edge of the build mesh (border ones only with
// quaDrawMmbWeld off), left in the pre-selection's current record.
bool pickWeldTarget(short x, short y);
