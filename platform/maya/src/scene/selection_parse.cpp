// Selection strings: parsing "node.comp[range]" and printing items back.
#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "scene.h"
#include "selection_data.h"

namespace mayasim {
namespace detail {

// Translates between selection strings and SelectionItems. parseSelectionString splits the text at
// the first dot, finds nodes by name or wildcard, and turns the tag and bracketed range into
// explicit element indices on each node's shape. selectionStrings goes the other way, sorting the
// indices and folding consecutive ones into ranges. Both directions rely on the tag and type
// mappings here, which have to agree for a printed string to parse again.
bool wildcardMatch(const std::string& pattern, const std::string& text) {
    size_t p = 0, t = 0, star = std::string::npos, mark = 0;
    while (t < text.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == text[t])) {
            ++p, ++t;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            mark = t;
        } else if (star != std::string::npos) {
            // On a mismatch the last star takes in one more character and matching resumes after
            // it. For "a*c" against "abcc" the star first covers nothing, then "b", then "bc", and
            // the final "c" matches.
            p = star + 1;
            t = ++mark;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

const char* componentTag(MFn::Type type) {
    switch (type) {
        case MFn::kMeshVertComponent:
            return "vtx";
        case MFn::kMeshEdgeComponent:
            return "e";
        case MFn::kMeshPolygonComponent:
            return "f";
        case MFn::kMeshMapComponent:
            return "map";
        default:
            return "?";
    }
}

// Gives 0 for a node without a mesh and for types not listed, which makes the parser refuse a
// bracketed index.
int componentRange(const SceneNode* shape, MFn::Type type) {
    if (!shape || !shape->mesh) return 0;
    const MeshTopology& t = shape->mesh->topo;
    switch (type) {
        case MFn::kMeshVertComponent:
            return t.numVertices;
        case MFn::kMeshEdgeComponent:
            return t.numEdges();
        case MFn::kMeshPolygonComponent:
            return t.numFaces();
        default:
            return 0;
    }
}

namespace {

// Accepts more spellings than componentTag prints: "pt[3]" and "cv[3]" both come back as "vtx[3]".
MFn::Type componentTypeOfTag(const std::string& tag) {
    if (tag == "vtx" || tag == "pt" || tag == "cv") return MFn::kMeshVertComponent;
    if (tag == "e") return MFn::kMeshEdgeComponent;
    if (tag == "f") return MFn::kMeshPolygonComponent;
    if (tag == "map" || tag == "uv") return MFn::kMeshMapComponent;
    return MFn::kInvalid;
}

bool parseIndex(const std::string& s, int& out) {
    if (s.empty()) return false;
    // The digit check comes first because strtol would also accept signs and leading spaces, so
    // "-1" and "+3" are refused.
    for (char c : s)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    long v = std::strtol(s.c_str(), nullptr, 10);
    if (v > 0x7fffffff) return false;
    out = static_cast<int>(v);
    return true;
}

// A plain name yields at most one node. A pattern is tried on every node, against the full path if
// it contains a "|" and otherwise against the short name.
std::vector<SceneNode*> matchNodes(const std::string& name) {
    std::vector<SceneNode*> out;
    if (name.find_first_of("*?") == std::string::npos) {
        if (SceneNode* n = findNode(name)) out.push_back(n);
        return out;
    }
    for (SceneNode* n : allNodes())
        if (wildcardMatch(name, name.find('|') != std::string::npos ? fullPathName(n) : n->name))
            out.push_back(n);
    return out;
}

}  // namespace

// Items are appended to out, and a failure on a later node leaves those of earlier nodes there, so
// callers should use out only when the result is true.
bool parseSelectionString(const std::string& text, std::vector<SelectionItem>& out, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    size_t dot = text.find('.');
    std::string name = dot == std::string::npos ? text : text.substr(0, dot);
    std::vector<SceneNode*> nodes = matchNodes(name);
    if (nodes.empty()) return fail("No object matches name: " + text);
    if (dot == std::string::npos) {
        for (SceneNode* n : nodes) {
            SelectionItem item;
            item.node = n;
            out.push_back(std::move(item));
        }
        return true;
    }
    std::string rest = text.substr(dot + 1);
    size_t open = rest.find('[');
    std::string tag = rest.substr(0, open);
    MFn::Type type = componentTypeOfTag(tag);
    if (type == MFn::kInvalid) return fail("No object matches name: " + text);
    for (SceneNode* n : nodes) {
        SceneNode* shape = shapeOf(n);
        // One matched node without a mesh fails the whole string, even if other nodes of the
        // pattern would fit.
        if (!shape || !shape->mesh) return fail("No object matches name: " + text);
        int range = componentRange(shape, type);
        SelectionItem item;
        item.node = shape;
        item.componentType = type;
        item.component.type = type;
        if (open == std::string::npos) {
            for (int i = 0; i < range; ++i) item.component.add(i);
        } else {
            size_t close = rest.find(']', open);
            // The bracket must close the string, so "vtx[1][2]" is refused.
            if (close == std::string::npos || close + 1 != rest.size())
                return fail("No object matches name: " + text);
            std::string inside = rest.substr(open + 1, close - open - 1);
            int a = 0, b = 0;
            size_t colon = inside.find(':');
            if (inside == "*") {
                a = 0, b = range - 1;
            } else if (colon == std::string::npos) {
                if (!parseIndex(inside, a)) return fail("No object matches name: " + text);
                b = a;
            } else if (!parseIndex(inside.substr(0, colon), a) || !parseIndex(inside.substr(colon + 1), b)) {
                return fail("No object matches name: " + text);
            }
            // Reversed bounds are accepted: "[7:4]" selects 4 to 7.
            if (a > b) std::swap(a, b);
            // The start must exist, while the end is cut to the last element. With 8 elements
            // "[6:20]" gives 6 and 7, and "[8]" fails. The zero test also catches "[*]" on an
            // empty range, where the end was set to -1.
            if (range == 0 || a >= range) return fail("No object matches name: " + text);
            b = std::min(b, range - 1);
            for (int i = a; i <= b; ++i) item.component.add(i);
        }
        out.push_back(std::move(item));
    }
    return true;
}

std::vector<std::string> selectionStrings(const SelectionItem& item) {
    if (!item.node) return {};
    if (item.componentType == MFn::kInvalid) return {partialPathName(item.node)};
    // Components print under the parent transform's name although the item holds the shape. A node
    // without a parent prints under its own.
    SceneNode* owner = item.node->parent ? item.node->parent : item.node;
    std::string prefix = partialPathName(owner) + "." + componentTag(item.componentType);
    // A sorted copy is used because runs are found by comparing neighbours. Elements 5, 1, 2, 3
    // become 1, 2, 3, 5 and print as "[1:3]" and "[5]".
    std::vector<int> e = item.component.elements;
    std::sort(e.begin(), e.end());
    std::vector<std::string> out;
    for (size_t i = 0; i < e.size();) {
        size_t j = i;
        while (j + 1 < e.size() && e[j + 1] == e[j] + 1) ++j;
        if (j == i)
            out.push_back(prefix + "[" + std::to_string(e[i]) + "]");
        else
            out.push_back(prefix + "[" + std::to_string(e[i]) + ":" + std::to_string(e[j]) + "]");
        i = j + 1;
    }
    return out;
}

}  // namespace detail
}  // namespace mayasim
