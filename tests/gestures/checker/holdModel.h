// The checker's model of the tool's tap-or-hold keys: what the manipulator mode (and the click-drag
// option) must be once a key held alone has come up. It judges only holds whose outcome the key rules
// fix without doubt, and says nothing about the rest:
//   - the hold starts at a quiet point (the step before it was `idle` with every key and button up) in
//     the ZEM tool, with the key's own press as the next step;
//   - nothing happens during the hold but hovers, waits, idle time, queries and plain mouse presses,
//     drags and releases (a press counts as a click during the hold), and the mode stays as the
//     press left it;
//   - the key's release leaves every key and button up;
//   - no dialog ran from the press on (the user's answer may leave the mode or the tool, as Quad
//     Draw's history warning does when it is not answered "ok").
// Mode keys: when the press switched the mode, the release goes back to the mode before it if the key
// was held longer than stickyKeyTime (or that is 0), or a click came during the hold; else the switch
// stays. When the press switched nothing, the mode stays. Marking-menu keys (select, move, rotate,
// scale): the mode their press chose stays. Either is checked at the next quiet point, as long as only
// hovers, waits, idle time and queries come before it; the tool must still be the ZEM tool then.
// Tweak key: the click-drag flip stays after a tap and goes back after a hold or a click, at once.
#pragma once

#include <string>

namespace gesturecheck {

// What the checker read after a step.
struct Observation {
    std::string note;    // the step's words, as the script's check line gives them
    bool allUp = true;   // every key and mouse button is up
    unsigned clock = 0;  // the script's clock, milliseconds
    std::string tool, mode;
    int clickDrag = 0, stickyKeyTime = 0;
    unsigned dialogs = 0;  // dialogs the plug-in has run so far
};

class HoldModel {
  public:
    // The observation after the next step; answers "" or why the mode (or click-drag) is wrong.
    std::string step(const Observation& now);

  private:
    struct Hold {
        bool active = false;
        std::string key, role;
        std::string modeBefore, modeHeld;
        int clickDragBefore = 0, clickDragHeld = 0;
        unsigned downClock = 0, dialogs = 0;
        bool clicked = false, clean = true;
    };
    struct Expected {
        bool active = false;
        std::string mode, why;
    };
    std::string endHold(const Observation& now);

    Observation previous_;
    bool previousQuiet_ = false;
    Hold hold_;
    Expected expected_;
};

// The word at `index` of a note ("" when there is none).
std::string noteWord(const std::string& note, size_t index);
// Whether the note's step is a quiet point: idle time with every key and button up.
bool quietPoint(const Observation& now);

}  // namespace gesturecheck
