// From a seed, a sequence of 20 to 200 steps of what a modeller does in the ZEM tool, on a fixture the
// seed chooses: clicks and drags on the components' screen positions, keys tapped and held with
// modifiers in any order, undo and redo anywhere, typed values, numeric input and view changes.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "fixtures.h"
#include "sequence.h"

namespace gesturefuzz {

// A small deterministic generator (splitmix64): the same seed gives the same sequence everywhere.
class Rng {
  public:
    explicit Rng(uint64_t seed) : state_(seed) {}
    uint64_t next();
    int below(int n);                // 0 .. n-1
    int between(int low, int high);  // low .. high
    bool chance(double p);
    double real(double low, double high);

  private:
    uint64_t state_;
};

// The fixture a seed plays on.
const Fixture& fixtureOfSeed(uint64_t seed);

struct GeneratorLimits {
    int minSteps = 20, maxSteps = 200;
};

// The sequence of a seed; `probe` gives the fixture's screen positions.
Sequence generate(uint64_t seed, const Probe& probe, const GeneratorLimits& limits = {});

// The keys the set-up binds: name, the command-table rows of its press and release, and its role in the
// checker's notes ("mode:cut", "mm:move", "tweak", "soft", "snap").
struct BoundKey {
    const char* key;
    const char* pressRow;
    const char* releaseRow;
    const char* role;
};
const std::vector<BoundKey>& boundKeys();

}  // namespace gesturefuzz
