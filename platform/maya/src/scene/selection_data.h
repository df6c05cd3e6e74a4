// The items of an MSelectionList and the parsing of selection strings.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <maya/MSelectionList.h>

#include "component_data.h"

namespace mayasim {
namespace detail {

struct SceneNode;

struct SelectionItem {
    SceneNode* node = nullptr;
    MFn::Type componentType = MFn::kInvalid;  // kInvalid: the node as a whole
    ComponentData component;
};

struct SelectionData {
    std::vector<SelectionItem> items;

    static SelectionData& of(MSelectionList& list) { return *list.data_; }
    static const SelectionData& of(const MSelectionList& list) { return *list.data_; }

    // Adds (kMergeNormal), toggles (kXORWithList) or removes (kRemoveFromList) one item.
    void apply(const SelectionItem& item, MSelectionList::MergeStrategy strategy,
               bool mergeComponents = true);
    bool removeIf(const std::function<bool(const SelectionItem&)>& pred);
    int findWhole(const SceneNode* node) const;
    int findComponent(const SceneNode* node, MFn::Type type) const;
};

// "pCube1", "|pCube1|pCubeShape1", "pCube*", "pCube1.vtx[3]", "pCubeShape1.e[4:7]", "pPlane1.f[*]".
// Components given on a transform go to its shape. False (with the reason) when nothing matches.
bool parseSelectionString(const std::string& text, std::vector<SelectionItem>& out,
                          std::string* error = nullptr);
// The strings an item prints as: the node's partial path, or "<transform>.<vtx|e|f|map>[ranges]"
// with runs of consecutive elements (in ascending order) as ranges.
std::vector<std::string> selectionStrings(const SelectionItem& item);
// Maya's name of a component type in selection strings ("vtx", "e", "f", "map").
const char* componentTag(MFn::Type type);
// The number of elements of that kind the shape has.
int componentRange(const SceneNode* shape, MFn::Type type);
bool wildcardMatch(const std::string& pattern, const std::string& text);

}  // namespace detail
}  // namespace mayasim
