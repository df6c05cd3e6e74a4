// Coordinate arithmetic that cannot overflow: points and rectangles come from callers and scripts with any
// int value, and a sum past the range of LONG stops at its end rather than wrapping.
#pragma once

#include <windows.h>

#include <limits>

namespace win32sim::detail {

inline LONG clampedSum(LONG a, LONG b) {
    LONG sum;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? std::numeric_limits<LONG>::max() : std::numeric_limits<LONG>::min();
}

inline LONG clampedDifference(LONG a, LONG b) {
    LONG difference;
    if (!__builtin_sub_overflow(a, b, &difference)) return difference;
    return b < 0 ? std::numeric_limits<LONG>::max() : std::numeric_limits<LONG>::min();
}

}  // namespace win32sim::detail
