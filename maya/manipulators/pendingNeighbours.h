// Temporary until the neighbours land: declarations of services that other parts of the tool provide.
#pragma once

#include <maya/MDagPath.h>
#include <maya/MMatrix.h>

MMatrix inverseWorldMatrixOfPath(const MDagPath& path);
