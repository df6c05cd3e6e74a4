/*
 * Makes a random but repeatable sequence of user input for one fixture from a seed. generate picks
 * the fixture, and a Builder writes the setup lines and then draws step after step from weighted
 * kinds until the drawn length is reached. It tracks held buttons, keys and modifiers, the active
 * view and the pointer, so that a release follows a press and finish can let everything go. The
 * draws share one stream, so adding, dropping or moving one changes what the same seed gives from
 * there on. Relation blocks and the choice of fixture use generators of their own.
 */
#include "generator.h"

#include "relationBlocks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace gesturefuzz {

// This is the SplitMix64 step. The state only counts up by an odd constant, so it runs through all
// 64-bit values before it repeats, and any seed will do, zero included.
uint64_t Rng::next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// With n of 1 or less the answer is 0 and nothing is drawn, so a list of one leaves the stream
// where it was. An empty list also gets index 0, so callers must rule that out first.
int Rng::below(int n) {
    return n <= 1 ? 0 : static_cast<int>(next() % static_cast<uint64_t>(n));
}

// Both ends can come up: between(1, 3) gives 1, 2 or 3.
int Rng::between(int low, int high) {
    return low + below(high - low + 1);
}

bool Rng::chance(double p) {
    return real(0, 1) < p;
}

// Dropping 11 bits leaves 53, as many as a double holds exactly, and the divisor is 2 to the 53rd.
// The fraction therefore stays below 1, which makes chance(1) certain and chance(0) impossible.
double Rng::real(double low, double high) {
    return low + (high - low) * static_cast<double>(next() >> 11) / 9007199254740992.0;
}

// The choice depends on the seed and the table alone, so a caller can ask for the fixture first,
// probe it, and have generate arrive at the same one. The seed is mixed with a different constant
// for each draw, which keeps both apart from the stream the Builder starts from the plain seed. At
// least one fixture must not be rare, since the first draw indexes that list unchecked.
const Fixture& fixtureOfSeed(uint64_t seed) {
    std::vector<const Fixture*> common, rare;
    for (const Fixture& f : fixtures()) (f.rare ? rare : common).push_back(&f);
    Rng rng(seed ^ 0x5EED5EED5EEDull);
    const Fixture* chosen = common[static_cast<size_t>(rng.below(static_cast<int>(common.size())))];
    // The rare fixtures come from a draw of their own, so that the other seeds keep their fixture.
    Rng rareRng(seed ^ 0x4A4E5EEDull);
    if (!rare.empty() && rareRng.chance(0.1))
        chosen = rare[static_cast<size_t>(rareRng.below(static_cast<int>(rare.size())))];
    return *chosen;
}

// One row serves two places: setup binds the key to its press and release commands, and chooseKey
// hands key and role to the steps. The role ends up in the step's note, so it has to fit what the
// press command does.
const std::vector<BoundKey>& boundKeys() {
    static const std::vector<BoundKey> keys = {
        {"q", "selectPress", "selectRelease", "mm:select"},
        {"w", "movePress", "moveRelease", "mm:move"},
        {"e", "rotatePress", "rotateRelease", "mm:rotate"},
        {"r", "scalePress", "scaleRelease", "mm:scale"},
        {"k", "multiCutPress", "multiCutRelease", "mode:cut"},
        {"j", "targetWeldPress", "targetWeldRelease", "mode:weld"},
        {"n", "connectPress", "connectRelease", "mode:connect"},
        {"g", "bridgePress", "bridgeRelease", "mode:bridge"},
        {"y", "extrudePress", "extrudeRelease", "mode:extrude"},
        {"u", "bevelPress", "bevelRelease", "mode:bevel"},
        {"i", "extrudeBevelPress", "extrudeBevelRelease", "mode:extrude"},
        {"o", "quadDrawPress", "quadDrawRelease", "mode:quadraw"},
        {"t", "tweakPress", "tweakRelease", "tweak"},
        {"b", "softSelStickyPress", "softSelStickyRelease", "soft"},
        {"x", "gridSnapPress", "gridSnapRelease", "snap"},
    };
    return keys;
}

