// Plug-ins: loading and unloading shared objects, and the MEL commands loadPlugin, unloadPlugin and
// pluginInfo.
#include <maya/MArgParser.h>

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <vector>

#include "call_args.h"
#include "core.h"
#include "messages.h"
#include "object_access.h"
#include "registry.h"
#include "undo.h"

namespace mayasim {
namespace detail {

namespace {

using EntryPoint = MStatus (*)(MObject);

// Loads plug-in shared objects, keeps a record of each, and answers the MEL commands about them.
// Loading resolves the path, opens the library, checks for its entry point, lists the record and
// then runs initializePlugin. Unloading runs uninitializePlugin, clears what the plug-in
// registered, and only then closes the library and drops the record. Plug-ins are told apart by
// bare file name, so files of the same name in two folders count as one plug-in.
struct Plugins {
    // Records are held by pointer so that their addresses stay put as the list grows:
    // registrations keep a Plugin* as their owner, and the entry points receive one inside an
    // MObject.
    std::vector<std::unique_ptr<Plugin>> list;
};

Plugins& plugins() {
    static Plugins* p = new Plugins;
    return *p;
}

bool isFile(const std::string& path) {
    struct stat st {};
    // Only regular files count, so a folder that happens to have the plug-in's name is passed
    // over.
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The plug-in's name: its file name without directory and extension.
std::string pluginName(const std::string& pathOrName) {
    // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole text is kept.
    std::string base = pathOrName.substr(pathOrName.find_last_of('/') + 1);
    size_t dot = base.rfind('.');
    // Only the last extension goes, so "a.b.so" becomes "a.b". A leading dot does not start an
    // extension, and ".tool" stays whole.
    return dot == std::string::npos || dot == 0 ? base : base.substr(0, dot);
}

// A file named without a folder is the current folder's: the loader would look for a bare name only
// along the library path.
std::string inCurrentFolder(const std::string& file) {
    if (file.find('/') != std::string::npos) return file;
    char cwd[4096];
    // If getcwd fails, the "./" still puts a slash in the name, which makes the loader treat it as
    // a path.
    return getcwd(cwd, sizeof cwd) ? std::string(cwd) + "/" + file : "./" + file;
}

// A path as given, else with ".so" added, else the name looked up in MAYA_PLUG_IN_PATH.
std::string resolvePluginPath(const std::string& given) {
    if (isFile(given)) return inCurrentFolder(given);
    if (isFile(given + ".so")) return inCurrentFolder(given + ".so");
    // A name with a folder in it is not searched for. It goes back unchanged, and the load then
    // reports that it cannot be opened.
    if (given.find('/') != std::string::npos) return given;
    const char* searchPath = std::getenv("MAYA_PLUG_IN_PATH");
    std::stringstream dirs(searchPath ? searchPath : "");
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        // An empty entry, as in "a::b", would otherwise make the candidate "/name" in the root
        // folder.
        if (dir.empty()) continue;
        for (const std::string& candidate : {dir + "/" + given, dir + "/" + given + ".so"})
            if (isFile(candidate)) return candidate;
    }
    return given;
}

MStatus callEntry(Plugin& p, const char* symbol) {
    auto entry = reinterpret_cast<EntryPoint>(dlsym(p.handle, symbol));
    // A missing function counts as success, so a plug-in without uninitializePlugin can still be
    // unloaded. loadPlugin checks for initializePlugin itself before it comes here.
    if (!entry) return MS::kSuccess;
    MObject object = ObjectAccess::make(&p, MFn::kPlugin);
    InvocationScope invocation;
    UndoEnabledScope noUndo(false);
    return entry(object);
}

MSyntax pluginInfoSyntax() {
    MSyntax s;
    s.enableQuery();
    s.addFlag("-l", "-loaded");
    s.addFlag("-p", "-path");
    s.addFlag("-v", "-version");
    s.addFlag("-vd", "-vendor");
    s.addFlag("-ls", "-listPlugins");
    s.addFlag("-c", "-command");
    s.setObjectType(MSyntax::kStringObjects, 0, 1);
    return s;
}

bool pluginInfo(const mel::Call& call, mel::Value& result) {
    // Never destroyed: plug-in destructors may still run MEL at exit.
    static const MSyntax& syntax = *new MSyntax(pluginInfoSyntax());
    MStatus status;
    MArgParser p(syntax, argListFromCall(call), &status);
    if (!status) return false;
    // Listing needs no plug-in name, so it is answered before the check for one.
    if (p.isFlagSet("-ls")) {
        std::vector<std::string> names;
        for (auto& pl : plugins().list) names.push_back(pl->name);
        result = mel::Value::ofStringArray(names);
        return true;
    }
    MStringArray objects;
    p.getObjects(objects);
    if (objects.length() == 0) {
        show(LineKind::Error, "pluginInfo: No plug-in was named.");
        return false;
    }
    Plugin* plugin = findPlugin(objects[0].asChar());
    // This is answered before the null check below, because "not loaded" is a valid answer here
    // (0) and not an error.
    if (p.isFlagSet("-l")) {
        result = mel::Value::ofInt(plugin != nullptr);
        return true;
    }
    if (!plugin) {
        show(LineKind::Error,
             std::string("pluginInfo: Plug-in '") + objects[0].asChar() + "' is not loaded.");
        return false;
    }
    // When several of these flags are given, the first in this order wins.
    if (p.isFlagSet("-p"))
        result = mel::Value::ofString(plugin->path);
    else if (p.isFlagSet("-v"))
        result = mel::Value::ofString(plugin->version);
    else if (p.isFlagSet("-vd"))
        result = mel::Value::ofString(plugin->vendor);
    return true;
}

bool loadPluginCommand(const mel::Call& call, mel::Value& result) {
    std::vector<std::string> names;
    bool any = false;
    // Plug-ins load in the order given, and the first failure ends the command. Those loaded
    // before it stay loaded, but no result is set.
    for (const std::string& w : callWords(call)) {
        if (w == "-qt" || w == "-quiet") continue;
        if (!w.empty() && w[0] == '-') {
            show(LineKind::Error, "Invalid flag: " + w);
            return false;
        }
        any = true;
        if (!mayasim::loadPlugin(w)) return false;
        names.push_back(pluginName(w));
    }
    if (!any) {
        show(LineKind::Error, "loadPlugin: No plug-in was named.");
        return false;
    }
    result = mel::Value::ofStringArray(names);
    return true;
}

bool unloadPluginCommand(const mel::Call& call) {
    bool any = false;
    for (const std::string& w : callWords(call)) {
        if (w == "-f" || w == "-force") continue;
        if (!w.empty() && w[0] == '-') {
            show(LineKind::Error, "Invalid flag: " + w);
            return false;
        }
        any = true;
        // Names are handled in order here too: a failure stops the command, and the plug-ins
        // already unloaded stay unloaded.
        if (!mayasim::unloadPlugin(w)) return false;
    }
    if (!any) show(LineKind::Error, "unloadPlugin: No plug-in was named.");
    return any;
}

}  // namespace

Plugin* findPlugin(const std::string& nameOrPath) {
    // The argument is cut down in the same way as the stored names, so "foo", "foo.so" and
    // "/some/dir/foo.so" all find the plug-in "foo".
    std::string name = pluginName(nameOrPath);
    for (auto& p : plugins().list)
        if (p->name == name) return p.get();
    return nullptr;
}

void registerPluginCommands(mel::Interpreter& in) {
    in.registerCommand("loadPlugin", [](mel::Interpreter&, const mel::Call& call, mel::Value& result) {
        return loadPluginCommand(call, result);
    });
    in.registerCommand("unloadPlugin", [](mel::Interpreter&, const mel::Call& call, mel::Value&) {
        return unloadPluginCommand(call);
    });
    in.registerCommand("pluginInfo", [](mel::Interpreter&, const mel::Call& call, mel::Value& result) {
        return pluginInfo(call, result);
    });
}

}  // namespace detail

bool loadPlugin(const std::string& given) {
    using namespace detail;
    interp();
    std::string path = resolvePluginPath(given);
    std::string name = pluginName(path);
    // Loading a plug-in twice succeeds with a warning, and initializePlugin does not run a second
    // time.
    if (findPlugin(name)) {
        show(LineKind::Warning, "Plug-in '" + name + "' is already loaded.");
        return true;
    }
    // Clears any earlier error, so that the message read below belongs to this dlopen.
    dlerror();
    // RTLD_NOW makes an unresolved function fail here and not at its first call. RTLD_LOCAL keeps
    // the plug-in's symbols from resolving those of libraries loaded later.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        show(LineKind::Error, "Unable to dynamically load : " + path + (why ? std::string("\n") + why : ""));
        return false;
    }
    void* entry = dlsym(handle, "initializePlugin");
    if (!entry) {
        show(LineKind::Error, "initializePlugin function could not be found in plug-in (" + name + ")");
        dlclose(handle);
        return false;
    }
    auto plugin = std::make_unique<Plugin>();
    plugin->name = name;
    plugin->path = path;
    plugin->handle = handle;
    plugin->entry = entry;
    Plugin& p = *plugin;
    // The record is listed before initializePlugin runs, so findPlugin already knows the plug-in
    // during that call. The reference p stays valid, since only the owning pointer moves.
    plugins().list.push_back(std::move(plugin));
    // A plug-in whose initialisation failed stays loaded with what it registered, as in Maya.
    if (!callEntry(p, "initializePlugin")) {
        show(LineKind::Error, "initializePlugin function failed (" + name + ")");
        return false;
    }
    p.initialized = true;
    return true;
}

