// The move of the snapshot: the total drag vector in the chosen space, mirrored for the other side.
#include <maya/MFnMesh.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "context/axisLocks.h"
#include "context/snapshotPlace.h"
#include "frame/zemOptionRows.h"
#include "manipulators/customManipFrame.h"

namespace {

MVector worldDelta(const zemMeshRecord& record, const MString& space, const MVector& delta) {
    if (space == "object") return delta * record.path.inclusiveMatrix();
    if (space == "custom") return delta * customManipFrame;
    return delta;
}

// The nine axis rows of a frame, compared and hashed bit for bit: frames that are equal in every bit
// move a vertex alike.
struct FrameRows {
    std::array<std::uint64_t, 9> bits;
    bool operator==(const FrameRows& o) const {
        std::uint64_t differ = 0;  // nine words compared in line, not through a library call
        for (int k = 0; k < 9; ++k) differ |= bits[k] ^ o.bits[k];
        return differ == 0;
    }
};
struct FrameRowsHash {
    size_t operator()(const FrameRows& f) const {
        std::uint64_t h = 1469598103934665603ull;
        for (std::uint64_t b : f.bits) h = (h ^ b) * 1099511628211ull;
        return static_cast<size_t>(h ^ (h >> 29));
    }
};

FrameRows rowsOf(const MMatrix& frame) {
    FrameRows f;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) std::memcpy(&f.bits[3 * r + c], &frame[r][c], sizeof(double));
    return f;
}

// Fills the record's compact frame rows once per load (see movedFrameRows): shared ones while they
// stay few, else one set of rows per moved vertex.
void makeMovedFrameRows(zemMeshRecord& record) {
    const unsigned count = record.movedVertices.length();
    std::vector<double>& rows = record.movedFrameRows;
    std::vector<unsigned>& index = record.movedFrameIndex;
    if (count == 0 || !rows.empty()) return;
    const size_t most = count / 8 + 16;  // past this many distinct frames sharing gains nothing
    std::unordered_map<FrameRows, unsigned, FrameRowsHash> seen;
    index.resize(count);
    FrameRows previous{};
    for (unsigned i = 0; i < count && seen.size() <= most; ++i) {
        const FrameRows f = rowsOf(record.vertexFrames[record.movedVertices[i]]);
        if (i > 0 && f == previous) {  // neighbours in a flat stretch: no lookup
            index[i] = index[i - 1];
            continue;
        }
        previous = f;
        const auto found = seen.emplace(f, static_cast<unsigned>(seen.size()));
        if (found.second) {
            rows.resize(rows.size() + 9);
            std::memcpy(&rows[rows.size() - 9], f.bits.data(), 9 * sizeof(double));
        }
        index[i] = found.first->second;
    }
    if (seen.size() <= most) return;
    index.clear();
    rows.resize(9 * static_cast<size_t>(count));
    for (unsigned i = 0; i < count; ++i) {
        const FrameRows f = rowsOf(record.vertexFrames[record.movedVertices[i]]);
        std::memcpy(&rows[9 * static_cast<size_t>(i)], f.bits.data(), 9 * sizeof(double));
    }
}

// delta x the frame whose rows start at a, as MVector x MMatrix computes it.
MVector timesRows(const MVector& delta, const double* a) {
    return MVector(delta.x * a[0] + delta.y * a[3] + delta.z * a[6],
                   delta.x * a[1] + delta.y * a[4] + delta.z * a[7],
                   delta.x * a[2] + delta.y * a[5] + delta.z * a[8]);
}

}  // namespace

