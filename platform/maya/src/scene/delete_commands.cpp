// Deleting: faces of meshes and whole objects (what polyDelFacet and doDelete share), with the
// components of object sets following the new numbering, as one undo step (on a mesh fed by history
// the faces go in a deleteComponent node of it, face_deletion.h); doDelete on the active selection;
// performPolyDeleteElements, which deletes selected vertices (delete_vertices.h); and the scene's up
// axis (upAxis, MGlobal::isZAxisUp).
#include <maya/MGlobal.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "delete_vertices.h"
#include "face_deletion.h"
#include "mel_args.h"
#include "../core.h"
#include "../undo.h"
#include "graph.h"
#include "merge_vertices.h"
#include "mesh_data.h"
#include "scene.h"
#include "scene_commands.h"
#include "selection_data.h"

namespace mayasim {
namespace detail {

namespace {

bool gZAxisUp = false;

// One set component on a mesh whose faces are being deleted, kept by what survives the deletion:
// vertices and faces by their new numbers, edges by their end vertices.
struct FollowedMember {
    SceneNode* set = nullptr;
    size_t item = 0;
    std::vector<std::pair<int, int>> edgeEnds;  // new vertex numbers, for edges
};

std::vector<int> expanded(const ComponentData& c, int count) {
    if (c.completeCount < 0) return c.elements;
    std::vector<int> all;
    for (int i = 0; i < std::min(c.completeCount, count); ++i) all.push_back(i);
    return all;
}

void setElements(ComponentData& c, const std::vector<int>& elements) {
    ComponentData fresh;
    fresh.type = c.type;
    for (int e : elements)
        if (e >= 0) fresh.add(e);
    c = fresh;
}

// On a shape fed by history the faces go in a node of that history (its next evaluation would lose an
// edit of the shape's own mesh); `edits` gets the node's undo and redo.
void deleteFacesOfMesh(SceneNode* shape, const std::vector<char>& removed, std::vector<HistoryEdit>& edits) {
    const bool fed = hasUpstreamHistory(shape);
    evaluateShape(shape);
    const MeshTopology before = shape->mesh->topo;
    FacesLeft left = facesLeft(*shape->mesh, removed);
    const std::vector<int>& faceMap = left.faceMap;
    const std::vector<int>& vertexMap = left.vertexMap;

    // The sets' members on this mesh, renumbered now (vertices, faces) or after the rebuild (edges).
    std::vector<FollowedMember> edgeMembers;
    for (SceneNode* n : allNodes()) {
        if (n->apiType != MFn::kSet) continue;
        auto& items = SelectionData::of(n->setMembers).items;
        for (size_t i = 0; i < items.size(); ++i) {
            SelectionItem& item = items[i];
            if (shapeOf(item.node) != shape) continue;
            if (item.componentType == MFn::kMeshVertComponent) {
                std::vector<int> kept;
                for (int v : expanded(item.component, before.numVertices))
                    if (v < before.numVertices) kept.push_back(vertexMap[v]);
                setElements(item.component, kept);
            } else if (item.componentType == MFn::kMeshPolygonComponent) {
                std::vector<int> kept;
                for (int f : expanded(item.component, before.numFaces()))
                    if (f < before.numFaces()) kept.push_back(faceMap[f]);
                setElements(item.component, kept);
            } else if (item.componentType == MFn::kMeshEdgeComponent) {
                FollowedMember followed{n, i, {}};
                for (int e : expanded(item.component, before.numEdges()))
                    if (e < before.numEdges())
                        followed.edgeEnds.push_back(
                            {vertexMap[before.edgeVerts[2 * e]], vertexMap[before.edgeVerts[2 * e + 1]]});
                edgeMembers.push_back(std::move(followed));
            }
        }
    }

    if (fed) {
        std::vector<int> ids;
        for (int f = 0; f < before.numFaces(); ++f)
            if (removed[f]) ids.push_back(f);
        edits.push_back(insertEditNode(shape, ids, "deleteComponent", {}));
    } else {
        setMeshFaces(writableShapeMesh(shape), std::move(left.points), left.counts, std::move(left.connects));
        meshChanged(shape, true);
    }
    const MeshData& mesh = *shape->mesh;

    for (FollowedMember& followed : edgeMembers) {
        std::vector<int> kept;
        for (const auto& [a, b] : followed.edgeEnds)
            if (a >= 0 && b >= 0) kept.push_back(edgeBetween(mesh.topo, a, b));
        setElements(SelectionData::of(followed.set->setMembers).items[followed.item].component, kept);
    }
    // Members left without elements drop out.
    for (SceneNode* n : allNodes())
        if (n->apiType == MFn::kSet)
            SelectionData::of(n->setMembers).removeIf([](const SelectionItem& item) {
                return item.componentType != MFn::kInvalid && item.component.completeCount < 0 &&
                       item.component.elements.empty();
            });
}

// What a deletion changes, so that its undo step can put it back and its redo make it again: the
// meshes whose faces go, the members of every object set (they follow the renumbering) and the active
// list. Meshes are held shared: the deletion then works on a copy.
struct DeletionState {
    std::vector<std::pair<SceneNode*, ConstMeshDataPtr>> meshes;
    std::vector<std::pair<SceneNode*, MSelectionList>> sets;
    MSelectionList active;

