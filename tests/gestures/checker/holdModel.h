// The checker's model of the tool's tap-or-hold keys: what the manipulator mode (and the click-drag
// option) must be once a key has come up. It follows the mode keys' rules step by step and judges a
// release only while it is sure of the state they keep:
//   - a key's press runs only with no modifier down (Shift and Ctrl on the key line, held as keys of
//     their own or still down for a mouse press that named them): the hotkey table has no binding for
//     the chord. A press that went through is a hold,
//     and the hold's release runs at its key's release whatever modifiers are down then;
//   - the mode keys' switches are kept in press order. A first press (none pending) switches to its
//     mode and remembers the mode before it as the way back; it switches nothing, and leaves nothing
//     pending, when the mode is its own already. A press while others are pending switches to its mode
//     and keeps the way back. A press with switches pending but no other mode key down (their releases
//     were lost) replaces them, with the same way back. An auto-repeat switches nothing. Without a mesh
//     in the hilite list a press switches nothing;
//   - the release of a key with a switch pending: a tap (held no longer than stickyKeyTime, not 0, and
//     no mouse press of the tool since the first press or the last tweak press) chooses its mode and
//     ends every switch; a hold goes back to the mode of the last pressed key still pending, or, when
//     none is, to the way back (on idle). Any other release leaves the mode. What comes before that
//     idle time comes after the way back: a mode key's press starts from it, and a choice ends it;
//   - any other change of the mode (typed, a marking-menu key, the tool's own) is a choice: it ends
//     every pending switch. Not one with a button down before or after the step: the tool's drags
//     switch modes for their own time (a middle drag of an extrusion moves);
//   - the model stops judging at a step outside the ZEM tool (or one that enters or leaves it, also
//     where it comes back to it within the step, as queued idle work can), a dialog
//     (the user's answer may rightly leave the mode or the tool), an Alt navigation, a right click while
//     switches are pending, a mode key's press whose outcome it cannot tell (the bridge key's press is
//     refused for a selection it cannot bridge), a mode key's press or release with a mouse button
//     down (a running drag may keep or end the switch), a relation block's step (it plays keys its note
//     does not name), and starts again at the next choice of a mode outside such a step.
// The outcome of a release is checked at the next idle time, as long as only hovers, waits, queries and
// modifier keys come before it; after a release that ended a switch the tool must still be the ZEM
// tool then (a release that ended none is judged only in the tool), unless the extrude or bevel mode
// was left since the last idle time (its exit queues the way back to the Maya tool a mode key entered
// the tool from) or a dialog ran since then (its answer may queue the way out of the tool, as Quad
// Draw's history warning does when not answered "ok"). Not judged: an idle time that ran a
// dialog (the mode a hold goes back to may ask, and the answer may leave it) or left the tool and
// entered it again (work queued before it; the entry sets a mode of its own).
// Tweak key, held alone from a quiet point: the click-drag flip stays after a tap and goes back after a
// hold or a click, at once.
#pragma once

#include <set>
#include <string>
#include <vector>

namespace gesturecheck {

// What the checker read after a step.
struct Observation {
    std::string note;    // the step's words, as the script's check line gives them
    bool allUp = true;   // every key and mouse button is up
    unsigned clock = 0;  // the script's clock, milliseconds
    std::string tool, mode;
    int clickDrag = 0, stickyKeyTime = 0;
    unsigned dialogs = 0;     // dialogs the plug-in has run so far
    bool hiliteMesh = true;   // the hilite list holds a mesh
    bool buttonDown = false;  // a mouse button is down
    // Shift, Ctrl or Alt down after the step: held as keys of their own or for a mouse press, whose
    // modifiers stay down until its button comes up.
    bool modifierDown = false;
    unsigned toolChanges = 0;  // Maya's tool changes so far, those inside one step too
};

class HoldModel {
  public:
    // The observation after the next step; answers "" or why the mode (or click-drag) is wrong.
    std::string step(const Observation& now);

  private:
    struct Hold {
        bool active = false;
        std::string key, role;
        int clickDragBefore = 0, clickDragHeld = 0;
        unsigned downClock = 0, dialogs = 0;
        bool clicked = false, clean = true;
    };
    struct Expected {
        bool active = false;
        std::string mode, why;
        bool tool = false;  // the tool must still be the ZEM tool (a release that ended a switch)
    };
    struct Switch {
        std::string key, mode;
        unsigned clock = 0;
    };
    std::string endTweak(const Observation& now);
    // A mode key's press that went through; `after` is the mode seen after it ("" when its release came
    // in the same step), `before` the mode it found (a way back owed taken first).
    void modePress(const std::string& key, const std::string& mode, const Observation& now,
                   const std::string& after, const std::string& before);
    void modeRelease(const std::string& key, const std::string& role, const Observation& now,
                     const std::string& modeAtRelease);
    void expect(const std::string& mode, const std::string& why, bool tool = false);

    bool started_ = false;
    Observation previous_;
    bool previousQuiet_ = false;
    Hold tweak_;
    Expected expected_;
    // The mode keys' state as the rules keep it, while `known_`.
    bool known_ = true;
    std::vector<Switch> pending_;
    std::string wayBack_;
    int pressedDuring_ = 0;            // a mouse press of the tool since the first press: 0, 1, or -1 unknown
    std::set<std::string> held_;       // the keys whose press went through, until their release
    std::set<std::string> modifiers_;  // Shift and Ctrl held as keys of their own
    std::string queuedWayBack_;        // the mode a hold's release set back on idle, until idle time
    // The extrude or bevel mode was left since the last idle time: its exit may have queued the way back
    // to the Maya tool the tool was entered from by a mode key.
    bool wayBackToMayaToolQueued_ = false;
    // A dialog ran since the last idle time: its answer may have queued the way out of the tool for the
    // next one, which no key's choice before it takes back.
    bool dialogSinceIdle_ = false;
};

// The word at `index` of a note ("" when there is none).
std::string noteWord(const std::string& note, size_t index);
// Whether the note's step is a quiet point: idle time with every key and button up.
bool quietPoint(const Observation& now);

}  // namespace gesturecheck