namespace {

const char* const kModes[] = {"select",  "move", "rotate",  "scale", "pivot",  "weld", "quadraw",
                              "connect", "cut",  "extrude", "bevel", "bridge", "paint"};

template <size_t N>
const char* pick(Rng& rng, const char* const (&items)[N]) {
    // N comes from the array itself, so a table can grow without a count to update. Entries are
    // equally likely, and listing one twice doubles its odds.
    return items[rng.below(static_cast<int>(N))];
}

std::string number(double value) {
    char text[32];
    // Three significant digits keep the script short: 1.23456 becomes "1.23" and 123.456 becomes
    // "123".
    std::snprintf(text, sizeof text, "%.3g", value);
    return text;
}

// The kinds of step, each with a weight the seed scales, so that seeds differ in what they stress.
enum Kind {
    // The order matters: these values index both weight tables and scale_. A new kind needs an
    // entry at the same place in each table and a case in oneStep, and kKindCount must stay last.
    kHover,
    kClick,
    kDoubleClick,
    kRightClick,
    kPress,
    kNavigate,
    kKeyDown,
    kKeyUp,
    kTap,
    kModifier,
    kActionKey,
    kWait,
    kIdle,
    kUndo,
    kRedo,
    kCtxEdit,
    kCtxQuery,
    kOptEdit,
    kOptQuery,
    kNumeric,
    kView,
    kSelect,
    kTool,
    kSymmetry,
    kDrag,
    kRelease,
    kKindCount
};

// Weights are relative and need not add up to anything. With all scales at 1, no key held and a
// seam edge present they sum to 99, so a click (12) is about one step in eight. Key up is 0
// because oneStep sets it from the held keys, and drag and release are 0 because no button is
// down.
const double kIdleWeights[kKindCount] = {
    /*hover*/ 8,     /*click*/ 12,     /*dbl*/ 3,       /*right*/ 1,
    /*press*/ 10,    /*navigate*/ 1.5, /*keydown*/ 7,
    /*keyup*/ 0,     /*tap*/ 3,        /*modifier*/ 3,  /*action key*/ 4,
    /*wait*/ 5,      /*idle*/ 10,      /*undo*/ 5,
    /*redo*/ 2,      /*ctx edit*/ 5,   /*ctx query*/ 2, /*opt edit*/ 6,
    /*opt query*/ 1, /*numeric*/ 3,
    /*view*/ 1.5,    /*select*/ 4,     /*tool*/ 1,      /*symmetry*/ 1,
    /*drag*/ 0,      /*release*/ 0};
// With a button down: mostly the drag itself, and anything else that can come in the middle of it.
const double kDragWeights[kKindCount] = {
    /*hover*/ 0,       /*click*/ 0,      /*dbl*/ 0,         /*right*/ 0.5,
    /*press*/ 0.5,     /*navigate*/ 0,   /*keydown*/ 2,
    /*keyup*/ 0,       /*tap*/ 1,        /*modifier*/ 1,    /*action key*/ 0.5,
    /*wait*/ 2,        /*idle*/ 2,       /*undo*/ 2,
    /*redo*/ 1,        /*ctx edit*/ 1.5, /*ctx query*/ 1.5, /*opt edit*/ 1.5,
    /*opt query*/ 0.5, /*numeric*/ 0.5,
    /*view*/ 0,        /*select*/ 0.5,   /*tool*/ 0.2,      /*symmetry*/ 0.2,
    /*drag*/ 30,       /*release*/ 10};

// Plays the part of the user: it remembers what is pressed and where the pointer is, and turns
// each draw into script lines plus a note. It keeps references to the fixture and the probe, so
// both must outlive it, and its state is spent after one build.
class Builder {
  public:
    Builder(uint64_t seed, const Fixture& fixture, const Probe& probe)
        : rng_(seed), relations_(seed), fixture_(fixture), probe_(probe), view_(fixture.startView) {
        // These are the first draws of the stream. Two kinds can shift against each other by up to
        // 2.0 / 0.3, nearly seven times their usual ratio.
        for (double& w : scale_) w = rng_.real(0.3, 2.0);
    }

    Sequence build(const GeneratorLimits& limits) {
        Sequence s;
        s.seed = 0;
        s.fixture = fixture_.name;
        // Setup comes before the length is drawn because it takes from the same stream.
        s.setup = setup();
        const double u = rng_.real(0, 1);
        // Squaring u favours short sequences: with limits of 10 and 110, u = 0.5 gives 10 + 25 =
        // 35 steps, so half the seeds stay in the lowest quarter of the range.
        const int count = limits.minSteps + static_cast<int>((limits.maxSteps - limits.minSteps) * u * u);
        count_ = count;
        while (static_cast<int>(steps_.size()) < count) oneStep();
        // The result can be longer than count: one turn may add several steps, and letting go of
        // everything adds more.
        finish();
        s.steps = steps_;
        return s;
    }

  private:
    struct Button {
        std::string name;
    };
    // The role is kept so that the key up note names the same one as the key down.
    struct Held {
        std::string key, role;
    };

