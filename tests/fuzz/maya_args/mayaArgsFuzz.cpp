// The argument lists of zemOpt, zemCtx and vlPolySplit as MEL hands them over and MArgDatabase reads
// them. The input's first byte picks the command; the rest is split into words, each given to MEL as
// a number, a flag or a quoted string, so that one command call is all the text ever runs. The
// commands are stand-ins that only read their arguments: nothing is changed, saved or drawn.
#include "context/zemCtxCmd.h"
#include "frame/zemOptCmd.h"
#include "split/vlPolySplit.h"

#include <dlfcn.h>

#include <maya/MArgDatabase.h>
#include <maya/MFnPlugin.h>
#include <mayasim/host.h>

#include "mayaHostFuzz.h"

#include <cctype>
#include <cstdlib>
#include <string>

namespace {

struct ZemCtxArgs : zemCtxCmd {
    MStatus doIt(const MArgList& args) override { return zemCtxParseArgs(args); }
    bool isUndoable() const override { return false; }
    static void* creator() { return new ZemCtxArgs; }
};

struct SplitArgs : vlPolySplit {
    MStatus doIt(const MArgList& args) override { return parseArgs(args); }
    bool isUndoable() const override { return false; }
    static void* creator() { return new SplitArgs; }
};

struct ZemOptArgs : MPxCommand {
    MStatus doIt(const MArgList& args) override {
        MStatus status;
        MArgDatabase parsed(syntax(), args, &status);
        if (!status) return status;
        for (const char* flag : {"-s", "-r", "-d", "-t", "-q", "-e"}) parsed.isFlagSet(flag);
        MString name;
        double value = 0;
        parsed.getCommandArgument(0, name);
        parsed.getCommandArgument(1, value);
        return MS::kSuccess;
    }
    static void* creator() { return new ZemOptArgs; }
};

MStatus registerCommands(MObject obj) {
    MFnPlugin plugin(obj, "Fuzz", "1.0", "Any");
    MStatus status = plugin.registerCommand("fuzzZemOpt", ZemOptArgs::creator, zemOptSyntax);
    if (status) status = plugin.registerCommand("fuzzZemCtx", ZemCtxArgs::creator, zemCtxNewSyntax);
    if (status) status = plugin.registerCommand("fuzzSplit", SplitArgs::creator, vlPolySplit::newSyntax);
    return status;
}

MStatus deregisterCommands(MObject) {
    return MS::kSuccess;
}

bool isNumber(const std::string& w) {
    char* end = nullptr;
    std::strtod(w.c_str(), &end);
    return !w.empty() && end == w.c_str() + w.size() && w.find_first_of("xXnN") == std::string::npos;
}

bool isFlag(const std::string& w) {
    if (w.size() < 2 || w[0] != '-') return false;
    for (size_t k = 1; k < w.size(); ++k)
        if (!std::isalnum(static_cast<unsigned char>(w[k]))) return false;
    return std::isalpha(static_cast<unsigned char>(w[1]));
}

std::string quoted(const std::string& w) {
    std::string out = "\"";
    for (char c : w) {
        if (c == '"' || c == '\\') out += '\\';
        out += c == '\n' || c == '\r' ? ' ' : c;
    }
    return out + "\"";
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::startMayaHost();
    void* shell = dlopen(FUZZ_SHELL_PLUGIN, RTLD_NOW | RTLD_GLOBAL);
    if (!shell) std::abort();
    *static_cast<MStatus (**)(MObject)>(dlsym(shell, "shellRegister")) = registerCommands;
    *static_cast<MStatus (**)(MObject)>(dlsym(shell, "shellDeregister")) = deregisterCommands;
    if (!mayasim::loadPlugin(FUZZ_SHELL_PLUGIN)) std::abort();
    // vlPolySplit reads a mesh among its objects.
    mayasim::executeUserCommand("polyCube -n fuzzCube");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    static const char* const commands[] = {"fuzzZemOpt", "fuzzZemCtx", "fuzzSplit"};
    std::string text = commands[data[0] % 3];
    const std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
    size_t p = 0;
    while (p < rest.size()) {
        size_t start = rest.find_first_not_of(" \t\r\n", p);
        if (start == std::string::npos) break;
        size_t end = rest.find_first_of(" \t\r\n", start);
        if (end == std::string::npos) end = rest.size();
        const std::string word = rest.substr(start, end - start);
        text += " " + (isNumber(word) || isFlag(word) ? word : quoted(word));
        p = end;
    }
    mayasim::executeUserCommand(text);
    return 0;
}
