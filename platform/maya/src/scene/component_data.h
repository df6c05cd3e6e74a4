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
    std::unordered_set<int> members;
    int completeCount = -1;  // >= 0: stands for elements 0 .. completeCount-1

    bool add(int e) {
        if (!members.insert(e).second) return false;
        elements.push_back(e);
        return true;
    }
};

MObject makeComponent(MFn::Type type, const std::vector<int>& elements);
// The component's data; null for anything that is not a component made by the stand-in.
ComponentData* componentOf(const MObject& object);
// Its elements, a complete component expanded.
std::vector<int> componentElements(const MObject& object);

}  // namespace detail
}  // namespace mayasim
