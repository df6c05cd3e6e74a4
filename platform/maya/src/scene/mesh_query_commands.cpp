// MEL queries on meshes: polyEvaluate (counts) and pointPosition (where a vertex is).
#include <maya/MPoint.h>

#include <algorithm>

#include "../call_args.h"
#include "mel_args.h"
#include "graph.h"
#include "mesh_access.h"
#include "scene.h"
#include "scene_commands.h"
#include "selection_data.h"

namespace mayasim {
namespace detail {

namespace {

// Answers two MEL queries by turning names or the selection into scene nodes and reading their
// mesh data. For counts, the targets are reduced to distinct visible-stage mesh shapes, each is
// evaluated, and the totals are added up across them for every flag asked. For a position, the
// name must come down to one vertex, whose stored point is moved to world space unless local space
// is asked for. Both handlers return false after reporting an error and are made available by the
// registration function at the end.
bool intermediate(const SceneNode* n) {
    double v = 0;
    return getAttr(n, "intermediateObject", v) && v != 0;
}

// The mesh shapes the items are or hold: a transform stands for its mesh shapes.
std::vector<SceneNode*> meshesOf(const std::vector<SelectionItem>& items) {
    std::vector<SceneNode*> out;
    auto add = [&](SceneNode* n) {
        // The search through the shapes already found keeps a shape from being counted twice, as
        // when both a transform and its shape are selected. Intermediate shapes are left out of
        // the totals.
        if (n && n->alive && n->mesh && !intermediate(n) && std::find(out.begin(), out.end(), n) == out.end()) {
            // Evaluated before it is listed, so the counts are read from the shape after its
            // evaluation.
            evaluateShape(n);
            out.push_back(n);
        }
    };
    for (const SelectionItem& item : items) {
        if (!item.node) continue;
        if (item.node->apiType == MFn::kTransform)
            for (SceneNode* c : item.node->children) add(c);
        else
            add(item.node);
    }
    return out;
}

long long count(const SceneNode* shape, const std::string& what) {
    const MeshTopology& t = shape->mesh->topo;
    if (what == "vertex") return t.numVertices;
    if (what == "edge") return t.numEdges();
    if (what == "face") return t.numFaces();
    if (what == "triangle") {
        long long n = 0;
        // A face of n vertices fans into n - 2 triangles: a quad gives 2, a pentagon 3.
        for (int f = 0; f < t.numFaces(); ++f) n += t.faceSize(f) - 2;
        return n;
    }
    return 0;  // uvcoord: meshes here carry no UVs
}

// Used both to parse the call and to recover the flag order. The long names are also the keys that
// count() compares, so a flag added here without a branch there would count as 0.
const std::vector<FlagSpec> kPolyEvaluateFlags = {
    {"v", "vertex", 0}, {"e", "edge", 0}, {"f", "face", 0}, {"t", "triangle", 0}, {"uv", "uvcoord", 0}};

bool polyEvaluate(mel::Interpreter& in, const mel::Call& call, mel::Value& result) {
    CommandArgs a;
    if (!parseCommandArgs(in, call, kPolyEvaluateFlags, a)) return false;
    // The counts come back in the order their flags were given.
    std::vector<std::string> asked;
    // Goes back to the raw words of the call to get that order; each matching word, short or long,
    // adds one entry under its long name.
    for (const std::string& w : callWords(call))
        for (const FlagSpec& f : kPolyEvaluateFlags)
            if (w == std::string("-") + f.shortName || w == std::string("-") + f.longName)
                asked.push_back(f.longName);
    if (asked.empty()) {
        in.error("polyEvaluate: one of -vertex, -edge, -face, -triangle or -uvcoord is needed");
        return false;
    }
    std::vector<SelectionItem> items;
    if (!commandTargets(in, "polyEvaluate", a.positional, items)) return false;
    std::vector<SceneNode*> meshes = meshesOf(items);
    if (meshes.empty()) {
        // Maya answers this as the result, not as an error.
        result = mel::Value::ofString("Nothing counted : no polygonal object is selected.");
        return true;
    }
    std::vector<long long> counts;
    for (const std::string& what : asked) {
        long long n = 0;
        // Shapes are summed into one number per flag: two cubes asked for faces give 12, not 6 and
        // 6.
        for (const SceneNode* shape : meshes) n += count(shape, what);
        counts.push_back(n);
    }
    // One flag gives a plain integer, several give an array with one entry per flag.
    result = counts.size() == 1 ? mel::Value::ofInt(counts[0]) : mel::Value::ofIntArray(counts);
    return true;
}

bool pointPosition(mel::Interpreter& in, const mel::Call& call, mel::Value& result) {
    CommandArgs a;
    if (!parseCommandArgs(in, call, {{"w", "world", 0}, {"l", "local", 0}}, a)) return false;
    if (a.positional.size() != 1) {
        in.error("pointPosition: one point must be named");
        return false;
    }
    const std::string& name = a.positional[0];
    std::vector<SelectionItem> items;
    std::string error;
    if (!parseSelectionString(name, items, &error)) {
        in.error("pointPosition: " + error);
        return false;
    }
    const SelectionItem& item = items[0];
    // A whole object, an edge or face, or several vertices at once are all refused here, because
    // the result has room for one point.
    if (items.size() != 1 || item.componentType != MFn::kMeshVertComponent ||
        item.component.elements.size() != 1 || !item.node->mesh) {
        in.error("pointPosition: " + name + " is not a single vertex");
        return false;
    }
    MPoint p = toPoint(item.node->mesh->points[item.component.elements[0]]);
    // World space is the default, so the world flag needs no test; if both flags are given, local
    // wins.
    if (!a.has("local")) p *= worldMatrix(item.node);
    result = mel::Value::ofFloatArray({p.x, p.y, p.z});
    return true;
}

}  // namespace

void registerMeshQueryCommands(mel::Interpreter& in) {
    in.registerCommand("polyEvaluate", polyEvaluate);
    in.registerCommand("pointPosition", pointPosition);
}

}  // namespace detail
}  // namespace mayasim