    // The order counts: the scene has to exist before it can be hilited or selected, and the keys
    // and the tool are in place before the first step uses them.
    std::vector<std::string> setup() {
        std::vector<std::string> lines = sceneLines(fixture_);
        // Maya's selectType says "facet" where zemOpt says "face", hence the pairs.
        static const char* const kTypes[][2] = {{"vertex", "vertex"}, {"edge", "edge"}, {"facet", "face"}};
        const auto& type = kTypes[rng_.below(3)];
        lines.push_back(std::string("mel selectMode -component; selectType -") + type[0] +
                        " true; zemOpt -e selType " + type[1]);
        for (const BoundKey& k : boundKeys())
            lines.push_back(std::string("mel hotkey -k \"") + k.key + "\" -n \"vL_" + k.pressRow +
                            "\" -rn \"vL_" + k.releaseRow + "\"");
        // These two bindings serve the undo and redo steps that go through the keyboard, ctrl with
        // z and shift with z.
        lines.push_back("mel hotkey -k \"z\" -ctl -n \"undo\"; hotkey -k \"Z\" -n \"redo\"");
        lines.push_back("mel setToolTo zemCtx1");
        lines.push_back("idle");
        static const char* const kStartModes[] = {"move", "rotate", "scale"};
        lines.push_back(std::string("mel zemOpt -e manipType ") + pick(rng_, kStartModes));
        lines.push_back("idle");
        std::string hilite = "mel hilite";
        for (const std::string& m : fixture_.meshes) hilite += " " + m;
        lines.push_back(hilite);
        // The seam edge is selected first because symmetry is built from it, and the selection is
        // cleared again so that the sequence does not start with it.
        if (!fixture_.seamEdge.empty())
            lines.push_back("mel select -r " + fixture_.seamEdge + "; zemCtx -sym; select -cl");
        lines.push_back("idle");
        lines.push_back("mel undoInfo -fl");
        // This stays the last line of setup, so that building the scene and switching symmetry on
        // come before it. The mirror mesh is named only for a fixture that has one.
        lines.push_back("mel gestureCheck -begin" +
                        (fixture_.mirrorMesh.empty() ? std::string() : " -mirror " + fixture_.mirrorMesh));
        return lines;
    }

    // The first word of the note matters beyond reading: oneGesture in stepRule.cpp decides by it,
    // so "dblclick", "idle", "wait", "undo" and "redo" steps are not held to the rule of one step
    // per gesture.
    void add(std::vector<std::string> lines, const std::string& note) {
        steps_.push_back({std::move(lines), note});
    }

    // ---- positions

    int width() const { return probe_.width; }
    int height() const { return probe_.height; }
    // std::clamp needs its low bound not above its high one, so the port must be at least one
    // pixel wide.
    int clampX(int x) const { return std::clamp(x, 0, width() - 1); }
    int clampY(int y) const { return std::clamp(y, 0, height() - 1); }

    // A component's place in the active view, or now and then any place in the port.
    void target(int& x, int& y) {
        auto it = probe_.byView.find(view_);
        // A stale view's camera has moved since the probe was taken, so its listed places are only
        // hints: half the targets there are random, against 12 in 100 elsewhere.
        const bool stale = std::find(stale_.begin(), stale_.end(), view_) != stale_.end();
        if (it != probe_.byView.end() && !it->second.empty() && !rng_.chance(stale ? 0.5 : 0.12)) {
            const ScreenPoint& p =
                it->second[static_cast<size_t>(rng_.below(static_cast<int>(it->second.size())))];
            // The pointer lands a little off the exact spot, by one pixel at most for a vertex and
            // two for an edge or face centre.
            const int jitter = p.kind == 'v' ? 1 : 2;
            x = clampX(p.x + rng_.between(-jitter, jitter));
            y = clampY(p.y + rng_.between(-jitter, jitter));
        } else {
            // Random places keep four pixels from the border: 4 to 395 in a port 400 wide.
            x = rng_.between(4, width() - 5);
            y = rng_.between(4, height() - 5);
        }
    }
    // Each call draws a new place and moves the remembered pointer there. A step that needs the
    // same place twice has to store the text.
    std::string at() {
        target(x_, y_);
        return std::to_string(x_) + " " + std::to_string(y_);
    }
    // Where a drag goes next: another component, or a step away from the last place.
    std::string dragTo() {
        if (rng_.chance(0.5)) return at();
        // The step is taken from the last place sent, up to 60 pixels each way, and clamped so
        // that the drag stays inside the port.
        x_ = clampX(x_ + rng_.between(-60, 60));
        y_ = clampY(y_ + rng_.between(-60, 60));
        return std::to_string(x_) + " " + std::to_string(y_);
    }
    std::string mouseModifiers() {
        // Out of 100 draws, 62 are plain, 16 shift, 14 ctrl and 8 both.
        const int r = rng_.below(100);
        return r < 62 ? "" : r < 78 ? " shift" : r < 92 ? " ctrl" : " shift ctrl";
    }

    // ---- values

