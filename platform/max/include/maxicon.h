// Icons of action items, taken from an icon set of the installation by index.
#pragma once

#include "strclass.h"

#pragma GCC visibility push(default)

class MaxIcon {
  public:
    virtual ~MaxIcon() = default;
};

class MaxBmpFileIcon : public MaxIcon {
  public:
    MaxBmpFileIcon(const MCHAR* iconSet, int index) : set_(iconSet), index_(index) {}
    const MCHAR* GetIconSet() const { return set_.data(); }
    int GetIndex() const { return index_; }

  private:
    CStr set_;
    int index_;
};

#pragma GCC visibility pop
