// MEL commands that change a mesh's face list in place, each one undo step: polyAppendVertex (a new
// face from existing vertices) and polyDelFacet (faces removed, vertices no face uses any more dropped).
#include <algorithm>
#include <string>
#include <vector>

#include "graph.h"
#include "mel_args.h"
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

// The mesh's current points and face list, in the form setMeshFaces takes.
void faceLists(const MeshData& mesh, std::vector<int>& counts, std::vector<int>& connects) {
    const MeshTopology& topo = mesh.topo;
    for (int f = 0; f < topo.numFaces(); ++f) counts.push_back(topo.faceSize(f));
    connects = topo.faceVerts;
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
        std::vector<int> counts, connects;
        faceLists(*shape->mesh, counts, connects);
        counts.push_back(static_cast<int>(face.size()));
        connects.insert(connects.end(), face.begin(), face.end());
        auto after = std::make_shared<MeshData>();
        if (!setMeshFaces(*after, shape->mesh->points, counts, connects)) {
            in.error("polyAppendVertex: a face needs at least 3 vertices");
            return false;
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
