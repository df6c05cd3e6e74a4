// Function set of object sets: making a set from a list and reading its members.
#pragma once

#include <maya/MFnDependencyNode.h>
#include <maya/MSelectionList.h>

class OPENMAYA_EXPORT MFnSet : public MFnDependencyNode {
  public:
    enum Restriction { kNone, kVerticesOnly, kEdgesOnly, kFacetsOnly, kEditPointsOnly, kRenderableOnly };

    MFnSet();
    MFnSet(const MObject& object, MStatus* ReturnStatus = nullptr);
    ~MFnSet() override;
    MFn::Type type() const override;
    MStatus setObject(const MObject& object) override;

    // A new set named "set#" holding the members; the function set is attached to it.
    MObject create(const MSelectionList& members, Restriction restriction = kNone, bool isLayer = false,
                   MStatus* ReturnStatus = nullptr);
    // The members with the component indices they were given; members on deleted nodes are left out.
    MStatus getMembers(MSelectionList& members, bool flatten) const;
};
