// The generator's relation blocks: short runs of steps, each at a quiet point, that let the checker
// judge what an edit did rather than only what it left (see README.md, "The relations"):
//   twin-door       a mode's action through its key, its menu row, zemOpt, the marking-menu key and MEL
//   twin-order      the connect's selection made before entering the mode and after it (MEL, clicks)
//   twin-interrupt  a drag ended by its release, then an interruption, and by the interruption first
//   twin-mirror     an edit of one half with symmetry on, and with it off on the selection and its mirror
//   weld drags, Quad Draw Shift clicks and Enter or a mode entry with a selection, each asked of the
//   checker (`silent`, `unjust-refusal`, `twin-preview`)
// A twin plays each way from the same place: every way after the first starts by undoing back to a
// mark taken before the first.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "fixtures.h"
#include "generator.h"
#include "sequence.h"

namespace gesturefuzz {

struct RelationPlace {
    const Fixture* fixture = nullptr;
    const Probe* probe = nullptr;
    std::string view;    // the active camera
    bool stale = false;  // the view moved since the probe: its positions may miss
};

class RelationMaker {
  public:
    explicit RelationMaker(uint64_t seed);
    // Whether a block comes now; asked at quiet points only (no button, key or modifier down). `seam`:
    // the fixture has one (symmetry can be on).
    bool due(bool seam = false);
    std::vector<Step> block(const RelationPlace& place);

    // The kinds of block, for tests: "door", "order", "interrupt", "weld", "quad", "mirror".
    std::vector<Step> block(const RelationPlace& place, const std::string& kind);

  private:
    Rng rng_;
    double rate_;
};

}  // namespace gesturefuzz
