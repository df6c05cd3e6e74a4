// Nodes made from plug-in node types (for now: manipulator containers).
#pragma once

#include <string>

#include <maya/MObject.h>
#include <maya/MPxNode.h>

#include "registry.h"

struct MPxNode::Record {
    MPxNode* node = nullptr;
    std::string typeName, name;
    MTypeId typeId;
    MFn::Type apiType = MFn::kInvalid;
    const mayasim::detail::Plugin* owner = nullptr;
};

namespace mayasim {
namespace detail {

// Deletes the node (its destructor runs) when `object` refers to one.
void destroyNode(const MObject& object);

}  // namespace detail
}  // namespace mayasim
