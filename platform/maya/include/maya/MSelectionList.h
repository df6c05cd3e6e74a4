// A list of selected items. For now it holds item names only; scene objects join it later.
#pragma once

#include <vector>
#include <maya/MString.h>
#include <maya/MStringArray.h>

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
    MStatus add(const MString& matchString, bool searchChildNamespacesToo = false);
    MStatus remove(unsigned int index);
    MStatus merge(const MSelectionList& other, MergeStrategy strategy = kMergeNormal);
    MStatus getSelectionStrings(MStringArray& array) const;
    MStatus getSelectionStrings(unsigned int index, MStringArray& array) const;

  private:
    std::vector<MString> items_;
};
