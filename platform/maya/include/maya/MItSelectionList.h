// Iterator over a selection list, optionally only items whose node has a function type. It reads
// the list as it is at each step, so items merged into the list while iterating are visited.
#pragma once

#include <maya/MDagPath.h>
#include <maya/MSelectionList.h>
#include <maya/MStringArray.h>

class OPENMAYA_EXPORT MItSelectionList {
  public:
    enum selItemType {
        kUnknownItem = -1,
        kDagSelectionItem,
        kAnimSelectionItem,
        kDNselectionItem,
        kPlugSelectionItem
    };

    MItSelectionList(const MSelectionList& list, MFn::Type filter = MFn::kInvalid,
                     MStatus* ReturnStatus = nullptr);
    ~MItSelectionList();

    bool isDone(MStatus* ReturnStatus = nullptr);
    MStatus next();
    MStatus reset();
    MStatus setFilter(MFn::Type filter);
    MStatus getDependNode(MObject& depNode);
    MStatus getDagPath(MDagPath& dagPath, MObject& component);
    MStatus getDagPath(MDagPath& dagPath);
    MStatus getStrings(MStringArray& array);
    bool hasComponents(MStatus* ReturnStatus = nullptr) const;
    selItemType itemType(MStatus* ReturnStatus = nullptr);

  private:
    void skipFiltered();
    const MSelectionList* list_;
    MFn::Type filter_;
    unsigned int index_;
};
