// MFnPlugin's registrations, and the node flags a plug-in reserves through MFnDependencyNode.
#include <maya/MFnDependencyNode.h>
#include <maya/MFnPlugin.h>

#include <map>
#include <string>

#include "object_access.h"
#include "registry.h"

namespace mayasim {
namespace detail {

namespace {

// Flag numbers run from 0 to 7 for each plug-in name. The sets are separate, so two plug-ins can
// both hold flag 0.
constexpr unsigned int kFlagsPerPlugin = 8;

// Plug-in name -> bit set of the node flags it reserved.
std::map<std::string, unsigned int>& nodeFlags() {
    // Allocated once and never freed, so code that still runs during static destruction at process
    // exit finds a valid map.
    static auto* flags = new std::map<std::string, unsigned int>;
    return *flags;
}

}  // namespace

// Drops the whole set, so the next allocateFlag under this name starts again at flag 0. A name
// that reserved nothing is no error.
void releaseNodeFlags(const std::string& pluginName) {
    nodeFlags().erase(pluginName);
}

}  // namespace detail
}  // namespace mayasim

using namespace mayasim::detail;

namespace {

// An unchecked cast: callers test plugin_ for null first, and the constructor stores a pointer
// only from an object of type kPlugin.
Plugin* asPlugin(void* p) {
    return static_cast<Plugin*>(p);
}

}  // namespace

// ------------------------------------------------------------------------------------------------
// MFnPlugin

MFnPlugin::MFnPlugin() : plugin_(nullptr) {}

// An object of another type leaves plugin_ null; the function set can still be used, but its
// registrations then return kFailure.
MFnPlugin::MFnPlugin(MObject& object, const char* vendor, const char* version, const char* requiredApiVersion,
                     MStatus* ReturnStatus)
    : plugin_(object.apiType() == MFn::kPlugin ? ObjectAccess::ptr(object) : nullptr) {
    if (ReturnStatus) *ReturnStatus = plugin_ ? MS::kSuccess : MS::kInvalidParameter;
    if (!plugin_) return;
    Plugin* p = asPlugin(plugin_);
    // A null string keeps what the Plugin record already holds.
    if (vendor) p->vendor = vendor;
    if (version) p->version = version;
    if (requiredApiVersion) p->apiVersion = requiredApiVersion;
}

MFnPlugin::~MFnPlugin() = default;

MFn::Type MFnPlugin::type() const {
    return MFn::kPlugin;
}

namespace {

// Shared reader for the string getters: `member` selects which field of the Plugin record to copy.
// Without a plug-in the answer is an empty string and kFailure.
MString field(void* plugin, std::string Plugin::*member, MStatus* status) {
    if (status) *status = plugin ? MS::kSuccess : MS::kFailure;
    return plugin ? MString((asPlugin(plugin)->*member).c_str()) : MString();
}

}  // namespace

MString MFnPlugin::name(MStatus* ReturnStatus) const {
    return field(plugin_, &Plugin::name, ReturnStatus);
}
MString MFnPlugin::vendor(MStatus* ReturnStatus) const {
    return field(plugin_, &Plugin::vendor, ReturnStatus);
}
MString MFnPlugin::version(MStatus* ReturnStatus) const {
    return field(plugin_, &Plugin::version, ReturnStatus);
}
MString MFnPlugin::apiVersion(MStatus* ReturnStatus) const {
    return field(plugin_, &Plugin::apiVersion, ReturnStatus);
}
MString MFnPlugin::loadPath(MStatus* ReturnStatus) const {
    MString path = field(plugin_, &Plugin::path, ReturnStatus);
    int slash = path.rindex('/');
    // substring includes its end index, hence the - 1: in "/opt/p.so" the last slash is at 4, and
    // characters 0 to 3 give "/opt". A path without a slash, also the empty one of a function set
    // without a plug-in, gives ".".
    return slash < 0 ? MString(".") : path.substring(0, slash - 1);
}
MStatus MFnPlugin::setVersion(const MString& newVersion) {
    if (!plugin_) return MS::kFailure;
    asPlugin(plugin_)->version = newVersion.asChar();
    return MS::kSuccess;
}

MStatus MFnPlugin::registerCommand(const MString& commandName, MCreatorFunction creatorFunction,
                                   MCreateSyntaxFunction createSyntaxFunction) {
    if (!plugin_) return MS::kFailure;
    CommandReg reg;
    reg.name = commandName.asChar();
    reg.creator = creatorFunction;
    // The syntax function runs once, here; the record keeps the syntax it returned, not the
    // function.
    if (createSyntaxFunction) reg.syntax = createSyntaxFunction();
    reg.owner = asPlugin(plugin_);
    return addCommand(reg);
}

MStatus MFnPlugin::deregisterCommand(const MString& commandName) {
    return plugin_ ? removeCommand(commandName.asChar(), asPlugin(plugin_)) : MStatus(MS::kFailure);
}

MStatus MFnPlugin::registerContextCommand(const MString& contextCmdName, MCreatorFunction creatorFunction) {
    if (!plugin_) return MS::kFailure;
    ContextCommandReg reg;
    reg.name = contextCmdName.asChar();
    reg.creator = creatorFunction;
    reg.owner = asPlugin(plugin_);
    return addContextCommand(reg);
}

