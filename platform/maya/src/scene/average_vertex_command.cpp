// polyAverageVertex: the listed vertices (or the vertices of listed edges and faces) each move to the
// mean of their edge neighbours, all at once, once per iteration; one undo step per call.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "../core.h"
#include "mel_args.h"
#include "positions.h"
#include "scene.h"
#include "scene_commands.h"
#include "selection_data.h"

namespace mayasim {
namespace detail {

namespace {

// The mean of v's edge neighbours in `points`; v itself when it has none.
Vec3 neighbourMean(const MeshTopology& topo, const std::vector<Vec3>& points, int v) {
    std::vector<int> neighbours;
    vertexFan(topo, v, nullptr, nullptr, &neighbours);
    if (neighbours.empty()) return points[v];
    Vec3 sum;
    for (int n : neighbours) {
        sum.x += points[n].x;
        sum.y += points[n].y;
        sum.z += points[n].z;
    }
    const double count = static_cast<double>(neighbours.size());
    return Vec3{sum.x / count, sum.y / count, sum.z / count};
}

}  // namespace

void registerAverageVertexCommand(mel::Interpreter& in) {
    in.registerCommand("polyAverageVertex", [](mel::Interpreter& in, const mel::Call& call, mel::Value&) {
        CommandArgs a;
        if (!parseCommandArgs(in, call, {{"i", "iterations", 1}}, a)) return false;
        const double iterations = a.number("iterations", 1);
        if (iterations < 0) {
            in.error("polyAverageVertex: the number of iterations must not be negative");
            return false;
        }
        std::vector<SelectionItem> items;
        if (!commandTargets(in, "polyAverageVertex", a.positional, items)) return false;
        // Whole objects are not averaged; their components must be named.
        std::vector<SelectionItem> components;
        std::map<SceneNode*, std::set<int>> vertices;
        for (const SelectionItem& item : items) {
            if (item.componentType == MFn::kInvalid || !item.node || !item.node->alive || !item.node->mesh)
                continue;
            components.push_back(item);
            for (int v : itemVertices(item)) vertices[item.node].insert(v);
        }
        if (vertices.empty()) {
            in.error("polyAverageVertex: no polygon components given");
            return false;
        }
        PositionSnapshot before = PositionSnapshot::of(components);
        for (auto& [shape, ids] : vertices) {
            MeshData& mesh = writableShapeMesh(shape);
            for (int k = 0; k < static_cast<int>(iterations); ++k) {
                const std::vector<Vec3> previous = mesh.points;
                for (int v : ids) mesh.points[v] = neighbourMean(mesh.topo, previous, v);
            }
            meshChanged(shape, false);
        }
        if (undoEnabledHere()) recordPositionStep(call.text, std::move(before), PositionSnapshot::of(components));
        return true;
    });
}

}  // namespace detail
}  // namespace mayasim
