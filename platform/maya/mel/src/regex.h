// The regular expressions of MEL's match and substitute, run as a state-set automaton so that no
// pattern or input can exhaust the stack or take exponential time.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace mel::detail {

class Regex {
  public:
    // Supports . [] [^] ranges * + ? | () ^ $ and backslash escapes. Answers false with a message
    // on a malformed pattern.
    bool compile(const std::string& pattern, std::string& error);

    // Leftmost match at or after `from`, longest at that position.
    bool search(const std::string& text, size_t from, size_t& begin, size_t& end) const;

  private:
    enum class Kind { Char, Any, Class, Split, Jump, LineStart, LineEnd, Match };
    struct State {
        explicit State(Kind k) : kind(k) {}
        Kind kind;
        char c = 0;
        bool negate = false;
        std::vector<std::pair<unsigned char, unsigned char>> ranges;
        int out = -1, out1 = -1;
    };
    struct Fragment {
        int start;
        std::vector<std::pair<int, int>> holes;  // (state, 0 for out / 1 for out1) still to connect
    };

    int add(State s);
    void patch(const std::vector<std::pair<int, int>>& holes, int target);
    bool alternation(Fragment& f);
    bool sequence(Fragment& f);
    bool repetition(Fragment& f);
    bool atom(Fragment& f);
    bool charClass(Fragment& f);
    void closure(std::vector<int>& set, std::vector<char>& seen, int s, size_t pos, size_t n) const;
    bool accepts(const State& s, unsigned char c) const;

    std::vector<State> states_;
    int start_ = -1;
    std::string pattern_;
    size_t p_ = 0;
    int depth_ = 0;
    std::string error_;
};

}  // namespace mel::detail
