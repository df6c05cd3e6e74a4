// polySplit [-sma angle] (-ep edge t | -fp face x y z)... mesh: splits the mesh's faces along the points
// in the order they stand on the command line. With history (a mesh that has it, or construction
// history on) a "polySplit" node goes in front of the shape, its "edge", "d" and "v" filled as
// vlPolySplit fills them; otherwise the mesh is split in place. An undo step named by the text; the
// result is the node's name. Points the faces cannot follow are refused with nothing changed.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "../call_args.h"
#include "../core.h"
#include "../undo.h"
#include "graph.h"
#include "mel_args.h"
#include "modifier_insertion.h"
#include "scene_commands.h"
#include "selection_data.h"

namespace mayasim {
namespace detail {

namespace {

constexpr double kDegrees = 3.14159265358979323846 / 180.0;

struct SplitArgs {
    double smoothingRadians = 0;
    std::vector<int> placements, edges;
    std::vector<double> factors;
    std::vector<Vec3> internal;
    std::vector<long long> ids;       // the node's "d": edge | bit 31, or the face point's ordinal
    std::vector<double> nodeFactors;  // the node's "edge": t, or -1 for a face point
    std::vector<std::string> objects;
};

bool readArgs(mel::Interpreter& in, const std::vector<std::string>& words, SplitArgs& a) {
    auto numbers = [&](size_t at, size_t count, std::vector<double>& out) {
        if (at + count > words.size()) return false;
        for (size_t k = 0; k < count; ++k) {
            double v = 0;
            if (!parseNumber(words[at + k], v) || !std::isfinite(v)) return false;
            out.push_back(v);
        }
        return true;
    };
    for (size_t i = 0; i < words.size(); ++i) {
        const std::string& w = words[i];
        std::vector<double> v;
        if (w == "-sma" || w == "-smoothingAngle") {
            if (!numbers(i + 1, 1, v)) return in.error("polySplit: -sma needs an angle"), false;
            a.smoothingRadians = v[0] * kDegrees;
            i += 1;
        } else if (w == "-ep" || w == "-edgePoint") {
            if (!numbers(i + 1, 2, v) || v[0] != std::floor(v[0]) || v[0] < 0 || v[0] > 0x7fffffff)
                return in.error("polySplit: -ep needs an edge index and a parameter"), false;
            const int edge = static_cast<int>(v[0]);
            a.placements.push_back(0);
            a.edges.push_back(edge);
            a.factors.push_back(v[1]);
            a.ids.push_back(
                static_cast<long long>(static_cast<int>(static_cast<unsigned>(edge) | 0x80000000u)));
            a.nodeFactors.push_back(v[1]);
            i += 2;
        } else if (w == "-fp" || w == "-facePoint") {
            if (!numbers(i + 1, 4, v))
                return in.error("polySplit: -fp needs a face index and three coordinates"), false;
            a.placements.push_back(1);
            a.ids.push_back(static_cast<long long>(a.internal.size()));
            a.internal.push_back({v[1], v[2], v[3]});
            a.nodeFactors.push_back(-1.0);
            i += 4;
        } else if (!w.empty() && w[0] == '-') {
            return in.error("polySplit: Invalid flag '" + w + "'"), false;
        } else {
            a.objects.push_back(w);
        }
    }
    return true;
}

SceneNode* targetShape(mel::Interpreter& in, const std::vector<std::string>& objects) {
    if (objects.size() != 1) {
        in.error("polySplit: exactly one mesh must be named");
        return nullptr;
    }
    std::vector<SelectionItem> items;
    std::string error;
    if (!parseSelectionString(objects[0], items, &error)) {
        in.error("polySplit: " + error);
        return nullptr;
    }
    SceneNode* shape = items.empty() ? nullptr : shapeOf(items[0].node);
    if (!shape || !shape->mesh) {
        in.error("polySplit: " + objects[0] + " is not a mesh");
        return nullptr;
    }
    return shape;
}

bool polySplit(mel::Interpreter& in, const mel::Call& call, mel::Value& result) {
    SplitArgs a;
    if (!readArgs(in, callWords(call), a)) return false;
    SceneNode* shape = targetShape(in, a.objects);
    if (!shape) return false;
    evaluateShape(shape);
    MeshData trial;
    if (a.placements.empty() || !splitMesh(*shape->mesh, trial, a.placements, a.edges, a.factors, a.internal)) {
        in.error("polySplit: the split points do not make a path across the faces of " + a.objects[0]);
        return false;
    }

    const bool history = shapeHasHistory(shape);
    if (!history && !recordsConstructionHistory()) {
        // The steps share the meshes with the shape: its later edits copy them first.
        const ConstMeshDataPtr before = share(shape->mesh);
        const ConstMeshDataPtr after = std::make_shared<MeshData>(std::move(trial));
        writeMeshPlug(shape, "outMesh", after);
        recordCommandStep(
            call, [=] { writeMeshPlug(shape, "outMesh", before); }, [=] { writeMeshPlug(shape, "outMesh", after); });
        result = stringArray({});
        return true;
    }

    SceneNode* node = createNode("polySplit", "polySplit#", nullptr);
    for (size_t i = 0; i < a.ids.size(); ++i) {
        const std::string at = "[" + std::to_string(i) + "]";
        node->attrs["edge" + at] = a.nodeFactors[i];
        node->attrs["d" + at] = static_cast<double>(a.ids[i]);
    }
    for (size_t i = 0; i < a.internal.size(); ++i) {
        const std::string at = "v[" + std::to_string(i) + "].";
        node->attrs[at + "vx"] = a.internal[i].x;
        node->attrs[at + "vy"] = a.internal[i].y;
        node->attrs[at + "vz"] = a.internal[i].z;
    }
    node->attrs["sma"] = a.smoothingRadians;
    // The shape keeps its tweaks and adds them to what the node computes.
    if (!history) node->meshAttrs["inputPolymesh"] = untweakedNodeInput(shape);
    insertModifierNode(call, shape, node, true);
    result = stringArray({node->name});
    return true;
}

}  // namespace

void registerPolySplitCommand(mel::Interpreter& in) {
    in.registerCommand("polySplit", polySplit);
}

}  // namespace detail
}  // namespace mayasim
