// MEL's implicit conversions between types and its arithmetic and comparison operators.
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "lexer.h"
#include "runtime.h"

namespace mel {

using namespace detail;

namespace {

// Arrays may not grow past this many elements: a typo in an index should fail, not exhaust memory.
constexpr long long kMaxArraySize = 1 << 22;

bool isArrayType(Type t) {
    return t == Type::IntArray || t == Type::FloatArray || t == Type::StringArray;
}

// Signed overflow is undefined in C++, so the sum is taken on unsigned values, which wrap modulo
// 2^64. The largest long long plus 1 therefore becomes the smallest. wrapSub and wrapMul work the
// same way.
long long wrapAdd(long long a, long long b) {
    return static_cast<long long>(static_cast<unsigned long long>(a) + static_cast<unsigned long long>(b));
}
long long wrapSub(long long a, long long b) {
    return static_cast<long long>(static_cast<unsigned long long>(a) - static_cast<unsigned long long>(b));
}
long long wrapMul(long long a, long long b) {
    return static_cast<long long>(static_cast<unsigned long long>(a) * static_cast<unsigned long long>(b));
}

const char* opText(int op) {
    switch (static_cast<Tok>(op)) {
        case Tok::Plus:
            return "+";
        case Tok::Minus:
            return "-";
        case Tok::Star:
            return "*";
        case Tok::Slash:
            return "/";
        case Tok::Percent:
            return "%";
        case Tok::Caret:
            return "^";
        case Tok::Eq:
            return "==";
        case Tok::Ne:
            return "!=";
        case Tok::Lt:
            return "<";
        case Tok::Gt:
            return ">";
        case Tok::Le:
            return "<=";
        case Tok::Ge:
            return ">=";
        default:
            return "?";
    }
}

// A string operand of arithmetic counts as the number it spells.
Value numeric(const Value& v) {
    // Values that are not strings pass through with their type. A string becomes Int or Float by
    // its spelling, so " 12 " gives Int 12 and "1.5" gives Float 1.5.
    if (v.type != Type::String) return v;
    bool isFloat = false;
    long long i = 0;
    double f = 0;
    std::string trimmed = v.s;
    while (!trimmed.empty() && std::isspace(static_cast<unsigned char>(trimmed.back()))) trimmed.pop_back();
    size_t start = 0;
    while (start < trimmed.size() && std::isspace(static_cast<unsigned char>(trimmed[start]))) ++start;
    if (parseNumber(trimmed.substr(start), isFloat, i, f))
        return isFloat ? Value::ofFloat(f) : Value::ofInt(i);
    // Text that parseNumber refuses still yields a number, always a Float, read from the untrimmed
    // string.
    return Value::ofFloat(v.asFloat());
}

// A scalar fills all three components, so 2 becomes <<2, 2, 2>> and the component-wise code in
// binary serves mixed operands too.
Value vectorOf(const Value& v) {
    if (v.type == Type::Vector) return v;
    double f = v.asFloat();
    return Value::ofVector(f, f, f);
}

int compareNumbers(double a, double b) {
    return a < b ? -1 : (a > b ? 1 : 0);
}

// Looks only at the sign of c, since string compare may return any magnitude. Operators not listed
// are answered as >=, so arithmetic ones must be dealt with before the call.
bool compareResult(Tok op, int c) {
    switch (op) {
        case Tok::Eq:
            return c == 0;
        case Tok::Ne:
            return c != 0;
        case Tok::Lt:
            return c < 0;
        case Tok::Gt:
            return c > 0;
        case Tok::Le:
            return c <= 0;
        default:
            return c >= 0;
    }
}

}  // namespace

// A target of None means no conversion is wanted. A None source becomes an otherwise untouched
// Value tagged with the target type. After that, arrays convert only to arrays and scalars only to
// scalars, apart from the empty string.
Value Runtime::convert(const Value& v, Type to, size_t pos) {
    if (v.type == to || to == Type::None) return v;
    if (v.type == Type::None) {
        Value out;
        out.type = to;
        return out;
    }
    const std::string refusal =
        std::string("Cannot convert data of type ") + typeName(v.type) + " to type " + typeName(to) + ".";
    if (isArrayType(to)) {
        // An empty string is what an unmodelled command answers; it stands for an empty list too.
        if (v.type == Type::String && v.s.empty()) {
            Value out;
            out.type = to;
            return out;
        }
        if (!isArrayType(v.type)) fail(pos, refusal);
        Value out;
        out.type = to;
        size_t n = v.type == Type::IntArray     ? v.ia.size()
                   : v.type == Type::FloatArray ? v.fa.size()
                                                : v.sa.size();
        // Each element goes through a scalar Value, so array conversion follows the same rules as
        // converting the elements one by one.
        for (size_t k = 0; k < n; ++k) {
            Value item = v.type == Type::IntArray     ? Value::ofInt(v.ia[k])
                         : v.type == Type::FloatArray ? Value::ofFloat(v.fa[k])
                                                      : Value::ofString(v.sa[k]);
            if (to == Type::IntArray) out.ia.push_back(item.asInt());
            if (to == Type::FloatArray) out.fa.push_back(item.asFloat());
            if (to == Type::StringArray) out.sa.push_back(item.asString());
        }
        return out;
    }
    if (isArrayType(v.type)) fail(pos, refusal);
    switch (to) {
        case Type::Int:
            return Value::ofInt(v.asInt());
        case Type::Float:
            return Value::ofFloat(v.asFloat());
        case Type::String:
            return Value::ofString(v.asString());
        case Type::Vector: {
            if (v.type != Type::String) return vectorOf(v);
            std::istringstream in(v.s);
            double c[3] = {0, 0, 0};
            // Reads up to three numbers separated by white space and stops at the first that
            // fails. "1 2" gives <<1, 2, 0>>.
            for (double& x : c)
                if (!(in >> x)) break;
            return Value::ofVector(c[0], c[1], c[2]);
        }
        default:
            break;
    }
    fail(pos, refusal);
}

Value Runtime::negate(const Value& v, size_t pos) {
    Value n = numeric(v);
    switch (n.type) {
        case Type::Int:
            // Negating the smallest long long would overflow; wrapSub returns it unchanged
            // instead.
            return Value::ofInt(wrapSub(0, n.i));
        case Type::Float:
            return Value::ofFloat(-n.f);
        case Type::Vector:
            return Value::ofVector(-n.v[0], -n.v[1], -n.v[2]);
        default:
            break;
    }
    fail(pos, std::string("Illegal operation \"-\" on data of type ") + typeName(v.type) + ".");
}

// The operand types choose the rule, tested in the order array, string, vector, float, int, so
// each later block can rely on the earlier types being gone. Thus 7 / 2 is 3, while 7 / 2.0 is
// 3.5.
Value Runtime::binary(int opCode, const Value& a0, const Value& b0, size_t pos) {
    const Tok op = static_cast<Tok>(opCode);
    // A missing result acts as an empty string, which also sends the operation into the string
    // rules below.
    Value a = a0.type == Type::None ? Value::ofString("") : a0;
    Value b = b0.type == Type::None ? Value::ofString("") : b0;
    if (isArrayType(a.type) || isArrayType(b.type)) {
        Type bad = isArrayType(a.type) ? a.type : b.type;
        fail(pos, std::string("Illegal operation \"") + opText(opCode) + "\" on data of type " +
                      typeName(bad) + ".");
    }
    const bool comparison =
        op == Tok::Eq || op == Tok::Ne || op == Tok::Lt || op == Tok::Gt || op == Tok::Le || op == Tok::Ge;
    // One string operand is enough to make + join and comparisons textual, so "10" < "9" is true.
    // The other operators turn both sides into numbers and fall through to the numeric blocks, so
    // "3" * 4 is 12.
    if (a.type == Type::String || b.type == Type::String) {
        if (op == Tok::Plus) {
            std::string joined = a.asString() + b.asString();
            return Value::ofString(std::move(joined));
        }
        if (comparison) return Value::ofInt(compareResult(op, a.asString().compare(b.asString())));
        a = numeric(a);
        b = numeric(b);
    }
    if (a.type == Type::Vector || b.type == Type::Vector) {
        Value x = vectorOf(a), y = vectorOf(b);
        const double* p = x.v;
        const double* q = y.v;
        switch (op) {
            case Tok::Plus:
                return Value::ofVector(p[0] + q[0], p[1] + q[1], p[2] + q[2]);
            case Tok::Minus:
                return Value::ofVector(p[0] - q[0], p[1] - q[1], p[2] - q[2]);
            case Tok::Star:
                // Two vectors give the dot product, a Float; a vector and a scalar give a scaled
                // vector. vectorOf has widened the scalar in x or y, so the test must use the
                // original a and b.
                if (a.type == Type::Vector && b.type == Type::Vector)
                    return Value::ofFloat(p[0] * q[0] + p[1] * q[1] + p[2] * q[2]);
                return Value::ofVector(p[0] * q[0], p[1] * q[1], p[2] * q[2]);
            case Tok::Slash:
                // Leaving the switch leads to the error below it: a vector can be divided by a
                // scalar, but nothing can be divided by a vector.
                if (b.type == Type::Vector) break;
                return Value::ofVector(p[0] / q[0], p[1] / q[1], p[2] / q[2]);
            // The cross product needs a real vector on both sides. <<1, 0, 0>> ^ <<0, 1, 0>> gives
            // <<0, 0, 1>>.
            case Tok::Caret:
                if (a.type != Type::Vector || b.type != Type::Vector) break;
                return Value::ofVector(p[1] * q[2] - p[2] * q[1], p[2] * q[0] - p[0] * q[2],
                                       p[0] * q[1] - p[1] * q[0]);
            case Tok::Eq:
                return Value::ofInt(p[0] == q[0] && p[1] == q[1] && p[2] == q[2]);
            case Tok::Ne:
                return Value::ofInt(!(p[0] == q[0] && p[1] == q[1] && p[2] == q[2]));
            default:
                // Equality compares components, but ordering compares the single number asFloat
                // gives for each vector. Operators such as % are no comparison and end in the
                // error.
                if (comparison)
                    return Value::ofInt(compareResult(op, compareNumbers(x.asFloat(), y.asFloat())));
                break;
        }
        fail(pos, std::string("Illegal operation \"") + opText(opCode) + "\" on data of type vector.");
    }
    if (op == Tok::Caret)
        fail(pos, std::string("Illegal operation \"^\" on data of type ") + typeName(a.type) + ".");
    if (a.type == Type::Float || b.type == Type::Float) {
        double x = a.asFloat(), y = b.asFloat();
        switch (op) {
            case Tok::Plus:
                return Value::ofFloat(x + y);
            case Tok::Minus:
                return Value::ofFloat(x - y);
            case Tok::Star:
                return Value::ofFloat(x * y);
            // Unlike the integer case, division by zero raises no error here: IEEE doubles give an
            // infinity or nan.
            case Tok::Slash:
                return Value::ofFloat(x / y);
            case Tok::Percent:
                // fmod keeps the sign of the left operand, so -7.5 % 2 is -1.5.
                return Value::ofFloat(std::fmod(x, y));
            default:
                return Value::ofInt(compareResult(op, compareNumbers(x, y)));
        }
    }
    long long x = a.asInt(), y = b.asInt();
    switch (op) {
        case Tok::Plus:
            return Value::ofInt(wrapAdd(x, y));
        case Tok::Minus:
            return Value::ofInt(wrapSub(x, y));
        case Tok::Star:
            return Value::ofInt(wrapMul(x, y));
        case Tok::Slash:
        case Tok::Percent:
            if (y == 0) fail(pos, "Division by zero.");
            // The smallest long long divided by -1 overflows, and the hardware may trap on it for
            // % as well. The quotient is therefore a wrapped negation and the remainder is 0.
            if (y == -1) return Value::ofInt(op == Tok::Slash ? wrapSub(0, x) : 0);
            return Value::ofInt(op == Tok::Slash ? x / y : x % y);
        default:
            // Integers are compared directly, not through compareNumbers, because doubles cannot
            // tell neighbouring integers apart beyond 2^53.
            return Value::ofInt(compareResult(op, x < y ? -1 : (x > y ? 1 : 0)));
    }
}

// Accepts 0 to 4194303. Declarations check their array sizes here as well, so this one test bounds
// both kinds of growth.
long long Runtime::toIndex(const Value& v, size_t pos) {
    if (isArrayType(v.type)) fail(pos, "Array index must be a scalar.");
    long long i = v.asInt();
    if (i < 0 || i >= kMaxArraySize) fail(pos, "Array index out of bounds: " + std::to_string(i) + ".");
    return i;
}

}  // namespace mel
