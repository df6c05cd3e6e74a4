// What a component handle holds: its type and its elements in the order they were added.
#pragma once

#include <unordered_set>
#include <vector>

#include <maya/MObject.h>

namespace mayasim {
namespace detail {

struct ComponentData {
    MFn::Type type = MFn::kInvalid;
    std::vector<int> elements;
    int completeCount = -1;  // >= 0: stands for elements 0 .. completeCount-1

    bool add(int e) {
        buildMembers();
        if (!members_.insert(e).second) return false;
        elements.push_back(e);
        return true;
    }
    bool has(int e) const {
        buildMembers();
        return members_.count(e) != 0;
    }
    // A copy of elements already known to be distinct, made without the look-up set: handing a large
    // selected component to a caller costs one copy of its elements, and the set is built only when
    // the copy is asked about an element or grown.
    void assignDistinct(const ComponentData& other) {
        type = other.type;
        elements = other.elements;
        completeCount = other.completeCount;
        members_.clear();
        membersBuilt_ = false;
    }

  private:
    void buildMembers() const {
        if (membersBuilt_) return;
        members_.insert(elements.begin(), elements.end());
        membersBuilt_ = true;
    }
    mutable std::unordered_set<int> members_;
    mutable bool membersBuilt_ = true;  // while elements is empty or grew through add only
};

MObject makeComponent(MFn::Type type, const std::vector<int>& elements);
// A component object of `type` holding a copy of `data`, whose elements are distinct.
MObject makeComponentCopy(MFn::Type type, const ComponentData& data);
// The component's data; null for anything that is not a component made by the stand-in.
ComponentData* componentOf(const MObject& object);
// Its elements, a complete component expanded.
std::vector<int> componentElements(const MObject& object);

}  // namespace detail
}  // namespace mayasim
