// What the input script reader and the input player share.
#pragma once

#include <mayasim/input.h>

#include <string>

namespace mayasim {
namespace detail {

// Every played line starts here: the first one stops the clock following real time; each line but
// `wait` then advances it by 16 ms.
void beginInputLine(bool isWait);
bool releaseButton(int x, int y, const MouseButton* which, std::string* error);
void runIdleUntilQuiet();
void noteMelFailure();
// Back to no buttons down, no clock of its own, no failures (a new host).
void resetInputPlayer();

}  // namespace detail
}  // namespace mayasim
