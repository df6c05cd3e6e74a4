// Small array and string helpers shared by the tools.
#pragma once

#include <maya/MIntArray.h>
#include <maya/MString.h>
#include <maya/MStringArray.h>

bool sortIntsAscending(MIntArray& values);  // always true
MString joinStrings(const MStringArray& items, bool spaced);
bool intArrayContains(const MIntArray& values, int value);
// The number of pairs (i, j) with first[i] == second[j]; `lastCommon` receives the value of the last
// such pair, first-major.
int countCommonInts(const MIntArray& first, const MIntArray& second, int* lastCommon = nullptr);
// A MEL string-array literal: { "a", "b" }. Nested, it is written to sit inside another quoted MEL
// string: \"{ \\\"a\\\", \\\"b\\\" }\". Items are escaped for every parse they pass through.
MString melStringArrayLiteral(const MStringArray& items, bool nested);
