// Escaping of values written into MEL string literals.
#include "melText.h"

// Escapes text for MEL in a single pass over the input, so backslashes it adds are never escaped
// again; the literal form only puts quotes around that body.
std::string melStringBody(const std::string& text) {
    std::string out;
    // Only a lower bound: each escaped character takes two places.
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '"':
                out += "\\\"";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string melStringLiteral(const std::string& text) {
    return "\"" + melStringBody(text) + "\"";
}