void zemTransformSnapshot::moveSnapshot(const MVector& delta) {
    const MString space =
        getOptionString(zemOptionSlot::manipType) == "extrude" ? MString("local") : manipCoordSpaceNow();
    const bool local = space == "local";
    ++placedSteps;
    for (zemMeshRecord& record : records) {
        if (!record.holdsMesh()) continue;
        const bool symmetric = onSymmetryMesh(record);
        const zemSlideChain chain = symmetric ? zemSlideChain::ownDrag : zemSlideChain::lastSuccess;
        zemPointPlacer placer(*this, record, true, chain);
        const MVector t = worldDelta(record, space, delta);
        const MPoint* start = firstElement(record.startPoints);
        const zemMirrorRule mirrored(*this, record);
        if (mirrored.on()) {
            const MMatrix* frames = record.vertexFrames.data();
            // A move is the same vector at every point: the mirror image of the counterpart's vector.
            placer.placeEveryMoved([&](unsigned, int v) {
                const int c = mirrored.sourceOf(v);
                const MVector d = local ? delta * frames[c < 0 ? v : c] : t;
                return start[v] + (c < 0 ? d : mirrored.mirror.vector(d));
            });
        } else if (local) {
            makeMovedFrameRows(record);
            const double* rows = record.movedFrameRows.data();
            const unsigned* index = record.movedFrameIndex.empty() ? nullptr : record.movedFrameIndex.data();
            const MVector d = delta;
            if (index)
                placer.placeEveryMoved([&, d](unsigned i, int v) {
                    return start[v] + timesRows(d, rows + 9 * size_t(index[i]));
                });
            else
                placer.placeEveryMoved(
                    [&, d](unsigned i, int v) { return start[v] + timesRows(d, rows + 9 * size_t(i)); });
        } else if (!symmetric) {
            placer.placeEveryMoved([&](unsigned, int v) { return start[v] + t; });
        } else {
            placer.placeEveryMoved([&](unsigned, int v) {
                return start[v] + mirrorDeltaForSide(record, v, t, true, workedSide);
            });
        }
        if (placer.softSel) moveSoftVertices(record, placer, delta, t, local);
        placer.finish();
    }
}

void zemTransformSnapshot::moveSoftVertices(zemMeshRecord& record, zemPointPlacer& placer,
                                            const MVector& delta, const MVector& worldDelta, bool local) {
    const unsigned count = record.softVertices.length();
    if (count == 0) return;
    const int* soft = firstElement(record.softVertices);
    // Each soft vertex gets its normal and frame the first time it moves. Nothing here writes the mesh,
    // so they may be made before any vertex is placed; once every one has a normal, later steps skip it.
    if (!record.softFramesMade) {
        MIntArray frameScratch;  // made on the first soft vertex without a frame
        MFnMesh mesh(record.path);
        MVector* normals = firstElement(record.normalSums);
        bool made = true;
        for (unsigned j = 0; j < count; ++j) {
            const int s = soft[j];
            MVector& normal = normals[s];
            if (normal.x != 0.0 || normal.y != 0.0 || normal.z != 0.0) continue;
            mesh.getVertexNormal(s, normal, MSpace::kWorld);
            if (frameScratch.length() == 0) frameScratch = MIntArray(record.startPoints.length(), -1);
            vertexLocalFrame(record, s, frameScratch);
            made = made && (normal.x != 0.0 || normal.y != 0.0 || normal.z != 0.0);
        }
        record.softFramesMade = made;
    }
    const zemSoftWeights weight(record);
    const MPoint* start = firstElement(record.startPoints);
    const MVector t = worldDelta;
    const zemMirrorRule mirrored(*this, record);
    if (mirrored.on()) {
        const MMatrix* frames = record.vertexFrames.data();
        placer.placeEverySoft([&](unsigned, int s) {
            const int c = mirrored.sourceOf(s);
            const int u = c < 0 ? s : c;
            const MVector d = (local ? delta * frames[u] : t) * weight(u);
            return start[s] + (c < 0 ? d : mirrored.mirror.vector(d));
        });
    } else if (local) {
        const MMatrix* frames = record.vertexFrames.data();
        placer.placeEverySoft([&](unsigned, int s) { return start[s] + delta * frames[s] * weight(s); });
    } else if (placer.symmetric) {
        placer.placeEverySoft([&](unsigned, int s) {
            return start[s] + mirrorDeltaForSide(record, s, t, true, workedSide) * weight(s);
        });
    } else {
        placer.placeEverySoft([&, t](unsigned, int s) { return start[s] + t * weight(s); });
    }
}