    std::string value(double low, double high) {
        // Now and then the asked range is ignored for an odd value. 1e308 is near the largest
        // double, so doubling it overflows, while the square of 1e-300 underflows to zero. They
        // are passed on as written, without the rounding in number.
        if (rng_.chance(0.04)) {
            static const char* const kOdd[] = {"0", "1e308", "-1e308", "1e-300", "123456789", "-0.000001"};
            return pick(rng_, kOdd);
        }
        return number(rng_.real(low, high));
    }

    // ---- steps

    void oneStep() {
        // Relation blocks draw from their own generator: the other steps of a seed stay as they were.
        // A block starts only with room for it below the sequence's length (a short one may grow by one).
        if (buttons_.empty() && held_.empty() && modifiers_.empty() &&
            static_cast<int>(steps_.size()) + kRelationRoom < std::max(count_, 2 * kRelationRoom) &&
            relations_.due(!fixture_.seamEdge.empty())) {
            // The block starts with no button, key or modifier down. relations_.due is asked last,
            // only once those tests and the one for room have passed.
            RelationPlace place;
            place.fixture = &fixture_;
            place.probe = &probe_;
            place.view = view_;
            place.stale = std::find(stale_.begin(), stale_.end(), view_) != stale_.end();
            // The block goes in whole and ends this turn, so its steps are never mixed with drawn
            // ones.
            for (Step& step : relations_.block(place)) steps_.push_back(std::move(step));
            return;
        }
        const double* weights = buttons_.empty() ? kIdleWeights : kDragWeights;
        double w[kKindCount], total = 0;
        for (int k = 0; k < kKindCount; ++k) {
            w[k] = weights[k] * scale_[k];
            // Overrides the zero in both tables: a key can only come up while one is held, and
            // then it is fairly likely, so holds do not pile up.
            if (k == kKeyUp) w[k] = held_.empty() ? 0 : 9 * scale_[k];
            // Without a seam edge the select command of this step would have no edge to name.
            if (k == kSymmetry && fixture_.seamEdge.empty()) w[k] = 0;
            total += w[k];
        }
        // Walks the weights until r falls inside one. With weights 8, 12, 3 and r = 15, the
        // hover's 8 is taken off, the remaining 7 is below 12, and the click is chosen. Stopping
        // at the last kind keeps the index in range if rounding leaves a little over.
        double r = rng_.real(0, total);
        int kind = 0;
        while (kind < kKindCount - 1 && r >= w[kind]) r -= w[kind++];
        switch (kind) {
            case kHover:
                add({"move " + at()}, "hover");
                break;
            case kClick:
                click();
                break;
            case kDoubleClick: {
                // The place is drawn once, since a second at() would put the two clicks apart.
                const std::string p = at();
                add({"press " + p + " left", "release " + p + " left", "press " + p + " left",
                     "release " + p + " left"},
                    "dblclick");
                break;
            }
            case kRightClick: {
                const std::string p = at();
                add({"press " + p + " right", "release " + p + " right"}, "rclick");
                break;
            }
            case kPress:
                press();
                break;
            case kNavigate:
                navigate();
                break;
            case kKeyDown:
                keyDown();
                break;
            case kKeyUp:
                keyUp();
                break;
            case kTap:
                tap();
                break;
            case kModifier:
                modifier();
                break;
            case kActionKey: {
                // The second column is the role in the note, the same for Delete and Backspace.
                static const char* const kKeys[][2] = {
                    {"Return", "enter"}, {"Escape", "escape"}, {"Delete", "delete"}, {"Backspace", "delete"}};
                const auto& k = kKeys[rng_.below(4)];
                add({std::string("key ") + k[0] + " down", std::string("key ") + k[0] + " up"},
                    std::string("tap ") + k[0] + " " + k[1]);
                break;
            }
            case kWait: {
                static const int kWaits[] = {20, 40, 70, 90, 150, 300, 600};
                const int ms = kWaits[rng_.below(7)];
                add({"wait " + std::to_string(ms)}, "wait " + std::to_string(ms));
                break;
            }
            case kIdle:
                add({"idle"}, "idle");
                break;
            case kUndo:
                // Three in four go through the command and the rest through the key bound in
                // setup, so both routes are used.
                if (rng_.chance(0.75))
                    add({"mel undo"}, "undo");
                else
                    add({"key z down ctrl", "key z up ctrl"}, "undo");
                break;
            case kRedo:
                if (rng_.chance(0.75))
                    add({"mel redo"}, "redo");
                else
                    add({"key z down shift", "key z up shift"}, "redo");
                break;
            case kCtxEdit:
                ctxEdit();
                break;
            case kCtxQuery:
                ctxQuery();
                break;
            case kOptEdit:
                optEdit();
                break;
            case kOptQuery: {
                static const char* const kNames[] = {"manipType",     "selectOption",    "useSoftSel",
                                                     "stickyKeyTime", "manipCoordSpace", "useClickDrag",
                                                     "selType"};
                add({std::string("mel zemOpt -q ") + pick(rng_, kNames)}, "query");
                break;
            }
            case kNumeric:
                numeric();
                break;
            case kView:
                viewChange();
                break;
            case kSelect:
                select();
                break;
            case kTool: {
                // zemCtx1 is listed twice, so half of these steps choose it and the other half
                // leave it for a Maya tool.
                static const char* const kTools[] = {"selectSuperContext", "moveSuperContext", "zemCtx1",
                                                     "zemCtx1"};
                add({std::string("mel setToolTo ") + pick(rng_, kTools)}, "tool");
                break;
            }
            case kSymmetry:
                if (rng_.chance(0.5))
                    add({"mel select -r " + fixture_.seamEdge + "; zemCtx -sym"}, "sym " + fixture_.seamEdge);
                else
                    add({"mel zemCtx -dsm"}, "sym off");
                break;
            case kDrag: {
                std::vector<std::string> lines;
                // Several moves go into one step, so they share one note.
                for (int n = rng_.between(1, 3); n > 0; --n) lines.push_back("drag " + dragTo());
                add(lines, "drag");
                break;
            }
            case kRelease:
                release();
                break;
            default:
                add({"idle"}, "idle");
                break;
        }
    }

