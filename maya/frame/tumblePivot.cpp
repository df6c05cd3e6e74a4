// The tumble pivot that follows the selection: the centre of the world-space box around what is
// selected becomes the pivot of every perspective camera, so that tumbling orbits the selection.
#include "tumblePivot.h"

#include <maya/MBoundingBox.h>
#include <maya/MDagPath.h>
#include <maya/MFnCamera.h>
#include <maya/MFnDagNode.h>
#include <maya/MFnMesh.h>
#include <maya/MFnSingleIndexedComponent.h>
#include <maya/MIntArray.h>
#include <maya/MItDag.h>
#include <maya/MItMeshEdge.h>
#include <maya/MItMeshPolygon.h>
#include <maya/MItMeshVertex.h>
#include <maya/MItSelectionList.h>
#include <maya/MPointArray.h>

#include <vector>

namespace {

// The selected points' box, folded point by point exactly as MBoundingBox::expand folds them (the
// first point sets both corners, a tie keeps the corner it has), without a call into Maya per point.
// Adding a point that was added before changes nothing.
class PointBounds {
  public:
    void add(const MPoint& point) {
        if (point.w == 1.0)
            addCartesian(point);
        else
            addCartesian(MPoint(point).cartesianize());
    }
    // Expanding by the two corners gives the box that expanding by every point gives.
    void addTo(MBoundingBox& box) const {
        if (empty_) return;
        box.expand(MPoint(loX_, loY_, loZ_));
        box.expand(MPoint(hiX_, hiY_, hiZ_));
    }

  private:
    void addCartesian(const MPoint& p) {
        if (empty_) {
            loX_ = hiX_ = p.x;
            loY_ = hiY_ = p.y;
            loZ_ = hiZ_ = p.z;
            empty_ = false;
            return;
        }
        // Most points fall inside the box: one predicted test each, rather than a min and max per
        // axis that every next point would wait for. (A coordinate that is NaN fails the test and
        // then changes nothing below, as in std::min and std::max.)
        if (loX_ <= p.x && p.x <= hiX_ && loY_ <= p.y && p.y <= hiY_ && loZ_ <= p.z && p.z <= hiZ_) return;
        if (p.x < loX_) loX_ = p.x;
        if (p.y < loY_) loY_ = p.y;
        if (p.z < loZ_) loZ_ = p.z;
        if (hiX_ < p.x) hiX_ = p.x;
        if (hiY_ < p.y) hiY_ = p.y;
        if (hiZ_ < p.z) hiZ_ = p.z;
    }

    bool empty_ = true;
    double loX_ = 0, loY_ = 0, loZ_ = 0, hiX_ = 0, hiY_ = 0, hiZ_ = 0;
};

// A selection of at least an eighth of a mesh's vertices or faces reads the mesh's arrays in one call
// each rather than walking: a step of the walk costs several times a point of the whole-mesh read,
// and a selection of every vertex or face of a dense mesh has millions of them. A smaller selection
// walks, so that a few elements on a dense mesh do not pay for the whole mesh.
bool readsWholeMesh(int selected, int meshCount) {
    return selected > 0 && 8LL * selected >= meshCount;
}

void addVertices(const MSelectionList& selection, PointBounds& box) {
    for (MItSelectionList item(selection, MFn::kMeshVertComponent); !item.isDone(); item.next()) {
        MDagPath path;
        MObject component;
        item.getDagPath(path, component);
        const MFnSingleIndexedComponent vertices(component);
        const MFnMesh mesh(path);
        if (readsWholeMesh(vertices.elementCount(), mesh.numVertices())) {
            MPointArray points;
            mesh.getPoints(points, MSpace::kWorld);
            MIntArray ids;
            vertices.getElements(ids);
            // A local copy of the box, which the compiler may keep in registers through the loop.
            const unsigned int numPoints = points.length();
            PointBounds bounds = box;
            for (unsigned int i = 0; i < ids.length(); ++i) {
                const int v = ids[i];
                // A vertex the mesh does not have counts as the origin, as the walk's position answers it.
                if (v >= 0 && static_cast<unsigned int>(v) < numPoints)
                    bounds.add(points[v]);
                else
                    bounds.add(MPoint());
            }
            box = bounds;
            continue;
        }
        for (MItMeshVertex vertex(path, component); !vertex.isDone(); vertex.next())
            box.add(vertex.position(MSpace::kWorld));
    }
}

void addEdgeEnds(const MSelectionList& selection, PointBounds& box) {
    for (MItSelectionList item(selection, MFn::kMeshEdgeComponent); !item.isDone(); item.next()) {
        MDagPath path;
        MObject component;
        item.getDagPath(path, component);
        for (MItMeshEdge edge(path, component); !edge.isDone(); edge.next()) {
            box.add(edge.point(0, MSpace::kWorld));
            box.add(edge.point(1, MSpace::kWorld));
        }
    }
}

// Where a face's corners start in the mesh's face-vertex list: a running sum while the faces are asked
// in ascending order, as a selection of ranges lists them, and a table of every face's start only once
// a face comes before the one asked last.
class FirstCorners {
  public:
    explicit FirstCorners(const MIntArray& counts) : counts_(counts) {}
    unsigned int of(unsigned int face) {
        if (table_.empty() && face < face_) {
            table_.assign(counts_.length() + 1, 0);
            for (unsigned int f = 0; f < counts_.length(); ++f) table_[f + 1] = table_[f] + counts_[f];
        }
        if (!table_.empty()) return table_[face];
        for (; face_ < face; ++face_) first_ += counts_[face_];
        return first_;
    }

