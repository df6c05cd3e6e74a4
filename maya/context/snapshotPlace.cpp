// The placement frame shared by move, rotate and scale.
#include "context/snapshotPlace.h"

#include <cstdint>
#include <cstring>

#include "context/axisLocks.h"
#include "context/slide.h"
#include "frame/zemOptionRows.h"
#include "mesh/topoSymmetry.h"

namespace {

// Whether any byte of the mask is set, eight bytes at a time: the mask has a byte per vertex and is
// looked at on every step.
bool anyNonZero(const std::vector<unsigned char>& mask) {
    const unsigned char* bytes = mask.data();
    const size_t n = mask.size(), words = n / 8;
    std::uint64_t seen = 0;
    for (size_t k = 0; k < words; ++k) {
        std::uint64_t word;
        std::memcpy(&word, bytes + 8 * k, 8);
        seen |= word;
    }
    for (size_t k = 8 * words; k < n; ++k) seen |= bytes[k];
    return seen != 0;
}

}  // namespace

MString manipCoordSpaceNow() {
    return getOptionString(zemOptionSlot::manipCoordSpace);
}

zemMirrorRule::zemMirrorRule(const zemTransformSnapshot& snapshot, const zemMeshRecord& record)
    : mirror(record.path),
      workedSide(snapshot.workedSide == 2 ? 2 : 1),
      count(static_cast<int>(record.startPoints.length())) {}

zemSidePivots::zemSidePivots(const zemTransformSnapshot& snapshot, const zemMeshRecord& record)
    : perVertex(onSymmetryMesh(record) && !topoSymmetry.seamIsPlanar), shared(snapshot.manipCenter) {}

zemSoftWeights::zemSoftWeights(const zemMeshRecord& record)
    : weights(record.softWeights),
      count(record.softWeights.length()),
      falloff(gOptionTable[zemOptionSlot::softSelFalloffType].intValue) {}

zemPointPlacer::zemPointPlacer(zemTransformSnapshot& snapshot, zemMeshRecord& rec, bool edgeSlides,
                               zemSlideChain chainRule)
    : softSel(gOptionTable[zemOptionSlot::useSoftSel].intValue != 0),
      symmetric(onSymmetryMesh(rec)),
      record(rec),
      mirrorRule(snapshot, rec),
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
    anyLock = anyNonZero(record.lockMask);
    unconstrained = !slide && !symmetric && !direct && !anyLock;
    railsOnly = slide && edgeSlide && alongEdgesAlways && !anyLock && !symmetric && !direct &&
                record.slideRailStart.size() == record.movedVertices.length() + 1 &&
                record.slideWriteRank.size() == record.movedVertices.length();
}

void zemPointPlacer::placeMovedThroughGate(int position, const MPoint& p) {
    const int v = record.movedVertices[position];
    if (!slide) return write(v, true, p);
    if (!edgeSlide || !(alongEdgesAlways || (record.vertexFlags[v] & 2)))
        return placeOtherThroughGate(v, p, position);
    MPoint q;
    const bool slid = slideMoved(position, v, p, q);
    write(v, slid, q);
}

bool zemPointPlacer::slideMoved(int position, int v, const MPoint& p, MPoint& q) {
    if (static_cast<size_t>(position) + 1 >= record.slideRailStart.size()) return false;
    MVector direction = chain == zemSlideChain::lastSuccess ? lastEdge : MVector();
    const unsigned* railStart = record.slideRailStart.data() + position;
    const bool slid = slideAlongEdge(record.slideRails.data() + railStart[0], railStart[1] - railStart[0],
                                     record.startPoints[v], p, fractionSet, q, chain == zemSlideChain::afterFirst,
                                     direction);
    if (slid) lastEdge = direction;
    return slid;
}

std::vector<zemPointPlacer::zemSlideResult>& zemPointPlacer::slideResults() {
    static std::vector<zemSlideResult> results;  // Maya's UI thread only
    return results;
}

void zemPointPlacer::placeOtherThroughGate(int vertex, const MPoint& p, int slot) {
    if (!slide) return write(vertex, true, p);
    MPoint q;
    const bool found = record.closestPointOnReferenceMesh(*referenceVertices, p, q, slot);
    write(vertex, found, q);
}

void zemPointPlacer::write(int vertex, bool placed, const MPoint& q) {
    if (placed) {
        if (anyLock || symmetric)
            setConstrainedPoint(record, vertex, q, symmetric);
        else
            record.points[vertex] = q;  // what the gate does with no lock and no seam
    }
    if (direct) mesh.setPoint(vertex, record.points[vertex], MSpace::kWorld);
}

// A slide lands on the slide surface, and that surface is not the mirror image of itself: each quad is
// split into triangles from its own first corner, and the nearest vertex is looked up in single
// precision. So the two halves slid one by one drift apart. The worked half and the seam slide; each
// vertex of the other half then stands at the mirror image of its counterpart, wherever that went. A
// vertex with a locked axis keeps its own placement: the lock is what the user asked for.
void zemPointPlacer::mirrorSlidHalf(const MIntArray& placed) {
    const bool locks = anyLock && record.lockMask.size() == record.points.length();
    for (unsigned k = 0; k < placed.length(); ++k) {
        const int v = placed[k];
        const int c = mirrorRule.sourceOf(v);
        if (c < 0 || (locks && record.lockMask[v] != 0)) continue;
        record.points[v] = mirrorRule.mirror.point(record.points[c]);
        if (direct) mesh.setPoint(v, record.points[v], MSpace::kWorld);
    }
}

void zemPointPlacer::finish() {
    if (slide && mirrorRule.on()) {
        mirrorSlidHalf(record.movedVertices);
        if (softSel) mirrorSlidHalf(record.softVertices);
    }
    if (!direct) mesh.setPoints(record.points, MSpace::kWorld);
}
