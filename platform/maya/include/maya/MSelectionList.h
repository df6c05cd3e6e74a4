// A list of selected items: dependency nodes, DAG paths, and DAG paths with components.
// Each item is one node, or one shape with one kind of component. A node is listed as a whole at most
// once; components of one kind on one shape form one item when added with merging. Elements keep
// the order they were added in. Selection strings name DAG nodes by partial path, components by
// their transform ("pCube1.vtx[3]", ranges "pCube1.e[4:7]" for runs of consecutive elements).
#pragma once

#include <memory>
#include <vector>

#include <maya/MDagPath.h>
#include <maya/MObject.h>
#include <maya/MString.h>
#include <maya/MStringArray.h>

namespace mayasim {
namespace detail {
struct SelectionData;
}
}  // namespace mayasim

class OPENMAYA_EXPORT MSelectionList {
  public:
    enum MergeStrategy { kMergeNormal = 0, kXORWithList, kRemoveFromList };

    MSelectionList();
    MSelectionList(const MSelectionList& other);
    ~MSelectionList();
    MSelectionList& operator=(const MSelectionList& other);

    MStatus clear();
    bool isEmpty(MStatus* ReturnStatus = nullptr) const;
    unsigned int length(MStatus* ReturnStatus = nullptr) const;
    // Objects by name, DAG path or component string; '*' and '?' match any run or any one character
    // of a name. kInvalidParameter when nothing matches.
    MStatus add(const MString& matchString, bool searchChildNamespacesToo = false);
    MStatus add(const MObject& object, bool mergeWithExisting = false);
    MStatus add(const MDagPath& object, const MObject& component = MObject::kNullObj,
                bool mergeWithExisting = false);
    MStatus remove(unsigned int index);
    MStatus merge(const MSelectionList& other, MergeStrategy strategy = kMergeNormal);
    MStatus merge(const MDagPath& object, const MObject& component, MergeStrategy strategy = kMergeNormal);
    MStatus toggle(const MDagPath& object, const MObject& component);
    MStatus getDependNode(unsigned int index, MObject& depNode) const;
    MStatus getDagPath(unsigned int index, MDagPath& dagPath, MObject& component) const;
    MStatus getDagPath(unsigned int index, MDagPath& dagPath) const;
    // With a component: true when every element of it is in the list; without: the node is listed
    // as a whole.
    bool hasItem(const MDagPath& item, const MObject& component = MObject::kNullObj,
                 MStatus* ReturnStatus = nullptr) const;
    bool hasItem(const MObject& item, MStatus* ReturnStatus = nullptr) const;
    // True when the node is listed as a whole or some element of the component is listed.
    bool hasItemPartly(const MDagPath& item, const MObject& component, MStatus* ReturnStatus = nullptr) const;
    MStatus getSelectionStrings(MStringArray& array) const;
    MStatus getSelectionStrings(unsigned int index, MStringArray& array) const;

  private:
    friend struct mayasim::detail::SelectionData;
    std::unique_ptr<mayasim::detail::SelectionData> data_;
};
