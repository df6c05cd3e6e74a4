// MCursor.
#include <maya/MCursor.h>

// Wraps a Windows cursor handle, with the system arrow as default. Copies share the handle,
// destruction does not release it, and equality compares handles, not images.
MCursor MCursor::defaultCursor(LoadCursorA(nullptr, IDC_ARROW));

MCursor::MCursor(HCURSOR cursor) : cursor_(cursor) {}
MCursor::MCursor(const MCursor& other) = default;
MCursor::~MCursor() = default;
MCursor& MCursor::operator=(const MCursor& other) = default;
bool MCursor::operator==(const MCursor& other) const {
    return cursor_ == other.cursor_;
}
bool MCursor::operator!=(const MCursor& other) const {
    return cursor_ != other.cursor_;
}
