// The one counter behind every handle value, so that handles of different kinds never coincide.
#include "handles.h"

#include <atomic>

namespace win32sim::detail {

uintptr_t newHandleValue() {
    static std::atomic<uintptr_t> next{0x1000};
    return next.fetch_add(4);
}

}  // namespace win32sim::detail
