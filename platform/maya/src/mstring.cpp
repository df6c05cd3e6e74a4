// MString.
#include <maya/MString.h>
#include <maya/MStringArray.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <ostream>

#include "numbers.h"

using mayasim::detail::formatDouble;

// Wraps one std::string, `text_`, and builds the string operators, searches and number conversions
// on it. Null C strings are treated as empty. The + operators copy the left side and reuse the
// matching +=, so formatting of numbers is decided in one place. The is... tests parse through the
// shared number helpers, while the as... conversions use the C library and report no failure, so
// test first when the text may not be a number. Lengths and positions count bytes, not characters.
MString::MString() = default;
MString::MString(const char* text) : text_(text ? text : "") {}
// A null pointer or a length of 0 or less gives an empty string. Otherwise exactly `length` bytes
// are copied, embedded nulls included, so that many must be readable.
MString::MString(const char* text, int length) : text_(text && length > 0 ? std::string(text, length) : "") {}
MString::MString(const MString& other) = default;
MString::~MString() = default;

MString& MString::operator=(const MString& other) = default;
MString& MString::operator=(const char* text) {
    text_ = text ? text : "";
    return *this;
}

MString& MString::operator+=(const MString& other) {
    text_ += other.text_;
    return *this;
}
MString& MString::operator+=(const char* text) {
    if (text) text_ += text;
    return *this;
}
MString& MString::operator+=(double value) {
    text_ += formatDouble(value);
    return *this;
}
// Widened to share the double formatting, so the digits are those of the float's value as a
// double.
MString& MString::operator+=(float value) {
    return *this += static_cast<double>(value);
}
MString& MString::operator+=(int value) {
    text_ += std::to_string(value);
    return *this;
}
MString& MString::operator+=(unsigned int value) {
    text_ += std::to_string(value);
    return *this;
}

// += returns a reference to the temporary, and the return value is copied from it before the
// temporary is destroyed.
MString MString::operator+(const MString& other) const {
    return MString(*this) += other;
}
MString MString::operator+(const char* text) const {
    return MString(*this) += text;
}
MString MString::operator+(double value) const {
    return MString(*this) += value;
}
MString MString::operator+(float value) const {
    return MString(*this) += value;
}
MString MString::operator+(int value) const {
    return MString(*this) += value;
}
MString MString::operator+(unsigned int value) const {
    return MString(*this) += value;
}
MString operator+(const char* text, const MString& s) {
    return MString(text) += s;
}

bool MString::operator==(const MString& other) const {
    return text_ == other.text_;
}
bool MString::operator==(const char* text) const {
    return text_ == (text ? text : "");
}
bool MString::operator!=(const MString& other) const {
    return !(*this == other);
}
bool MString::operator!=(const char* text) const {
    return !(*this == text);
}
bool MString::operator<(const MString& other) const {
    return text_ < other.text_;
}
bool operator==(const char* text, const MString& s) {
    return s == text;
}
bool operator!=(const char* text, const MString& s) {
    return s != text;
}

// The pointer belongs to this string and is good only until the string is changed or destroyed.
const char* MString::asChar() const {
    return text_.c_str();
}
const char* MString::asUTF8() const {
    return text_.c_str();
}
const char* MString::asChar(int& length) const {
    length = static_cast<int>(text_.size());
    return text_.c_str();
}
unsigned int MString::length() const {
    return static_cast<unsigned int>(text_.size());
}
// Also a byte count: a two-byte UTF-8 character counts as 2.
unsigned int MString::numChars() const {
    return length();
}
void MString::clear() {
    text_.clear();
}

MStatus MString::set(const char* text) {
    *this = text;
    return MS::kSuccess;
}
MStatus MString::set(const char* text, int length) {
    *this = MString(text, length);
    return MS::kSuccess;
}
MStatus MString::set(double value) {
    text_ = formatDouble(value);
    return MS::kSuccess;
}
MStatus MString::set(double value, int precision) {
    // A negative precision is refused and the old text stays.
    if (precision < 0) return MS::kInvalidParameter;
    char buf[512];
    // Capping the precision at 100 makes the buffer large enough: the largest double has 309
    // digits before the point, so sign, digits, point, 100 decimals and the terminator take 412 of
    // the 512 bytes.
    std::snprintf(buf, sizeof buf, "%.*f", std::min(precision, 100), value);
    text_ = buf;
    return MS::kSuccess;
}

int MString::index(char c) const {
    size_t p = text_.find(c);
    return p == std::string::npos ? -1 : static_cast<int>(p);
}
int MString::rindex(char c) const {
    size_t p = text_.rfind(c);
    return p == std::string::npos ? -1 : static_cast<int>(p);
}
// `end` is inclusive: substring(1, 3) of "abcdef" copies 3 - 1 + 1 = 3 bytes, "bcd". Out-of-range
// ends are clamped; for an empty string `end` becomes -1, so the result is empty.
MString MString::substring(int start, int end) const {
    int n = static_cast<int>(text_.size());
    if (start < 0) start = 0;
    if (end > n - 1) end = n - 1;
    if (start > end) return MString();
    return MString(text_.c_str() + start, end - start + 1);
}
MString MString::toUpperCase() const {
    MString r(*this);
    // The cast to unsigned char is required, since toupper() is undefined for negative values
    // other than EOF.
    for (char& c : r.text_) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return r;
}
MString MString::toLowerCase() const {
    MString r(*this);
    for (char& c : r.text_) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return r;
}
MStatus MString::split(char separator, MStringArray& output) const {
    output.clear();
    size_t start = 0;
    // For "a//b" the pieces start at 0, 2 and 3: "a", an empty one that is dropped, and "b". The
    // last piece has no separator after it, so `p` becomes the size and `start` then steps past
    // it, ending the loop.
    while (start <= text_.size()) {
        size_t p = text_.find(separator, start);
        if (p == std::string::npos) p = text_.size();
        // Empty pieces between adjacent separators are dropped.
        if (p > start) output.append(MString(text_.c_str() + start, static_cast<int>(p - start)));
        start = p + 1;
    }
    return MS::kSuccess;
}

bool MString::isShort() const {
    long long v = 0;
    return mayasim::detail::parseInt(text_, v) && v >= -32768 && v <= 32767;
}
bool MString::isInt() const {
    long long v = 0;
    return mayasim::detail::parseInt(text_, v) && v >= -2147483648LL && v <= 2147483647LL;
}
// The search for '-' rejects text such as "-0", whose value would pass the range test.
bool MString::isUnsigned() const {
    long long v = 0;
    return mayasim::detail::parseInt(text_, v) && v >= 0 && v <= 4294967295LL &&
           text_.find('-') == std::string::npos;
}
bool MString::isFloat() const {
    return isDouble();
}
bool MString::isDouble() const {
    double v = 0;
    return mayasim::detail::parseDouble(text_, v);
}
// Narrows the int result, so use isShort() first to know that the value fits.
short MString::asShort() const {
    return static_cast<short>(asInt());
}
// strtol() skips leading white space and stops at the first character that doesn't fit: "12abc"
// gives 12 and "abc" gives 0.
int MString::asInt() const {
    return static_cast<int>(std::strtol(text_.c_str(), nullptr, 10));
}
unsigned int MString::asUnsigned() const {
    return static_cast<unsigned int>(std::strtoul(text_.c_str(), nullptr, 10));
}
float MString::asFloat() const {
    return static_cast<float>(asDouble());
}
double MString::asDouble() const {
    return std::strtod(text_.c_str(), nullptr);
}

std::ostream& operator<<(std::ostream& os, const MString& s) {
    return os << s.text_;
}
