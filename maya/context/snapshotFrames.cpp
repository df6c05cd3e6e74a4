// The frames computed at load: each moved vertex's local frame (mirrored across the seam on the
// symmetry mesh), and the local-space groups, the connected pieces of the selection, with theirs.
#include "context/transformSnapshot.h"

#include <maya/MFnMesh.h>
#include <maya/MItMeshVertex.h>

#include "context/snapshotPlace.h"
#include "manipulators/alignedAxisFrame.h"
#include "mesh/symmetryQueries.h"

namespace {

void setTranslation(MMatrix& m, const MPoint& p) {
    m[3][0] = p.x;
    m[3][1] = p.y;
    m[3][2] = p.z;
}

// Grows the groups of one record breadth-first over the mesh's edges.
class GroupGrower {
  public:
    explicit GroupGrower(zemMeshRecord& record) : r_(record), around_(record.path), mesh_(record.path) {}

    void grow(int v) {
        const int g = r_.groupCount++;
        r_.vertexGroup[v] = g;
        r_.groupNormals.append(r_.normalSums[v]);
        r_.groupCenters.append(r_.startPoints[v]);
        r_.groupSizes.append(1);
        queue_.clear();
        neighboursOf(v);
        for (unsigned int k = 0; k < neighbours_.length(); ++k) queue_.push_back(neighbours_[k]);
        for (size_t head = 0; head < queue_.size(); ++head) {
            const int q = queue_[head];
            if (r_.vertexFlags[q] == 0 || r_.vertexGroup[q] != -1 || !joins(q, g)) continue;
            r_.vertexGroup[q] = g;
            r_.groupNormals[g] += r_.normalSums[q];
            r_.groupCenters[g] += r_.startPoints[q] - MPoint::origin;
            r_.groupSizes[g] += 1;
            neighboursOf(q);
            for (unsigned int k = 0; k < neighbours_.length(); ++k) {
                const int n = neighbours_[k];
                if (r_.vertexFlags[n] != 0 && r_.vertexGroup[n] == -1) queue_.push_back(n);
            }
        }
    }

  private:
    void neighboursOf(int v) {
        int previous;
        around_.setIndex(v, previous);
        around_.getConnectedVertices(neighbours_);
    }

    // Selected vertices join through any edge, edge ends through selected edges, face corners
    // through selected faces; the face test runs only when the edge test failed.
    bool joins(int q, int g) {
        const int flags = r_.vertexFlags[q];
        if (flags & 1) return true;
        int previous;
        around_.setIndex(q, previous);
        if ((flags & 2) && joinsAlongSelectedEdge(q, g)) return true;
        return (flags & 4) && joinsThroughSelectedFace(g);
    }

    bool joinsAlongSelectedEdge(int q, int g) {
        around_.getConnectedEdges(items_);
        for (unsigned int k = 0; k < items_.length(); ++k) {
            int2 ends;
            if (r_.edgeSelected[items_[k]] != 1 || !mesh_.getEdgeVertices(items_[k], ends)) continue;
            const int other = ends[0] == q ? ends[1] : ends[0];
            if (r_.vertexGroup[other] == g) return true;
        }
        return false;
    }

    bool joinsThroughSelectedFace(int g) {
        around_.getConnectedFaces(items_);
        for (unsigned int k = 0; k < items_.length(); ++k) {
            if (r_.faceSelected[items_[k]] != 1) continue;
            mesh_.getPolygonVertices(items_[k], corners_);
            for (unsigned int c = 0; c < corners_.length(); ++c)
                if (r_.vertexGroup[corners_[c]] == g) return true;
        }
        return false;
    }

    zemMeshRecord& r_;
    MItMeshVertex around_;
    MFnMesh mesh_;
    std::vector<int> queue_;
    MIntArray neighbours_, items_, corners_;
};

}  // namespace

void zemTransformSnapshot::vertexLocalFrame(zemMeshRecord& record, int vertex,
                                            MIntArray& vertexFrameScratch) {
    if (vertex < 0 || static_cast<size_t>(vertex) >= record.vertexFrames.size()) return;
    MMatrix& frame = record.vertexFrames[vertex];
    const MVector normal = record.normalSums[vertex];
    if (!symmetryActive() || !isSymmetryObject(record.path)) {
        alignedAxisFrame(frame, normal);
        return;
    }
    const zemMirrorRule mirrored(*this, record);
    if (mirrored.on()) {
        // The worked side and the seam take their frames as without symmetry, so that a local move
        // follows the manipulator's axes; a vertex of the other half takes the mirror image of its
        // counterpart's frame (that frame made from the counterpart's normal alone), with Z along its
        // own normal.
        const int c = mirrored.sourceOf(vertex);
        const MVector source = c < 0 ? MVector() : record.normalSums[c];
        alignedAxisFrame(frame, normal);
        if (source.length() <= 1e-10 || normal.length() <= 1e-10) return;
        const MMatrix counterpart = alignedAxisFrame(source);
        for (int r = 0; r < 2; ++r) {
            const MVector axis(counterpart[r][0], counterpart[r][1], counterpart[r][2]);
            const MVector mirroredAxis = mirrored.mirror.vector(axis).normal();
            for (int k = 0; k < 3; ++k) frame[r][k] = mirroredAxis[k];
        }
        return;
    }
    MVector seam;
    const bool onSeam = seamDirection(vertex, record.startPoints, seam, vertexFrameScratch);
    // A counterpart of smaller index already has its frame (the moved vertices go in ascending
    // order): this frame is chosen as its mirror image.
    const int c = symVertexCounterpart(vertex);
    if (c < 0 || c >= vertex) {
        alignedAxisFrame(frame, normal, onSeam ? &seam : nullptr);
        return;
    }
    const MMatrix counterpart = record.vertexFrames[c];
    const MVector mirror = (record.startPoints[vertex] - record.startPoints[c]).normal();
    alignedAxisFrame(frame, normal, onSeam ? &seam : nullptr, &counterpart, &mirror);
}

void zemTransformSnapshot::computeFramesAndGroups(zemMeshRecord& record) {
    const unsigned int vertices = record.startPoints.length();
    record.vertexGroup = MIntArray(vertices, -1);
    record.groupCount = 0;
    MIntArray seamScratch(vertices, -1);
    GroupGrower grower(record);
    for (unsigned int i = 0; i < record.movedVertices.length(); ++i) {
        const int v = record.movedVertices[i];
        vertexLocalFrame(record, v, seamScratch);
        if (record.vertexGroup[v] == -1) grower.grow(v);
    }
    record.groupFrames.resize(record.groupCount);
    for (int g = 0; g < record.groupCount; ++g) {
        const MPoint centre = record.groupCenters[g] / record.groupSizes[g];
        record.groupCenters[g] = centre;
        alignedAxisFrame(record.groupFrames[g], record.groupNormals[g]);
        setTranslation(record.groupFrames[g], centre);
    }
}
