// Turning a vertex's ring of neighbours (and its parallel ring of edges) to fit the expected mirrors.
#pragma once

// Tries the n rotations of ring, then of ring reversed, until ring agrees with every known
// (non-negative) entry of expected; edges moves with ring. Leaves the matching arrangement on
// success, else the arrangement the last try left.
bool matchRingArrangement(int* ring, const int* expected, int* edges, int n);
