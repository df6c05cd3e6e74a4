// The scale of the snapshot about each group's centroid, the custom pivot or the side-box centres,
// and the drag unit of the scale manipulator.
#include <vector>

#include "context/snapshotPlace.h"
#include "frame/zemOptionRows.h"
#include "mesh/symmetryQueries.h"

namespace {

MVector scaledOffset(const MVector& t, const MVector& factors) {
    return MVector(factors.x * t.x, factors.y * t.y, factors.z * t.z) - t;
}

}  // namespace

void zemTransformSnapshot::scaleSnapshot(const MMatrix& frame, const MVector& factors) {
    const MString space = manipCoordSpaceNow();
    const MMatrix frameInverse = frame.inverse();
    const MPoint c(frame[3][0], frame[3][1], frame[3][2]);
    const bool local = space == "local", custom = space == "custom";
    ++placedSteps;
    for (zemMeshRecord& record : records) {
        if (!record.holdsMesh()) continue;
        zemPointPlacer placer(*this, record, true, zemSlideChain::afterFirst);
        // Made when a group first needs it: a vertex at its centroid does not move, so a group of one
        // vertex costs no inverse.
        std::vector<MMatrix> groupInverses(local ? record.groupFrames.size() : 0);
        std::vector<char> inverseMade(groupInverses.size(), 0);
        const MPoint* starts = firstElement(record.startPoints);
        const zemSidePivots sidePivot(*this, record);
        const zemMirrorRule mirrored(*this, record);
        // Copies the loops own: the compiler need not read them again after every store of a point.
        const MMatrix forward = frame, backward = frameInverse;
        const MVector f = factors;
        if (local) {
            const auto scaled = [&](int u, const MPoint& start) {
                const int g = record.vertexGroup[u];
                const MVector offset = start - record.groupCenters[g];
                if (offset.x == 0.0 && offset.y == 0.0 && offset.z == 0.0) return start + MVector();
                if (!inverseMade[g]) groupInverses[g] = record.groupFrames[g].inverse();
                inverseMade[g] = 1;
                return start + scaledOffset(offset * groupInverses[g], factors) * record.groupFrames[g];
            };
            if (mirrored.on())
                placer.placeEveryMoved([&](unsigned, int v) { return mirrored(v, starts[v], scaled); });
            else
                placer.placeEveryMoved([&](unsigned, int v) { return scaled(v, starts[v]); });
        } else if (!mirrored.on()) {
            placer.placeEveryMoved([&, forward, backward, f](unsigned, int v) {
                const MPoint& start = starts[v];
                const MPoint pivot = custom ? c : sidePivot(v);
                return start + scaledOffset((start - pivot) * backward, f) * forward;
            });
        } else {
            const auto scaled = [&, forward, backward, f](int u, const MPoint& start) {
                const MPoint pivot = custom ? c : sidePivot(u);
                return start + scaledOffset((start - pivot) * backward, f) * forward;
            };
            placer.placeEveryMoved([&](unsigned, int v) { return mirrored(v, starts[v], scaled); });
        }
        if (placer.softSel) {
            const zemSoftWeights weight(record);
            const auto scaled = [&, forward, backward, f](int u, const MPoint& start) {
                const MVector t = (start - (custom ? c : sidePivot(u))) * backward;
                return start + scaledOffset(t, f) * forward * weight(u);
            };
            placer.placeEverySoft([&](unsigned, int s) { return mirrored(s, starts[s], scaled); });
        }
        placer.finish();
    }
}

// Over several meshes the mean of every listed vertex of every record.
double zemTransformSnapshot::meanDistanceFromCenter() const {
    const bool soft = gOptionTable[zemOptionSlot::useSoftSel].intValue != 0;
    double sum = 0.0;
    long count = 0;
    for (const zemMeshRecord& record : records) {
        if (!record.holdsMesh()) continue;
        const zemSidePivots centre(*this, record);
        // The other half repeats the worked side's distances: the unit is that of the worked side, as
        // without symmetry.
        const zemMirrorRule mirrored(*this, record);
        const auto add = [&](int v) {
            if (mirrored.sourceOf(v) >= 0) return;
            sum += (record.startPoints[v] - centre(v)).length();
            ++count;
        };
        for (unsigned i = 0; i < record.movedVertices.length(); ++i) add(record.movedVertices[i]);
        if (soft)
            for (unsigned j = 0; j < record.softVertices.length(); ++j) add(record.softVertices[j]);
    }
    if (count == 0) return 1.0;
    const double mean = sum / static_cast<double>(count);
    return mean == 0.0 ? 1.0 : mean;
}
