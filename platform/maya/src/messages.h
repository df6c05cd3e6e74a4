// The host's callback lists behind the MMessage classes, and how the host fires them.
#pragma once

#include <functional>
#include <string>

#include <maya/MCommandMessage.h>
#include <maya/MObject.h>

namespace mayasim {
namespace detail {

void fireEventCallbacks(const std::string& name);
void fireSceneCallbacks(int message);
void fireModelCallbacks(int message);
void fireNodeAddedCallbacks(MObject& node, const std::string& nodeType);
void fireNodeRemovedCallbacks(MObject& node, const std::string& nodeType);
void fireCommandOutput(const std::string& text, MCommandMessage::MessageType type);
// Before each call of a host or plug-in command.
void fireCommandCallbacks(const std::string& text);
// Callbacks registered on one node (dirty, pre-removal, topology changed, name changed).
enum class NodeEvent { Dirty, PreRemoval, TopologyChanged, NameChanged };
void fireNodeCallbacks(NodeEvent event, MObject& node, const std::string& text = std::string());
// Removes the callbacks whose function lives in the shared object that holds `anyAddressInside`,
// so an unloaded plug-in is never called back.
void removeCallbacksOfObject(const void* anyAddressInside);
bool isKnownEventName(const std::string& name);
// The post-render callbacks of a model panel's view (MUiMessage), each between around(true) and
// around(false).
void fireViewPostRenderCallbacks(const std::string& panel, const std::function<void(bool before)>& around);

}  // namespace detail
}  // namespace mayasim
