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

bool heldKeyRole(const std::string& role) {
    return startsWith(role, "mode:") || startsWith(role, "mm:") || role == "tweak";
}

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
    std::string failure;

    if (hold_.active) {
        if (kind == "keyup" && w.size() > 1 && w[1] == hold_.key) {
            failure = endHold(now);
            hold_ = Hold();
        } else {
            const bool alt = now.note.find(" alt") != std::string::npos;
            if (kind == "click" || kind == "dblclick" || kind == "press")
                hold_.clicked = true;
            else if (!passive(kind) && kind != "drag" && kind != "release")
                hold_.clean = false;
            if (alt || now.mode != hold_.modeHeld || now.dialogs != hold_.dialogs) hold_.clean = false;
        }
    } else if (expected_.active) {
        if (quietPoint(now)) {
            if (now.tool != "zemCtx1")
                failure = expected_.why + ": the tool is " + now.tool + ", not the ZEM tool";
            else if (now.mode != expected_.mode)
                failure = expected_.why + ": the mode is " + now.mode + ", expected " + expected_.mode;
            expected_ = Expected();
        } else if (!passive(kind)) {
            expected_ = Expected();
        }
    }

    if (!hold_.active && kind == "keydown" && w.size() > 2 && heldKeyRole(w[2]) && previousQuiet_ &&
        previous_.tool == "zemCtx1") {
        expected_ = Expected();
        hold_.active = true;
        hold_.key = w[1];
        hold_.role = w[2];
        hold_.modeBefore = previous_.mode;
        hold_.modeHeld = now.mode;
        hold_.clickDragBefore = previous_.clickDrag;
        hold_.clickDragHeld = now.clickDrag;
        hold_.downClock = now.clock;
        hold_.dialogs = previous_.dialogs;
        if (now.dialogs != previous_.dialogs) hold_.clean = false;
    }

    previous_ = now;
    previousQuiet_ = quietPoint(now);
    return failure;
}

std::string HoldModel::endHold(const Observation& now) {
    if (!hold_.clean || !now.allUp) return "";
    const unsigned held = now.clock - hold_.downClock;
    const int sticky = now.stickyKeyTime;
    std::ostringstream why;
    why << "the " << hold_.role << " key (" << hold_.key << ") held " << held << " ms (stickyKeyTime "
        << sticky << ")" << (hold_.clicked ? " with a click" : "") << ", from mode " << hold_.modeBefore;

    if (startsWith(hold_.role, "mode:")) {
        const std::string mode = hold_.role.substr(5);
        Expected e;
        if (hold_.modeHeld == mode && hold_.modeBefore != mode) {
            const bool back = hold_.clicked || sticky <= 0 || held > static_cast<unsigned>(sticky);
            e = {true, back ? hold_.modeBefore : mode, why.str()};
        } else if (hold_.modeHeld == hold_.modeBefore) {
            e = {true, hold_.modeBefore, why.str() + " (its press switched nothing)"};
        }
        expected_ = e;
        return "";
    }
    if (startsWith(hold_.role, "mm:")) {
        const std::string mode = hold_.role.substr(3);
        if (hold_.modeHeld == mode)
            expected_ = {true, mode, why.str()};
        else if (hold_.modeHeld == hold_.modeBefore)
            expected_ = {true, hold_.modeBefore, why.str() + " (its press switched nothing)"};
        return "";
    }
    // The tweak key flips click-drag at once, and a tap keeps the flip.
    int expected = hold_.clickDragBefore;
    if (hold_.clickDragHeld != hold_.clickDragBefore) {
        const bool back = hold_.clicked || held > static_cast<unsigned>(sticky < 0 ? 0 : sticky);
        expected = back ? hold_.clickDragBefore : hold_.clickDragHeld;
    }
    if (now.clickDrag != expected) {
        std::ostringstream out;
        out << why.str() << ": useClickDrag is " << now.clickDrag << ", expected " << expected;
        return out.str();
    }
    return "";
}

}  // namespace gesturecheck
