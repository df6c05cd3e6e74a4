// Angle and distance units, and the conversion between internal and UI units.
#include <gtest/gtest.h>
#include <maya/MAngle.h>
#include <maya/MDistance.h>

namespace {
// Checks that MAngle and MDistance convert between their units and between the internal and the UI
// unit. The UI unit is static state shared by the whole process, so each test first checks the
// default, then changes it, and restores it at the end for whatever runs next.
constexpr double kPi = 3.14159265358979323846;
}

TEST(mayamath_Units, AnglesConvertAndShowInDegreesByDefault) {
    EXPECT_DOUBLE_EQ(MAngle(180.0, MAngle::kDegrees).asRadians(), kPi);
    EXPECT_DOUBLE_EQ(MAngle(kPi / 2).asDegrees(), 90.0);
    EXPECT_DOUBLE_EQ(MAngle(1.0, MAngle::kDegrees).asAngMinutes(), 60.0);
    EXPECT_DOUBLE_EQ(MAngle(1.0, MAngle::kAngMinutes).asAngSeconds(), 60.0);
    // An unknown unit converts to 0 and does not pass the number through.
    EXPECT_EQ(MAngle(1.0, MAngle::kInvalid).asRadians(), 0.0);

    EXPECT_EQ(MAngle::internalUnit(), MAngle::kRadians);
    EXPECT_EQ(MAngle::uiUnit(), MAngle::kDegrees);
    EXPECT_DOUBLE_EQ(MAngle::internalToUI(kPi / 4), 45.0);
    EXPECT_DOUBLE_EQ(MAngle::uiToInternal(45.0), kPi / 4);

    EXPECT_FALSE(MAngle::setUIUnit(MAngle::kLast));
    // A rejected unit must leave the previous one in force.
    EXPECT_EQ(MAngle::uiUnit(), MAngle::kDegrees);
    EXPECT_TRUE(MAngle::setUIUnit(MAngle::kRadians));
    // With radians on both sides nothing is multiplied, so the value has to come back exactly.
    EXPECT_EQ(MAngle::internalToUI(0.25), 0.25);
    MAngle::setUIUnit(MAngle::kDegrees);
}

TEST(mayamath_Units, DistancesConvertAndShowInCentimetresByDefault) {
    struct Case {
        MDistance::Unit unit;
        double centimetres;
    };
    const Case cases[] = {
        {MDistance::kInches, 2.54},      {MDistance::kFeet, 30.48},      {MDistance::kYards, 91.44},
        {MDistance::kMiles, 160934.4},   {MDistance::kMillimeters, 0.1}, {MDistance::kCentimeters, 1.0},
        {MDistance::kKilometers, 1.0e5}, {MDistance::kMeters, 100.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "unit " << c.unit);
        // Both directions are checked: 3 feet give 91.44 centimetres, and 91.44 centimetres give 3
        // feet again.
        EXPECT_DOUBLE_EQ(MDistance(3.0, c.unit).asCentimeters(), 3.0 * c.centimetres);
        EXPECT_DOUBLE_EQ(MDistance(3.0 * c.centimetres).as(c.unit), 3.0);
    }
    EXPECT_EQ(MDistance::uiUnit(), MDistance::kCentimeters);
    EXPECT_EQ(MDistance::internalToUI(0.2), 0.2);  // printed as given

    EXPECT_FALSE(MDistance::setUIUnit(MDistance::kInvalid));
    EXPECT_EQ(MDistance::uiUnit(), MDistance::kCentimeters);
    EXPECT_TRUE(MDistance::setUIUnit(MDistance::kMeters));
    // The internal unit stays centimetres, so 250 shows as 2.5 metres.
    EXPECT_DOUBLE_EQ(MDistance::internalToUI(250.0), 2.5);
    EXPECT_DOUBLE_EQ(MDistance::uiToInternal(2.5), 250.0);
    // An EXPECT that fails above does not end the test, so this line is still reached and later
    // tests see centimetres.
    MDistance::setUIUnit(MDistance::kCentimeters);
}
