// The component walker's topology and geometry of the current component.
#include "mesh/componentWalker.h"

#include <maya/MDagPath.h>
#include <maya/MFnCamera.h>

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "mesh/trackedView.h"

namespace {

bool contains(const MIntArray& array, int value) {
    for (unsigned i = 0; i < array.length(); ++i)
        if (array[i] == value) return true;
    return false;
}

bool shareElement(const MIntArray& a, const MIntArray& b) {
    for (unsigned i = 0; i < a.length(); ++i)
        if (contains(b, a[i])) return true;
    return false;
}

}  // namespace

// All three iterators are built whatever the kind, since queries cross over: a face finds its
// neighbours through the vertex iterator, and walkEdgeChains uses the edge iterator.
zemComponentWalker::zemComponentWalker(int componentKind, MDagPath path)
    : meshPath(path), kind(componentKind) {
    vertexIter = std::make_unique<MItMeshVertex>(meshPath);
    edgeIter = std::make_unique<MItMeshEdge>(meshPath);
    polyIter = std::make_unique<MItMeshPolygon>(meshPath);
    mesh.setObject(meshPath);
}

zemComponentWalker::~zemComponentWalker() {
    vertexIter.reset();
    edgeIter.reset();
    polyIter.reset();
}

// previousIndex is also overwritten by queries that move another kind's iterator, so it is no
// dependable way back to an earlier component.
MStatus zemComponentWalker::setComponentIndex(int index) {
    switch (kind) {
        case kZemEdge:
            return edgeIter->setIndex(index, previousIndex);
        case kZemFace:
            return polyIter->setIndex(index, previousIndex);
        case kZemVertex:
            return vertexIter->setIndex(index, previousIndex);
        default:
            return MS::kSuccess;
    }
}

void zemComponentWalker::getConnectedComponents(MIntArray& out) {
    out.clear();
    switch (kind) {
        case kZemEdge:
            edgeIter->getConnectedEdges(out);
            break;
        case kZemFace: {
            MIntArray vertices, faces;
            polyIter->getVertices(vertices);
            // A quad inside a regular grid has four faces around each corner, so it yields 16
            // entries, four of them the face itself. The polygon iterator stays where it was.
            for (unsigned i = 0; i < vertices.length(); ++i) {
                if (!vertexIter->setIndex(vertices[i], previousIndex)) continue;
                vertexIter->getConnectedFaces(faces);
                for (unsigned j = 0; j < faces.length(); ++j) out.append(faces[j]);
            }
            break;
        }
        case kZemVertex:
            vertexIter->getConnectedVertices(out);
            break;
        default:
            break;
    }
}

void zemComponentWalker::getComponentsWithinAngle(MIntArray& out, const MVectorArray& directions,
                                                  double tolerance) {
    out.clear();
    MIntArray neighbours;
    // Gathered before the loop, because setComponentIndex moves the very iterator the neighbours
    // are read from.
    getConnectedComponents(neighbours);
    // The margin lets a tolerance of 0 accept parallel normals whose computed angle rounds to
    // slightly more than 0.
    const double limit = tolerance + 0.001;
    for (unsigned i = 0; i < neighbours.length(); ++i) {
        if (!setComponentIndex(neighbours[i])) continue;
        const MVector normal = getComponentNormal();
        for (unsigned d = 0; d < directions.length(); ++d)
            // A zero normal or direction has no angle (NaN), which never passes.
            if (normal.angle(directions[d]) <= limit) {
                // Stopping at the first match adds a neighbour once per listing, however many
                // directions it fits; repeats in a face's neighbour list carry over to the output.
                out.append(neighbours[i]);
                break;
            }
    }
}

MVector zemComponentWalker::getComponentNormal() {
    MVector normal(0, 0, 0);
    switch (kind) {
        case kZemEdge: {
            MIntArray faces;
            edgeIter->getConnectedFaces(faces);
            // Faces with normals (0, 0, 1) and (1, 0, 0) give (1, 0, 1), halfway between. The
            // length does not matter to an angle test, but opposite normals cancel to zero and
            // then match no direction.
            for (unsigned i = 0; i < faces.length(); ++i) {
                MVector n;
                if (mesh.getPolygonNormal(faces[i], n, MSpace::kWorld)) normal += n;
            }
            break;
        }
        case kZemFace:
            if (!polyIter->getNormal(normal, MSpace::kWorld)) normal = MVector(0, 0, 0);
            break;
        case kZemVertex:
            if (!vertexIter->getNormal(normal, MSpace::kWorld)) normal = MVector(0, 0, 0);
            break;
        default:
            break;
    }
    return normal;
}

