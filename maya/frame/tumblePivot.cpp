// The tumble pivot that follows the selection: the centre of the world-space box around what is
// selected becomes the pivot of every perspective camera, so that tumbling orbits the selection.
#include "tumblePivot.h"

#include <maya/MBoundingBox.h>
#include <maya/MDagPath.h>
#include <maya/MFnCamera.h>
#include <maya/MFnDagNode.h>
#include <maya/MItDag.h>
#include <maya/MItMeshEdge.h>
#include <maya/MItMeshPolygon.h>
#include <maya/MItMeshVertex.h>
#include <maya/MItSelectionList.h>
#include <maya/MPointArray.h>

namespace {

void addVertices(const MSelectionList& selection, MBoundingBox& box) {
    for (MItSelectionList item(selection, MFn::kMeshVertComponent); !item.isDone(); item.next()) {
        MDagPath path;
        MObject component;
        item.getDagPath(path, component);
        for (MItMeshVertex vertex(path, component); !vertex.isDone(); vertex.next())
            box.expand(vertex.position(MSpace::kWorld));
    }
}

void addEdgeEnds(const MSelectionList& selection, MBoundingBox& box) {
    for (MItSelectionList item(selection, MFn::kMeshEdgeComponent); !item.isDone(); item.next()) {
        MDagPath path;
        MObject component;
        item.getDagPath(path, component);
        for (MItMeshEdge edge(path, component); !edge.isDone(); edge.next()) {
            box.expand(edge.point(0, MSpace::kWorld));
            box.expand(edge.point(1, MSpace::kWorld));
        }
    }
}

void addFaceCorners(const MSelectionList& selection, MBoundingBox& box) {
    MPointArray corners;
    for (MItSelectionList item(selection, MFn::kMeshPolygonComponent); !item.isDone(); item.next()) {
        MDagPath path;
        MObject component;
        item.getDagPath(path, component);
        for (MItMeshPolygon face(path, component); !face.isDone(); face.next()) {
            face.getPoints(corners, MSpace::kWorld);
            for (unsigned int i = 0; i < corners.length(); ++i) box.expand(corners[i]);
        }
    }
}

void addWholeObjects(const MSelectionList& selection, MBoundingBox& box) {
    for (MItSelectionList item(selection, MFn::kTransform); !item.isDone(); item.next()) {
        if (item.hasComponents()) continue;
        MDagPath path;
        item.getDagPath(path);
        MBoundingBox objectBox = MFnDagNode(path).boundingBox();
        objectBox.transformUsing(path.inclusiveMatrix());
        box.expand(objectBox);
    }
}

}  // namespace

void setTumblePivotToSelection(const MSelectionList& selection) {
    // An item counts in every pass whose filter it matches.
    MBoundingBox box;
    addVertices(selection, box);
    addEdgeEnds(selection, box);
    addFaceCorners(selection, box);
    addWholeObjects(selection, box);
    // An empty selection leaves the box empty: its centre, the origin, is applied all the same.
    const MPoint centre = box.center();

    for (MItDag dag(MItDag::kDepthFirst, MFn::kCamera); !dag.isDone(); dag.next()) {
        MDagPath path;
        dag.getPath(path);
        MStatus attached;
        MFnCamera camera(path, &attached);
        if (!attached || camera.isOrtho()) continue;
        camera.setTumblePivot(centre);
    }
}
