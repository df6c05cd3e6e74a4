// The per-record frame the move, rotate and scale operations share: the write mode, the slide tree and
// locks at the start, and the placement of one vertex through the slides and the lock and seam gate.
#pragma once

#include <maya/MFnMesh.h>
#include <maya/MItMeshVertex.h>
#include <maya/MString.h>

#include <emmintrin.h>
#include <xmmintrin.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "context/transformSnapshot.h"
#include "mesh/seamMirror.h"
#include "mesh/symmetryQueries.h"

// The first element of an array, for loops over its storage; null when the array is empty.
template <class Array>
auto firstElement(Array& array) -> decltype(&array[0]) {
    return array.length() ? &array[0] : nullptr;
}

// Stores p at *target without first reading target's cache line into the caches. A step that writes
// most of a mesh-sized point array gains by it: the array does not fit in any cache, so every ordinary
// store would first fetch the line it overwrites, and the final setPoints reads the array from memory
// anyway. The caller ends its stores with _mm_sfence.
inline void streamPoint(MPoint* target, const MPoint& p) {
    _mm_stream_pd(&target->x, _mm_set_pd(p.y, p.x));
    _mm_stream_pd(&target->z, _mm_set_pd(p.w, p.z));
}

// Whether a loop storing `count` points of `points` should stream them: large enough to leave the
// caches, dense enough that the streamed lines are written whole, and aligned as the stores need.
inline bool streamsPoints(const MPointArray& points, unsigned count) {
    const unsigned length = points.length();
    return count >= (1u << 16) && 2 * static_cast<unsigned long>(count) >= length &&
           reinterpret_cast<std::uintptr_t>(&points[0]) % 16 == 0;
}

// Stores positionOf(k, vertices[k]) at points[vertices[k]] for every k below count: the loop of every
// placement that needs no slide, lock, seam or per-vertex write. Everything it calls is inlined into it,
// so that the position of each vertex is worked out in registers next to its store.
template <class PositionOf>
#if defined(__GNUC__)
__attribute__((flatten))
#endif
void storeEveryPoint(MPointArray& pointArray, const MPoint* starts, const int* vertices, unsigned count,
                     PositionOf& positionOf) {
    MPoint* points = firstElement(pointArray);
    if (streamsPoints(pointArray, count)) {
        // Every position is worked out from the vertex's start point: ask for it well ahead, since the
        // streamed stores leave the processor little room to wait on the loads.
        constexpr unsigned kAhead = 32;
        const unsigned ahead = count > kAhead ? count - kAhead : 0;
        unsigned k = 0;
        for (; k < ahead; ++k) {
            _mm_prefetch(reinterpret_cast<const char*>(starts + vertices[k + kAhead]), _MM_HINT_T0);
            streamPoint(points + vertices[k], positionOf(k, vertices[k]));
        }
        for (; k < count; ++k) streamPoint(points + vertices[k], positionOf(k, vertices[k]));
        _mm_sfence();
    } else {
        for (unsigned k = 0; k < count; ++k) points[vertices[k]] = positionOf(k, vertices[k]);
    }
}

// How moved vertices pick the reference of their edge slide within one record.
enum class zemSlideChain {
    lastSuccess,  // the edge of the last vertex that slid, the vertex's own drag before any did
    ownDrag,      // every vertex its own drag
    afterFirst    // the first vertex's edge once one has slid
};