    void click() {
        // Both lines use the same place, so a click has no drag in it.
        const std::string p = at(), mods = mouseModifiers();
        add({"press " + p + " left" + mods, "release " + p + " left"}, "click" + mods);
    }

    void press() {
        const bool middle = rng_.chance(0.3);
        const std::string name = middle ? "middle" : "left";
        // A button that is already down cannot be pressed again, so the step becomes a release,
        // and release picks among the held buttons itself.
        for (const Button& b : buttons_)
            if (b.name == name) return release();
        const std::string mods = mouseModifiers();
        // Recording the button makes the next turn use the drag weights, until release takes it
        // out again.
        buttons_.push_back({name});
        add({"press " + at() + " " + name + mods}, "press " + name + mods);
        if (rng_.chance(0.06)) extremeIntoLiveOperation();
    }

    void release() {
        if (buttons_.empty()) return;
        const size_t which = static_cast<size_t>(rng_.below(static_cast<int>(buttons_.size())));
        const std::string name = buttons_[which].name;
        buttons_.erase(buttons_.begin() + static_cast<long>(which));
        // The button comes up at a new place, so a release can carry a last movement of its own.
        // The entry is erased first, which is why the name was copied.
        add({"release " + dragTo() + " " + name}, "release");
    }

    // Alt and a button move the camera (tumble, pan, dolly): the probe's places no longer hold there.
    void navigate() {
        static const char* const kButtons[] = {"left", "middle", "right"};
        const std::string button = pick(rng_, kButtons);
        std::vector<std::string> lines = {"press " + at() + " " + button + " alt"};
        for (int n = rng_.between(1, 3); n > 0; --n) lines.push_back("drag " + dragTo());
        // The button comes up where the last drag line ended. The whole move is one step, so
        // nothing is added to buttons_.
        lines.push_back("release " + std::to_string(x_) + " " + std::to_string(y_) + " " + button);
        // A view is listed once, however often its camera moves.
        if (std::find(stale_.begin(), stale_.end(), view_) == stale_.end()) stale_.push_back(view_);
        add(lines, "altdrag alt");
    }

    // A bound key or Tab, with the checker's role.
    void chooseKey(std::string& key, std::string& role) {
        // Tab is not in boundKeys because setup binds no command to it, so its role is given here.
        if (rng_.chance(0.12)) {
            key = "Tab";
            role = "paint";
            return;
        }
        const BoundKey& k =
            boundKeys()[static_cast<size_t>(rng_.below(static_cast<int>(boundKeys().size())))];
        key = k.key;
        role = k.role;
    }

    // `plain` is the chance of no modifier, and the rest is split evenly: 0.85 leaves 5 in 100 for
    // each of the three combinations.
    std::string keyModifiers(double plain) {
        if (rng_.chance(plain)) return "";
        const int r = rng_.below(3);
        return r == 0 ? " shift" : r == 1 ? " ctrl" : " shift ctrl";
    }

    void keyDown() {
        std::string key, role;
        chooseKey(key, role);
        bool repeat = false;
        // A key that is already down may be sent down again, as a keyboard's auto-repeat does. It
        // is not recorded twice, so a single key up ends the hold.
        for (const Held& h : held_) repeat = repeat || h.key == key;
        if (!repeat) {
            // A hold from a quiet moment is what the checker's key rules judge best.
            if (buttons_.empty() && rng_.chance(0.4)) add({"idle"}, "idle");
            held_.push_back({key, role});
        }
        const std::string mods = keyModifiers(0.85);
        add({"key " + key + " down" + mods}, "keydown " + key + " " + role + mods);
    }

