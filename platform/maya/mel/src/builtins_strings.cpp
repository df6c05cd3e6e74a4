// Built-in string and string-array helpers that MEL scripts rely on.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <memory>
#include <set>

#include <re2/re2.h>

#include "command_args.h"
#include "runtime.h"

namespace mel::detail {

namespace {

// Registers the string and string-array commands and holds the helpers they share. The handlers
// read their arguments as text or as a list of strings, work on copies and return a new value, so
// the caller's variables stay unchanged. Wildcard patterns are translated to RE2 syntax and must
// match the whole text, while regular expressions are compiled as given and searched for anywhere
// in it. An argument that cannot be converted, or an invalid regular expression, is reported and
// ends the script.
bool stringArray(Interpreter& in, const Call& c, size_t index, std::vector<std::string>& out) {
    const Value& v = c.args[index];
    switch (v.type) {
        case Type::StringArray:
            out = v.sa;
            return true;
        case Type::IntArray:
            // Numeric arrays are appended item by item, so the caller has to pass in an empty
            // vector; the string[] case overwrites it.
            for (long long x : v.ia) out.push_back(std::to_string(x));
            return true;
        case Type::FloatArray:
            for (double x : v.fa) out.push_back(formatFloat(x));
            return true;
        case Type::String:
        case Type::None:
            // An empty string or a missing value stands for an empty array, leaving the output as
            // it was. Other text falls through to the error below.
            if (v.s.empty()) return true;
            break;
        default:
            break;
    }
    in.error(c.name + ": Cannot convert data of type " + typeName(v.type) + " to type string[].");
    return false;
}

// Each character of separators splits by itself, and a run of them counts as one, so no empty
// items come out: "a,,b" split at "," gives "a" and "b".
std::vector<std::string> splitAt(const std::string& text, const std::string& separators) {
    std::vector<std::string> parts;
    size_t p = 0;
    while (p < text.size()) {
        size_t start = text.find_first_not_of(separators, p);
        if (start == std::string::npos) break;
        size_t end = text.find_first_of(separators, start);
        if (end == std::string::npos) end = text.size();
        parts.push_back(text.substr(start, end - start));
        p = end;
    }
    return parts;
}

// The options every MEL pattern is compiled with: texts are bytes, not UTF-8, and a pattern finds the
// leftmost match, longest at that position, as POSIX patterns do.
RE2::Options patternOptions() {
    RE2::Options options;
    options.set_encoding(RE2::Options::EncodingLatin1);
    options.set_longest_match(true);
    // Bad patterns are reported through the interpreter by compileRegex, so RE2 should not log
    // them as well.
    options.set_log_errors(false);
    return options;
}

// Writing a byte as a hex escape strips it of any special meaning in the pattern: '*' becomes
// \x{2a}. That is six characters and the terminator, which fit the buffer.
std::string byteClassItem(unsigned char c) {
    char escaped[8];
    std::snprintf(escaped, sizeof escaped, "\\x{%02x}", c);
    return escaped;
}

// Shell-style wildcards as a pattern: * ? [set] [!set] [^set], a backslash escapes the next character,
// a '[' without its ']' is a plain '['. A range written backwards matches nothing.
std::string globPattern(const std::string& pat) {
    // With this flag the dot also matches a line break, so * and ? reach across lines.
    std::string out = "(?s)";
    for (size_t p = 0; p < pat.size(); ++p) {
        const char pc = pat[p];
        if (pc == '*') {
            out += ".*";
        } else if (pc == '?') {
            // A backslash at the very end has nothing to escape; it fails this test and is taken
            // literally by the last branch.
            out += ".";
        } else if (pc == '\\' && p + 1 < pat.size()) {
            out += byteClassItem(static_cast<unsigned char>(pat[++p]));
        } else if (pc == '[') {
            size_t q = p + 1;
            const bool negate = q < pat.size() && (pat[q] == '!' || pat[q] == '^');
            if (negate) ++q;
            std::string items;
            bool first = true;
            // A ']' right after the opening, or after the negation sign, is a member and not the
            // end: "[]a]" matches "]" or "a".
            while (q < pat.size() && (pat[q] != ']' || first)) {
                unsigned char lo = static_cast<unsigned char>(pat[q]), hi = lo;
                // A '-' makes a range only when a character other than ']' follows it. "[a-c]"
                // becomes one range, while "[a-]" holds "a" and "-".
                if (q + 2 < pat.size() && pat[q + 1] == '-' && pat[q + 2] != ']') {
                    hi = static_cast<unsigned char>(pat[q + 2]);
                    q += 2;
                }
                // A single character is written as a range from itself to itself. A backwards
                // range is left out because RE2 would reject the whole pattern for it.
                if (lo <= hi) items += byteClassItem(lo) + "-" + byteClassItem(hi);
                ++q;
                first = false;
            }
            // Since p has not moved, the characters after the plain '[' are read again as ordinary
            // pattern text.
            if (q >= pat.size()) {
                out += byteClassItem('[');
                continue;
            }
            p = q;
            // Items are empty here only if every range was backwards, and RE2 has no empty class.
            // The negated set then matches any byte, and the plain one excludes all 256 byte
            // values and so matches nothing.
            if (items.empty())
                out += negate ? "." : "[^\\x{00}-\\x{ff}]";
            else
                out += std::string("[") + (negate ? "^" : "") + items + "]";
        } else {
            out += byteClassItem(static_cast<unsigned char>(pc));
        }
    }
    return out;
}

bool globMatch(const std::string& s, const std::string& pat) {
    const RE2 re(globPattern(pat), patternOptions());
    // A pattern that fails to compile counts as no match, without an error.
    return re.ok() && RE2::FullMatch(s, re);
}

// Returns null once the error has been reported, so callers must return false and not report
// again.
std::unique_ptr<RE2> compileRegex(Interpreter& in, const Call& c, const std::string& pattern) {
    auto re = std::make_unique<RE2>(pattern, patternOptions());
    if (re->ok()) return re;
    in.error(c.name + ": Invalid regular expression \"" + pattern + "\": " + re->error() + ".");
    return nullptr;
}

// The leftmost-longest match of `re` in `s`: false when there is none.
bool search(const RE2& re, const std::string& s, size_t& begin, size_t& end) {
    re2::StringPiece found;
    if (!re.Match(s, 0, s.size(), RE2::UNANCHORED, &found, 1)) return false;
    // The found piece points into s itself, so the pointer difference is the byte offset.
    begin = static_cast<size_t>(found.data() - s.data());
    end = begin + found.size();
    return true;
}

}  // namespace

void registerStringBuiltins(Runtime& impl) {
    auto& b = impl.builtins;
    auto text = [](const Call& c, size_t k) { return c.args[k].asString(); };
    b["substring"] = [text](Interpreter& in, const Call& c, Value& r) {
        if (!argCount(in, c, 3, 3)) return false;
        std::string s = text(c, 0);
        long long from = std::max(1LL, c.args[1].asInt());
        // Positions are 1-based and both ends are included: 2 to 4 of "hello" is "ell". Clamping
        // makes a start past the end give from > to, and thus an empty string instead of an
        // exception from substr.
        long long to = std::min(static_cast<long long>(s.size()), c.args[2].asInt());
        r = Value::ofString(from > to ? std::string() : s.substr(from - 1, to - from + 1));
        return true;
    };
    b["strcmp"] = [text](Interpreter& in, const Call& c, Value& r) {
        if (!argCount(in, c, 2, 2)) return false;
        int cmp = text(c, 0).compare(text(c, 1));
        // compare promises only the sign of its result, so it is reduced to -1, 0 or 1.
        r = Value::ofInt(cmp < 0 ? -1 : (cmp > 0 ? 1 : 0));
        return true;
    };
    b["gmatch"] = [text](Interpreter& in, const Call& c, Value& r) {
        if (!argCount(in, c, 2, 2)) return false;
        r = Value::ofInt(globMatch(text(c, 0), text(c, 1)));
        return true;
    };
    b["match"] = [text](Interpreter& in, const Call& c, Value& r) {
        if (!argCount(in, c, 2, 2)) return false;
        std::unique_ptr<RE2> re = compileRegex(in, c, text(c, 0));
        if (!re) return false;
        std::string s = text(c, 1);
        size_t begin = 0, end = 0;
        r = Value::ofString(search(*re, s, begin, end) ? s.substr(begin, end - begin) : std::string());
        return true;
    };
    b["substitute"] = [text](Interpreter& in, const Call& c, Value& r) {
        if (!argCount(in, c, 3, 3)) return false;
        std::unique_ptr<RE2> re = compileRegex(in, c, text(c, 0));
        if (!re) return false;
        std::string s = text(c, 1);
        size_t begin = 0, end = 0;
        // Only the first match is replaced, and the new text goes in literally, with no group
        // references expanded.
        if (search(*re, s, begin, end)) s.replace(begin, end - begin, text(c, 2));
        r = Value::ofString(s);
        return true;
    };
    b["substituteAllString"] = [text](Interpreter& in, const Call& c, Value& r) {
        if (!argCount(in, c, 3, 3)) return false;
        std::string s = text(c, 0), find = text(c, 1), with = text(c, 2), out;
        // An empty search text would be found at the same place forever, and the loop below would
        // not end.
        if (find.empty()) {
            r = Value::ofString(s);
            return true;
        }
        size_t p = 0;
        // The search goes on behind each hit in the original text, so inserted text is not
        // searched again. Replacing "aa" by "b" in "aaa" gives "ba".
        for (size_t hit; (hit = s.find(find, p)) != std::string::npos; p = hit + find.size())
            out += s.substr(p, hit - p) + with;
        r = Value::ofString(out + s.substr(p));
        return true;
    };
    b["startsWith"] = [text](Interpreter& in, const Call& c, Value& r) {
        if (!argCount(in, c, 2, 2)) return false;
        std::string s = text(c, 0), prefix = text(c, 1);
        r = Value::ofInt(s.compare(0, prefix.size(), prefix) == 0 && s.size() >= prefix.size());
        return true;
    };
    b["endsWith"] = [text](Interpreter& in, const Call& c, Value& r) {
        if (!argCount(in, c, 2, 2)) return false;
        std::string s = text(c, 0), suffix = text(c, 1);
        // The length test has to come first: for a longer suffix the subtraction would wrap and
        // compare would throw.
        r = Value::ofInt(s.size() >= suffix.size() &&
                         s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0);
        return true;
    };
    for (const char* name : {"toupper", "tolower"}) {
        const bool upper = name[2] == 'u';
        b[name] = [text, upper](Interpreter& in, const Call& c, Value& r) {
            if (!argCount(in, c, 1, 1)) return false;
            std::string s = text(c, 0);
            // The cast to unsigned char is needed because toupper and tolower are undefined for
            // negative values other than EOF.
            for (char& ch : s)
                ch = static_cast<char>(upper ? std::toupper(static_cast<unsigned char>(ch))
                                             : std::tolower(static_cast<unsigned char>(ch)));
            r = Value::ofString(s);
            return true;
        };
    }
    b["strip"] = [text](Interpreter& in, const Call& c, Value& r) {
        if (!argCount(in, c, 1, 1)) return false;
        std::string s = text(c, 0);
        const char* blank = " \t\n\r";
        // Text made only of blanks has no first character to keep and gives an empty string.
        // Blanks inside stay: "  a b " gives "a b".
        size_t first = s.find_first_not_of(blank);
        r = Value::ofString(first == std::string::npos
                                ? std::string()
                                : s.substr(first, s.find_last_not_of(blank) - first + 1));
        return true;
    };
    b["stringArrayCatenate"] = [](Interpreter& in, const Call& c, Value& r) {
        std::vector<std::string> a, rest;
        if (!argCount(in, c, 2, 2) || !stringArray(in, c, 0, a) || !stringArray(in, c, 1, rest)) return false;
        a.insert(a.end(), rest.begin(), rest.end());
        r = Value::ofStringArray(a);
        return true;
    };
    b["stringArrayRemoveDuplicates"] = [](Interpreter& in, const Call& c, Value& r) {
        std::vector<std::string> a, kept;
        if (!argCount(in, c, 1, 1) || !stringArray(in, c, 0, a)) return false;
        // The set only remembers what has been seen; kept holds the first occurrences in their
        // original order, so {"b", "a", "b"} gives {"b", "a"}.
        std::set<std::string> seen;
        for (auto& s : a)
            if (seen.insert(s).second) kept.push_back(s);
        r = Value::ofStringArray(kept);
        return true;
    };
    b["stringToStringArray"] = [text](Interpreter& in, const Call& c, Value& r) {
        if (!argCount(in, c, 2, 2)) return false;
        std::string separators = text(c, 1);
        r = Value::ofStringArray(splitAt(text(c, 0), separators.empty() ? " " : separators));
        return true;
    };
    b["stringArrayToString"] = [text](Interpreter& in, const Call& c, Value& r) {
        std::vector<std::string> a;
        if (!argCount(in, c, 2, 2) || !stringArray(in, c, 0, a)) return false;
        std::string joined, separator = text(c, 1);
        // The separator goes before every item but the first, so an empty array gives an empty
        // string and one item stands alone.
        for (size_t k = 0; k < a.size(); ++k) joined += (k ? separator : "") + a[k];
        r = Value::ofString(joined);
        return true;
    };
}

}  // namespace mel::detail