// The rule every edit of a record on the symmetry mesh follows when the seam is planar: the edit is
// worked out for the vertices of the side the snapshot was loaded for (and the seam), and a vertex of
// the other half is placed where the mirror image of that same edit takes it: its start point is
// mirrored, the edit is applied as it is to its counterpart, and the result is mirrored back. So the
// pivot, the frame, the space and the rotation of the other half are the mirror images of the
// worked side's, whatever they are.
class zemMirrorRule {
  public:
    zemMirrorRule(const zemTransformSnapshot& snapshot, const zemMeshRecord& record);
    bool on() const { return mirror.on(); }
    // The counterpart whose edit vertex v mirrors, or -1 when v is placed by the edit itself.
    int sourceOf(int vertex) const {
        if (!mirror.on() || !hasSymVertexEntry(vertex)) return -1;
        const int side = symVertexSide(vertex);
        if (side != otherSymmetrySide(workedSide)) return -1;
        const int c = symVertexCounterpart(vertex);
        return c >= 0 && c < count ? c : -1;
    }
    // placed(u, x): where the edit takes a point x that stands for vertex u (its frame, group, weight).
    // Vertex v's position: placed(v, its start point), or mirrored from its counterpart's edit.
    template <class Placed>
    MPoint operator()(int vertex, const MPoint& start, const Placed& placed) const {
        const int c = sourceOf(vertex);
        if (c < 0) return placed(vertex, start);
        return mirror.point(placed(c, mirror.point(start)));
    }

    const zemSeamMirror mirror;
    const int workedSide;

  private:
    int count;
};

class zemPointPlacer {
  public:
    // Builds the slide tree and reads the locks; `edgeSlides` says whether the operation may slide
    // its moved vertices along edges at all (move and scale).
    zemPointPlacer(zemTransformSnapshot& snapshot, zemMeshRecord& record, bool edgeSlides,
                   zemSlideChain chain);
    // Places any other vertex (soft-selected ones, moved ones of a rotation) at p.
    void placeOther(int vertex, const MPoint& p) {
        if (unconstrained)
            record.points[vertex] = p;
        else
            placeOtherThroughGate(vertex, p);
    }
    // Places every moved vertex v, at position i of movedVertices, at positionOf(i, v). The loop is
    // made once for plain stores and once for the gate, so that the common case stays a tight loop.
    template <class PositionOf>
    void placeEveryMoved(PositionOf positionOf) {
        const unsigned count = record.movedVertices.length();
        if (count == 0) return;
        const int* moved = firstElement(record.movedVertices);
        if (unconstrained) {
            storeEveryPoint(record.points, firstElement(record.startPoints), moved, count, positionOf);
        } else if (railsOnly) {
            slideEveryMovedAlongRails(moved, count, positionOf);
        } else {
            // Selected edge loops visit the mesh in long strides; ask for the points well ahead so that
            // the slide does not wait for each of them in turn (the rails lie in order and need no
            // asking). Into the second-level cache: it takes many more outstanding requests than the
            // first.
            const MPoint* starts = firstElement(record.startPoints);
            const MPoint* points = firstElement(record.points);
            for (unsigned i = 0; i < count; ++i) {
                if (i + kLookAhead < count) {
                    const int ahead = moved[i + kLookAhead];
                    _mm_prefetch(reinterpret_cast<const char*>(starts + ahead), _MM_HINT_T1);
                    _mm_prefetch(reinterpret_cast<const char*>(points + ahead), _MM_HINT_T1);
                }
                placeMovedThroughGate(static_cast<int>(i), positionOf(i, moved[i]));
            }
        }
    }
    // The same for every soft-selected vertex s, at position j of softVertices: positionOf(j, s).
    template <class PositionOf>
    void placeEverySoft(PositionOf positionOf) {
        const unsigned count = record.softVertices.length();
        if (count == 0) return;
        const int* soft = firstElement(record.softVertices);
        if (unconstrained) {
            storeEveryPoint(record.points, firstElement(record.startPoints), soft, count, positionOf);
        } else {
            const int slots = static_cast<int>(record.movedVertices.length());
            for (unsigned j = 0; j < count; ++j)
                placeOtherThroughGate(soft[j], positionOf(j, soft[j]), slots + static_cast<int>(j));
        }
    }
    // Writes the whole record to the mesh unless every vertex went there already. Before that, with
    // slides on the symmetry mesh, each vertex of the mirrored half takes the mirror image of where its
    // counterpart went (see mirrorSlidHalf).
    void finish();

