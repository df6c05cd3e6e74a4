// MEL values: construction, scalar conversions and the text form the script editor shows.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "ast.h"
#include "runtime.h"

namespace mel {

namespace {

// MEL's int is 32 bits: whatever an int is computed from keeps its low 32 bits, as in Maya.
long long wrapToInt(long long x) {
    // Reduces modulo 2^32, then reads the bits as signed: 2147483648 becomes -2147483648, and
    // 4294967297 becomes 1.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<unsigned long long>(x)));
}

// Floats saturate where integers wrap: 3e9 gives 2147483647. The limits are tested before the cast
// because converting a double that does not fit is undefined, and NaN goes first because it would
// fail both comparisons and reach the cast. In range, 2.9 gives 2 and -2.9 gives -2.
long long clampToInt(double f) {
    if (std::isnan(f)) return 0;
    if (f >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
    if (f <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
    return static_cast<long long>(f);  // truncates toward zero, as MEL does
}

double magnitude(const double v[3]) {
    return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
}

// A string reads as the number it starts with ("3", " 2.5", "4abc"), else 0.
double leadingNumber(const std::string& s, bool& isInt, long long& i) {
    const char* begin = s.c_str();
    char* end = nullptr;
    // The text is parsed twice, as integer and as float, and the two stopping points are compared
    // below.
    long long asInt = std::strtoll(begin, &end, 10);
    const char* intEnd = end;
    double f = std::strtod(begin, &end);
    // No number at the start, as in "abc" or an empty string: counts as the integer 0.
    if (end == begin) {
        isInt = true;
        i = 0;
        return 0;
    }
    // An integer only if both parses stopped at the same character. "4abc" stops both after the 4,
    // but in "2.5" the integer parse stops at the dot, so i comes from the float and is 2. "1e3"
    // is therefore 1000, not 1.
    isInt = intEnd == end;
    // The spelling decides what happens out of range: "3000000000" wraps to -1294967296, while
    // "3000000000.0" clamps to 2147483647.
    i = isInt ? wrapToInt(asInt) : clampToInt(f);
    return f;
}

}  // namespace

Value Value::ofInt(long long x) {
    Value v;
    v.type = Type::Int;
    v.i = wrapToInt(x);
    return v;
}

Value Value::ofFloat(double x) {
    Value v;
    v.type = Type::Float;
    v.f = x;
    return v;
}

Value Value::ofString(std::string x) {
    Value v;
    v.type = Type::String;
    v.s = std::move(x);
    return v;
}

Value Value::ofVector(double x, double y, double z) {
    Value v;
    v.type = Type::Vector;
    v.v[0] = x;
    v.v[1] = y;
    v.v[2] = z;
    return v;
}

Value Value::ofIntArray(std::vector<long long> x) {
    Value v;
    v.type = Type::IntArray;
    v.ia = std::move(x);
    // Keeps to the 32-bit rule of ofInt for each element.
    for (long long& item : v.ia) item = wrapToInt(item);
    return v;
}

Value Value::ofFloatArray(std::vector<double> x) {
    Value v;
    v.type = Type::FloatArray;
    v.fa = std::move(x);
    return v;
}

Value Value::ofStringArray(std::vector<std::string> x) {
    Value v;
    v.type = Type::StringArray;
    v.sa = std::move(x);
    return v;
}

// Arrays answer with their first element, or 0 when empty, and a vector with its length: (3, 4, 0)
// gives 5. The result fits MEL's int whatever the source.
long long Value::asInt() const {
    switch (type) {
        case Type::Int:
            return wrapToInt(i);
        case Type::Float:
            return clampToInt(f);
        case Type::String: {
            bool isInt = false;
            long long n = 0;
            leadingNumber(s, isInt, n);
            return n;
        }
        case Type::Vector:
            return clampToInt(magnitude(v));
        case Type::IntArray:
            return ia.empty() ? 0 : wrapToInt(ia[0]);
        case Type::FloatArray:
            return fa.empty() ? 0 : clampToInt(fa[0]);
        case Type::StringArray:
            // Goes through a temporary string value, so an element converts exactly as a lone
            // string does: {"4abc", "7"} gives 4.
            return sa.empty() ? 0 : ofString(sa[0]).asInt();
        case Type::None:
            break;
    }
    return 0;
}

// Follows the same choices as asInt, but without truncating or clamping: "2.5" stays 2.5.
double Value::asFloat() const {
    switch (type) {
        case Type::Int:
            return static_cast<double>(i);
        case Type::Float:
            return f;
        case Type::String: {
            bool isInt = false;
            long long n = 0;
            return leadingNumber(s, isInt, n);
        }
        case Type::Vector:
            return magnitude(v);
        case Type::IntArray:
            return ia.empty() ? 0 : static_cast<double>(ia[0]);
        case Type::FloatArray:
            return fa.empty() ? 0 : fa[0];
        case Type::StringArray:
            return sa.empty() ? 0 : ofString(sa[0]).asFloat();
        case Type::None:
            break;
    }
    return 0;
}

// Joins elements with single spaces and no quoting, so the strings "a b" and "c" read the same as
// three separate ones. Floats are shortened by formatFloat; use formatFloatExact where the number
// must survive being read back.
std::string Value::asString() const {
    using detail::formatFloat;
    std::string out;
    switch (type) {
        case Type::Int:
            return std::to_string(i);
        case Type::Float:
            return formatFloat(f);
        case Type::String:
            return s;
        case Type::Vector:
            return formatFloat(v[0]) + " " + formatFloat(v[1]) + " " + formatFloat(v[2]);
        case Type::IntArray:
            for (size_t k = 0; k < ia.size(); ++k) out += (k ? " " : "") + std::to_string(ia[k]);
            return out;
        case Type::FloatArray:
            for (size_t k = 0; k < fa.size(); ++k) out += (k ? " " : "") + formatFloat(fa[k]);
            return out;
        case Type::StringArray:
            for (size_t k = 0; k < sa.size(); ++k) out += (k ? " " : "") + sa[k];
            return out;
        case Type::None:
            break;
    }
    return out;
}

namespace detail {

std::string formatFloat(double f) {
    if (f == 0) return "0";  // no "-0"
    char buf[64];
    // Six significant digits: 3.14159265 becomes "3.14159", and 1234567 becomes "1.23457e+06".
    std::snprintf(buf, sizeof buf, "%g", f);
    return buf;
}

std::string formatFloatExact(double f) {
    char buf[64];
    // Takes the shortest precision that reads back equal: 0.1 is done at 6 digits, 1234567 needs
    // 7. Seventeen digits suffice for any finite double; NaN equals nothing, so it runs through
    // the loop and keeps the last text.
    for (int precision = 6; precision <= 17; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*g", precision, f);
        if (std::strtod(buf, nullptr) == f) break;
    }
    return buf;
}

// Vectors, None and types that are arrays already come back unchanged, so an unchanged result
// means there is no array type for the argument.
Type arrayOf(Type scalar) {
    switch (scalar) {
        case Type::Int:
            return Type::IntArray;
        case Type::Float:
            return Type::FloatArray;
        case Type::String:
            return Type::StringArray;
        default:
            return scalar;
    }
}

// Reverses arrayOf for the three array types; anything else comes back as it was.
Type elementOf(Type array) {
    switch (array) {
        case Type::IntArray:
            return Type::Int;
        case Type::FloatArray:
            return Type::Float;
        case Type::StringArray:
            return Type::String;
        default:
            return array;
    }
}

const char* typeName(Type t) {
    switch (t) {
        case Type::None:
            return "none";
        case Type::Int:
            return "int";
        case Type::Float:
            return "float";
        case Type::String:
            return "string";
        case Type::Vector:
            return "vector";
        case Type::IntArray:
            return "int[]";
        case Type::FloatArray:
            return "float[]";
        case Type::StringArray:
            return "string[]";
    }
    return "?";
}

std::pair<int, int> Unit::lineCol(size_t pos) const {
    int line = 1, col = 1;
    for (size_t k = 0; k < pos && k < text.size(); ++k) {
        if (text[k] == '\n') {
            ++line;
            col = 1;
        } else {
            ++col;
        }
    }
    return {line, col};
}

std::string Unit::where(size_t pos) const {
    auto [line, col] = lineCol(pos);
    if (!file.empty()) return "file: " + file + " line " + std::to_string(line);
    return "Line " + std::to_string(line) + "." + std::to_string(col);
}

}  // namespace detail
}  // namespace mel
