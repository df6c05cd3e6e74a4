// MEL duplicate and instance: copies of whole objects that become the selection, each command one undo
// step, and -smartTransform, which repeats on the new copy the transform that separates the last copy
// from its source (translate and rotate added again, scale multiplied again).
//
// An instance here is a transform of its own over a shape of its own that shares the source shape's
// mesh data: an edit of the points shows in both, as in Maya, while the node names stay unique.
#include <maya/MPxCommand.h>

#include <algorithm>
#include <cctype>

#include "../core.h"
#include "../undo.h"
#include "mel_args.h"
#include "scene.h"
#include "scene_commands.h"
#include "selection_data.h"

namespace mayasim {
namespace detail {

namespace {

struct CopyPair {
    SceneNode* source;
    SceneNode* copy;
};

// What the last duplicate or instance made; -smartTransform continues from it.
std::vector<CopyPair>& lastCopies() {
    static auto* pairs = new std::vector<CopyPair>;
    return *pairs;
}

// A shape below a copied transform is named after the transform, as the poly commands name theirs.
std::string shapeNameFor(const SceneNode* transform) {
    const std::string& name = transform->name;
    size_t digits = name.size();
    while (digits > 0 && std::isdigit(static_cast<unsigned char>(name[digits - 1]))) --digits;
    return name.substr(0, digits) + "Shape" + name.substr(digits);
}

SceneNode* copySubtree(SceneNode* source, SceneNode* parent, bool shareShapes) {
    const bool isShape = source->apiType != MFn::kTransform && source->apiType != MFn::kJoint;
    SceneNode* copy =
        createNode(source->typeName, isShape && parent ? shapeNameFor(parent) : source->name, parent);
    copy->attrs = source->attrs;
    if (source->mesh) {
        if (shareShapes) {
            copy->mesh = source->mesh;
            copy->meshInstanced = source->meshInstanced = true;
        } else {
            copy->mesh = share(source->mesh);
        }
        meshChanged(copy, true);
    }
    for (SceneNode* child : source->children)
        if (child->alive) copySubtree(child, copy, shareShapes);
    return copy;
}

double attr(const SceneNode* node, const char* name) {
    double value = 0;
    getAttr(node, name, value);
    return value;
}

// The step from `from` to `to`, taken once more from `to`, onto `target`.
void repeatTransform(const SceneNode* from, const SceneNode* to, SceneNode* target) {
    for (const char* name : {"translateX", "translateY", "translateZ", "rotateX", "rotateY", "rotateZ"})
        setAttr(target, name, 2 * attr(to, name) - attr(from, name));
    for (const char* name : {"scaleX", "scaleY", "scaleZ"}) {
        const double before = attr(from, name), now = attr(to, name);
        setAttr(target, name, before != 0 ? now * (now / before) : now);
    }
}

class CopyStep : public MPxCommand {
  public:
    std::vector<SceneNode*> copies;
    MSelectionList selectionBefore, selectionAfter;
    std::vector<CopyPair> lastBefore, lastAfter;

    MStatus undoIt() override {
        for (auto it = copies.rbegin(); it != copies.rend(); ++it) detachNode(*it);
        setActiveList(selectionBefore);
        lastCopies() = lastBefore;
        return MS::kSuccess;
    }
    MStatus redoIt() override {
        for (SceneNode* copy : copies) restoreNode(copy);
        setActiveList(selectionAfter);
        lastCopies() = lastAfter;
        return MS::kSuccess;
    }
    bool isUndoable() const override { return true; }
};

bool copyCommand(mel::Interpreter& in, const mel::Call& call, mel::Value& result, bool shareShapes) {
    CommandArgs a;
    if (!parseCommandArgs(in, call, {{"st", "smartTransform", 0}}, a)) return false;
    std::vector<SceneNode*> named, sources;
    if (!targetNodes(in, call, a.positional, named)) return false;
    for (SceneNode* node : named) {
        SceneNode* transform = transformOf(node);
        if (transform && std::find(sources.begin(), sources.end(), transform) == sources.end())
            sources.push_back(transform);
    }
    if (sources.empty()) {
        in.error(call.name + ": Not enough objects or values.");
        return false;
    }

    auto* step = new CopyStep;
    step->selectionBefore = activeList();
    step->lastBefore = lastCopies();
    std::vector<CopyPair> made;
    std::vector<std::string> names;
    MSelectionList selection;
    for (SceneNode* source : sources) {
        SceneNode* copy = copySubtree(source, source->parent, shareShapes);
        if (a.has("smartTransform")) {
            const std::vector<CopyPair>& last = lastCopies();
            auto earlier = std::find_if(last.begin(), last.end(),
                                        [&](const CopyPair& pair) { return pair.copy == source; });
            if (earlier != last.end() && earlier->source->alive)
                repeatTransform(earlier->source, source, copy);
        }
        made.push_back({source, copy});
        step->copies.push_back(copy);
        names.push_back(partialPathName(copy));
        selection.add(objectOf(copy));
    }
    lastCopies() = made;
    setActiveList(selection);
    step->selectionAfter = activeList();
    step->lastAfter = made;
    if (undoEnabledHere())
        recordUndoStep(call.text.empty() ? call.name : call.text, step);
    else
        delete step;
    result = stringArray(names);
    return true;
}

}  // namespace

void registerDuplicateCommands(mel::Interpreter& in) {
    in.registerCommand("duplicate", [](mel::Interpreter& in, const mel::Call& call, mel::Value& result) {
        return copyCommand(in, call, result, false);
    });
    in.registerCommand("instance", [](mel::Interpreter& in, const mel::Call& call, mel::Value& result) {
        return copyCommand(in, call, result, true);
    });
}

}  // namespace detail
}  // namespace mayasim