bool zemComponentWalker::isBackFacing() {
    vlRedrawManager& manager = redrawManager();
    if (!manager.viewTracked) return false;
    MDagPath camera;
    if (!manager.trackedView.getCamera(camera)) return false;
    // The view direction points from the camera into the scene. Looking along (0, 0, -1), a normal
    // of (0, 0, 1) gives -1 and faces the camera, while (0, 0, -1) gives 1 and faces away. One
    // direction serves the whole view, so perspective towards its sides is not taken into account.
    const MVector viewDirection = MFnCamera(camera).viewDirection(MSpace::kWorld);
    MVector facing(0, 0, 0);
    switch (kind) {
        case kZemEdge: {
            MStatus status;
            int ends[2] = {edgeIter->index(0, &status), edgeIter->index(1, &status)};
            if (!status) return false;
            for (int end : ends) {
                MVector n;
                if (mesh.getVertexNormal(end, n, MSpace::kWorld)) facing += n;
            }
            break;
        }
        case kZemFace:
            if (!polyIter->getNormal(facing, MSpace::kWorld)) return false;
            break;
        case kZemVertex:
            if (!vertexIter->getNormal(facing, MSpace::kWorld)) return false;
            break;
        default:
            return false;
    }
    // Edge-on counts as facing away.
    return facing * viewDirection >= 0.0;
}

// Edges and vertices are appended to points without clearing it, so leftovers from an earlier call
// would stay. vertexIds is filled for vertices, and without a proxy for edges and triangulated
// faces; otherwise it comes back empty.
bool zemComponentWalker::getComponentDrawPoints(MPointArray& points, MIntArray* vertexIds, bool triangles) {
    if (edgeIter->count() == 0) return false;
    if (vertexIds) vertexIds->clear();
    switch (kind) {
        case kZemEdge:
            if (smoothProxy) {
                smoothEdgePoints(*smoothProxy, edgeIter->index(), points);
            } else {
                points.append(edgeIter->point(0, MSpace::kWorld));
                points.append(edgeIter->point(1, MSpace::kWorld));
                if (vertexIds) {
                    vertexIds->append(edgeIter->index(0));
                    vertexIds->append(edgeIter->index(1));
                }
            }
            break;
        case kZemFace:
            if (smoothProxy) {
                const int polygon = static_cast<int>(polyIter->index());
                if (triangles) {
                    smoothFacePoints(*smoothProxy, polygon, points);
                } else {
                    MIntArray edges;
                    polyIter->getEdges(edges);
                    for (unsigned i = 0; i < edges.length(); ++i)
                        smoothEdgePoints(*smoothProxy, edges[i], points);
                }
            } else if (triangles) {
                MIntArray triangleVertices;
                polyIter->getTriangles(points, triangleVertices, MSpace::kWorld);
                if (vertexIds) *vertexIds = triangleVertices;
            } else {
                polyIter->getPoints(points, MSpace::kWorld);
            }
            break;
        case kZemVertex: {
            const int vertex = vertexIter->index();
            MPoint point = vertexIter->position(MSpace::kWorld);
            if (smoothProxy) smoothVertexPoint(*smoothProxy, vertex, point);
            points.append(point);
            // The id is the base mesh's even when the position was taken from the proxy.
            if (vertexIds) vertexIds->append(vertex);
            break;
        }
        default:
            break;
    }
    return true;
}

// A face is averaged over its triangle corners, so a corner shared by two triangles weighs double:
// a quad cut into 0-1-2 and 0-2-3 counts corners 0 and 2 twice, and an irregular one has its
// centre drawn towards that diagonal. Without points the centre is the origin.
void zemComponentWalker::componentCenter(MPoint& center) {
    center.x = center.y = center.z = 0.0;
    MPointArray points;
    getComponentDrawPoints(points, nullptr, true);
    const unsigned n = points.length();
    if (n == 0) return;
    if (smoothProxy && kind == kZemEdge) {
        // The mean of a curved edge's points would lie off the curve, so the middle entry is
        // taken, index 2 of five.
        const MPoint& middle = points[n / 2];
        center.x = middle.x;
        center.y = middle.y;
        center.z = middle.z;
        return;
    }
    for (unsigned i = 0; i < n; ++i) {
        center.x += points[i].x;
        center.y += points[i].y;
        center.z += points[i].z;
    }
    center.x /= n;
    center.y /= n;
    center.z /= n;
}