    void keyUp() {
        // Needs at least one held key: with none, below would return 0 and the access would run
        // past the list. oneStep's weight, the match in tap and the loop in finish see to that.
        const size_t which = static_cast<size_t>(rng_.below(static_cast<int>(held_.size())));
        // Copied and not referenced, because the erase below removes the entry.
        const Held h = held_[which];
        held_.erase(held_.begin() + static_cast<long>(which));
        const std::string mods = keyModifiers(0.65);
        add({"key " + h.key + " up" + mods}, "keyup " + h.key + " " + h.role + mods);
    }

    void tap() {
        std::string key, role;
        chooseKey(key, role);
        // A tap of a held key would end the hold while held_ still listed it, so a key up is made
        // instead, of whichever held key is drawn.
        for (const Held& h : held_)
            if (h.key == key) return keyUp();
        add({"key " + key + " down", "key " + key + " up"}, "tap " + key + " " + role);
    }

    void modifier() {
        const std::string key = rng_.chance(0.5) ? "Shift" : "Ctrl";
        // The step toggles: a modifier that is down comes up, otherwise it goes down and stays
        // until another such step or finish. This is apart from the modifiers written onto single
        // mouse and key lines.
        const bool down = std::find(modifiers_.begin(), modifiers_.end(), key) != modifiers_.end();
        if (down)
            modifiers_.erase(std::find(modifiers_.begin(), modifiers_.end(), key));
        else
            modifiers_.push_back(key);
        add({"key " + key + (down ? " up" : " down")},
            std::string(down ? "keyup " : "keydown ") + key + " modifier");
    }

    void ctxEdit() {
        // Now and then an extreme depth or offset typed into the operation a press or drag runs.
        if (!buttons_.empty() && rng_.chance(0.25)) return extremeIntoLiveOperation();
        // The bounds below are running totals out of 100: 14 for one -mp axis, 4 for all three,
        // and so on, with the last 48 left to the plain commands.
        const int r = rng_.below(100);
        std::string mel;
        static const char* const kAxes[] = {"x", "y", "z"};
        if (r < 14) {
            mel = std::string("zemCtx -e -mp") + pick(rng_, kAxes) + " " + value(-3, 3);
        } else if (r < 18) {
            mel = "zemCtx -e -mp " + value(-3, 3) + " " + value(-3, 3) + " " + value(-3, 3);
        } else if (r < 28) {
            mel = std::string("zemCtx -e -mo") + pick(rng_, kAxes) + " " + value(-180, 180);
        } else if (r < 31) {
            mel = "zemCtx -e -mo " + value(-180, 180) + " " + value(-180, 180) + " " + value(-180, 180);
        } else if (r < 40) {
            mel = std::string("zemCtx -e -ms") + pick(rng_, kAxes) + " " + value(0.2, 3);
        } else if (r < 52) {
            static const char* const kNames[] = {"localz",   "offset", "divisions", "width", "height",
                                                 "segments", "slide",  "pinch",     "taper", "twist"};
            const std::string name = pick(rng_, kNames);
            // Divisions and segments are counts, so they get whole numbers from 0 to 5. The other
            // names get a real number, which may be one of the odd ones.
            const std::string v =
                name == "divisions" || name == "segments" ? std::to_string(rng_.between(0, 5)) : value(-1, 2);
            mel = "zemCtx -e -mv x " + name + " " + v;
            // MEL runs the backquoted command first and puts its result in place, so the value
            // from before the edit is passed along with the new one.
            if (rng_.chance(0.7)) mel += " -pmv (`zemCtx -gmv x " + name + "`)";
        } else {
            static const char* const kPlain[] = {"zemCtx -rm",         "zemCtx -str",
                                                 "zemCtx -ses",        "zemCtx -sh",
                                                 "zemCtx -ls",         "zemCtx -ua",
                                                 "zemCtx -sl",         "zemCtx -e -mcm 0",
                                                 "zemCtx -e -mcm 1",   "zemCtx -e -mcm 2",
                                                 "zemCtx -e -hm true", "zemCtx -e -hm false",
                                                 "zemCtx -e -rc all",  "zemCtx -e -rc position",
                                                 "zemCtx -upm",        "zemCtx -qcd",
                                                 "zemCtx -e -kft 0",   "zemCtx -e -kft 1",
                                                 "zemCtx -e -bct 0",   "zemCtx -e -bct 2",
                                                 "zemCtx -swp",        "zemCtx -qsr",
                                                 "zemCtx -cam"};
            mel = pick(rng_, kPlain);
        }
        add({"mel " + mel}, "typed zemCtx");
    }