    const bool softSel;
    const bool symmetric;  // the record's mesh is the symmetry mesh

  private:
    static constexpr unsigned kLookAhead = 32;
    // Every moved vertex slides along its rails and is stored as it is (no lock, seam or per-vertex
    // write). The slides run in the order of movedVertices, which chains them, and keep their results
    // in order; the results then go into the point array in the order of the vertices, so that the
    // stores walk the array forwards instead of a mesh row apart from one loop vertex to the next.
    template <class PositionOf>
    void slideEveryMovedAlongRails(const int* moved, unsigned count, PositionOf& positionOf) {
        std::vector<zemSlideResult>& results = slideResults();
        results.resize(count);
        zemSlideResult* byVertex = results.data();
        const unsigned* rank = record.slideWriteRank.data();
        const MPoint* starts = firstElement(record.startPoints);
        for (unsigned i = 0; i < count; ++i) {
            if (i + kLookAhead < count)
                _mm_prefetch(reinterpret_cast<const char*>(starts + moved[i + kLookAhead]), _MM_HINT_T1);
            const int v = moved[i];
            zemSlideResult& result = byVertex[rank[i]];
            result.slid = slideMoved(static_cast<int>(i), v, positionOf(i, v), result.point);
            result.vertex = v;
        }
        MPoint* points = firstElement(record.points);
        for (unsigned k = 0; k < count; ++k)  // a vertex whose slide fails stays where it is
            if (byVertex[k].slid) points[byVertex[k].vertex] = byVertex[k].point;
    }
    bool slideMoved(int position, int v, const MPoint& p, MPoint& q);
    struct zemSlideResult {
        MPoint point;
        int vertex;
        bool slid;
    };
    static std::vector<zemSlideResult>& slideResults();
    void placeMovedThroughGate(int position, const MPoint& p);
    // `slot` is the vertex's query slot for the surface slide (see zemMeshRecord::slideLastNearest).
    void placeOtherThroughGate(int vertex, const MPoint& p, int slot = -1);
    void write(int vertex, bool slid, const MPoint& q);
    void mirrorSlidHalf(const MIntArray& placed);

    zemMeshRecord& record;
    const zemMirrorRule mirrorRule;
    MFnMesh mesh;
    bool direct;
    bool anyLock;  // some vertex of the record has a locked axis
    bool slide;
    bool edgeSlide;  // moved vertices may slide along edges under the options
    bool alongEdgesAlways;
    // No slide, no lock, no seam and one write at the end: a placement is a plain store.
    bool unconstrained;
    bool railsOnly = false;  // see slideEveryMovedAlongRails
    zemSlideChain chain;
    bool fractionSet = false;
    MVector lastEdge;
    std::unique_ptr<MItMeshVertex> referenceVertices;
};

// The coordinate-space option as the operations read it.
MString manipCoordSpaceNow();

// The pivot of rotations and scales in the world and object spaces: the manipulator's centre, which
// the load put on the worked side's box (all the selected points off the symmetry mesh counted in).
// On a symmetry mesh whose seam is not planar each side turns about its own side's box instead.
class zemSidePivots {
  public:
    zemSidePivots(const zemTransformSnapshot& snapshot, const zemMeshRecord& record);
    MPoint operator()(int vertex) const { return perVertex ? sideBoxCenter(vertex) : shared; }

  private:
    bool perVertex;
    MPoint shared;
};

// shapedSoftWeight for the vertices of one call, with the falloff option read once.
class zemSoftWeights {
  public:
    explicit zemSoftWeights(const zemMeshRecord& record);
    double operator()(int vertex) const {
        if (vertex < 0 || static_cast<unsigned>(vertex) >= count) return 0.0;
        return softFalloffCurve(weights[vertex], falloff);
    }

  private:
    const MDoubleArray& weights;
    unsigned count;
    int falloff;
};
