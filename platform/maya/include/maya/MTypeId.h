// The 32-bit id of a node type.
#pragma once

#include <maya/MTypes.h>

class OPENMAYA_EXPORT MTypeId {
  public:
    MTypeId() : id_(0) {}
    MTypeId(unsigned int id) : id_(id) {}
    // Prefix and local id as Maya's id blocks hand them out: (prefix << 8) | (id & 0xff).
    MTypeId(unsigned int prefix, unsigned int id) : id_((prefix << 8) | (id & 0xffu)) {}
    unsigned int id() const { return id_; }
    bool operator==(const MTypeId& o) const { return id_ == o.id_; }
    bool operator!=(const MTypeId& o) const { return id_ != o.id_; }

  private:
    unsigned int id_;
};
