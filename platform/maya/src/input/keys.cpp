// Key names, the hotkey table (`hotkey`, `nameCommand`) and the delivery of keys to the current tool.
#include "keys.h"

#include <maya/MPxContext.h>
#include <windows.h>

#include <cctype>
#include <cstdlib>
#include <map>
#include <tuple>

#include "../core.h"
#include "../registry.h"
#include "../scene/mel_args.h"

namespace mayasim {
namespace detail {

namespace {

// Translates between key names and virtual keys and decides what a press or release does.
// deliverKeyToMaya is the way in: presses with a meaning for the current tool go to its context,
// the others to runHotkey, which builds a chord from the key and the held modifiers, finds its
// binding and runs the command named there. `hotkey` and `nameCommand` fill the one shared table,
// which is searched at each event, so a change takes effect with the next key.
struct NamedKey {
    const char* name;
    int vk;
};

// Named keys as Maya's hotkey editor writes them; single characters are looked up separately.
const NamedKey kNamedKeys[] = {
    {"Return", VK_RETURN},   {"Enter", VK_RETURN},      {"Delete", VK_DELETE},  {"Backspace", VK_BACK},
    {"Escape", VK_ESCAPE},   {"Esc", VK_ESCAPE},        {"Tab", VK_TAB},        {"Space", VK_SPACE},
    {"Up", VK_UP},           {"Down", VK_DOWN},         {"Left", VK_LEFT},      {"Right", VK_RIGHT},
    {"Home", VK_HOME},       {"End", VK_END},           {"Page_Up", VK_PRIOR},  {"Page_Down", VK_NEXT},
    {"Insert", VK_INSERT},   {"Shift", VK_SHIFT},       {"Ctrl", VK_CONTROL},   {"Control", VK_CONTROL},
    {"Alt", VK_MENU},        {"Caps_Lock", VK_CAPITAL}, {"CapsLock", VK_CAPITAL}};

// Kept apart from kNamedKeys because virtualKeyOfName searches this table for one-character names
// and the other for longer ones.
const NamedKey kPunctuation[] = {{"`", VK_OEM_3},  {"-", VK_OEM_MINUS}, {"=", VK_OEM_PLUS}, {"[", VK_OEM_4},
                                 {"]", VK_OEM_6},  {"\\", VK_OEM_5},    {";", VK_OEM_1},    {"'", VK_OEM_7},
                                 {",", VK_OEM_COMMA}, {".", VK_OEM_PERIOD}, {"/", VK_OEM_2}};

// The hotkey name of a key as it arrives (letters lower case; Shift makes them upper case).
std::string keyName(int vk, bool shift) {
    // Virtual keys of letters equal their upper-case ASCII codes, so Shift keeps vk as it is and
    // its absence lowers it. Digits and punctuation ignore shift: Shift+1 is still "1".
    if (vk >= 'A' && vk <= 'Z') return std::string(1, static_cast<char>(shift ? vk : std::tolower(vk)));
    if (vk >= '0' && vk <= '9') return std::string(1, static_cast<char>(vk));
    if (vk >= VK_F1 && vk <= VK_F12) return "F" + std::to_string(vk - VK_F1 + 1);
    for (const NamedKey& k : kPunctuation)
        if (k.vk == vk) return k.name;
    // The first match wins, so table order picks the name where several share a key: VK_RETURN
    // gives "Return", VK_ESCAPE "Escape" and VK_CONTROL "Ctrl".
    for (const NamedKey& k : kNamedKeys)
        if (k.vk == vk) return k.name;
    return std::string();
}

// Holds names for runHotkeyName, not necessarily MEL text; an empty one means that this half of
// the key does nothing.
struct HotkeyBinding {
    std::string press, release;
};
// Map key of a binding. The comparison covers all four fields, so chords that differ in a single
// modifier are separate entries.
struct HotkeyChord {
    std::string key;
    bool alt, ctrl, shift;
    bool operator<(const HotkeyChord& o) const {
        return std::tie(key, alt, ctrl, shift) < std::tie(o.key, o.alt, o.ctrl, o.shift);
    }
};

struct HotkeyTable {
    std::map<HotkeyChord, HotkeyBinding> bindings;
    std::map<std::string, std::string> nameCommands;  // name -> MEL
};

HotkeyTable& table() {
    // Allocated once and never deleted, so the table stays valid even while other static objects
    // are destroyed at exit.
    static HotkeyTable* t = new HotkeyTable;
    return *t;
}

bool held(int vk) {
    // GetKeyState sets the high bit of its 16-bit result while the key is down, which makes the
    // value negative.
    return GetKeyState(vk) < 0;
}

// A named command runs its MEL; a name that is no named command runs as MEL itself (a runtime
// command or a procedure), as Maya lets hotkeys name runtime commands.
void runHotkeyName(const std::string& name) {
    if (name.empty()) return;
    // Resolved when the key is used, so `nameCommand` may define or replace the command after
    // `hotkey` has bound its name.
    auto it = table().nameCommands.find(name);
    runMel(it != table().nameCommands.end() ? it->second : name, nullptr, false, true);
    flushDeferredDeletes();
}

void runHotkey(int vk, bool down) {
    bool shift = held(VK_SHIFT);
    // Shift starts as false because an upper-case letter already expresses it. Shift+W first looks
    // for "W" without the flag; if that is not bound, the lookup below tries "w" with it, the form
    // that `hotkey -k w -sht` stores.
    HotkeyChord chord{keyName(vk, shift), held(VK_MENU), held(VK_CONTROL), false};
    if (chord.key.empty()) return;
    auto it = table().bindings.find(chord);
    // A letter bound in upper case needs Shift; other keys name Shift with -sht.
    if (it == table().bindings.end() && shift) {
        chord.shift = true;
        chord.key = keyName(vk, false);
        it = table().bindings.find(chord);
    }
    if (it == table().bindings.end()) return;
    runHotkeyName(down ? it->second.press : it->second.release);
}

bool hotkeyCommand(mel::Interpreter& in, const mel::Call& call, mel::Value& result) {
    CommandArgs a;
    if (!parseCommandArgs(in, call,
                          {{"k", "keyShortcut", 1},
                           {"n", "name", 1},
                           {"rn", "releaseName", 1},
                           {"alt", "altModifier", 0},
                           {"ctl", "ctrlModifier", 0},
                           {"sht", "shiftModifier", 0},
                           {"q", "query", 0}},
                          a))
        return false;
    std::string key = a.text("keyShortcut");
    // Longer names must be known to virtualKeyOfName, so "Page_Up" passes and "PageUp" is an
    // error. A single character is taken as it stands, with its case kept, since "w" and "W" are
    // different chords.
    if (key.empty() || (key.size() > 1 && !virtualKeyOfName(key))) {
        in.error("hotkey: Invalid key shortcut \"" + key + "\".");
        return false;
    }
    HotkeyChord chord{key, a.has("altModifier"), a.has("ctrlModifier"), a.has("shiftModifier")};
    HotkeyBinding& binding = table().bindings[chord];
    if (a.has("query")) {
        result = mel::Value::ofString(a.has("releaseName") ? binding.release : binding.press);
        return true;
    }
    // A flag that is not given leaves its half alone, so press and release can be bound by
    // separate calls. An empty name clears that half.
    if (a.has("name")) binding.press = a.text("name");
    if (a.has("releaseName")) binding.release = a.text("releaseName");
    return true;
}

bool nameCommandCommand(mel::Interpreter& in, const mel::Call& call, mel::Value& result) {
    CommandArgs a;
    if (!parseCommandArgs(in, call,
                          {{"ann", "annotation", 1}, {"c", "command", 1}, {"stp", "sourceType", 1}}, a))
        return false;
    if (a.positional.size() != 1 || !a.has("command")) {
        in.error("nameCommand: A name and a command (-c) are needed.");
        return false;
    }
    // A second `nameCommand` with the same name replaces the MEL, and hotkeys bound to that name
    // follow it.
    table().nameCommands[a.positional[0]] = a.text("command");
    result = mel::Value::ofString(a.positional[0]);
    return true;
}

}  // namespace

int virtualKeyOfName(const std::string& name) {
    if (name.size() == 1) {
        // The cast matters because isalpha and its kin are undefined for negative char values.
        // Both cases of a letter give the same key: "w" and "W" return 'W'.
        unsigned char c = static_cast<unsigned char>(name[0]);
        if (std::isalpha(c)) return std::toupper(c);
        if (std::isdigit(c)) return c;
        for (const NamedKey& k : kPunctuation)
            if (name == k.name) return k.vk;
        return 0;
    }
    if (name.size() >= 2 && name[0] == 'F' && std::isdigit(static_cast<unsigned char>(name[1]))) {
        int n = std::atoi(name.c_str() + 1);
        // Rebuilding the name rejects what atoi lets through: "F05" and "F5x" both read as 5 but
        // differ from "F5", so they give 0. F5 itself is VK_F1 + 4.
        if (n >= 1 && n <= 12 && name == "F" + std::to_string(n)) return VK_F1 + n - 1;
        return 0;
    }
    for (const NamedKey& k : kNamedKeys)
        if (name == k.name) return k.vk;
    return 0;
}

void deliverKeyToMaya(int virtualKey, bool down) {
    MPxContext* context = currentContextObject();
    // Only presses go to the tool. The release of Return, Delete or Esc, and their presses when no
    // tool is current, fall through to the hotkey table. The handled cases return, so one press
    // never triggers both a tool action and a hotkey.
    if (down && context) {
        switch (virtualKey) {
            case VK_RETURN:
                context->completeAction();
                flushDeferredDeletes();
                return;
            case VK_DELETE:
            case VK_BACK:
                context->deleteAction();
                flushDeferredDeletes();
                return;
            case VK_ESCAPE:
                context->abortAction();
                flushDeferredDeletes();
                return;
            default:
                break;
        }
    }
    runHotkey(virtualKey, down);
}

void registerHotkeyCommands(mel::Interpreter& in) {
    in.registerCommand("hotkey", hotkeyCommand);
    in.registerCommand("nameCommand", nameCommandCommand);
}

}  // namespace detail
}  // namespace mayasim
