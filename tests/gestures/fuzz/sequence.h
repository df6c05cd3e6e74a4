// A gesture sequence as the fuzzer builds, plays and shrinks it: the fixture's set-up, the steps (each
// one or more input-script lines, checked after its last line), and the closing undo and redo of
// everything. Its script is one mayasim input script.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace gesturefuzz {

struct Step {
    std::vector<std::string> lines;
    // What the step is, for the checker ("click", "keydown k mode:cut", "undo" ...; see the README).
    std::string note;
};

struct Sequence {
    uint64_t seed = 0;
    std::string fixture;
    std::vector<std::string> setup;  // fixture and tool set-up, ending with the checker's -begin
    std::vector<Step> steps;
};

// The check line that follows each step.
std::string checkLine(const std::string& note);
// The lines after the last step: everything undone step by step (each checked), the fixture compared,
// everything redone (each checked), and the end mark.
std::vector<std::string> closingLines();
// The whole input script, with `comments` ("# ..." lines) first.
std::string scriptText(const Sequence& sequence, const std::vector<std::string>& comments = {});
// Reads a script written by scriptText back: set-up lines up to the checker's -begin, then each step's
// lines up to its check line. False when the text is no such script.
bool readScript(const std::string& text, Sequence& sequence);

}  // namespace gesturefuzz
