// A length with its unit. The internal unit is centimetres; the UI unit, in which values are shown to
// users and written into commands, is centimetres until changed.
#pragma once

#include <maya/MTypes.h>

class OPENMAYA_EXPORT MDistance {
  public:
    enum Unit {
        kInvalid,
        kInches,
        kFeet,
        kYards,
        kMiles,
        kMillimeters,
        kCentimeters,
        kKilometers,
        kMeters,
        kLast
    };

    MDistance() = default;
    MDistance(double value, Unit unit = kCentimeters) : value_(value), unit_(unit) {}

    Unit unit() const { return unit_; }
    double value() const { return value_; }
    void setUnit(Unit unit) { unit_ = unit; }
    void setValue(double value) { value_ = value; }
    // 0 for an invalid unit.
    double as(Unit unit) const;
    double asUnits(Unit unit) const { return as(unit); }
    double asInches() const { return as(kInches); }
    double asFeet() const { return as(kFeet); }
    double asYards() const { return as(kYards); }
    double asMiles() const { return as(kMiles); }
    double asMillimeters() const { return as(kMillimeters); }
    double asCentimeters() const { return as(kCentimeters); }
    double asKilometers() const { return as(kKilometers); }
    double asMeters() const { return as(kMeters); }

    static Unit uiUnit();
    // False, and nothing changed, for an invalid unit.
    static bool setUIUnit(Unit unit);
    static Unit internalUnit() { return kCentimeters; }
    static double internalToUI(double internalValue);
    static double uiToInternal(double uiValue);

  private:
    double value_ = 0.0;
    Unit unit_ = kCentimeters;
};
