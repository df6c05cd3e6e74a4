// Reading input scripts: one command a line, '#' comments, words separated by blanks and double
// quotes around a word with blanks. Each line is shown as it plays ("> press 120 80 left shift").
#include <mayasim/host.h>
#include <mayasim/input.h>
#include <mayasim/scene.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <vector>

#include "../core.h"
#include "input_internal.h"

namespace mayasim {
namespace detail {

namespace {

// Turns script text into calls on the simulated input. A file or stream is read line by line; each
// line is split into a Line, echoed through showHostLine and handed to play, which checks the
// arguments before it calls the host. Failure travels back up as false with a reason, and the
// first failing line ends the script. A Line lives for one command only, so anything that lasts
// between lines is kept by the functions play calls.
struct Line {
    std::vector<std::string> words;
    std::string rest;  // the text after the first word, as written (for `mel` and `png`)
    std::string shown;
};

std::string trim(const std::string& s) {
    // The set includes '\r', so scripts with CRLF line ends read the same as those with LF. A text
    // of blanks only has no first non-blank, and the npos check keeps it from reaching substr.
    size_t b = s.find_first_not_of(" \t\r\n"), e = s.find_last_not_of(" \t\r\n");
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

// Splits a line into words; a '#' outside quotes starts a comment, except in the MEL of a `mel` line
// and the file of a `png` line, which run to the end of the line.
bool split(const std::string& text, Line& line, std::string& error) {
    std::string s = trim(text);
    size_t firstEnd = s.find_first_of(" \t");
    std::string first = s.substr(0, firstEnd);
    // Tested before any quote or '#' is looked at, so MEL such as `select "a#b"` stays exactly as
    // written. Here words holds just the command, and play reads rest instead.
    if (first == "mel" || first == "png") {
        line.words = {first};
        line.rest = firstEnd == std::string::npos ? std::string() : trim(s.substr(firstEnd));
        line.shown = line.rest.empty() ? first : first + " " + line.rest;
        return true;
    }
    size_t i = 0;
    while (i < s.size()) {
        char c = s[i];
        if (c == ' ' || c == '\t') {
            ++i;
        } else if (c == '#') {
            break;
        } else if (c == '"') {
            std::string word;
            size_t j = i + 1;
            for (; j < s.size() && s[j] != '"'; ++j) {
                // Inside quotes a backslash makes the next character literal: `"a\"b"` gives a"b,
                // and a backslash itself has to be doubled.
                if (s[j] == '\\' && j + 1 < s.size()) ++j;
                word += s[j];
            }
            if (j >= s.size()) {
                error = "a quoted word is not closed";
                return false;
            }
            line.words.push_back(word);
            i = j + 1;
        } else {
            // Blanks, '#' and '"' were ruled out at i, so j is at least i + 1 and the loop always
            // advances. A bare word also ends at '#' or a quote: `ab"c d"` gives the two words ab
            // and c d.
            size_t j = s.find_first_of(" \t#\"", i);
            if (j == std::string::npos) j = s.size();
            line.words.push_back(s.substr(i, j - i));
            i = j;
        }
    }
    // The echo is rebuilt from the words, so comments are gone and runs of blanks become one.
    // Words that need quotes get them back with their escapes, and an empty word shows as "". Bare
    // words keep backslashes as typed, since split gives those no meaning outside quotes.
    for (const std::string& w : line.words) {
        bool quote = w.empty() || w.find_first_of(" \t\"#") != std::string::npos;
        std::string shown = w;
        if (quote) {
            shown.clear();
            for (char ch : w) shown += ch == '"' || ch == '\\' ? std::string("\\") + ch : std::string(1, ch);
            shown = "\"" + shown + "\"";
        }
        line.shown += (line.shown.empty() ? "" : " ") + shown;
    }
    return true;
}

// Accepts a word only if the whole of it is a decimal number within lo..hi; value is left alone on
// failure. The empty word is refused first because strtol would read it as 0 with end on the
// terminator. "12px" fails since end stops at 'p', and errno catches numbers too large for long.
bool toInt(const std::string& word, long lo, long hi, long& value) {
    if (word.empty()) return false;
    char* end = nullptr;
    errno = 0;
    long v = std::strtol(word.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || v < lo || v > hi) return false;
    value = v;
    return true;
}

bool fail(std::string* error, const std::string& reason) {
    if (error) *error = reason;
    return false;
}

// Takes the words at `at` and `at + 1` as a signed 16-bit point, -32768 to 32767, so negative
// positions are allowed. x and y are written only when both words are valid.
bool readPoint(const Line& l, size_t at, int& x, int& y, std::string* error) {
    long vx, vy;
    if (l.words.size() <= at + 1 || !toInt(l.words[at], SHRT_MIN, SHRT_MAX, vx) ||
        !toInt(l.words[at + 1], SHRT_MIN, SHRT_MAX, vy))
        return fail(error, l.words[0] + ": X and Y must be whole numbers of pixels");
    x = static_cast<int>(vx);
    y = static_cast<int>(vy);
    return true;
}

bool readButton(const std::string& word, MouseButton& b) {
    if (word == "left") b = MouseButton::Left;
    else if (word == "middle") b = MouseButton::Middle;
    else if (word == "right") b = MouseButton::Right;
    else return false;
    return true;
}

// Flags are only ever set, never cleared, so callers pass a fresh Modifiers. Order and repeats
// make no difference: `shift shift` equals `shift`.
bool readModifiers(const Line& l, size_t from, Modifiers& m, std::string* error) {
    for (size_t i = from; i < l.words.size(); ++i) {
        const std::string& w = l.words[i];
        if (w == "shift") m.shift = true;
        else if (w == "ctrl") m.ctrl = true;
        else if (w == "alt") m.alt = true;
        else return fail(error, l.words[0] + ": unknown modifier '" + w + "' (shift, ctrl or alt)");
    }
    return true;
}

bool wordCount(const Line& l, size_t least, size_t most, const char* usage, std::string* error) {
    // The command word is not counted, so `move 10 20` gives n = 2. There must be at least one
    // word, or the subtraction would wrap; playInputLine returns early on empty lines.
    size_t n = l.words.size() - 1;
    if (n < least || n > most) return fail(error, std::string("usage: ") + usage);
    return true;
}

// Picks the branch by the exact, case-sensitive first word. Each branch checks its words first, so
// a malformed line fails before the host is called for it.
bool play(const Line& l, std::string* error) {
    const std::string& cmd = l.words[0];
    int x = 0, y = 0;
    if (cmd == "view") {
        long w, h;
        if (!wordCount(l, 3, 3, "view NAME W H", error)) return false;
        if (!toInt(l.words[2], 1, 100000, w) || !toInt(l.words[3], 1, 100000, h))
            return fail(error, "view: W and H must be positive whole numbers");
        return inputView(l.words[1], static_cast<int>(w), static_cast<int>(h), error);
    }
    if (cmd == "move" || cmd == "drag") {
        if (!wordCount(l, 2, 2, cmd == "move" ? "move X Y" : "drag X Y", error) ||
            !readPoint(l, 1, x, y, error))
            return false;
        return cmd == "move" ? inputMove(x, y, error) : inputDrag(x, y, error);
    }
    if (cmd == "press") {
        MouseButton b;
        Modifiers m;
        if (!wordCount(l, 3, 6, "press X Y left|middle|right [shift] [ctrl] [alt]", error) ||
            !readPoint(l, 1, x, y, error))
            return false;
        if (!readButton(l.words[3], b)) return fail(error, "press: the button is left, middle or right");
        if (!readModifiers(l, 4, m, error)) return false;
        return inputPress(x, y, b, m, error);
    }
    if (cmd == "release") {
        MouseButton b;
        if (!wordCount(l, 2, 3, "release X Y [left|middle|right]", error) || !readPoint(l, 1, x, y, error))
            return false;
        if (l.words.size() == 4 && !readButton(l.words[3], b))
            return fail(error, "release: the button is left, middle or right");
        // Four words mean that a button was named, as in `release 10 20 left`; with three, the
        // null pointer tells releaseButton that the script left the choice open.
        return releaseButton(x, y, l.words.size() == 4 ? &b : nullptr, error);
    }
    if (cmd == "key") {
        Modifiers m;
        if (!wordCount(l, 2, 5, "key NAME down|up [shift] [ctrl] [alt]", error)) return false;
        if (l.words[2] != "down" && l.words[2] != "up") return fail(error, "key: the second word is down or up");
        if (!readModifiers(l, 3, m, error)) return false;
        return inputKey(l.words[1], l.words[2] == "down", m, error);
    }
    if (cmd == "idle") {
        if (!wordCount(l, 0, 0, "idle", error)) return false;
        inputIdle();
        return true;
    }
    if (cmd == "wait") {
        long ms;
        if (!wordCount(l, 1, 1, "wait MS", error)) return false;
        // Two limits because the width of long differs: with 32 bits LONG_MAX is the bound, with
        // 64 bits the second test keeps the cast to unsigned int from cutting off high bits.
        if (!toInt(l.words[1], 0, LONG_MAX, ms) || ms > 0xFFFFFFFFL)
            return fail(error, "wait: MS must be a whole number of milliseconds");
        inputWait(static_cast<unsigned int>(ms));
        return true;
    }
    if (cmd == "focus") {
        if (!wordCount(l, 1, 1, "focus NAME", error)) return false;
        return inputFocus(l.words[1], error);
    }
    if (cmd == "numeric") {
        if (l.words.size() < 3 || (l.words[1] != "abs" && l.words[1] != "rel"))
            return fail(error, "usage: numeric abs|rel FIELD...");
        return inputNumeric(l.words[1] == "abs", std::vector<std::string>(l.words.begin() + 2, l.words.end()),
                            error);
    }
    if (cmd == "answer") {
        if (!wordCount(l, 1, 2, "answer BUTTON [TEXT]", error)) return false;
        beginInputLine(false);
        // An answer has to stand before the line that opens its dialog, since the dialog commands
        // do not wait: they take a scripted answer while they run, or fall back to their default.
        pushDialogAnswer(l.words[1], l.words.size() == 3 ? l.words[2] : std::string());
        return true;
    }
    if (cmd == "mel") {
        if (l.rest.empty()) return fail(error, "usage: mel TEXT");
        beginInputLine(false);
        // Failing MEL is noted but the line still counts as played, so the script goes on; a `png`
        // that cannot be saved ends it.
        if (!executeUserCommand(l.rest)) noteMelFailure();
        return true;
    }
    if (cmd == "png") {
        if (l.rest.empty()) return fail(error, "usage: png FILE");
        beginInputLine(false);
        std::string reason;
        if (!savePng(l.rest, &reason)) return fail(error, "png: " + reason);
        return true;
    }
    return fail(error, "unknown command '" + cmd + "'");
}

}  // namespace

}  // namespace detail

bool playInputLine(const std::string& text, std::string* error) {
    detail::Line line;
    std::string reason;
    // A line that cannot be split fails before it is echoed, while one that play rejects has
    // already been shown.
    if (!detail::split(text, line, reason)) return detail::fail(error, reason);
    if (line.words.empty()) return true;  // blank or a comment
    detail::showHostLine("> " + line.shown);
    return detail::play(line, error);
}

// Stops at the first failing line and puts the place before its reason, as in `demo.txt:3: unknown
// command 'foo'`. Numbers start at 1 and count blank and comment lines too, so they match an
// editor's. finishInput is reached only when every line has played.
bool playInputStream(std::istream& in, const std::string& name, std::string* error) {
    std::string text, reason;
    for (int number = 1; std::getline(in, text); ++number) {
        if (!playInputLine(text, &reason)) {
            if (error) *error = name + ":" + std::to_string(number) + ": " + reason;
            return false;
        }
    }
    finishInput();
    return true;
}

bool playInputFile(const std::string& path, std::string* error) {
    // "-" stands for standard input and is also the name shown in error messages, so a file of
    // that name needs a path such as `./-`.
    if (path == "-") return playInputStream(std::cin, "-", error);
    std::ifstream in(path);
    if (!in) {
        if (error) *error = path + ": cannot be read";
        return false;
    }
    return playInputStream(in, path, error);
}

}  // namespace mayasim
