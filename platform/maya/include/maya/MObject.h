// Handle to a Maya object (a node, a component, a plug-in). Null when it refers to nothing.
#pragma once

#include <memory>

#include <maya/MFn.h>
#include <maya/MStatus.h>
#include <maya/MTypes.h>

namespace mayasim {
namespace detail {
struct ObjectAccess;
}
}  // namespace mayasim

class OPENMAYA_EXPORT MObject {
  public:
    MObject();
    MObject(const MObject& other);
    ~MObject();
    MObject& operator=(const MObject& other);

    bool hasFn(MFn::Type type) const;
    bool isNull() const;
    MFn::Type apiType() const;
    const char* apiTypeStr() const;
    bool operator==(const MObject& other) const;
    bool operator!=(const MObject& other) const;

    static const MObject kNullObj;

  private:
    friend struct mayasim::detail::ObjectAccess;
    void* ptr_;
    MFn::Type type_;
    std::shared_ptr<void> hold_;  // keeps data objects and components alive while handles to them exist
};
