// MAXScript in the stand-in: scripts are recorded, not interpreted. A script that calls a registered
// primitive by name ("name", "name()", "name arg ...") runs it, with one argument per word after the name.
// Also the Listener, the macro recorder and the global utility plug-in's script and host accessors.
#include "host_state.h"

#include <maxscript/maxscript.h>

#include <cstdarg>
#include <cstdio>
#include <sstream>

namespace maxsim::detail {

namespace {

// The list is created on first use and never destroyed, because Primitive objects may be
// constructed or destroyed during static initialisation and exit, when an ordinary global list
// might not be alive.
std::vector<Primitive*>& primitives() {
    static auto* list = new std::vector<Primitive*>;
    return *list;
}

std::string trim(const std::string& text) {
    size_t start = text.find_first_not_of(" \t\r\n");
    if (start == std::string::npos) return "";
    // Once a first non-blank character is known, the search from the end must succeed too, so the
    // length needs no check of its own.
    return text.substr(start, text.find_last_not_of(" \t\r\n") - start + 1);
}

bool sameName(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (tolower(static_cast<unsigned char>(a[i])) != tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Calls the primitive a one-line script names; false when it names none.
bool callPrimitive(const std::string& script) {
    std::string text = trim(script);
    // The name ends at the first blank, tab or parenthesis. "setTool 1 2" gives the name "setTool"
    // and the rest "1 2", hence two arguments; "setTool()" gives the rest "()" and none. Without a
    // delimiter, end is npos and substr takes the whole text.
    size_t end = text.find_first_of(" \t(");
    std::string name = text.substr(0, end);
    for (Primitive* p : primitives()) {
        // Names compare without regard to case, and of two primitives with the same name the one
        // registered first runs.
        if (!sameName(p->name(), name)) continue;
        std::string rest = end == std::string::npos ? "" : trim(text.substr(end));
        std::vector<Value*> args;
        if (rest != "()") {
            std::istringstream words(rest);
            // The words are only counted: each one becomes a pointer to the shared undefined
            // value, so the primitive sees how many arguments there are but not their text.
            std::string word;
            while (words >> word) args.push_back(&undefined);
        }
        Value* result = p->apply(args.data(), static_cast<int>(args.size()));
        traceLine(std::string("  primitive ") + p->name() + " with " + std::to_string(args.size()) +
                  " argument(s) -> " +
                  (result == &true_value    ? "true"
                   : result == &false_value ? "false"
                                            : "value"));
        return true;
    }
    return false;
}

}  // namespace

}  // namespace maxsim::detail

using namespace maxsim::detail;

// Results are recognised by address, so a primitive must return these very objects for the trace
// to say "true" or "false"; another Boolean shows up as "value".
Boolean true_value(true);
Boolean false_value(false);
Value undefined;

MacroRecorder* macroRecorder = new MacroRecorder;

Primitive::Primitive(const MCHAR* name, value_cf fn, short) : name_(name), fn_(fn) {
    // The list keeps the object's address, so a primitive must stay where it was constructed until
    // its destructor takes it out again.
    primitives().push_back(this);
}

// Unregisters the primitive, so that callPrimitive cannot reach it after its library has been
// unloaded.
Primitive::~Primitive() {
    auto& list = primitives();
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (*it == this) {
            list.erase(it);
            break;
        }
    }
}

void mprintf(const MCHAR* format, ...) {
    char buffer[4096];
    va_list args;
    va_start(args, format);
    // Output longer than 4095 characters is cut off here. The listener receives the text with its
    // line breaks, the trace a trimmed copy.
    vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    state().listener += buffer;
    traceLine(std::string("  listener: ") + trim(buffer));
}

void MacroRecorder::Enable() {
    state().macroRecorder = true;
}
void MacroRecorder::Disable() {
    state().macroRecorder = false;
}
BOOL MacroRecorder::Enabled() {
    return state().macroRecorder ? TRUE : FALSE;
}

HINSTANCE GUP::MaxInst() {
    return GetModuleHandleA(nullptr);
}
HWND GUP::MaxWnd() {
    return state().windows.main;
}
const MCHAR* GUP::MaxDllDir() {
    return "";
}
Interface* GUP::Max() {
    return GetCOREInterface();
}

// A null script counts as an empty one. The whole text is recorded before anything runs, so a
// script that a primitive executes in turn comes later in the list. The answer is TRUE whether or
// not a primitive matched.
BOOL GUP::ExecuteStringScript(const MCHAR* string) {
    std::string text = string ? string : "";
    state().scripts.push_back(text);
    // Without a line break find answers npos, so firstLine is the whole text and the trace line
    // gets no " ...".
    std::string firstLine = text.substr(0, text.find('\n'));
    traceLine("  script: " + firstLine + (firstLine.size() < text.size() ? " ..." : ""));
    callPrimitive(text);
    return TRUE;
}

// Only the path goes to the trace; the file is not opened, and no primitive it names is run.
BOOL GUP::ExecuteFileScript(const MCHAR* file) {
    traceLine(std::string("  script file: ") + (file ? file : ""));
    return TRUE;
}

namespace maxsim {

std::vector<std::string> scripts() {
    return state().scripts;
}
std::string listenerText() {
    return state().listener;
}
bool macroRecorderEnabled() {
    return state().macroRecorder;
}

}  // namespace maxsim
