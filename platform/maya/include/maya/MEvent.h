// A mouse event delivered to a tool context.
#pragma once

#include <maya/MStatus.h>
#include <maya/MTypes.h>

namespace mayasim {
namespace detail {
// Carries a mouse event's position, button and modifier state; EventAccess is declared here so
// that MEvent can make it a friend with access to the private fields.
struct EventAccess;
}
}  // namespace mayasim

class OPENMAYA_EXPORT MEvent {
  public:
    enum MouseButtonType { kLeftMouse = 1 << 6, kMiddleMouse = 1 << 7 };
    // Separate bits, so modifiers_ can hold several at once: shift with control is 1 + 4 = 5.
    enum ModifierType { shiftKey = 1 << 0, controlKey = 1 << 2 };

    MEvent();
    ~MEvent();

    MStatus getPosition(short& x, short& y) const;
    MStatus setPosition(short x, short y);
    MouseButtonType mouseButton(MStatus* ReturnStatus = nullptr) const;
    bool isModifierNone(MStatus* ReturnStatus = nullptr) const;
    bool isModifierShift(MStatus* ReturnStatus = nullptr) const;
    bool isModifierControl(MStatus* ReturnStatus = nullptr) const;
    bool isModifierMiddleMouseButton(MStatus* ReturnStatus = nullptr) const;
    bool isModifierLeftMouseButton(MStatus* ReturnStatus = nullptr) const;
    MStatus setModifiers(ModifierType modifiers);
    // Takes combinations: shiftKey | controlKey is an int, which does not convert implicitly back
    // to ModifierType.
    MStatus setModifiers(unsigned int modifiers);

  private:
    friend struct mayasim::detail::EventAccess;
    short x_, y_;
    MouseButtonType button_;
    unsigned int modifiers_;
};
