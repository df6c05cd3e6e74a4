#include "holdModel.h"

#include <sstream>
#include <vector>

namespace gesturecheck {

namespace {

std::vector<std::string> words(const std::string& note) {
    std::istringstream in(note);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

bool startsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

// Steps that leave the mode alone: nothing the tool does with them chooses a mode.
bool passive(const std::string& kind) {
    return kind == "hover" || kind == "wait" || kind == "idle" || kind == "query";
}

const char* const kTool = "zemCtx1";

}  // namespace

std::string noteWord(const std::string& note, size_t index) {
    const std::vector<std::string> w = words(note);
    return index < w.size() ? w[index] : std::string();
}

bool quietPoint(const Observation& now) {
    return now.allUp && noteWord(now.note, 0) == "idle";
}

std::string HoldModel::step(const Observation& now) {
    const std::vector<std::string> w = words(now.note);
    const std::string kind = w.empty() ? "" : w[0];
    const std::string key = w.size() > 1 ? w[1] : "", role = w.size() > 2 ? w[2] : "";
    std::string failure;

    if (expected_.active) {
        if (kind == "idle") {
            // The answer to a dialog may leave the mode or the tool, and the tool entered again within
            // the idle time (work queued before it left it first) sets a mode of its own: neither is the
            // keys' to judge. A tool left for good still is, where the release must keep it.
            const bool reentered = now.toolChanges != previous_.toolChanges && now.tool == kTool;
            const bool judged = now.dialogs == previous_.dialogs && !reentered;
            if (judged && now.tool != kTool) {
                // Leaving the extrude or bevel mode of a tool entered from a Maya tool queues the way
                // back to that tool for idle time, and a dialog's answer may queue the way out of the
                // tool (Quad Draw's history warning not answered "ok"): a later key's choice takes
                // neither back.
                if (expected_.tool && !wayBackToMayaToolQueued_ && !dialogSinceIdle_)
                    failure = expected_.why + ": the tool is " + now.tool + ", not the ZEM tool";
            } else if (judged && now.mode != expected_.mode) {
                failure = expected_.why + ": the mode is " + now.mode + ", expected " + expected_.mode;
            }
            expected_ = Expected();
        } else if (!passive(kind) && role != "modifier") {
            expected_ = Expected();
        }
    }
    // A hold's way back runs on idle; the release's outcome is judged above before it is forgotten.
    const std::string queuedWayBack = queuedWayBack_;
    if (kind == "idle") queuedWayBack_.clear();
    if (kind == "idle") wayBackToMayaToolQueued_ = false;
    if (kind == "idle")
        dialogSinceIdle_ = false;
    else if (started_ && now.dialogs != previous_.dialogs)
        dialogSinceIdle_ = true;
    if (started_ && previous_.tool == kTool && (previous_.mode == "extrude" || previous_.mode == "bevel") &&
        now.mode != previous_.mode)
        wayBackToMayaToolQueued_ = true;
    if (!started_) {
        started_ = true;
        previous_ = now;
        previousQuiet_ = quietPoint(now);
        return failure;
    }

    // The tweak key, held alone from a quiet point.
    if (tweak_.active) {
        if ((kind == "keyup" || kind == "tap") && key == tweak_.key) {
            if (failure.empty() && kind == "keyup") failure = endTweak(now);
            tweak_ = Hold();
        } else {
            if (kind == "click" || kind == "dblclick" || kind == "press")
                tweak_.clicked = true;
            else if (!passive(kind) && kind != "drag" && kind != "release")
                tweak_.clean = false;
            if (now.note.find(" alt") != std::string::npos || now.dialogs != tweak_.dialogs)
                tweak_.clean = false;
        }
    } else if (kind == "keydown" && role == "tweak" && previousQuiet_ && previous_.tool == kTool) {
        tweak_.active = true;
        tweak_.key = key;
        tweak_.clickDragBefore = previous_.clickDrag;
        tweak_.clickDragHeld = now.clickDrag;
        tweak_.downClock = now.clock;
        tweak_.dialogs = previous_.dialogs;
        tweak_.clean = now.dialogs == previous_.dialogs;
    }

    // The mode keys.
    bool modifiersDown = !modifiers_.empty() || previous_.modifierDown;
    for (size_t i = 3; i < w.size(); ++i) modifiersDown = modifiersDown || w[i] == "shift" || w[i] == "ctrl";
    const bool inTool = previous_.tool == kTool && now.tool == kTool && now.toolChanges == previous_.toolChanges;
    // A relation block's step plays keys the note does not name: a hold may begin or end in it, and
    // its way back comes at the next idle time.
    const bool unseenKeys = kind == "relation";
    if (!inTool || now.dialogs != previous_.dialogs || now.note.find(" alt") != std::string::npos ||
        unseenKeys)
        known_ = false;
    const bool modeKey = startsWith(role, "mode:");
    const bool keyEvent = kind == "keydown" || kind == "keyup" || kind == "tap";
    if (role == "modifier") {
        if (kind == "keydown") modifiers_.insert(key);
        if (kind == "keyup") modifiers_.erase(key);
    } else if (keyEvent && modeKey) {
        // A mode's entry with a button down meets a running drag, which may keep or end the switch.
        if (previous_.buttonDown || now.buttonDown) known_ = false;
        const std::string mode = role.substr(5);
        std::string modeAtRelease = queuedWayBack.empty() ? previous_.mode : queuedWayBack;
        if (kind != "keyup" && !modifiersDown) {
            // A press before the idle time takes the way back a hold's release owes first.
            const bool takesWayBack = !queuedWayBack.empty() && !held_.count(key) && previous_.hiliteMesh;
            if (takesWayBack) queuedWayBack_.clear();
            modePress(key, mode, now, kind == "tap" ? "" : now.mode,
                      takesWayBack ? queuedWayBack : previous_.mode);
            if (kind == "tap" && known_ && !pending_.empty() && pending_.back().key == key)
                modeAtRelease = mode;
        }
        if (kind != "keydown") modeRelease(key, role, now, modeAtRelease);
    } else if (keyEvent && startsWith(role, "mm:")) {
        if (kind != "keyup" && !modifiersDown) held_.insert(key);
        if (kind != "keydown") {
            const bool wasHeld = held_.erase(key) > 0;
            // Its press chose a mode (a choice, below, which ends a way back owed) or none; its release
            // leaves the mode.
            const bool chose = kind == "tap" && now.mode != previous_.mode;
            const std::string stays = chose                    ? now.mode
                                      : !queuedWayBack.empty() ? queuedWayBack
                                      : kind == "tap"          ? now.mode
                                                               : previous_.mode;
            if (known_ && (wasHeld || !modifiersDown))
                expect(stays, "the " + role + " key (" + key + ") came up in mode " + stays);
        }
    } else if (keyEvent && role == "tweak") {
        if (kind != "keyup" && !modifiersDown && inTool) pressedDuring_ = 0;
    }
    if (inTool && (kind == "click" || kind == "dblclick" || kind == "press")) pressedDuring_ = 1;
    if (inTool && kind == "rclick") {
        pressedDuring_ = -1;
        if (!pending_.empty()) known_ = false;
    }
    // A change of the mode that no mode key made is a choice: it ends every pending switch and a way
    // back owed, and the state is known again.
    const bool typedMode = kind == "typed" && role.empty() && key == "manipType";
    if (!(keyEvent && modeKey) && (now.mode != previous_.mode || typedMode)) {
        if (previous_.buttonDown || now.buttonDown) {
            known_ = false;
        } else {
            pending_.clear();
            queuedWayBack_.clear();
            if (inTool && now.dialogs == previous_.dialogs && now.note.find(" alt") == std::string::npos &&
                !unseenKeys)
                known_ = true;
        }
    }

    previous_ = now;
    previousQuiet_ = quietPoint(now);
    return failure;
}

void HoldModel::expect(const std::string& mode, const std::string& why, bool tool) {
    expected_ = {true, mode, why, tool};
}

void HoldModel::modePress(const std::string& key, const std::string& mode, const Observation& now,
                          const std::string& after, const std::string& before) {
    const bool repeat = held_.count(key) > 0;
    held_.insert(key);
    if (repeat || !known_) return;
    // The bridge key's press is refused, as if it never came, for a selection it cannot bridge.
    if (mode == "bridge" && after != mode) {
        known_ = false;
        return;
    }
    if (!previous_.hiliteMesh) return;
    bool othersDown = false;
    for (const Switch& s : pending_) othersDown = othersDown || (s.key != key && held_.count(s.key));
    const bool lost = !pending_.empty() && !othersDown;
    if (lost) pending_.clear();
    const bool first = pending_.empty();
    if (first && !lost) {
        if (before == mode) return;
        wayBack_ = before;
    }
    if (first) pressedDuring_ = 0;
    pending_.push_back({key, mode, now.clock});
    if (!after.empty() && after != mode) known_ = false;  // the mode's entry went on elsewhere
}

void HoldModel::modeRelease(const std::string& key, const std::string& role, const Observation& now,
                            const std::string& modeAtRelease) {
    const bool wasHeld = held_.erase(key) > 0;
    if (!known_) return;
    std::ostringstream why;
    why << "the " << role << " key (" << key << ") came up in mode " << modeAtRelease;
    auto own = pending_.begin();
    while (own != pending_.end() && own->key != key) ++own;
    if (!wasHeld || own == pending_.end()) {
        expect(modeAtRelease,
               why.str() + (wasHeld ? ", nothing of its press pending" : ", its press not run"));
        return;
    }
    const Switch ended = *own;
    pending_.erase(own);
    const unsigned held = now.clock - ended.clock;
    const int sticky = now.stickyKeyTime;
    why << ", held " << held << " ms (stickyKeyTime " << sticky << ")";
    bool hold = sticky <= 0 || held > static_cast<unsigned>(sticky) || pressedDuring_ == 1;
    if (!hold && pressedDuring_ < 0) {
        known_ = false;
        return;
    }
    if (pressedDuring_ == 1) why << " with a click";
    if (!hold) {
        pending_.clear();
        expect(ended.mode, why.str() + ", a tap", true);
    } else if (!pending_.empty()) {
        expect(pending_.back().mode, why.str() + ", a hold with " + pending_.back().key + " still down",
               true);
    } else {
        static const char* const kModes[] = {"select", "move",    "rotate",  "scale", "pivot",
                                             "weld",   "quadraw", "connect", "cut",   "extrude",
                                             "bevel",  "bridge",  "paint"};
        bool knownMode = false;
        for (const char* m : kModes) knownMode = knownMode || wayBack_ == m;
        expect(knownMode ? wayBack_ : modeAtRelease, why.str() + ", a hold, from mode " + wayBack_, true);
        if (knownMode) queuedWayBack_ = wayBack_;
    }
}

std::string HoldModel::endTweak(const Observation& now) {
    if (!tweak_.clean || !now.allUp) return "";
    const unsigned held = now.clock - tweak_.downClock;
    const int sticky = now.stickyKeyTime;
    std::ostringstream why;
    why << "the tweak key (" << tweak_.key << ") held " << held << " ms (stickyKeyTime " << sticky << ")"
        << (tweak_.clicked ? " with a click" : "");
    // The tweak key flips click-drag at once, and a tap keeps the flip.
    int expected = tweak_.clickDragBefore;
    if (tweak_.clickDragHeld != tweak_.clickDragBefore) {
        const bool back = tweak_.clicked || held > static_cast<unsigned>(sticky < 0 ? 0 : sticky);
        expected = back ? tweak_.clickDragBefore : tweak_.clickDragHeld;
    }
    if (now.clickDrag != expected) {
        std::ostringstream out;
        out << why.str() << ": useClickDrag is " << now.clickDrag << ", expected " << expected;
        return out.str();
    }
    return "";
}

}  // namespace gesturecheck
