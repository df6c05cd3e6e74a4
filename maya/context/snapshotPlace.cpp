// The placement frame shared by move, rotate and scale.
#include "context/snapshotPlace.h"

#include <algorithm>

#include "context/axisLocks.h"
#include "context/slide.h"
#include "frame/zemOptionRows.h"

MString manipCoordSpaceNow() {
    return getOptionString(zemOptionSlot::manipCoordSpace);
}

zemPointPlacer::zemPointPlacer(zemTransformSnapshot& snapshot, zemMeshRecord& rec, bool edgeSlides,
                               zemSlideChain chainRule)
    : softSel(gOptionTable[zemOptionSlot::useSoftSel].intValue != 0),
      symmetric(onSymmetryMesh(rec)),
      record(rec),
      mesh(rec.path),
      chain(chainRule) {
    direct = !softSel && gOptionTable[zemOptionSlot::setPointsThresh].intValue >=
                             static_cast<int>(record.movedVertices.length());
    slide = gOptionTable[zemOptionSlot::slide].intValue != 0;
    if (slide) {
        buildSlideTree(snapshot, record);
        referenceVertices = std::make_unique<MItMeshVertex>(record.referenceMesh);
    }
    readAxisLockSets(record);
    const MString slideType = getOptionString(zemOptionSlot::slideType);
    edgeSlide = edgeSlides && !snapshot.slideOnTarget && !softSel && slideType != "surface";
    alongEdgesAlways = slideType == "edge";
    const bool anyLock =
        std::any_of(record.lockMask.begin(), record.lockMask.end(), [](unsigned char m) { return m != 0; });
    unconstrained = !slide && !symmetric && !direct && !anyLock;
}

void zemPointPlacer::placeMovedThroughGate(int position, const MPoint& p) {
    const int v = record.movedVertices[position];
    if (!slide) return write(v, true, p);
    if (!edgeSlide || !(alongEdgesAlways || (record.vertexFlags[v] & 2))) return placeOtherThroughGate(v, p);
    MPoint q;
    MVector direction = chain == zemSlideChain::lastSuccess ? lastEdge : MVector();
    const bool slid = slideAlongEdge(record.edgeVectors[position], record.startPoints[v], p, fractionSet, q,
                                     chain == zemSlideChain::afterFirst, direction);
    if (slid) lastEdge = direction;
    write(v, slid, q);
}

void zemPointPlacer::placeOtherThroughGate(int vertex, const MPoint& p) {
    if (!slide) return write(vertex, true, p);
    MPoint q;
    const bool found = record.closestPointOnReferenceMesh(*referenceVertices, p, q);
    write(vertex, found, q);
}

void zemPointPlacer::write(int vertex, bool placed, const MPoint& q) {
    if (placed) setConstrainedPoint(record, vertex, q, symmetric);
    if (direct) mesh.setPoint(vertex, record.points[vertex], MSpace::kWorld);
}

void zemPointPlacer::finish() {
    if (!direct) mesh.setPoints(record.points, MSpace::kWorld);
}
