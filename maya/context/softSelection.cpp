// Soft selection over the transform snapshot: weights, their refresh and their drawing.
#include "transformSnapshot.h"

void zemTransformSnapshot::computeSoftWeights(zemMeshRecord&, bool) {}
