// MAngle and MDistance: unit conversions and the process-wide UI units.
#include <maya/MAngle.h>
#include <maya/MDistance.h>

namespace {

// Size of one unit in the internal unit; 0 marks an invalid unit.
double radiansPer(MAngle::Unit unit) {
    // Radians are the internal unit, so each factor is a size in radians: one angular minute is a
    // sixtieth of a degree.
    const double degree = 3.14159265358979323846 / 180.0;
    switch (unit) {
        case MAngle::kRadians:
            return 1.0;
        case MAngle::kDegrees:
            return degree;
        case MAngle::kAngMinutes:
            return degree / 60.0;
        case MAngle::kAngSeconds:
            return degree / 3600.0;
        default:
            return 0.0;
    }
}

double centimetresPer(MDistance::Unit unit) {
    // Imperial sizes all follow from 2.54 cm to the inch: a foot is 12 * 2.54 = 30.48.
    switch (unit) {
        case MDistance::kInches:
            return 2.54;
        case MDistance::kFeet:
            return 30.48;
        case MDistance::kYards:
            return 91.44;
        case MDistance::kMiles:
            return 160934.4;
        case MDistance::kMillimeters:
            return 0.1;
        case MDistance::kCentimeters:
            return 1.0;
        case MDistance::kKilometers:
            return 100000.0;
        case MDistance::kMeters:
            return 100.0;
        default:
            return 0.0;
    }
}

// A local static is created on first use, so other static initialisers can call this. The
// reference lets the setter write through it.
MAngle::Unit& angleUIUnit() {
    static MAngle::Unit unit = MAngle::kDegrees;
    return unit;
}

MDistance::Unit& distanceUIUnit() {
    static MDistance::Unit unit = MDistance::kCentimeters;
    return unit;
}

}  // namespace

double MAngle::as(Unit unit) const {
    // Returning the value directly avoids rounding from multiplying and dividing; an invalid unit
    // falls through to 0.
    if (unit == unit_ && radiansPer(unit) != 0.0) return value_;
    const double from = radiansPer(unit_), to = radiansPer(unit);
    return from == 0.0 || to == 0.0 ? 0.0 : value_ * from / to;
}

MAngle::Unit MAngle::uiUnit() {
    return angleUIUnit();
}

bool MAngle::setUIUnit(Unit unit) {
    // Refusing invalid units keeps the stored one usable, so UI conversions always have a nonzero
    // factor.
    if (radiansPer(unit) == 0.0) return false;
    angleUIUnit() = unit;
    return true;
}

double MAngle::internalToUI(double internalValue) {
    return MAngle(internalValue, kRadians).as(uiUnit());
}

double MAngle::uiToInternal(double uiValue) {
    return MAngle(uiValue, uiUnit()).as(kRadians);
}

double MDistance::as(Unit unit) const {
    if (unit == unit_ && centimetresPer(unit) != 0.0) return value_;
    const double from = centimetresPer(unit_), to = centimetresPer(unit);
    // Goes through centimetres: 1 foot in inches is 30.48 / 2.54 = 12.
    return from == 0.0 || to == 0.0 ? 0.0 : value_ * from / to;
}

MDistance::Unit MDistance::uiUnit() {
    return distanceUIUnit();
}

bool MDistance::setUIUnit(Unit unit) {
    if (centimetresPer(unit) == 0.0) return false;
    distanceUIUnit() = unit;
    return true;
}

double MDistance::internalToUI(double internalValue) {
    // With inches as the UI unit, 254 becomes 100.
    return MDistance(internalValue, kCentimeters).as(uiUnit());
}

double MDistance::uiToInternal(double uiValue) {
    return MDistance(uiValue, uiUnit()).as(kCentimeters);
}
