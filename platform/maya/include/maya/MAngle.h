// An angle with its unit. The internal unit is radians; the UI unit, in which values are shown to users
// and written into commands, is degrees until changed.
#pragma once

#include <maya/MTypes.h>

class OPENMAYA_EXPORT MAngle {
  public:
    enum Unit { kInvalid, kRadians, kDegrees, kAngMinutes, kAngSeconds, kLast };

    MAngle() = default;
    MAngle(double value, Unit unit = kRadians) : value_(value), unit_(unit) {}

    Unit unit() const { return unit_; }
    double value() const { return value_; }
    void setUnit(Unit unit) { unit_ = unit; }
    void setValue(double value) { value_ = value; }
    // 0 for an invalid unit.
    double as(Unit unit) const;
    double asUnits(Unit unit) const { return as(unit); }
    double asRadians() const { return as(kRadians); }
    double asDegrees() const { return as(kDegrees); }
    double asAngMinutes() const { return as(kAngMinutes); }
    double asAngSeconds() const { return as(kAngSeconds); }

    static Unit uiUnit();
    // False, and nothing changed, for an invalid unit.
    static bool setUIUnit(Unit unit);
    static Unit internalUnit() { return kRadians; }
    static double internalToUI(double internalValue);
    static double uiToInternal(double uiValue);

  private:
    double value_ = 0.0;
    Unit unit_ = kRadians;
};