    // The extrusion's (or bevel's) depth or offset at an extreme, typed while its press or drag is live.
    void extremeIntoLiveOperation() {
        // press and ctxEdit call this only with a button down, which is what makes the operation a
        // live one.
        static const char* const kNames[] = {"localz", "offset"};
        static const char* const kExtremes[] = {"1e308", "-1e308", "1e-300", "0"};
        const std::string name = pick(rng_, kNames);
        std::string mel = "zemCtx -e -mv x " + name + " " + pick(rng_, kExtremes);
        if (rng_.chance(0.5)) mel += " -pmv (`zemCtx -gmv x " + name + "`)";
        // The note is the same as ctxEdit's, so the two cannot be told apart by it.
        add({"mel " + mel}, "typed zemCtx");
    }

    void ctxQuery() {
        static const char* const kQueries[] = {
            "zemCtx -q -mp",        "zemCtx -q -mo",           "zemCtx -q -hs",     "zemCtx -q -sym",
            "zemCtx -q -sid",       "zemCtx -q -mcm",          "zemCtx -q -sm",     "zemCtx -q -hps",
            "zemCtx -q -gfe",       "zemCtx -q -gbe",          "zemCtx -q -gfb",    "zemCtx -q -ctm",
            "zemCtx -q -kft",       "zemCtx -q -bct",          "zemCtx -q -cdc",    "zemCtx -q -nci",
            "zemCtx -gmv x localz", "zemCtx -gmv x divisions", "zemCtx -cnt vertex"};
        add({std::string("mel ") + pick(rng_, kQueries)}, "query");
    }

    void optEdit() {
        // Running totals out of 100 again: manipType gets 30, the largest share for a single
        // option, and the on/off flags share the last 22.
        const int r = rng_.below(100);
        std::string name, v;
        if (r < 30) {
            name = "manipType";
            v = pick(rng_, kModes);
        } else if (r < 38) {
            static const char* const kSpaces[] = {"world", "object", "local", "custom"};
            name = "manipCoordSpace";
            v = pick(rng_, kSpaces);
        } else if (r < 46) {
            name = "selectOption";
            static const char* const kOptions[] = {"\"\"", "raycast", "hybrid"};
            v = pick(rng_, kOptions);
        } else if (r < 52) {
            name = "stickyKeyTime";
            static const char* const kTimes[] = {"0", "50", "100", "300"};
            v = pick(rng_, kTimes);
        } else if (r < 58) {
            name = "useSoftSel";
            v = rng_.chance(0.5) ? "1" : "0";
        } else if (r < 62) {
            name = "softSelFalloff";
            // Like any value(), this can be one of the odd ones, so the falloff may also be zero,
            // negative or huge.
            v = value(0.2, 3);
        } else if (r < 66) {
            static const char* const kNames[] = {"softSelDistanceType", "softSelFalloffType"};
            name = pick(rng_, kNames);
            v = std::to_string(rng_.between(0, 2));
        } else if (r < 72) {
            static const char* const kNames[] = {"activeMoveHandle", "activeRotateHandle",
                                                 "activeScaleHandle"};
            static const char* const kHandles[] = {"0", "1", "2", "3", "7"};
            name = pick(rng_, kNames);
            v = pick(rng_, kHandles);
        } else if (r < 78) {
            static const char* const kTypes[] = {"vertex", "edge", "face"};
            name = "selType";
            v = pick(rng_, kTypes);
        } else {
            static const char* const kFlags[] = {"useClickDrag",      "slide",      "resetManipOnToolSwitch",
                                                 "alwaysExtrudeMove", "freeRotate", "prohibitNegativeScale",
                                                 "shiftSlide"};
            name = pick(rng_, kFlags);
            v = rng_.chance(0.5) ? "1" : "0";
        }
        // Three options keep their name in the note and the rest are lumped together as "typed
        // other". The select step writes "typed manipType" by hand to match.
        const std::string note = name == "manipType" || name == "selectOption" || name == "stickyKeyTime"
                                     ? "typed " + name
                                     : "typed other";
        add({"mel zemOpt -e " + name + " " + v}, note);
    }

    void numeric() {
        std::string line = rng_.chance(0.5) ? "numeric abs" : "numeric rel";
        // One to three fields follow, and about three in ten are a bare "." in place of a number.
        for (int n = rng_.between(1, 3); n > 0; --n)
            line += " " + (rng_.chance(0.3) ? std::string(".") : value(-2, 2));
        add({line}, "numeric");
    }

    void viewChange() {
        const int r = rng_.below(10);
        if (r < 7) {
            static const char* const kViews[] = {"top", "front", "side", "persp"};
            // Setting view_ makes later targets use that view's own points. A view marked stale
            // stays so after a switch away and back, since the mark goes by name.
            view_ = pick(rng_, kViews);
            add({"view " + view_ + " 400 400"}, "view");
        } else {
            // Both commands move the camera of the current view, so its probed places stop being
            // reliable.
            if (std::find(stale_.begin(), stale_.end(), view_) == stale_.end()) stale_.push_back(view_);
            add({r < 9 ? "mel FrameSelected" : "mel zemCtx -ctp"}, "view");
        }
    }

