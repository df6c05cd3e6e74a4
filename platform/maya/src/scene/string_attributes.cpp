// String attribute values: one store for the whole scene behind its own lock, so that a thread other
// than the UI thread may read a path while the UI thread sets another.
#include "string_attributes.h"

#include <map>
#include <mutex>

#include "../messages.h"
#include "scene.h"

namespace mayasim {
namespace detail {

namespace {

struct StringStore {
    std::mutex mutex;
    std::map<std::pair<const SceneNode*, std::string>, std::string> values;
};

// Never destroyed: a watcher thread may still read while the process exits.
StringStore& store() {
    static StringStore* s = new StringStore;
    return *s;
}

}  // namespace

bool isStringAttribute(const SceneNode* node, const std::string& name) {
    if (!node) return false;
    if (node->apiType == MFn::kFileTexture) return attributeName(node, name) == "fileTextureName";
    // The curve a face extrusion was given, by name (the stand-in has no curves to connect).
    return node->typeName == "polyExtrudeFacet" && attributeName(node, name) == "inputCurve";
}

bool getStringAttr(const SceneNode* node, const std::string& name, std::string& value) {
    if (!isStringAttribute(node, name) || !node->alive) return false;
    StringStore& s = store();
    std::lock_guard<std::mutex> lock(s.mutex);
    auto it = s.values.find({node, attributeName(node, name)});
    value = it == s.values.end() ? std::string() : it->second;
    return true;
}

bool setStringAttr(SceneNode* node, const std::string& name, const std::string& value) {
    if (!isStringAttribute(node, name) || !node->alive) return false;
    {
        StringStore& s = store();
        std::lock_guard<std::mutex> lock(s.mutex);
        std::string& slot = s.values[{node, attributeName(node, name)}];
        if (slot == value) return true;
        slot = value;
    }
    MObject obj = objectOf(node);
    fireNodeCallbacks(NodeEvent::Dirty, obj);
    return true;
}

void dropStringAttrs(const SceneNode* node) {
    StringStore& s = store();
    std::lock_guard<std::mutex> lock(s.mutex);
    auto it = s.values.lower_bound({node, std::string()});
    while (it != s.values.end() && it->first.first == node) it = s.values.erase(it);
}

}  // namespace detail
}  // namespace mayasim
