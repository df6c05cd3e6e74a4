// RGBA colour of four floats; alpha defaults to opaque.
#pragma once

#include <iosfwd>
#include <maya/MStatus.h>
#include <maya/MTypes.h>

// Holds four public float channels and does its arithmetic on all of them, alpha as well as r, g
// and b. Results are neither clamped nor rounded, so a channel can leave the 0 to 1 range. Each
// compound assignment stores the result of the matching binary operator, so the two forms agree.
class OPENMAYA_EXPORT MColor {
  public:
    constexpr MColor() : r(0.0F), g(0.0F), b(0.0F), a(1.0F) {}
    constexpr MColor(float rr, float gg, float bb = 0.0F, float aa = 1.0F) : r(rr), g(gg), b(bb), a(aa) {}
    MColor(const float rgb[3]) : r(rgb[0]), g(rgb[1]), b(rgb[2]), a(1.0F) {}

    MStatus get(float dest[4]) const {
        dest[0] = r;
        dest[1] = g;
        dest[2] = b;
        dest[3] = a;
        return MS::kSuccess;
    }

    // Any index above 2 reads alpha; there is no range check.
    float operator()(unsigned int i) const { return i == 0 ? r : (i == 1 ? g : (i == 2 ? b : a)); }
    float operator[](unsigned int i) const { return i == 0 ? r : (i == 1 ? g : (i == 2 ? b : a)); }
    float& operator[](unsigned int i) { return i == 0 ? r : (i == 1 ? g : (i == 2 ? b : a)); }

    // Alpha is summed too: two opaque colours give an alpha of 2, and subtracting one from the
    // other gives 0.
    MColor operator+(const MColor& o) const { return MColor(r + o.r, g + o.g, b + o.b, a + o.a); }
    MColor operator-(const MColor& o) const { return MColor(r - o.r, g - o.g, b - o.b, a - o.a); }
    MColor operator-() const { return MColor(-r, -g, -b, -a); }
    MColor& operator+=(const MColor& o) { return *this = *this + o; }
    MColor& operator-=(const MColor& o) { return *this = *this - o; }
    // Every channel, alpha included.
    MColor operator*(float s) const { return MColor(r * s, g * s, b * s, a * s); }
    MColor operator/(float s) const { return MColor(r / s, g / s, b / s, a / s); }
    MColor& operator*=(float s) { return *this = *this * s; }
    MColor& operator/=(float s) { return *this = *this / s; }
    // Channel by channel.
    MColor operator*(const MColor& o) const { return MColor(r * o.r, g * o.g, b * o.b, a * o.a); }
    MColor& operator*=(const MColor& o) { return *this = *this * o; }

    // Exact float comparison with no tolerance, so colours that differ only by rounding are
    // unequal.
    bool operator==(const MColor& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    bool operator!=(const MColor& o) const { return !(*this == o); }

    float r;
    float g;
    float b;
    float a;
};

inline MColor operator*(float s, const MColor& c) {
    return c * s;
}
OPENMAYA_EXPORT std::ostream& operator<<(std::ostream& os, const MColor& c);
