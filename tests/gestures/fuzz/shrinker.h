// Cuts a failing sequence down to a short one that still breaks the same invariant: first whole steps
// go (the steps after the failing one, every step of one kind, then halves, quarters ... down to single
// steps, and each press or key with its release), then the steps' lines are made simpler (fewer drag
// points, shorter waits, round positions and values). A twin relation's failing block stays whole, so
// that its ways stay twins.
#pragma once

#include <functional>

#include "sequence.h"
#include "session.h"

namespace gesturefuzz {

// Plays a candidate and tells what came of it.
using Oracle = std::function<Outcome(const Sequence&)>;

struct ShrinkSettings {
    int maxRuns = 200;
    int jobs = 2;  // candidates played at once
};

struct Shrunk {
    Sequence sequence;
    Outcome outcome;
    int runs = 0;
};

// Whether two outcomes are the same failure: the same invariant (and for a sanitizer report, the same
// kind of report).
bool sameFailure(const Outcome& a, const Outcome& b);

Shrunk shrink(const Sequence& failing, const Outcome& failure, const Oracle& play,
              const ShrinkSettings& settings);

}  // namespace gesturefuzz
