// Tool contexts: context commands and the context instances they make, and the current tool
// (setToolTo, currentCtx, contextInfo).
#include <maya/MArgParser.h>
#include <maya/MEvent.h>
#include <maya/MPxContext.h>
#include <maya/MPxContextCommand.h>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "call_args.h"
#include "context_data.h"
#include "core.h"
#include "messages.h"
#include "registry.h"
#include "tools/builtin_tools.h"

namespace mayasim {
namespace detail {

namespace {

// Keeps the tool contexts, the name of the current one and the MEL commands that work on them. A
// context command makes an instance through makeObj, or edits or queries one it made earlier; the
// instance owns the context and the command object that made it. switchTool cleans up the old
// context, sets up the new one and then fires ToolChanged. Built-in tools are known by name and
// have no instance, so a null from findInstance does not mean that the tool is unknown. Removing a
// context command destroys its instances.
const char* const kBuiltinTools[] = {"selectSuperContext", "moveSuperContext", "RotateSuperContext",
                                     "scaleSuperContext"};

// Owns cmd and ctx through raw pointers: destroyInstance deletes them, and erasing the entry alone
// would leak both. cmd is null for a context that came through addHostContext. The name is unique
// among instances and built-in tools.
struct Instance {
    std::string name;
    MPxContextCommand* cmd;
    MPxContext* ctx;
};

struct Contexts {
    std::map<std::string, ContextCommandReg> regs;
    // Held by unique_ptr so that an Instance keeps its address when the vector grows, for example
    // while runContextCommand holds a reference to it.
    std::vector<std::unique_ptr<Instance>> instances;
    // A name and not a pointer, so the object is looked up each time it is needed. The start value
    // is a built-in tool, which needs no instance.
    std::string current = "selectSuperContext";
    std::string lastAction;  // storeLastAction's text
};

// Allocated once and not freed, like the command table, so it outlasts static destruction.
Contexts& contexts() {
    static Contexts* c = new Contexts;
    return *c;
}

bool isBuiltinTool(const std::string& name) {
    for (const char* t : kBuiltinTools)
        if (name == t) return true;
    return false;
}

Instance* findInstance(const std::string& name) {
    for (auto& i : contexts().instances)
        if (i->name == name) return i.get();
    return nullptr;
}

bool contextExists(const std::string& name) {
    return isBuiltinTool(name) || findInstance(name);
}

// Fails only for an unknown name. Choosing the tool that is already current succeeds without
// cleanup, setup or event, so it does not restart the tool.
bool switchTool(const std::string& name) {
    Contexts& c = contexts();
    if (!contextExists(name)) {
        show(LineKind::Error, "setToolTo: Object '" + name + "' not found.");
        return false;
    }
    if (name == c.current) return true;
    // Cleanup runs while current still names the old tool, so currentContextObject finds that tool
    // if it is called from toolOffCleanup.
    if (MPxContext* previous = currentContextObject()) previous->toolOffCleanup();
    c.current = name;
    // current already holds the new name here, which lets a setCursor call in toolOnSetup change
    // the pointer at once. A built-in tool has no instance and gets no setup call.
    if (Instance* next = findInstance(name)) {
        // No mouse action stands behind a switch, so the event keeps its defaults: position 0, 0,
        // left button and no modifiers.
        MEvent event;
        next->ctx->toolOnSetup(event);
    }
    fireEventCallbacks("ToolChanged");
    return true;
}

// Leaves the tool first if it is current, while the instance is still listed and its cleanup can
// run on a live object. A null cmd is fine, as deleting null does nothing. inst must not be used
// afterwards.
void destroyInstance(Instance* inst) {
    Contexts& c = contexts();
    if (c.current == inst->name) switchTool("selectSuperContext");
    delete inst->ctx;
    delete inst->cmd;
    c.instances.erase(std::remove_if(c.instances.begin(), c.instances.end(),
                                     [&](const std::unique_ptr<Instance>& p) { return p.get() == inst; }),
                      c.instances.end());
}

// The flags every context command has, before the plug-in appends its own.
MSyntax baseContextSyntax() {
    MSyntax s;
    s.enableQuery();
    s.enableEdit();
    s.addFlag("-ex", "-exists");
    s.addFlag("-i1", "-image1", MSyntax::kString);
    s.addFlag("-i2", "-image2", MSyntax::kString);
    s.addFlag("-i3", "-image3", MSyntax::kString);
    s.setObjectType(MSyntax::kStringObjects, 0, 1);
    return s;
}

// The common flags must be stored before appendSyntax, which adds the plug-in's flags to them. The
// caller owns the returned object.
MPxContextCommand* makeContextCommand(const ContextCommandReg& reg) {
    auto* cmd = static_cast<MPxContextCommand*>(reg.creator());
    if (!cmd) return nullptr;
    ContextCommandAccess::data(*cmd).syntax = baseContextSyntax();
    cmd->appendSyntax();
    return cmd;
}

const char* const kImageFlags[] = {"-i1", "-i2", "-i3"};

// getFlagArgument fails for a flag the call does not have, so that image stays as it was.
void editImages(const MArgParser& p, MPxContext& ctx) {
    MString image;
    for (int i = 0; i < 3; ++i)
        if (p.getFlagArgument(kImageFlags[i], 0, image)) ctx.setImage(image, MPxContext::ImageIndex(i));
}

// Answers the first image flag found: -i1 and -i3 together give the first image. False means that
// none was given and result is untouched.
bool queryImages(const MArgParser& p, MPxContext& ctx, mel::Value& result) {
    for (int i = 0; i < 3; ++i)
        if (p.isFlagSet(kImageFlags[i])) {
            result = mel::Value::ofString(ctx.image(MPxContext::ImageIndex(i)).asChar());
            return true;
        }
    return false;
}

// Takes the lowest free number: with foo1 and foo3 in use, the base foo gives foo2.
std::string newInstanceName(const std::string& base) {
    for (int n = 1;; ++n) {
        std::string name = base + std::to_string(n);
        if (!contextExists(name)) return name;
    }
}

// Runs doEditFlags or doQueryFlags of the context command that made `inst` with `p` as its parser.
MStatus runFlags(Instance& inst, const MArgParser& p, bool query) {
    MPxContextCommand::Data& d = ContextCommandAccess::data(*inst.cmd);
    // The parser is lent for this one call, for the plug-in to read through parser(). Resetting it
    // below keeps the arguments from staying in a command object that lives as long as its
    // context.
    d.parser = p;
    MStatus status = query ? inst.cmd->doQueryFlags() : inst.cmd->doEditFlags();
    d.parser = MArgParser();
    return status;
}

// Returns false so that callers can return it directly. The status text is shown only when the
// plug-in has shown no error of its own.
bool failed(MStatus status, const Invocation& frame) {
    if (!frame.errorShown) show(LineKind::Error, status.errorString().asChar());
    return false;
}

MSyntax contextInfoSyntax() {
    MSyntax s;
    s.enableQuery();
    s.addFlag("-ex", "-exists");
    s.addFlag("-c", "-class");
    s.addFlag("-t", "-title");
    s.addFlag("-i1", "-image1");
    s.addFlag("-i2", "-image2");
    s.addFlag("-i3", "-image3");
    s.setObjectType(MSyntax::kStringObjects, 1, 1);
    return s;
}

// With -exists an unknown name answers 0; with other flags it is an error. If several flags are
// given, -class comes before -title and -title before the images.
bool contextInfo(const mel::Call& call, mel::Value& result) {
    // Never destroyed: plug-in destructors may still run MEL at exit.
    static const MSyntax& syntax = *new MSyntax(contextInfoSyntax());
    MStatus status;
    MArgParser p(syntax, argListFromCall(call), &status);
    if (!status) return false;
    MStringArray objects;
    p.getObjects(objects);
    // The syntax asks for exactly one object, so after a successful parse the first element
    // exists.
    std::string name = objects[0].asChar();
    if (p.isFlagSet("-ex")) {
        result = mel::Value::ofInt(contextExists(name));
        return true;
    }
    if (!contextExists(name)) {
        show(LineKind::Error, "contextInfo: Object '" + name + "' not found.");
        return false;
    }
    Instance* inst = findInstance(name);
    if (p.isFlagSet("-c")) {
        // Starts as the tool's own name, which is the answer for a built-in tool.
        MString className(name.c_str());
        if (inst) inst->ctx->getClassName(className);
        result = mel::Value::ofString(className.asChar());
    } else if (p.isFlagSet("-t")) {
        result = mel::Value::ofString(inst ? inst->ctx->titleString().asChar() : name);
    } else if (inst) {
        queryImages(p, *inst->ctx, result);
    }
    // An image query on a built-in tool, or a call with no flag to answer, succeeds and leaves
    // result as it came in.
    return true;
}

}  // namespace

ContextCommandReg* findContextCommand(const std::string& name) {
    auto it = contexts().regs.find(name);
    return it == contexts().regs.end() ? nullptr : &it->second;
}

// Uses the same name check and thunk as addCommand, so one name cannot be both a command and a
// context command.
MStatus addContextCommand(const ContextCommandReg& reg) {
    if (reg.name.empty() || !reg.creator) return MS::kInvalidParameter;
    if (commandNameTaken(reg.name)) return MS::kFailure;
    contexts().regs[reg.name] = reg;
    ensureThunk(reg.name);
    return MS::kSuccess;
}

MStatus removeContextCommand(const std::string& name, const Plugin* owner) {
    Contexts& c = contexts();
    auto it = c.regs.find(name);
    if (it == c.regs.end() || it->second.owner != owner) return MS::kFailure;
    // The instances it made go with it.
    std::vector<Instance*> doomed;
    // Collected first, because destroyInstance erases from the vector being walked here.
    for (auto& i : c.instances)
        if (ContextAccess::data(*i->ctx).contextCommand == name) doomed.push_back(i.get());
    for (Instance* i : doomed) destroyInstance(i);
    // Erased by name and not through the iterator found above, since destroying the instances runs
    // plug-in code in between.
    c.regs.erase(name);
    dropUnusedThunk(name);
    return MS::kSuccess;
}

// The names are copied because removeContextCommand erases from the map, and because it still uses
// the name after its entry is gone.
void removeContextCommandsOf(const Plugin* owner) {
    std::vector<std::string> names;
    for (auto& [name, reg] : contexts().regs)
        if (reg.owner == owner) names.push_back(name);
    for (const std::string& n : names) removeContextCommand(n, owner);
}

// Only takes the pointer off the list; the caller becomes responsible for the object. A command
// that is not listed changes nothing.
void forgetToolCommand(MPxContext* context, MPxCommand* cmd) {
    auto& list = ContextAccess::data(*context).toolCommands;
    list.erase(std::remove(list.begin(), list.end(), cmd), list.end());
}

// One call tests for, queries, edits or creates a context. A fresh command object is made each
// time, because its syntax is needed to parse the call. Only creation keeps it; a query or edit
// runs on the object stored with the target, and the fresh one is deleted on return.
bool runContextCommand(const ContextCommandReg& reg, const mel::Call& call, mel::Value& result) {
    InvocationScope invocation;
    MArgList args = argListFromCall(call);
    std::unique_ptr<MPxContextCommand> fresh(makeContextCommand(reg));
    if (!fresh) {
        show(LineKind::Error, reg.name + ": the context command could not be created.");
        return false;
    }
    MStatus status;
    MArgParser p(ContextCommandAccess::data(*fresh).syntax, args, &status);
    if (!status) return false;
    MStringArray objects;
    p.getObjects(objects);
    // The syntax allows no object or one, so a call without a name is valid and leaves this empty.
    std::string target = objects.length() ? objects[0].asChar() : "";

    if (p.isFlagSet("-ex")) {
        result = mel::Value::ofInt(contextExists(target));
        return true;
    }

    if (p.isQuery() || p.isEdit()) {
        Instance* inst = findInstance(target);
        // A context made by another context command counts as not found. This also keeps contexts
        // from addHostContext, which have no cmd, away from runFlags.
        if (!inst || ContextAccess::data(*inst->ctx).contextCommand != reg.name) {
            show(LineKind::Error, reg.name + ": Object '" + target + "' not found.");
            return false;
        }
        // An image query is answered here alone, without calling doQueryFlags.
        if (p.isQuery() && queryImages(p, *inst->ctx, result)) return true;
        if (p.isEdit()) editImages(p, *inst->ctx);
        status = runFlags(*inst, p, p.isQuery());
        if (!status) return failed(status, invocation.frame());
        result = invocation.frame().result;
        return true;
    }

    // Without a name, the first context made by foo is called foo1.
    std::string name = target.empty() ? newInstanceName(reg.name) : target;
    if (contextExists(name)) {
        show(LineKind::Error, reg.name + ": Context name '" + name + "' is not unique.");
        return false;
    }
    // fresh still owns the command object at this point, so returning on null frees it.
    MPxContext* ctx = fresh->makeObj();
    if (!ctx) {
        show(LineKind::Error, reg.name + ": the context could not be made.");
        return false;
    }
    MPxContext::Data& cd = ContextAccess::data(*ctx);
    // These are filled in after makeObj, so the context's constructor cannot see them.
    // newToolCommand later uses toolCommand to find what to create.
    cd.name = name;
    cd.contextCommand = reg.name;
    cd.toolCommand = reg.toolName;
    // release passes the command object to the instance. From here on a failure has to go through
    // destroyInstance to free both objects.
    contexts().instances.push_back(std::make_unique<Instance>(Instance{name, fresh.release(), ctx}));
    Instance& inst = *contexts().instances.back();
    // Done before doEditFlags, so the plug-in's code finds the images already in place.
    editImages(p, *ctx);
    // Flags given at creation set up the new context as edits would.
    status = runFlags(inst, p, false);
    // The invocation outlives the instance, so its frame can still be read after the instance is
    // destroyed.
    if (!status) {
        destroyInstance(&inst);
        return failed(status, invocation.frame());
    }
    // Creation answers the context's name, whatever result doEditFlags may have set.
    result = mel::Value::ofString(name);
    return true;
}

void registerContextCommands(mel::Interpreter& in) {
    in.registerCommand("setToolTo", [](mel::Interpreter&, const mel::Call& call, mel::Value&) {
        std::vector<std::string> words = callWords(call);
        if (words.size() != 1) {
            show(LineKind::Error,
                 "setToolTo: Wrong number of arguments; the name of a tool context is needed.");
            return false;
        }
        return switchTool(words[0]);
    });
    // Maya's last action: one stored MEL string that "invokeLastAction" runs again, so that a tool
    // which was entered from another can hand the user back to it.
    in.registerCommand("storeLastAction", [](mel::Interpreter&, const mel::Call& call, mel::Value&) {
        std::vector<std::string> words = callWords(call);
        if (words.size() != 1) {
            show(LineKind::Error, "storeLastAction: Wrong number of arguments; one MEL string is needed.");
            return false;
        }
        contexts().lastAction = words[0];
        return true;
    });
    in.registerCommand("invokeLastAction", [](mel::Interpreter& in, const mel::Call&, mel::Value&) {
        // A copy, because the action may itself call storeLastAction and change the stored string
        // while it runs.
        const std::string action = contexts().lastAction;
        if (action.empty()) return true;
        return in.execute(action);
    });
    // Works as setToolTo does: the caller names the tool, and no earlier tool is remembered here.
    in.registerCommand("restoreLastContext", [](mel::Interpreter&, const mel::Call& call, mel::Value&) {
        std::vector<std::string> words = callWords(call);
        if (words.size() != 1) {
            show(LineKind::Error, "restoreLastContext: Wrong number of arguments; a tool name is needed.");
            return false;
        }
        return switchTool(words[0]);
    });
    in.registerCommand("currentCtx", [](mel::Interpreter&, const mel::Call&, mel::Value& result) {
        result = mel::Value::ofString(contexts().current);
        return true;
    });
    in.registerCommand("contextInfo", [](mel::Interpreter&, const mel::Call& call, mel::Value& result) {
        return contextInfo(call, result);
    });
}

// Takes ownership of ctx even when it returns false: a context with an empty or used name is
// deleted, so the caller must not use or free it afterwards.
bool addHostContext(const std::string& name, MPxContext* ctx) {
    if (name.empty() || contextExists(name) || !ctx) {
        delete ctx;
        return false;
    }
    ContextAccess::data(*ctx).name = name;
    contexts().instances.push_back(std::make_unique<Instance>(Instance{name, nullptr, ctx}));
    return true;
}

// Goes from the newest instance to the oldest and leaves the current tool through its normal
// cleanup. The registrations stay, so their context commands can make new instances.
void destroyContextInstances() {
    Contexts& c = contexts();
    while (!c.instances.empty()) destroyInstance(c.instances.back().get());
    c.current = "selectSuperContext";
    c.lastAction.clear();
}

// Tries the instances first and the built-in tools second. Callers check for null before using the
// result.
MPxContext* currentContextObject() {
    const std::string& name = contexts().current;
    if (Instance* inst = findInstance(name)) return inst->ctx;
    return builtinToolContext(name);
}

}  // namespace detail

std::string currentTool() {
    return detail::contexts().current;
}

}  // namespace mayasim
