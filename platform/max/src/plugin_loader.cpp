// Loading a global utility plug-in the way 3ds Max does at start-up.
#include "host_state.h"

#include <dlfcn.h>

namespace maxsim {

using namespace detail;

// Runs the start-up sequence: check the descriptor, register its action tables, create the object,
// then start it. The tables are in place before Start runs. A failed check returns early with
// error set and gup not assigned.
Plugin startPlugin(ClassDesc* classDesc) {
    Plugin plugin;
    plugin.classDesc = classDesc;
    if (!classDesc) {
        plugin.error = "LibClassDesc(0) answered no class descriptor";
        return plugin;
    }
    if (classDesc->SuperClassID() != GUP_CLASS_ID) {
        plugin.error = "the class is not a global utility plug-in";
        return plugin;
    }
    IActionManager* actions = GetCOREInterface()->GetActionManager();
    for (int i = 0; i < classDesc->NumActionTables(); ++i) {
        ActionTable* table = classDesc->GetActionTable(i);
        // Null tables are skipped, and a table is traced only when the action manager accepts it.
        if (table && actions->RegisterActionTable(table))
            traceLine("  action table " + hex(table->GetId()) + " \"" + table->GetName() + "\" with " +
                      std::to_string(table->Count()) + " actions");
    }
    // The cast relies on the SuperClassID check above; for another kind of class the pointer would
    // have the wrong type.
    plugin.gup = static_cast<GUP*>(classDesc->Create(FALSE));
    if (!plugin.gup) {
        plugin.error = "Create answered no object";
        return plugin;
    }
    // The object joins the session before Start runs, so it is stopped and deleted with the
    // session whatever Start answers.
    state().plugins.push_back(plugin.gup);
    plugin.startResult = plugin.gup->Start();
    traceLine("  Start answered " + std::to_string(plugin.startResult));
    return plugin;
}

Plugin loadPlugin(const std::string& path) {
    Plugin plugin;
    // RTLD_NOW resolves the symbols at once, so an unresolved one fails here with a dlerror text
    // and not later in the middle of a call.
    plugin.library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!plugin.library) {
        plugin.error = dlerror();
        return plugin;
    }
    using ClassDescFn = ClassDesc* (*)(int);
    using CountFn = int (*)();
    auto libClassDesc = reinterpret_cast<ClassDescFn>(dlsym(plugin.library, "LibClassDesc"));
    auto libCount = reinterpret_cast<CountFn>(dlsym(plugin.library, "LibNumberClasses"));
    auto libVersion = reinterpret_cast<ULONG (*)()>(dlsym(plugin.library, "LibVersion"));
    // LibDescription is only required to exist; it is not called.
    if (!libClassDesc || !libCount || !libVersion || !dlsym(plugin.library, "LibDescription")) {
        plugin.error = "the library lacks a plug-in export";
        return plugin;
    }
    if (GET_MAX_RELEASE(libVersion()) != MAX_RELEASE) {
        plugin.error = "the plug-in was built for another release (" + hex(libVersion()) + ")";
        return plugin;
    }
    if (libCount() < 1) {
        plugin.error = "the plug-in has no classes";
        return plugin;
    }
    // startPlugin answers a fresh Plugin that replaces this one, library handle included, so the
    // handle is kept aside and put back afterwards.
    void* library = plugin.library;
    plugin = startPlugin(libClassDesc(0));
    plugin.library = library;
    return plugin;
}

}  // namespace maxsim
