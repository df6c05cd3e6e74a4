// Nodes made from plug-in node types (for now: manipulator containers).
#pragma once

#include <string>

#include <maya/M3dView.h>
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

// The plug-in node `object` refers to; null for anything else.
MPxNode* nodeOfObject(const MObject& object);
// The manipulator containers the current tool context added draw into the view, whose GL context is
// current with its matrices loaded (context_classes.cpp).
void drawContextManipulators(M3dView& view, M3dView::DisplayStyle style);
// Deletes the node (its destructor runs) when `object` refers to one.
void destroyNode(const MObject& object);

}  // namespace detail
}  // namespace mayasim