// Registers the tool command and its context command as a pair: either both are added or the call
// fails and neither stays.
MStatus MFnPlugin::registerContextCommand(const MString& contextCmdName, MCreatorFunction creatorFunction,
                                          const MString& toolCmdName, MCreatorFunction toolCmdCreator,
                                          MCreateSyntaxFunction toolCmdSyntax) {
    if (!plugin_) return MS::kFailure;
    std::string ctxName = contextCmdName.asChar(), toolName = toolCmdName.asChar();
    // Tested before the syntax function runs or anything is added, so a name clash leaves nothing
    // to undo.
    if (ctxName == toolName || commandNameTaken(ctxName) || commandNameTaken(toolName)) return MS::kFailure;
    CommandReg tool;
    tool.name = toolName;
    tool.creator = toolCmdCreator;
    if (toolCmdSyntax) tool.syntax = toolCmdSyntax();
    tool.owner = asPlugin(plugin_);
    // The two records refer to each other by name: the tool command holds the context command's
    // name, and reg.toolName below holds the tool's.
    tool.contextCommand = ctxName;
    MStatus status = addCommand(tool);
    if (!status) return status;
    ContextCommandReg reg;
    reg.name = ctxName;
    reg.creator = creatorFunction;
    reg.toolName = toolName;
    reg.owner = asPlugin(plugin_);
    status = addContextCommand(reg);
    // Takes the tool command back out, as it would otherwise stay registered without its context
    // command.
    if (!status) removeCommand(toolName, asPlugin(plugin_));
    return status;
}

MStatus MFnPlugin::deregisterContextCommand(const MString& contextCmdName) {
    return plugin_ ? removeContextCommand(contextCmdName.asChar(), asPlugin(plugin_)) : MStatus(MS::kFailure);
}

MStatus MFnPlugin::deregisterContextCommand(const MString& contextCmdName, const MString& toolCmdName) {
    if (!plugin_) return MS::kFailure;
    MStatus a = removeContextCommand(contextCmdName.asChar(), asPlugin(plugin_));
    // Runs even when the first removal failed, so one missing name does not leave the other
    // command registered. Success needs both.
    MStatus b = removeCommand(toolCmdName.asChar(), asPlugin(plugin_));
    return a && b ? MS::kSuccess : MS::kFailure;
}

MStatus MFnPlugin::registerNode(const MString& typeName, const MTypeId& typeId,
                                MCreatorFunction creatorFunction, MInitializeFunction initFunction,
                                MPxNode::Type type, const MString* classification) {
    if (!plugin_) return MS::kFailure;
    // A null classification is passed on as an empty string.
    return addNodeType(typeName.asChar(), typeId, creatorFunction, initFunction, type,
                       classification ? classification->asChar() : "", asPlugin(plugin_));
}

MStatus MFnPlugin::deregisterNode(const MTypeId& typeId) {
    return plugin_ ? removeNodeType(typeId, asPlugin(plugin_)) : MStatus(MS::kFailure);
}

MObject MFnPlugin::findPlugin(const MString& pluginName) {
    // The qualification is needed: inside this member the plain name finds MFnPlugin::findPlugin,
    // which hides the namespace function.
    Plugin* p = mayasim::detail::findPlugin(pluginName.asChar());
    return p ? ObjectAccess::make(p, MFn::kPlugin) : MObject::kNullObj;
}

// ------------------------------------------------------------------------------------------------
// MFnDependencyNode: node flags reserved per plug-in

unsigned int MFnDependencyNode::allocateFlag(const MString pluginName, MStatus* ReturnStatus) {
    // A reference into the map, so setting a bit below updates the stored set. A name seen for the
    // first time gets an empty set.
    unsigned int& used = nodeFlags()[pluginName.asChar()];
    for (unsigned int flag = 0; flag < kFlagsPerPlugin; ++flag) {
        // Takes the lowest free flag: with 0 and 2 reserved (used = 5), flag 1 is returned and
        // used becomes 7.
        if (!(used & (1u << flag))) {
            used |= 1u << flag;
            if (ReturnStatus) *ReturnStatus = MS::kSuccess;
            return flag;
        }
    }
    if (ReturnStatus) *ReturnStatus = MS::kFailure;
    // 0 is also a valid flag, so only the status tells a caller that all eight are taken.
    return 0;
}

MStatus MFnDependencyNode::deallocateFlag(const MString pluginName, unsigned int flag) {
    auto& flags = nodeFlags();
    auto it = flags.find(pluginName.asChar());
    // The range test comes before the shift, which would be undefined for a flag as large as the
    // width of the integer. Giving back a flag that is not reserved, or the same one twice, fails.
    if (it == flags.end() || flag >= kFlagsPerPlugin || !(it->second & (1u << flag))) return MS::kFailure;
    // Clears just this bit: used = 7 without flag 1 becomes 5, and the next allocateFlag hands out
    // 1 again.
    it->second &= ~(1u << flag);
    return MS::kSuccess;
}

// Unlike deallocateFlag, this succeeds even when the name has no flags reserved.
MStatus MFnDependencyNode::deallocateAllFlags(const MString pluginName) {
    nodeFlags().erase(pluginName.asChar());
    return MS::kSuccess;
}