bool unloadPlugin(const std::string& nameOrPath) {
    using namespace detail;
    Plugin* p = findPlugin(nameOrPath);
    if (!p) {
        show(LineKind::Error, "Plug-in '" + pluginName(nameOrPath) + "' is not loaded.");
        return false;
    }
    // When the plug-in refuses, it stays loaded and none of the clean-up below is done.
    if (!callEntry(*p, "uninitializePlugin")) {
        show(LineKind::Error, "uninitializePlugin function failed (" + p->name + ")");
        return false;
    }
    // What the plug-in left registered cannot outlive its code.
    removeContextCommandsOf(p);
    removeCommandsOf(p);
    removeNodeTypesOf(p);
    releaseNodeFlags(p->name);
    flushUndoQueue();
    flushDeferredDeletes();
    removeCallbacksOfObject(p->entry);
    // The library closes only after the clean-up above, because the destructors of the plug-in's
    // nodes are code inside it. The record goes last, since its name, entry and handle are read
    // until here.
    dlclose(p->handle);
    auto& list = plugins().list;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const std::unique_ptr<Plugin>& q) { return q.get() == p; }),
               list.end());
    return true;
}

bool isPluginLoaded(const std::string& name) {
    return detail::findPlugin(name) != nullptr;
}

}  // namespace mayasim