    std::string component(const std::string& mesh) {
        auto it = probe_.meshes.find(mesh);
        // Without probe counts for the mesh, nine of each kind is assumed. The counts are those of
        // the fresh fixture and do not follow edits, so later on an index may name a component
        // that is gone.
        const MeshCounts c = it == probe_.meshes.end() ? MeshCounts{9, 9, 9} : it->second;
        const int r = rng_.below(3);
        const int count = std::max(1, r == 0 ? c.vertices : r == 1 ? c.edges : c.faces);
        const int first = rng_.below(count);
        std::string range = std::to_string(first);
        // The range is cut at the last index: with 16 faces, a first of 14 and a draw of 4, the
        // result is 14:15 and not 14:18.
        if (rng_.chance(0.25)) range += ":" + std::to_string(std::min(count - 1, first + rng_.between(1, 4)));
        return mesh + (r == 0 ? ".vtx[" : r == 1 ? ".e[" : ".f[") + range + "]";
    }

    void select() {
        const std::string mesh =
            fixture_.meshes[static_cast<size_t>(rng_.below(static_cast<int>(fixture_.meshes.size())))];
        const int r = rng_.below(100);
        std::string mel;
        if (r < 45) {
            // "-r" is listed twice, so two in five of these selections replace the old one.
            static const char* const kHow[] = {"-r", "-r", "-add", "-tgl", "-d"};
            mel = std::string("select ") + pick(rng_, kHow) + " " + component(mesh);
        } else if (r < 55) {
            mel = "select -cl";
        } else if (r < 62) {
            mel = "select -r " + mesh;
        } else if (r < 68) {
            mel = "hilite " + mesh;
        } else if (r < 90) {
            static const char* const kTypes[][2] = {
                {"vertex", "vertex"}, {"edge", "edge"}, {"facet", "face"}};
            const auto& type = kTypes[rng_.below(3)];
            mel = std::string("selectType -") + type[0] + " true";
            // In the other cases only Maya's selection type changes, so it can differ from the
            // tool's own.
            if (rng_.chance(0.6)) mel += std::string("; zemOpt -e selType ") + type[1];
        } else {
            mel = rng_.chance(0.5) ? "selectMode -object" : "selectMode -component";
        }
        add({"mel " + mel}, "select");
        // On the symmetric fixture, an operation mode chosen right on a selection of one side's
        // components: the mode's entry runs its operation, of zero depth, on both sides.
        if (r < 45 && !fixture_.seamEdge.empty() && rng_.chance(0.3)) {
            static const char* const kOperations[] = {"extrude", "bevel"};
            add({std::string("mel zemOpt -e manipType ") + pick(rng_, kOperations)}, "typed manipType");
        }
    }

    // Everything let go, then idle time: the end of a sequence is a quiet point.
    void finish() {
        while (!buttons_.empty()) release();
        while (!held_.empty()) keyUp();
        // Modifiers come up last, after buttons and keys, and in the reverse order of their
        // pressing.
        while (!modifiers_.empty()) {
            add({"key " + modifiers_.back() + " up"}, "keyup " + modifiers_.back() + " modifier");
            modifiers_.pop_back();
        }
        add({"idle"}, "idle");
    }

    // Each draw advances this one stream, so the order of the calls is part of what a seed means.
    Rng rng_;
    RelationMaker relations_;
    const Fixture& fixture_;
    const Probe& probe_;
    std::string view_;
    // Views whose camera has moved since the probe. Names are added and never taken out.
    std::vector<std::string> stale_;
    std::vector<Button> buttons_;
    std::vector<Held> held_;
    std::vector<std::string> modifiers_;
    // The last place sent, which dragTo steps away from. The start is the middle of a 400 x 400
    // port.
    int x_ = 200, y_ = 200;
    double scale_[kKindCount];
    std::vector<Step> steps_;
    int count_ = 0;
    // Steps that must be left for a block to start. With a length of 200 the last start is at 159
    // steps. With 20 the bound is 80, so a block may start at any turn and run past the drawn
    // length.
    static constexpr int kRelationRoom = 40;
};

}  // namespace

// The same seed, probe and limits give the same sequence. The probe has to come from the fixture
// that fixtureOfSeed gives for this seed, otherwise the targets and component indices belong to
// another scene.
Sequence generate(uint64_t seed, const Probe& probe, const GeneratorLimits& limits) {
    const Fixture& fixture = fixtureOfSeed(seed);
    Sequence s = Builder(seed, fixture, probe).build(limits);
    // build leaves the seed at 0 because the Builder keeps only the generators started from it.
    s.seed = seed;
    return s;
}

}  // namespace gesturefuzz
