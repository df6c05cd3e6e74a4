/*
 * Shrinks a failing sequence by trial: each pass derives candidates from the best sequence so far,
 * and takeFirst plays them and keeps the first that fails the same way. That winner replaces both
 * sequence and outcome in best_, which the next candidates start from. The passes that drop steps
 * come before the one that rewrites lines, so that fewer lines are left to try. Every play counts
 * against maxRuns, and when that is spent the best result so far is returned.
 */
#include "shrinker.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <thread>

namespace gesturefuzz {

namespace {

bool startsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

std::string join(const std::vector<std::string>& w) {
    std::string out;
    for (const std::string& x : w) out += (out.empty() ? "" : " ") + x;
    return out;
}

// The report's kind: "heap-use-after-free" of "ERROR: AddressSanitizer: heap-use-after-free on ...".
std::string reportKind(const std::string& message) {
    // The 11 is the length of "Sanitizer: ", which matches address and leak reports alike. Runtime
    // errors all count as one kind, whatever their text.
    const size_t at = message.find("Sanitizer: ");
    if (at != std::string::npos) return words(message.substr(at + 11)).front();
    return message.find("runtime error:") != std::string::npos ? "runtime error" : message;
}

// The failing step's index. The checker counts a step when its check line runs, after its other lines; a
// relation is judged on a line of its own step ("step N (relation way ...)"), before that step is counted.
size_t failingStep(const Outcome& failure) {
    // "step 7 (click): ..." with steps 7 gives index 6, while "step 3 (relation way ...): ..."
    // with steps 3 gives index 3. The max keeps steps 0 from becoming -1 and wrapping to a huge
    // size_t.
    std::istringstream in(failure.message);
    std::string step, number, note;
    in >> step >> number >> note;
    const bool relation = note == "(relation";
    return static_cast<size_t>(std::max(0, relation ? failure.steps : failure.steps - 1));
}

class Shrinker {
  public:
    Shrinker(const Sequence& failing, const Outcome& failure, const Oracle& play,
             const ShrinkSettings& settings)
        : best_{failing, failure, 0}, play_(play), settings_(settings), twin_(twinBlock(failing, failure)) {}

    Shrunk run() {
        dropTheRest();
        dropKinds();
        // A cut in one pass can make another possible in the other, so both repeat until neither
        // changes anything. dropPairs stands left of the || so that it runs even when dropChunks
        // succeeded.
        for (bool changed = true; changed && budget();) {
            changed = dropChunks();
            changed = dropPairs() || changed;
        }
        simplifyLines();
        return best_;
    }

  private:
    bool budget() const { return best_.runs < settings_.maxRuns; }

    // A twin relation compares the ways of one block, each played from the block's mark: a step dropped
    // from one way and kept in the other leaves two gestures that are no longer twins, whose meshes
    // may differ for no fault. So the failing block, from its mark to the way that failed, stays whole.
    static std::vector<Step> twinBlock(const Sequence& failing, const Outcome& failure) {
        // An empty block means no restriction. Otherwise the search goes back from the failing way
        // to the nearest mark: with the mark at step 8 and ways at 11 and 15, a failure at 15
        // protects steps 8 to 15, the first way included.
        if (failure.invariant.compare(0, 5, "twin-") != 0) return {};
        const size_t failed = failingStep(failure);
        if (failed >= failing.steps.size() || failing.steps[failed].note != "relation way") return {};
        for (size_t i = failed + 1; i-- > 0;)
            if (failing.steps[i].note == "relation mark")
                return {failing.steps.begin() + static_cast<long>(i),
                        failing.steps.begin() + static_cast<long>(failed + 1)};
        return {};
    }

    bool keepsTheTwin(const Sequence& candidate) const {
        if (twin_.empty()) return true;
        const auto same = [](const Step& a, const Step& b) { return a.lines == b.lines && a.note == b.note; };
        // The block must appear unbroken with equal lines and notes, so this also turns down
        // candidates that only simplify a line inside it.
        return std::search(candidate.steps.begin(), candidate.steps.end(), twin_.begin(), twin_.end(), same) !=
               candidate.steps.end();
    }

    // Plays the candidates, up to `jobs` at once, in order; takes the first that fails the same way.
    bool takeFirst(const std::vector<Sequence>& all) {
        // Filtered before playing, so that a candidate that breaks the block costs no run.
        std::vector<Sequence> candidates;
        for (const Sequence& c : all)
            if (keepsTheTwin(c)) candidates.push_back(c);
        for (size_t start = 0; start < candidates.size() && budget();
             start += static_cast<size_t>(settings_.jobs)) {
            // A batch never exceeds the runs left: with 3 jobs and 1 run left, one candidate is
            // played. The loop still steps by `jobs`, which skips nothing, as a shortened batch
            // uses up the budget and ends the loop. `jobs` must be at least 1, or the loop would
            // not advance.
            const size_t end = std::min(
                candidates.size(),
                start + static_cast<size_t>(std::min(settings_.jobs, settings_.maxRuns - best_.runs)));
            // Sized before the threads start, so each writes only its own slot and no lock is
            // needed. The oracle itself is called from several threads at once and must allow
            // that.
            std::vector<Outcome> outcomes(end - start);
            std::vector<std::thread> threads;
            for (size_t i = start; i < end; ++i)
                threads.emplace_back([&, i] { outcomes[i - start] = play_(candidates[i]); });
            for (std::thread& t : threads) t.join();
            best_.runs += static_cast<int>(end - start);
            // Read in candidate order after all have joined, so which thread finished first does
            // not matter.
            for (size_t i = start; i < end; ++i)
                if (sameFailure(outcomes[i - start], best_.outcome)) {
                    best_.sequence = candidates[i];
                    best_.outcome = outcomes[i - start];
                    return true;
                }
        }
        return false;
    }

