// Tokenizer of MEL's expression syntax.
#include "lexer.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>

namespace mel::detail {

namespace {

// The cast to unsigned char matters here and in the two helpers below: the ctype functions are
// undefined for a negative value, which a byte above 127 becomes where char is signed.
bool isIdentStart(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}
bool isIdentChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}
bool isDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

}  // namespace

// Checks the shape of the text by hand before the C library converts it, so trailing characters,
// as in "12abc", make it fail instead of being dropped. On success isFloat tells which of i and f
// was filled; on failure none of the outputs is touched.
bool parseNumber(const std::string& text, bool& isFloat, long long& i, double& f) {
    size_t p = 0, n = text.size();
    if (p < n && (text[p] == '-' || text[p] == '+')) ++p;
    if (p + 1 < n && text[p] == '0' && (text[p + 1] == 'x' || text[p + 1] == 'X')) {
        size_t q = p + 2;
        if (q >= n) return false;
        for (size_t k = q; k < n; ++k)
            if (!std::isxdigit(static_cast<unsigned char>(text[k]))) return false;
        // strtoull reports overflow through errno and does not reset it on success, so it is
        // cleared first. A hex number too wide for the type is refused, while a decimal one
        // further down turns into a float.
        errno = 0;
        unsigned long long u = std::strtoull(text.c_str() + q, nullptr, 16);
        if (errno == ERANGE) return false;
        i = static_cast<long long>(u);
        // The sign was skipped before the conversion, so it is applied here: "-0x10" gives 16,
        // then -16. Subtracting as unsigned avoids signed overflow when i is the smallest long
        // long.
        if (text[0] == '-') i = static_cast<long long>(0ULL - static_cast<unsigned long long>(i));
        isFloat = false;
        return true;
    }
    size_t digits = 0;
    while (p < n && isDigit(text[p])) ++p, ++digits;
    bool fractional = false;
    if (p < n && text[p] == '.') {
        fractional = true;
        ++p;
        while (p < n && isDigit(text[p])) ++p, ++digits;
    }
    // Digits on both sides of the dot are counted together, so "5." and ".5" pass with one digit
    // each, while "." alone has none and fails.
    if (digits == 0) return false;
    if (p < n && (text[p] == 'e' || text[p] == 'E')) {
        size_t q = p + 1;
        if (q < n && (text[q] == '-' || text[q] == '+')) ++q;
        if (q >= n || !isDigit(text[q])) return false;
        while (q < n && isDigit(text[q])) ++q;
        p = q;
        fractional = true;
    }
    if (p != n) return false;
    if (!fractional) {
        errno = 0;
        long long v = std::strtoll(text.c_str(), nullptr, 10);
        // An integer out of range is no error: it falls through to strtod, so 9223372036854775808,
        // one more than a 64-bit long long holds, reads as a float.
        if (errno != ERANGE) {
            isFloat = false;
            i = v;
            return true;
        }
    }
    isFloat = true;
    f = std::strtod(text.c_str(), nullptr);
    return true;
}

size_t Lexer::skipBlank(size_t p) const {
    const std::string& src = *src_;
    const size_t n = src.size();
    while (p < n) {
        char c = src[p];
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++p;
        } else if (c == '/' && p + 1 < n && src[p + 1] == '/') {
            while (p < n && src[p] != '\n') ++p;
        } else if (c == '/' && p + 1 < n && src[p + 1] == '*') {
            // The search starts past the opening mark so that its star cannot double as the star
            // of the closing one. Comments do not nest: the first closing mark ends them.
            size_t close = src.find("*/", p + 2);
            if (close == std::string::npos) return p;  // next() reports it
            p = close + 2;
        } else {
            break;
        }
    }
    return p;
}

// Leaves pos_ alone, so the caller has to continue from the token's end. The character at p is
// taken to be the opening quote and skipped unchecked. The text has its escapes decoded and can be
// shorter than the source range from pos to end.
Token Lexer::stringAt(size_t p) const {
    const std::string& src = *src_;
    Token t;
    t.kind = Tok::String;
    t.pos = p;
    const size_t n = src.size();
    ++p;
    while (true) {
        // The error token ends on the line break itself, so a scan that goes on from there keeps
        // the following lines.
        if (p >= n || src[p] == '\n' || src[p] == '\r') {
            t.kind = Tok::Error;
            t.text = "Unterminated string.";
            t.end = p;
            return t;
        }
        char c = src[p++];
        if (c == '"') break;
        // A backslash takes the next character with it, so an escaped quote does not close the
        // string and an escaped line feed becomes part of it. As the last character of the source
        // it is kept as text, and the next round reports the missing quote.
        if (c == '\\' && p < n) {
            char e = src[p++];
            switch (e) {
                case 'n':
                    t.text += '\n';
                    break;
                case 't':
                    t.text += '\t';
                    break;
                case 'r':
                    t.text += '\r';
                    break;
                default:
                    t.text += e;
                    break;  // \" \\ and any other escaped character stand for themselves
            }
        } else {
            t.text += c;
        }
    }
    t.end = p;
    return t;
}

