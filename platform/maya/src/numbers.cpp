// Number and boolean text conversions.
#include "numbers.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <strings.h>

namespace mayasim {
namespace detail {

namespace {

// Turns numbers and booleans into text and back. The parsers trim the blanks at both ends, require
// all the remaining text to belong to the value, and write their output argument only on success,
// so a caller's default survives a failure.
std::string trimmed(const std::string& text) {
    size_t b = 0, e = text.size();
    while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
    return text.substr(b, e - b);
}

}  // namespace

std::string formatDouble(double value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    char buf[64];
    // Tries more digits until the text reads back equal. 2.5 gives "2" at one digit, which fails,
    // then "2.5" at two. Seventeen significant digits are enough for any finite double.
    for (int precision = 1; precision <= 17; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*g", precision, value);
        if (std::strtod(buf, nullptr) == value) break;
    }
    return buf;
}

bool parseInt(const std::string& text, long long& value) {
    std::string t = trimmed(text);
    if (t.empty()) return false;
    size_t i = (t[0] == '-' || t[0] == '+') ? 1 : 0;
    // A sign with no digits after it is not a number.
    if (i == t.size()) return false;
    for (size_t k = i; k < t.size(); ++k)
        if (!std::isdigit(static_cast<unsigned char>(t[k]))) return false;
    // strtoll clamps a value that is out of range and reports it through errno, which has to be
    // cleared first to tell.
    errno = 0;
    long long v = std::strtoll(t.c_str(), nullptr, 10);
    if (errno == ERANGE) return false;
    value = v;
    return true;
}

bool parseDouble(const std::string& text, double& value) {
    std::string t = trimmed(text);
    if (t.empty()) return false;
    // strtod also reads hex, "inf" and "nan"; MEL numbers are decimal only.
    for (char c : t)
        if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '+' || c == 'e' ||
              c == 'E'))
            return false;
    char* end = nullptr;
    double v = std::strtod(t.c_str(), &end);
    // The character check lets "1-2" through, but strtod stops after the 1, so the end test
    // refuses it.
    if (end != t.c_str() + t.size()) return false;
    value = v;
    return true;
}

bool parseBool(const std::string& text, bool& value) {
    std::string t = trimmed(text);
    static const char* const trueWords[] = {"true", "on", "yes"};
    static const char* const falseWords[] = {"false", "off", "no"};
    for (const char* w : trueWords)
        if (strcasecmp(t.c_str(), w) == 0) return value = true, true;
    for (const char* w : falseWords)
        if (strcasecmp(t.c_str(), w) == 0) return value = false, true;
    long long n = 0;
    // Any nonzero integer is true, so "2" is true and "0" false, while "1.5" fails.
    if (parseInt(t, n)) return value = n != 0, true;
    return false;
}

}  // namespace detail
}  // namespace mayasim