    // The steps after the one that failed play no part (unless the closing undo failed).
    void dropTheRest() {
        // Zero gives no step to cut after; playScript leaves it so for a crash, a hang or a
        // sanitizer report.
        if (best_.outcome.steps == 0) return;
        const size_t failed = failingStep(best_.outcome);
        if (failed + 1 >= best_.sequence.steps.size()) return;
        Sequence shorter = best_.sequence;
        shorter.steps.resize(failed + 1);
        // The shorter sequence is still played, and dropped again if it does not fail the same
        // way.
        takeFirst({shorter});
    }

    // Most kinds of step play no part in a failure: all the hovers, all the waits ... go at once.
    void dropKinds() {
        for (bool changed = true; changed && budget();) {
            std::vector<std::string> kinds;
            for (const Step& step : best_.sequence.steps) {
                // The kind is the note's first word, so "wait 300" and "wait 16" go together.
                // Steps with an empty note are never removed here: their candidate is no shorter
                // and is not played.
                const std::string kind = words(step.note).empty() ? "" : words(step.note).front();
                if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) kinds.push_back(kind);
            }
            std::vector<Sequence> candidates;
            for (const std::string& kind : kinds) {
                Sequence c = best_.sequence;
                c.steps.erase(std::remove_if(c.steps.begin(), c.steps.end(),
                                             [&](const Step& step) {
                                                 return !words(step.note).empty() &&
                                                        words(step.note).front() == kind;
                                             }),
                              c.steps.end());
                if (c.steps.size() < best_.sequence.steps.size()) candidates.push_back(std::move(c));
            }
            changed = takeFirst(candidates);
        }
    }

    bool dropChunks() {
        bool changed = false;
        size_t parts = 2;
        // Each round tries leaving out one chunk at a time. With 10 steps and 4 parts the size
        // rounds up to 3, giving chunks of 3, 3, 3 and 1. A success keeps the chunks coarse, a
        // failure doubles the parts, and the pass ends once no single step can go.
        while (budget()) {
            const size_t n = best_.sequence.steps.size();
            if (n == 0) break;
            parts = std::min(parts, n);
            const size_t size = (n + parts - 1) / parts;
            std::vector<Sequence> candidates;
            for (size_t first = 0; first < n; first += size) {
                Sequence c = best_.sequence;
                c.steps.erase(c.steps.begin() + static_cast<long>(first),
                              c.steps.begin() + static_cast<long>(std::min(n, first + size)));
                candidates.push_back(std::move(c));
            }
            if (takeFirst(candidates)) {
                changed = true;
                parts = std::max<size_t>(parts - 1, 2);
            } else if (size == 1) {
                break;
            } else {
                parts *= 2;
            }
        }
        return changed;
    }

    // A press and its release (with the drags between), or a key and its release, go together.
    bool dropPairs() {
        const std::vector<Step>& steps = best_.sequence.steps;
        std::vector<Sequence> candidates;
        for (size_t i = 0; i < steps.size(); ++i) {
            const std::vector<std::string> w = words(steps[i].lines.empty() ? "" : steps[i].lines.front());
            if (steps[i].lines.size() != 1 || w.size() < 3) continue;
            const bool press = w[0] == "press", key = w[0] == "key" && w[2] == "down";
            if (!press && !key) continue;
            for (size_t j = i + 1; j < steps.size(); ++j) {
                const std::vector<std::string> e =
                    words(steps[j].lines.empty() ? "" : steps[j].lines.front());
                const bool ends = press ? (e.size() >= 4 && e[0] == "release" && e[3] == w[3])
                                        : (e.size() >= 3 && e[0] == "key" && e[1] == w[1] && e[2] == "up");
                if (!ends) continue;
                Sequence c = best_.sequence;
                // Runs from the release back to the press, so that erasing a step does not shift
                // the indices still to visit. Steps in between that are not drags stay, since the
                // failure may need them.
                for (size_t k = j + 1; k-- > i;) {
                    const bool drag = press && c.steps[k].note == "drag";
                    if (k == i || k == j || drag) c.steps.erase(c.steps.begin() + static_cast<long>(k));
                }
                candidates.push_back(std::move(c));
                break;
            }
        }
        return takeFirst(candidates);
    }

