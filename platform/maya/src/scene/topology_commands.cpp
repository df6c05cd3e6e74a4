// MEL commands that change a mesh's face list, each one undo step: polyAppendVertex (a new face from
// existing vertices; a node of the mesh's history where it has one) and polyDelFacet (faces removed,
// vertices no face uses any more dropped).
#include <algorithm>
#include <string>
#include <vector>

#include "append_vertex.h"
#include "graph.h"
#include "mel_args.h"
#include "merge_vertices.h"
#include "modifier_insertion.h"
#include "scene.h"
#include "scene_commands.h"
#include "selection_data.h"

namespace mayasim {
namespace detail {

namespace {

// The mesh shape named, or the one selected when no name is given.
SceneNode* targetMesh(mel::Interpreter& in, const mel::Call& call, const std::vector<std::string>& names) {
    SceneNode* node = nullptr;
    if (names.empty()) {
        for (const SelectionItem& item : SelectionData::of(activeList()).items)
            if (!node) node = item.node;
    } else {
        node = findNode(names[0]);
    }
    SceneNode* shape = node ? shapeOf(node) : nullptr;
    if (!shape || !shape->mesh) {
        in.error(call.name + ": no polygon mesh given");
        return nullptr;
    }
    return shape;
}

}  // namespace

void registerTopologyCommands(mel::Interpreter& in) {
    in.registerCommand("polyAppendVertex", [](mel::Interpreter& in, const mel::Call& call, mel::Value&) {
        CommandArgs a;
        if (!parseCommandArgs(in, call, {{"a", "append", 1}}, a)) return false;
        SceneNode* shape = targetMesh(in, call, a.positional);
        if (!shape) return false;
        std::vector<int> face;
        if (a.has("append"))
            for (const auto& use : a.uses.at("append")) {
                double value = -1;
                if (!parseNumber(use[0], value) || value < 0 || value >= shape->mesh->topo.numVertices) {
                    in.error("polyAppendVertex: no vertex " + use[0]);
                    return false;
                }
                face.push_back(static_cast<int>(value));
            }
        auto after = std::make_shared<MeshData>();
        if (!appendFace(*shape->mesh, face, *after)) {
            in.error("polyAppendVertex: a face needs at least 3 vertices");
            return false;
        }
        // A face written into a mesh that history feeds would be gone at the history's next evaluation.
        if (hasUpstreamHistory(shape)) {
            const HistoryEdit edit = insertEditNode(shape, face, "polyAppendVertex", {});
            recordCommandStep(call, edit.takeBack, edit.putAgain);
            return true;
        }
        const ConstMeshDataPtr before = share(shape->mesh);
        writeMeshPlug(shape, "outMesh", after);
        recordCommandStep(
            call, [shape, before] { writeMeshPlug(shape, "outMesh", before); },
            [shape, after] { writeMeshPlug(shape, "outMesh", after); });
        return true;
    });

    in.registerCommand("polyDelFacet", [](mel::Interpreter& in, const mel::Call& call, mel::Value&) {
        CommandArgs a;
        if (!parseCommandArgs(in, call, {}, a)) return false;
        std::vector<SelectionItem> items;
        if (!commandTargets(in, "polyDelFacet", a.positional, items)) return false;
        deleteItems(items, false, false, call.text.empty() ? call.name : call.text);
        return true;
    });
}

}  // namespace detail
}  // namespace mayasim
