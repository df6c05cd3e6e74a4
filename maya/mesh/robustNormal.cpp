// The robust vertex normal: a breadth-first search over coincident neighbours for intact faces.
#include "mesh/robustNormal.h"

#include <maya/MItMeshPolygon.h>
#include <maya/MItMeshVertex.h>

#include <deque>
#include <set>

#include "mesh/finiteFigures.h"

MVector robustVertexNormal(const MDagPath& meshPath, int vertex) {
    MStatus status;
    MItMeshVertex vertexIt(meshPath, MObject::kNullObj, &status);
    MItMeshPolygon faceIt(meshPath, MObject::kNullObj, &status);
    int previous;
    if (!status || !vertexIt.setIndex(vertex, previous)) return MVector(0, 0, 0);
    const MPoint origin = vertexIt.position(MSpace::kWorld);

    std::deque<int> queue{vertex};
    // A neighbour is marked when it is queued, so none is queued twice and the search ends even
    // where coincident vertices form a ring.
    std::set<int> visited;
    MIntArray faces, neighbours;
    while (!queue.empty()) {
        const int q = queue.front();
        queue.pop_front();
        // The neighbour loop below moves this same iterator, so it has to be set on q again before
        // anything is read from it.
        if (!vertexIt.setIndex(q, previous)) continue;
        vertexIt.getConnectedFaces(faces);
        MVector sum(0, 0, 0);
        int usable = 0;
        for (unsigned i = 0; i < faces.length(); ++i) {
            if (!faceIt.setIndex(faces[i], previous)) continue;
            double area = 0;
            faceIt.getArea(area, MSpace::kWorld);
            // A face flagged as zero-area still counts when its world area exceeds 0.001. The
            // negated comparison also drops a flagged face whose area is not a number.
            if (faceIt.zeroArea() && !(area > 0.001)) continue;
            MVector normal;
            if (!faceIt.getNormal(normal, MSpace::kWorld) || !isFiniteVector(normal)) continue;
            sum += normal;
            ++usable;
        }
        if (usable > 0) {
            if (vertexIt.onBoundary()) return sum.normal();
            MVector normal;
            // A neighbour that is not a number spoils Maya's average; the intact faces still give one.
            if (!vertexIt.getNormal(normal, MSpace::kWorld) || !isFiniteVector(normal)) return sum.normal();
            return normal;
        }
        // Reached only when no face of q was usable. The ids are copied out first because the loop
        // moves the iterator off q.
        vertexIt.getConnectedVertices(neighbours);
        for (unsigned i = 0; i < neighbours.length(); ++i) {
            const int n = neighbours[i];
            if (visited.count(n) || !vertexIt.setIndex(n, previous)) continue;
            // Measured from the starting vertex, not from q, so a chain of tiny steps cannot drift
            // away: with steps of 0.8e-5 in one direction, the second vertex lies 1.6e-5 off and
            // is refused.
            if (!vertexIt.position(MSpace::kWorld).isEquivalent(origin, 1e-5)) continue;
            visited.insert(n);
            queue.push_back(n);
        }
    }
    return MVector(0, 0, 0);
}
