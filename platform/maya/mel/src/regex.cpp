// Regular expressions for match and substitute: Thompson construction and state-set simulation.
#include "regex.h"

namespace mel::detail {

namespace {
// Bounds the recursion alternation, sequence, repetition, atom and back for each '('. Compiling is
// a recursive descent over the pattern in which every level returns a Fragment, a piece of
// automaton whose loose exits are listed as holes; the caller patches those to whatever follows,
// and compile ties the last ones to a Match state. Searching then follows the possible states
// together, one byte at a time, with closure expanding the edges that consume nothing. States
// refer to one another by index in states_.
constexpr int kMaxGroupNesting = 100;
}

int Regex::add(State s) {
    // Indices stay valid when the vector grows, where pointers or references to states would not.
    states_.push_back(std::move(s));
    return static_cast<int>(states_.size()) - 1;
}

void Regex::patch(const std::vector<std::pair<int, int>>& holes, int target) {
    for (auto [state, which] : holes) (which == 0 ? states_[state].out : states_[state].out1) = target;
}

bool Regex::compile(const std::string& pattern, std::string& error) {
    // Each compile starts afresh; depth_ in particular may still be raised from a pattern that
    // failed inside a group.
    states_.clear();
    pattern_ = pattern;
    p_ = 0;
    depth_ = 0;
    error_.clear();
    Fragment f;
    bool ok = alternation(f);
    // At the top level only a stray ')' can end alternation early: in "a)b" it stops at index 1.
    if (ok && p_ != pattern_.size()) {
        error_ = "unmatched ')'";
        ok = false;
    }
    if (!ok) {
        error = error_;
        return false;
    }
    patch(f.holes, add(State(Kind::Match)));
    start_ = f.start;
    return true;
}

// Lowest precedence: "ab|c" splits between the whole of "ab" and "c". Each further '|' puts a new
// Split in front of what has been built, and the exits of both sides stay open together.
bool Regex::alternation(Fragment& f) {
    if (!sequence(f)) return false;
    while (p_ < pattern_.size() && pattern_[p_] == '|') {
        ++p_;
        Fragment rhs;
        if (!sequence(rhs)) return false;
        State split(Kind::Split);
        split.out = f.start;
        split.out1 = rhs.start;
        f.start = add(split);
        f.holes.insert(f.holes.end(), rhs.holes.begin(), rhs.holes.end());
    }
    return true;
}

bool Regex::sequence(Fragment& f) {
    // An empty sequence is a jump that matches nothing.
    f.start = add(State(Kind::Jump));
    // The Jump gives an empty pattern, group or branch a start and an exit, so "a|" and "()"
    // compile and can match the empty string.
    f.holes = {{f.start, 0}};
    while (p_ < pattern_.size() && pattern_[p_] != '|' && pattern_[p_] != ')') {
        Fragment next;
        if (!repetition(next)) return false;
        patch(f.holes, next.start);
        f.holes = std::move(next.holes);
    }
    return true;
}

// Operators bind to the single atom before them, and the loop lets them stack, as in "a*?".
bool Regex::repetition(Fragment& f) {
    if (!atom(f)) return false;
    while (p_ < pattern_.size() && (pattern_[p_] == '*' || pattern_[p_] == '+' || pattern_[p_] == '?')) {
        char op = pattern_[p_++];
        State split(Kind::Split);
        split.out = f.start;
        int s = add(split);
        if (op == '*') {
            // The atom's exits lead back to the Split, which is also the entry, so zero rounds are
            // possible. The Split's out1 is the only way out.
            patch(f.holes, s);
            f = Fragment{s, {{s, 1}}};
        } else if (op == '+') {
            // Same loop as '*', but entry stays at the atom, so it must match once before the
            // Split is reached.
            patch(f.holes, s);
            f = Fragment{f.start, {{s, 1}}};
        } else {
            // Skipping leaves by the Split's out1, while the atom keeps its own exits; both stay
            // open.
            f.holes.push_back({s, 1});
            f.start = s;
        }
    }
    return true;
}

bool Regex::atom(Fragment& f) {
    if (p_ >= pattern_.size()) {
        error_ = "unexpected end of pattern";
        return false;
    }
    char c = pattern_[p_++];
    switch (c) {
        case '(': {
            if (++depth_ > kMaxGroupNesting) {
                error_ = "groups nested too deeply";
                return false;
            }
            if (!alternation(f)) return false;
            // Lowered again after the group, so the limit counts nesting and not the number of
            // groups side by side.
            --depth_;
            if (p_ >= pattern_.size() || pattern_[p_] != ')') {
                error_ = "unmatched '('";
                return false;
            }
            ++p_;
            return true;
        }
        case '[':
            return charClass(f);
        case '*':
        case '+':
        case '?':
            error_ = "nothing to repeat";
            return false;
        case '.':
            f.start = add(State(Kind::Any));
            break;
        case '^':
            f.start = add(State(Kind::LineStart));
            break;
        case '$':
            f.start = add(State(Kind::LineEnd));
            break;
        case '\\':
            if (p_ >= pattern_.size()) {
                error_ = "trailing backslash";
                return false;
            }
            // An escaped character stands for itself: "\\." matches a dot, and "\\n" the letter n,
            // not a newline.
            c = pattern_[p_++];
            [[fallthrough]];
        default: {
            State s(Kind::Char);
            s.c = c;
            f.start = add(s);
        }
    }
    f.holes = {{f.start, 0}};
    return true;
}

bool Regex::charClass(Fragment& f) {
    State s(Kind::Class);
    if (p_ < pattern_.size() && pattern_[p_] == '^') {
        s.negate = true;
        ++p_;
    }
    bool first = true;
    // A ']' directly after '[' or '[^' is a member, not the end, so "[]a]" holds ']' and 'a'.
    while (p_ < pattern_.size() && (pattern_[p_] != ']' || first)) {
        unsigned char lo = static_cast<unsigned char>(pattern_[p_++]);
        if (lo == '\\' && p_ < pattern_.size()) lo = static_cast<unsigned char>(pattern_[p_++]);
        unsigned char hi = lo;
        // A '-' makes a range only with a character other than ']' after it: "[a-z]" stores (a,
        // z), while "[a-]" stores (a, a) and (-, -).
        if (p_ + 1 < pattern_.size() && pattern_[p_] == '-' && pattern_[p_ + 1] != ']') {
            hi = static_cast<unsigned char>(pattern_[p_ + 1]);
            p_ += 2;
        }
        s.ranges.push_back({lo, hi});
        first = false;
    }
    if (p_ >= pattern_.size()) {
        error_ = "unmatched '['";
        return false;
    }
    ++p_;
    f.start = add(s);
    f.holes = {{f.start, 0}};
    return true;
}

// Bytes are compared unsigned, so those above 127 order after ASCII in ranges. A negated class
// accepts a newline, unlike '.'.
bool Regex::accepts(const State& s, unsigned char c) const {
    switch (s.kind) {
        case Kind::Char:
            return static_cast<unsigned char>(s.c) == c;
        case Kind::Any:
            return c != '\n';
        case Kind::Class: {
            bool in = false;
            for (auto [lo, hi] : s.ranges) in = in || (c >= lo && c <= hi);
            return in != s.negate;
        }
        default:
            return false;
    }
}

void Regex::closure(std::vector<int>& set, std::vector<char>& seen, int start, size_t pos, size_t n) const {
    // Explicit stack: the epsilon edges may chain through the whole automaton.
    std::vector<int> todo{start};
    while (!todo.empty()) {
        int s = todo.back();
        todo.pop_back();
        // Skips unconnected edges and states already visited. Without the seen test, nested
        // repeats such as "(a*)*" would circle forever on edges that consume nothing.
        if (s < 0 || seen[s]) continue;
        seen[s] = 1;
        const State& st = states_[s];
        switch (st.kind) {
            case Kind::Split:
                todo.push_back(st.out1);
                todo.push_back(st.out);
                break;
            case Kind::Jump:
                todo.push_back(st.out);
                break;
            case Kind::LineStart:
                // Tests the start of the whole text, not `from` or the start of a line; '$'
                // likewise holds only at the very end.
                if (pos == 0) todo.push_back(st.out);
                break;
            case Kind::LineEnd:
                if (pos == n) todo.push_back(st.out);
                break;
            default:
                set.push_back(s);
                break;
        }
    }
}

bool Regex::search(const std::string& text, size_t from, size_t& begin, size_t& end) const {
    if (start_ < 0) return false;
    const size_t n = text.size();
    std::vector<int> current, next;
    std::vector<char> seen(states_.size());
    // Includes b == n, so a pattern that can be empty still matches at the end of the text. A
    // `from` past the end finds nothing.
    for (size_t b = from; b <= n; ++b) {
        current.clear();
        std::fill(seen.begin(), seen.end(), 0);
        closure(current, seen, start_, b, n);
        long long matched = -1;
        // Runs on after a match, and a later one overwrites it, which gives the longest. For
        // "a|ab" in "xab", b = 0 fails; from b = 1 matched becomes 2, then 3, so the answer is
        // begin 1, end 3.
        for (size_t pos = b;; ++pos) {
            for (int s : current)
                if (states_[s].kind == Kind::Match) matched = static_cast<long long>(pos);
            if (pos == n || current.empty()) break;
            next.clear();
            // The seen marks hold for one position only; the states must be reachable again after
            // the next byte.
            std::fill(seen.begin(), seen.end(), 0);
            for (int s : current)
                if (accepts(states_[s], static_cast<unsigned char>(text[pos])))
                    closure(next, seen, states_[s].out, pos + 1, n);
            current.swap(next);
        }
        if (matched >= 0) {
            begin = b;
            end = static_cast<size_t>(matched);
            return true;
        }
    }
    return false;
}

}  // namespace mel::detail