void zemComponentWalker::componentVertices(MIntArray& out, bool ordered) {
    out.clear();
    switch (kind) {
        case kZemEdge: {
            MStatus status;
            int first = edgeIter->index(0, &status);
            if (!status) return;
            out.append(first);
            out.append(edgeIter->index(1));
            return;
        }
        case kZemVertex: {
            MStatus status;
            int vertex = vertexIter->index(&status);
            if (status) out.append(vertex);
            return;
        }
        case kZemFace:
            break;
        default:
            return;
    }
    MIntArray polygonVertices;
    polyIter->getVertices(polygonVertices);
    if (!ordered || polygonVertices.length() == 0) {
        out = polygonVertices;
        return;
    }
    MIntArray polygonEdges;
    polyIter->getEdges(polygonEdges);
    // Take a face 7, 4, 9, 5 whose edges are 4-9 (10), 9-5 (11), 4-7 (12) and 5-7 (13). The walk
    // starts at 4, leaves by edge 10 as the lower of 10 and 12, and yields 4, 9, 5, 7.
    unsigned lowest = 0;
    for (unsigned i = 1; i < polygonVertices.length(); ++i)
        if (polygonVertices[i] < polygonVertices[lowest]) lowest = i;
    out.append(polygonVertices[lowest]);
    // Looked up, not scanned: a face of many corners would cost its corner count squared.
    std::unordered_set<int> faceEdges;
    for (unsigned i = 0; i < polygonEdges.length(); ++i) faceEdges.insert(polygonEdges[i]);
    std::unordered_set<int> walked = {polygonVertices[lowest]};
    MItMeshVertex walk(meshPath);
    int previous;
    MIntArray edges;
    std::vector<int> sorted;
    // The step limit ends the loop when a vertex offers no unwalked neighbour: out then stops
    // growing and the result is shorter than the face.
    for (unsigned step = 0; step < polygonVertices.length() && out.length() < polygonVertices.length();
         ++step) {
        const int current = out[out.length() - 1];
        if (!walk.setIndex(current, previous)) break;
        walk.getConnectedEdges(edges);
        sorted.clear();
        for (unsigned i = 0; i < edges.length(); ++i) sorted.push_back(edges[i]);
        // Sorting settles the direction at the first vertex, where both face edges are still open.
        // After that the vertex just left is in walked, which rules out going back.
        std::sort(sorted.begin(), sorted.end());
        for (int edge : sorted) {
            if (!faceEdges.count(edge)) continue;
            int other;
            if (!walk.getOppositeVertex(other, edge) || walked.count(other)) continue;
            out.append(other);
            walked.insert(other);
            break;
        }
    }
}

// Two edges are neighbours here when they share a face, and both chains begin with startEdge.
// Around an inner vertex with edges a, b, c, d in turn, starting at a, one chain is a, b, c, d and
// the other a, d, c, b. The order of the connected edges decides which direction comes first. The
// edge iterator is moved along the way.
void zemComponentWalker::walkEdgeChains(int vertex, int startEdge, std::vector<MIntArray>& chains) {
    chains.clear();
    chains.resize(2);
    MItMeshVertex around(meshPath);
    int previous;
    MIntArray edges;
    if (around.setIndex(vertex, previous)) around.getConnectedEdges(edges);
    // The faces of every edge at the vertex, read once.
    std::vector<MIntArray> edgeFaces(edges.length());
    for (unsigned i = 0; i < edges.length(); ++i)
        if (edgeIter->setIndex(edges[i], previousIndex)) edgeIter->getConnectedFaces(edgeFaces[i]);
    MIntArray startFaces;
    if (edgeIter->setIndex(startEdge, previousIndex)) edgeIter->getConnectedFaces(startFaces);

    int firstStepOfChain0 = -1;
    for (int k = 0; k < 2; ++k) {
        MIntArray& chain = chains[k];
        chain.append(startEdge);
        // Points into startFaces or edgeFaces instead of copying, so edgeFaces must not be resized
        // during the walk.
        const MIntArray* currentFaces = &startFaces;
        bool stepped = true;
        while (stepped) {
            stepped = false;
            for (unsigned i = 0; i < edges.length(); ++i) {
                if (contains(chain, edges[i])) continue;
                // Barred from the first step alone, which forces the second chain the other way
                // round; later it may still reach that edge from behind. If startEdge lies on a
                // border, the second chain stays at startEdge.
                if (k == 1 && chain.length() == 1 && edges[i] == firstStepOfChain0) continue;
                if (!shareElement(*currentFaces, edgeFaces[i])) continue;
                chain.append(edges[i]);
                currentFaces = &edgeFaces[i];
                stepped = true;
                break;
            }
        }
        if (k == 0 && chain.length() > 1) firstStepOfChain0 = chain[1];
    }
}