    static DeletionState of(const std::vector<SceneNode*>& shapes) {
        DeletionState s;
        for (SceneNode* shape : shapes) s.meshes.emplace_back(shape, share(shape->mesh));
        for (SceneNode* n : allNodes())
            if (n->apiType == MFn::kSet) s.sets.emplace_back(n, n->setMembers);
        s.active = activeList();
        return s;
    }
    void putBack() const {
        for (const auto& [shape, mesh] : meshes) writeMeshPlug(shape, "outMesh", mesh);
        for (const auto& [set, members] : sets) set->setMembers = members;
        setActiveList(active);
    }
};

// The faces the items name, per mesh, numbered as before the command.
std::vector<std::pair<SceneNode*, std::vector<char>>> facesNamed(const std::vector<SelectionItem>& items) {
    std::vector<std::pair<SceneNode*, std::vector<char>>> targets;
    for (const SelectionItem& item : items) {
        if (item.componentType != MFn::kMeshPolygonComponent) continue;
        SceneNode* shape = shapeOf(item.node);
        if (!shape || !shape->mesh) continue;
        evaluateShape(shape);
        auto target =
            std::find_if(targets.begin(), targets.end(), [&](const auto& t) { return t.first == shape; });
        if (target == targets.end())
            target =
                targets.insert(targets.end(), {shape, std::vector<char>(shape->mesh->topo.numFaces(), 0)});
        const int completeCount = item.component.completeCount;
        for (int f = 0; f < shape->mesh->topo.numFaces(); ++f)
            if (completeCount >= 0 ? f < completeCount : item.component.has(f)) target->second[f] = 1;
    }
    return targets;
}

}  // namespace

void deleteItems(const std::vector<SelectionItem>& items, bool wholeObjects, bool clearSelection,
                 const std::string& text) {
    const auto targets = facesNamed(items);
    std::vector<SceneNode*> shapes, ownMeshes, nodes;
    for (const auto& target : targets) {
        shapes.push_back(target.first);
        if (!hasUpstreamHistory(target.first)) ownMeshes.push_back(target.first);
    }
    if (wholeObjects)
        for (const SelectionItem& item : items)
            if (item.componentType == MFn::kInvalid && item.node && item.node->alive &&
                std::find(nodes.begin(), nodes.end(), item.node) == nodes.end())
                nodes.push_back(item.node);
    const bool undoable = undoEnabledHere();
    DeletionState before;
    if (undoable) before = DeletionState::of(ownMeshes);

    if (clearSelection) setActiveList(MSelectionList());
    std::vector<HistoryEdit> edits;
    for (const auto& [shape, removed] : targets) deleteFacesOfMesh(shape, removed, edits);
    // Taken out whole, so that the undo can put them back.
    for (SceneNode* n : nodes)
        if (n->alive) undoable ? detachNode(n) : deleteNode(n);
    if (!undoable || (shapes.empty() && nodes.empty() && before.active.length() == activeList().length()))
        return;

    const DeletionState after = DeletionState::of(ownMeshes);
    recordUndoableChange(
        text,
        [before, nodes, edits] {
            for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) restoreNode(*it);
            for (auto it = edits.rbegin(); it != edits.rend(); ++it) it->takeBack();
            before.putBack();
        },
        [after, nodes, edits] {
            for (SceneNode* n : nodes) detachNode(n);
            for (const HistoryEdit& edit : edits) edit.putAgain();
            after.putBack();
        });
}

void registerDeleteCommands(mel::Interpreter& in) {
    gZAxisUp = false;  // each host starts Y-up
    // Maya's Delete: whole objects go, faces go as polyDelFacet deletes them and the selection is
    // emptied, one undo step in all. Selected edges and vertices are left as they are.
    in.registerCommand("doDelete", [](mel::Interpreter& in, const mel::Call& call, mel::Value&) {
        CommandArgs a;
        if (!parseCommandArgs(in, call, {}, a)) return false;
        deleteItems(SelectionData::of(activeList()).items, true, true,
                    call.text.empty() ? call.name : call.text);
        return true;
    });
    // Maya's delete of components: selected vertices go as polyDelVertex deletes them; edges and faces
    // are recorded with the command's text only.
    in.registerCommand("performPolyDeleteElements", [](mel::Interpreter& in, const mel::Call& call, mel::Value&) {
        deleteSelectedVertices(in, SelectionData::of(activeList()).items, call.text.empty() ? call.name : call.text);
        return true;
    });
    in.registerCommand("upAxis", [](mel::Interpreter& in, const mel::Call& call, mel::Value& result) {
        // In a query -axis takes no value.
        bool query = false;
        for (const mel::Value& arg : call.args)
            query = query || arg.asString() == "-q" || arg.asString() == "-query";
        CommandArgs a;
        if (!parseCommandArgs(in, call,
                              {{"q", "query", 0}, {"ax", "axis", query ? 0 : 1}, {"rv", "rotateView", 0}}, a))
            return false;
        if (query) {
            result = mel::Value::ofString(gZAxisUp ? "z" : "y");
            return true;
        }
        const std::string axis = a.text("axis");
        if (axis != "y" && axis != "z") {
            in.error("upAxis: the axis must be \"y\" or \"z\"");
            return false;
        }
        gZAxisUp = axis == "z";
        return true;
    });
}

bool sceneIsZAxisUp() {
    return gZAxisUp;
}

}  // namespace detail
}  // namespace mayasim
