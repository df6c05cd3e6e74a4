// Registration of the scene's MEL commands, one group per file.
#pragma once

#include <mel/interpreter.h>

#include <vector>

namespace mayasim {
namespace detail {

struct SceneNode;

// The nodes named by the arguments, or the whole objects of the active list when none is named;
// false, with the command's error reported, for a name that matches nothing or names components.
bool targetNodes(mel::Interpreter& in, const mel::Call& call, const std::vector<std::string>& names,
                 std::vector<SceneNode*>& out);

void registerNodeCommands(mel::Interpreter& in);       // scene_commands.cpp
void registerSelectionCommands(mel::Interpreter& in);  // selection_commands.cpp
void registerAttributeCommands(mel::Interpreter& in);  // attribute_commands.cpp
void registerDynamicAttributeCommands(mel::Interpreter& in);  // dynamic_attribute_commands.cpp
void registerTopologyCommands(mel::Interpreter& in);   // topology_commands.cpp
void registerAverageVertexCommand(mel::Interpreter& in);  // average_vertex_command.cpp
void registerSelectConstraintCommand(mel::Interpreter& in);  // select_constraint_command.cpp
void registerFrameSelectedCommand(mel::Interpreter& in);     // frame_selected_command.cpp
void registerNodeCreationCommands(mel::Interpreter& in);     // node_creation_commands.cpp
void registerSnapCommands(mel::Interpreter& in);             // snap_commands.cpp
// Maya's defaults, at each start of the host: a start is a new session.
void resetSnapSettings();
void resetSelectConstraints();
void resetSelectMode();  // selection/select_mode_commands.cpp: object mode, Maya's start-up masks
void registerDuplicateCommands(mel::Interpreter& in);        // duplicate_commands.cpp
void registerGraphCommands(mel::Interpreter& in);            // graph_commands.cpp
void registerPolySplitCommand(mel::Interpreter& in);         // poly_split_command.cpp
void registerPolyCutCommand(mel::Interpreter& in);           // poly_cut_command.cpp
void registerMergeVertexCommand(mel::Interpreter& in);       // merge_vertices.cpp

void registerSetCommands(mel::Interpreter& in);        // object_sets.cpp
void registerDeleteCommands(mel::Interpreter& in);     // delete_commands.cpp
void registerDisplayLayerCommands(mel::Interpreter& in);  // display_layers.cpp
void registerMeshQueryCommands(mel::Interpreter& in);   // mesh_query_commands.cpp
// The interactive host's selection and tool commands.
void registerSelectModeCommands(mel::Interpreter& in);  // selection/select_mode_commands.cpp
void registerToolCommands(mel::Interpreter& in);        // tools/tool_commands.cpp
void registerViewManipCommand(mel::Interpreter& in);    // tools/view_manip_command.cpp
void registerPopupMenuCommands(mel::Interpreter& in);   // tools/popup_menu_commands.cpp
void registerHotkeyRuntimeCommands(mel::Interpreter& in);  // tools/hotkey_runtime_commands.cpp

void registerSceneCommands(mel::Interpreter& in);

struct SelectionItem;
// Deletes the face components among the items, every mesh's faces numbered as before the call, as
// polyDelFacet does; the members of object sets follow. With `wholeObjects` the objects among the
// items go too, and with `clearSelection` the active list is emptied first (doDelete). One undo step
// named `text` puts it all back (delete_commands.cpp).
void deleteItems(const std::vector<SelectionItem>& items, bool wholeObjects, bool clearSelection,
                 const std::string& text);
// The up axis `upAxis -ax` set: Z (true) or Y.
bool sceneIsZAxisUp();

}  // namespace detail
}  // namespace mayasim