    // Simpler lines, one change per candidate.
    void simplifyLines() {
        for (bool changed = true; changed && budget();) {
            changed = false;
            std::vector<Sequence> candidates;
            // References into best_, valid while the candidates are built: only takeFirst, called
            // after the loops, replaces it.
            const std::vector<Step>& steps = best_.sequence.steps;
            for (size_t i = 0; i < steps.size(); ++i) {
                const Step& step = steps[i];
                // A drag with fewer points.
                for (size_t l = 0; l < step.lines.size() && step.lines.size() > 1; ++l)
                    if (startsWith(step.lines[l], "drag ")) {
                        Sequence c = best_.sequence;
                        c.steps[i].lines.erase(c.steps[i].lines.begin() + static_cast<long>(l));
                        candidates.push_back(std::move(c));
                    }
                for (size_t l = 0; l < step.lines.size(); ++l) {
                    std::vector<std::string> w = words(step.lines[l]);
                    if (w.empty()) continue;
                    // One halving per round while the failure holds: 300, 150, 75, 37, 18, 9, and
                    // no further, as 9 is not above 16. The note is changed too, so that it still
                    // tells the wait played.
                    if (w[0] == "wait" && w.size() == 2 && std::atoi(w[1].c_str()) > 16) {
                        const int shorter = std::atoi(w[1].c_str()) / 2;
                        Sequence c = best_.sequence;
                        c.steps[i].lines[l] = "wait " + std::to_string(shorter);
                        if (startsWith(c.steps[i].note, "wait "))
                            c.steps[i].note = "wait " + std::to_string(shorter);
                        candidates.push_back(std::move(c));
                    }
                    // Positions rounded to tens, and the numbers of typed values to whole ones.
                    const bool pointer =
                        w[0] == "press" || w[0] == "release" || w[0] == "drag" || w[0] == "move";
                    const bool typed = w[0] == "mel" || w[0] == "numeric";
                    for (size_t k = 1; k < w.size(); ++k) {
                        char* end = nullptr;
                        const double v = std::strtod(w[k].c_str(), &end);
                        // Only words that are numbers from end to end are rounded; "left" or
                        // "pPlane1.e[4]" is passed over.
                        if (end == w[k].c_str() || *end != '\0') continue;
                        std::string simpler;
                        if (pointer && k <= 2 && std::fmod(v, 10) != 0) {
                            // 13 becomes 10 and 17 becomes 20. A multiple of ten yields no
                            // candidate, so the rounds come to an end.
                            simpler = std::to_string(static_cast<int>(std::lround(v / 10) * 10));
                        } else if (typed && std::fabs(v) < 1e6 && v != std::round(v)) {
                            // 0.5 becomes 1, as llround rounds halves away from zero. The 1e6
                            // limit leaves values such as 1e308, which no long long can hold, as
                            // they are.
                            simpler = std::to_string(static_cast<long long>(std::llround(v)));
                        }
                        if (simpler.empty() || simpler == w[k]) continue;
                        std::vector<std::string> s = w;
                        s[k] = simpler;
                        Sequence c = best_.sequence;
                        c.steps[i].lines[l] = join(s);
                        // Takes the words from before the rounding, as the relation's line still
                        // holds the old place.
                        if (w[0] == "press" || w[0] == "release") renameAskedPoint(c.steps[i], w, k, simpler);
                        candidates.push_back(std::move(c));
                    }
                }
            }
            changed = takeFirst(candidates);
        }
    }

    // A relation asked about a press or release names its place; a rounded place must stay the one it
    // names, or the relation judges a gesture the script no longer plays.
    static void renameAskedPoint(Step& step, const std::vector<std::string>& pointer, size_t k,
                                 const std::string& simpler) {
        // Finds the old x and y as neighbouring words and changes the one that was rounded. For
        // "press 13 17 left" with k 2 and "20", "asked weld 13 17 52 48" becomes "asked weld 13 20
        // 52 48"; a later round rounds the 13 in both lines.
        for (std::string& line : step.lines) {
            if (!startsWith(line, "mel gestureCheck -rel asked ")) continue;
            std::vector<std::string> asked = words(line);
            for (size_t p = 0; p + 1 < asked.size(); ++p)
                if (asked[p] == pointer[1] && asked[p + 1] == pointer[2]) {
                    asked[p + k - 1] = simpler;
                    line = join(asked);
                    break;
                }
        }
    }

    Shrunk best_;
    // Held by reference, so the caller's oracle must outlive this object.
    const Oracle& play_;
    ShrinkSettings settings_;
    std::vector<Step> twin_;
};

}  // namespace

bool sameFailure(const Outcome& a, const Outcome& b) {
    // A pass or an unplayable script matches nothing, not even its own like, so a cut that spoils
    // the script is never taken for the failure.
    if (a.invariant.empty() || a.invariant == "script" || a.invariant != b.invariant) return false;
    if (a.invariant == "sanitizer") return reportKind(a.message) == reportKind(b.message);
    return true;
}

Shrunk shrink(const Sequence& failing, const Outcome& failure, const Oracle& play,
              const ShrinkSettings& settings) {
    // The failing sequence is not played again first: `failure` must be its own outcome, as each
    // candidate is compared with it.
    return Shrinker(failing, failure, play, settings).run();
}

}  // namespace gesturefuzz
