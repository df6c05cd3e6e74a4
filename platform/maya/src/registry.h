// What plug-ins registered: the plug-in records and the command, context command and node type
// tables, shared by the modules that own them.
#pragma once

#include <string>
#include <vector>

#include <maya/MPxCommand.h>
#include <maya/MPxNode.h>
#include <maya/MSyntax.h>
#include <maya/MTypeId.h>
#include <mel/interpreter.h>

class MPxContext;

namespace mayasim {
namespace detail {

struct Plugin {
    std::string name, path;
    std::string vendor = "Unknown", version = "Unknown", apiVersion = "Any";
    void* handle = nullptr;
    void* entry = nullptr;  // initializePlugin, an address inside the plug-in's shared object
    bool initialized = false;
};

struct CommandReg {
    std::string name;
    MCreatorFunction creator = nullptr;
    MSyntax syntax;
    Plugin* owner = nullptr;
    std::string contextCommand;  // for a tool command: the context command registered with it
};

struct ContextCommandReg {
    std::string name;
    MCreatorFunction creator = nullptr;
    std::string toolName;
    Plugin* owner = nullptr;
};

// ---- commands.cpp
CommandReg* findCommand(const std::string& name);
// True when MEL already knows the name as a command (built-in or registered).
bool commandNameTaken(const std::string& name);
MStatus addCommand(const CommandReg& reg);
MStatus removeCommand(const std::string& name, const Plugin* owner);
void removeCommandsOf(const Plugin* owner);
// Makes the name a MEL command that dispatches to whatever is registered under it.
void ensureThunk(const std::string& name);
// Takes the name out of MEL once nothing is registered under it.
void dropUnusedThunk(const std::string& name);

// ---- contexts.cpp
ContextCommandReg* findContextCommand(const std::string& name);
MStatus addContextCommand(const ContextCommandReg& reg);
MStatus removeContextCommand(const std::string& name, const Plugin* owner);
void removeContextCommandsOf(const Plugin* owner);
bool runContextCommand(const ContextCommandReg& reg, const mel::Call& call, mel::Value& result);
// Lets the context keep the tool commands it made, and forget one that is finalized or cancelled.
void forgetToolCommand(MPxContext* context, MPxCommand* cmd);
// The current tool's context object (a plug-in's context or one of Maya's own tools); null when the
// current tool has none.
MPxContext* currentContextObject();
// A context the host itself makes (a test double): current through setToolTo like any other. Takes
// ownership; false (and the context deleted) when the name is taken.
bool addHostContext(const std::string& name, MPxContext* ctx);
// The end of a session: every context instance goes (the current tool is left first) and Maya's select
// tool is current again; the context commands stay with their plug-ins.
void destroyContextInstances();

// ---- nodes.cpp
MStatus addNodeType(const std::string& name, const MTypeId& id, MCreatorFunction creator,
                    MInitializeFunction init, MPxNode::Type type, const std::string& classification,
                    Plugin* owner);
MStatus removeNodeType(const MTypeId& id, const Plugin* owner);
void removeNodeTypesOf(const Plugin* owner);
bool nodeTypeNameTaken(const std::string& name);

// ---- plugins.cpp
// The loaded plug-in named by its name or by a path to its file.
Plugin* findPlugin(const std::string& nameOrPath);

// ---- fn_plugin.cpp
void releaseNodeFlags(const std::string& pluginName);

}  // namespace detail
}  // namespace mayasim