// Bad input comes back as an Error token, not an exception. Such a token covers at least one
// character, so repeated calls still reach End, and calls after that return End again.
Token Lexer::next() {
    const std::string& src = *src_;
    const size_t n = src.size();
    size_t p = skipBlank(pos_);
    Token t;
    t.pos = p;
    if (p >= n) {
        pos_ = t.end = p;
        t.kind = Tok::End;
        return t;
    }
    // Keeps pos_ equal to the end of the returned token. The End and String exits do not pass
    // through here and set pos_ themselves.
    auto finish = [&](Tok k, size_t len) {
        t.kind = k;
        t.end = p + len;
        pos_ = t.end;
        return t;
    };
    char c = src[p];
    char d = p + 1 < n ? src[p + 1] : '\0';
    // skipBlank steps over closed comments, so an opening mark seen here has no closing one; the
    // error takes the rest of the source.
    if (c == '/' && d == '*') {
        t.text = "Unterminated comment.";
        return finish(Tok::Error, n - p);
    }
    if (isIdentStart(c)) {
        size_t q = p;
        while (q < n && isIdentChar(src[q])) ++q;
        t.text = src.substr(p, q - p);
        return finish(Tok::Ident, q - p);
    }
    if (c == '$') {
        size_t q = p + 1;
        if (q >= n || !isIdentStart(src[q])) {
            t.text = "Syntax error";
            return finish(Tok::Error, 1);
        }
        while (q < n && isIdentChar(src[q])) ++q;
        t.text = src.substr(p, q - p);
        return finish(Tok::Var, q - p);
    }
    // A sign is left out of the number: "-5" gives Minus, then Int 5. A dot starts a number just
    // when a digit follows, otherwise it becomes Dot below.
    if (isDigit(c) || (c == '.' && isDigit(d))) {
        size_t q = p;
        if (c == '0' && (d == 'x' || d == 'X')) {
            q += 2;
            while (q < n && std::isxdigit(static_cast<unsigned char>(src[q]))) ++q;
        } else {
            while (q < n && isDigit(src[q])) ++q;
            if (q < n && src[q] == '.') {
                ++q;
                while (q < n && isDigit(src[q])) ++q;
            }
            if (q < n && (src[q] == 'e' || src[q] == 'E')) {
                size_t r = q + 1;
                if (r < n && (src[r] == '+' || src[r] == '-')) ++r;
                // The exponent is taken when it has a digit; otherwise the letter is left for the
                // next token, so "2em" gives Int 2 and Ident "em".
                if (r < n && isDigit(src[r])) {
                    q = r;
                    while (q < n && isDigit(src[q])) ++q;
                }
            }
        }
        std::string text = src.substr(p, q - p);
        bool isFloat = false;
        // The scan above can still hand over text that is refused, such as "0x" without digits or
        // a hex value that is too wide.
        if (!parseNumber(text, isFloat, t.i, t.f)) {
            t.text = "Syntax error";
            return finish(Tok::Error, q - p);
        }
        t.text = text;
        return finish(isFloat ? Tok::Float : Tok::Int, q - p);
    }
    if (c == '"') {
        Token s = stringAt(p);
        pos_ = s.end;
        return s;
    }
    // Two-character operators are tried before their one-character beginnings, so "+++" gives Inc,
    // then Plus.
    switch (c) {
        case '`':
            return finish(Tok::BackQuote, 1);
        case '(':
            return finish(Tok::LParen, 1);
        case ')':
            return finish(Tok::RParen, 1);
        case '{':
            return finish(Tok::LBrace, 1);
        case '}':
            return finish(Tok::RBrace, 1);
        case '[':
            return finish(Tok::LBracket, 1);
        case ']':
            return finish(Tok::RBracket, 1);
        case ';':
            return finish(Tok::Semi, 1);
        case ',':
            return finish(Tok::Comma, 1);
        case '?':
            return finish(Tok::Question, 1);
        case ':':
            return finish(Tok::Colon, 1);
        case '.':
            return finish(Tok::Dot, 1);
        case '^':
            return finish(Tok::Caret, 1);
        case '%':
            return finish(Tok::Percent, 1);
        case '+':
            if (d == '+') return finish(Tok::Inc, 2);
            if (d == '=') return finish(Tok::PlusEq, 2);
            return finish(Tok::Plus, 1);
        case '-':
            if (d == '-') return finish(Tok::Dec, 2);
            if (d == '=') return finish(Tok::MinusEq, 2);
            return finish(Tok::Minus, 1);
        case '*':
            return d == '=' ? finish(Tok::StarEq, 2) : finish(Tok::Star, 1);
        case '/':
            return d == '=' ? finish(Tok::SlashEq, 2) : finish(Tok::Slash, 1);
        case '=':
            return d == '=' ? finish(Tok::Eq, 2) : finish(Tok::Assign, 1);
        case '!':
            return d == '=' ? finish(Tok::Ne, 2) : finish(Tok::Not, 1);
        case '<':
            if (d == '<') return finish(Tok::VecOpen, 2);
            return d == '=' ? finish(Tok::Le, 2) : finish(Tok::Lt, 1);
        case '>':
            if (d == '>') return finish(Tok::VecClose, 2);
            return d == '=' ? finish(Tok::Ge, 2) : finish(Tok::Gt, 1);
        case '&':
            // A single '&' has no token, nor has a single '|': both leave the switch for the
            // syntax error at the end.
            if (d == '&') return finish(Tok::AndAnd, 2);
            break;
        case '|':
            if (d == '|') return finish(Tok::OrOr, 2);
            break;
        default:
            break;
    }
    t.text = "Syntax error";
    return finish(Tok::Error, 1);
}

}  // namespace mel::detail
