/*
 * Writes a gesture sequence out as one input script and parses such a script back. scriptText puts
 * each step's check line after its lines and ends with closingLines; readScript walks the same
 * order and stops at the undo-all line, so the two must change together. Seed and fixture are not
 * restored: a sequence read back has their defaults.
 */
#include "sequence.h"

#include <sstream>

namespace gesturefuzz {

namespace {

const char kCheck[] = "mel gestureCheck -s \"";
const char kBegin[] = "mel gestureCheck -begin";
const char kUndoAll[] =
    "mel int $i = 0; while (`undoInfo -q` > 0 && $i < 5000) { undo; gestureCheck -s \"final undo\"; $i++; }";

bool startsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

std::string checkLine(const std::string& note) {
    return kCheck + note + "\"";
}

std::vector<std::string> closingLines() {
    return {kUndoAll, "mel gestureCheck -fixture",
            "mel int $i = 0; while (`undoInfo -q -rn` != \"\" && $i < 5000) { redo; gestureCheck -s \"final "
            "redo\"; "
            "$i++; }",
            "mel gestureCheck -end"};
}

std::string scriptText(const Sequence& sequence, const std::vector<std::string>& comments) {
    std::ostringstream out;
    for (const std::string& c : comments) out << c << "\n";
    for (const std::string& line : sequence.setup) out << line << "\n";
    for (const Step& step : sequence.steps) {
        for (const std::string& line : step.lines) out << line << "\n";
        out << checkLine(step.note) << "\n";
    }
    for (const std::string& line : closingLines()) out << line << "\n";
    return out.str();
}

bool readScript(const std::string& text, Sequence& sequence) {
    sequence = Sequence();
    std::istringstream in(text);
    bool begun = false;
    Step step;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        if (!begun) {
            sequence.setup.push_back(line);
            begun = startsWith(line, kBegin);
            continue;
        }
        // sizeof counts the terminating NUL, so it equals the prefix plus the closing quote. With
        // note "undo" the line has 26 characters, and substr(21, 26 - 22) gives the note's 4. A
        // check with an empty note fails the size test and stays an ordinary line.
        if (startsWith(line, kCheck) && line.size() > sizeof(kCheck) && line.back() == '"') {
            step.note = line.substr(sizeof(kCheck) - 1, line.size() - sizeof(kCheck));
            sequence.steps.push_back(step);
            step = Step();
            continue;
        }
        // Lines still waiting for their check here mean an incomplete step.
        if (line == kUndoAll) return step.lines.empty();
        step.lines.push_back(line);
    }
    return false;
}

}  // namespace gesturefuzz
