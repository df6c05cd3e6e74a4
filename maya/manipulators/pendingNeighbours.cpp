// Temporary until the neighbours land: stand-in bodies of services that other parts of the tool provide.
#include "manipulators/pendingNeighbours.h"

MMatrix inverseWorldMatrixOfPath(const MDagPath&) {
    return MMatrix();
}
