// Soft selection over the transform snapshot: each vertex's distance from the moved vertices, its weight
// under the radius, the falloff curve and the colour the weight is drawn in.
#include <maya/MColor.h>

#include <cmath>

#include "context/softDistances.h"
#include "context/transformSnapshot.h"
#include "context/zemManipContext.h"
#include "frame/pluginGlobals.h"
#include "frame/zemOptionRows.h"
#include "mesh/symmetryQueries.h"
#include "overlay/viewServices.h"

namespace {

std::vector<char> movedMask(const zemMeshRecord& record) {
    std::vector<char> moved(record.startPoints.length(), 0);
    for (unsigned int i = 0; i < record.movedVertices.length(); ++i) {
        const int v = record.movedVertices[i];
        if (v >= 0 && static_cast<size_t>(v) < moved.size()) moved[v] = 1;
    }
    return moved;
}

std::vector<signed char> sidesOnSymmetryMesh(const zemMeshRecord& record) {
    std::vector<signed char> sides;
    if (!symmetryActive() || !isSymmetryObject(record.path)) return sides;
    sides.resize(record.startPoints.length());
    for (size_t v = 0; v < sides.size(); ++v) sides[v] = static_cast<signed char>(symVertexSide(int(v)));
    return sides;
}

// The weights of the unmoved vertices under `radius`, from the stored distances; the moved vertices keep
// theirs. A distance equal to the radius counts as inside. A radius of 0 keeps exactly the vertices at
// distance 0, at the weight 1 every positive radius gives them; a negative one keeps none.
void weighByRadius(zemMeshRecord& record, const std::vector<char>& moved, double radius) {
    const unsigned int n = record.softDistances.length();
    if (n != moved.size()) return;  // no distances since the load
    record.softFramesMade = false;
    if (record.softWeights.length() != n) record.softWeights.setLength(n);
    record.softVertices.setLength(n);
    if (n == 0) return;
    const double* distances = &record.softDistances[0];
    double* weights = &record.softWeights[0];
    int* inside = &record.softVertices[0];
    unsigned int count = 0;
    for (unsigned int v = 0; v < n; ++v) {
        if (moved[v]) continue;
        if (distances[v] <= radius) {
            weights[v] = radius > 0.0 ? 1.0 - distances[v] / radius : 1.0;
            inside[count++] = static_cast<int>(v);
        } else {
            weights[v] = 0.0;
        }
    }
    record.softVertices.setLength(count);
}

double currentRadius() {
    return gOptionTable[zemOptionSlot::softSelFalloff].doubleValue;
}

}  // namespace

void zemTransformSnapshot::computeSoftWeights(zemMeshRecord& record, bool fullDistances) {
    const unsigned int n = record.startPoints.length();
    record.softWeights = MDoubleArray(n, 0.0);
    record.softDistances = MDoubleArray(n, kSoftUnreached);
    record.softVertices.clear();
    record.softFramesMade = false;
    if (n == 0) return;
    const softSearchInput input{record, movedMask(record), sidesOnSymmetryMesh(record)};
    double* distances = &record.softDistances[0];
    switch (gOptionTable[zemOptionSlot::softSelDistanceType].intValue) {
        case 2:  // "Along Edges"
            surfaceSoftDistances(input, true, fullDistances, currentRadius(), distances);
            break;
        case 3:  // "Spherical": the moved vertices carry their full weight
            sphericalSoftDistances(input, distances);
            for (unsigned int v = 0; v < n; ++v)
                if (input.moved[v]) (&record.softWeights[0])[v] = 1.0;
            break;
        default:  // "Along Faces"
            surfaceSoftDistances(input, false, fullDistances, currentRadius(), distances);
            break;
    }
    weighByRadius(record, input.moved, currentRadius());
}

void zemTransformSnapshot::refreshSoftSelection() {
    if (gOptionTable[zemOptionSlot::useSoftSel].intValue != 0) {
        for (zemMeshRecord& record : records)
            if (record.holdsMesh()) weighByRadius(record, movedMask(record), currentRadius());
    }
    softSelListValid = false;
    if (!currentManipContext || !currentManipContext->hasSelection) return;
    // While the radius hotkey is held only the view under the cursor follows, unless all are asked for.
    if (gPluginGlobals.radiusDragKeyHeld && gOptionTable[zemOptionSlot::softSelRedrawAll].intValue == 0)
        refreshTrackedView();
    else
        forceRefreshViews();
}

double zemTransformSnapshot::shapedSoftWeight(const zemMeshRecord& record, int vertex) const {
    if (vertex < 0 || static_cast<unsigned int>(vertex) >= record.softWeights.length()) return 0.0;
    return softFalloffCurve(record.softWeights[vertex], gOptionTable[zemOptionSlot::softSelFalloffType].intValue);
}

MColor blendColor(double weight) {
    const float w = static_cast<float>(weight);
    return getOptionColor(zemOptionSlot::softSelInnerColor) * w +
           getOptionColor(zemOptionSlot::softSelOuterColor) * (1.0f - w);
}
