// The calling thread's queue of posted messages and synthetic input, delivered after the current message.
#pragma once

#include <windows.h>

namespace win32sim::detail {

// Marks the handling of one input message; when the outermost one ends, the queue is delivered.
class InputScope {
  public:
    InputScope();
    ~InputScope();
    InputScope(const InputScope&) = delete;
    InputScope& operator=(const InputScope&) = delete;
};

void deliverQueued();

}  // namespace win32sim::detail
