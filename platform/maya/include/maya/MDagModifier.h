// MDGModifier with the DAG's changes: reparenting a node and deleting one (with what is below it).
// Both wait for doIt like connections; undoIt puts a deleted node back (last among its siblings) and
// a reparented one under its former parent.
#pragma once

#include <maya/MDGModifier.h>

class OPENMAYA_EXPORT MDagModifier : public MDGModifier {
  public:
    MDagModifier();
    ~MDagModifier() override;
    MStatus reparentNode(const MObject& node, const MObject& newParent = MObject::kNullObj);
    MStatus deleteNode(const MObject& node);
};