  private:
    const MIntArray& counts_;
    unsigned int face_ = 0, first_ = 0;  // first_ is where face face_ starts
    std::vector<unsigned int> table_;
};

// The selected faces' corners from the mesh's point and face-vertex arrays, in the order the walk
// visits them. A vertex counts once, at its first corner: its later corners could not move the box.
// A face the mesh does not have adds nothing, as in the walk.
void addCornersFromArrays(const MFnMesh& mesh, const MFnSingleIndexedComponent& faces, PointBounds& box) {
    MPointArray points;
    mesh.getPoints(points, MSpace::kWorld);
    MIntArray counts, faceVertices;
    mesh.getVertices(counts, faceVertices);
    MIntArray ids;
    faces.getElements(ids);
    FirstCorners firstCorners(counts);
    std::vector<char> added(points.length(), 0);
    // Plain pointers and a local copy of the box: a store to a char may change any memory as far as
    // the compiler knows, so it would load the arrays' storage and the box again for every corner.
    const unsigned int numPoints = points.length();
    const MPoint* point = numPoints > 0 ? &points[0] : nullptr;
    const int* cornerVertex = faceVertices.length() > 0 ? &faceVertices[0] : nullptr;
    char* seen = added.data();
    PointBounds bounds = box;
    for (unsigned int i = 0; i < ids.length(); ++i) {
        const int face = ids[i];
        if (face < 0 || static_cast<unsigned int>(face) >= counts.length()) continue;
        const unsigned int first = firstCorners.of(face), end = first + counts[face];
        for (unsigned int c = first; c < end; ++c) {
            const int v = cornerVertex[c];
            if (v < 0 || static_cast<unsigned int>(v) >= numPoints || seen[v]) continue;
            seen[v] = 1;
            bounds.add(point[v]);
        }
    }
    box = bounds;
}

void addFaceCorners(const MSelectionList& selection, PointBounds& box) {
    MPointArray corners;
    for (MItSelectionList item(selection, MFn::kMeshPolygonComponent); !item.isDone(); item.next()) {
        MDagPath path;
        MObject component;
        item.getDagPath(path, component);
        const MFnSingleIndexedComponent faces(component);
        const MFnMesh mesh(path);
        if (readsWholeMesh(faces.elementCount(), mesh.numPolygons())) {
            addCornersFromArrays(mesh, faces, box);
            continue;
        }
        for (MItMeshPolygon face(path, component); !face.isDone(); face.next()) {
            face.getPoints(corners, MSpace::kWorld);
            for (unsigned int i = 0; i < corners.length(); ++i) box.add(corners[i]);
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
    PointBounds points;
    addVertices(selection, points);
    addEdgeEnds(selection, points);
    addFaceCorners(selection, points);
    MBoundingBox box;
    points.addTo(box);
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
