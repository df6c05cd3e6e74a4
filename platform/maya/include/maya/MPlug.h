// One attribute of one node, or of the dependency graph's attributes (see the stand-in's graph rules):
// an array, one element of it by logical index, a child of a float3, a mesh value. The stand-in's
// other attributes are numeric scalars (booleans, enums, ints,
// distances, booleans added with addAttr), read and written through any of the numeric accessors, or strings (a file texture's
// path), read and written through the string accessors.
#pragma once

#include <maya/MObject.h>
#include <maya/MString.h>

class MPlugArray;

namespace mayasim {
namespace detail {
struct SceneNode;
}
}  // namespace mayasim

class OPENMAYA_EXPORT MPlug {
  public:
    MPlug();
    MPlug(const MPlug& other);
    // The plug of `attribute` (from MFnDependencyNode::attribute) on `node`; null when it is not
    // the node's.
    MPlug(const MObject& node, const MObject& attribute);
    ~MPlug();
    MPlug& operator=(const MPlug& other);
    bool operator==(const MPlug& other) const;
    bool operator!=(const MPlug& other) const { return !(*this == other); }

    bool isNull(MStatus* ReturnStatus = nullptr) const;
    MObject node(MStatus* ReturnStatus = nullptr) const;
    // "node.longAttributeName"
    MString name(MStatus* ReturnStatus = nullptr) const;
    MString partialName(MStatus* ReturnStatus = nullptr) const;

    MStatus getValue(bool& value) const;
    MStatus getValue(int& value) const;
    MStatus getValue(short& value) const;
    MStatus getValue(float& value) const;
    MStatus getValue(double& value) const;
    MStatus setValue(bool value);
    MStatus setValue(int value);
    MStatus setValue(short value);
    MStatus setValue(float value);
    MStatus setValue(double value);
    MStatus getValue(MString& value) const;
    MStatus setValue(const MString& value);
    bool asBool(MStatus* ReturnStatus = nullptr) const;
    int asInt(MStatus* ReturnStatus = nullptr) const;
    short asShort(MStatus* ReturnStatus = nullptr) const;
    float asFloat(MStatus* ReturnStatus = nullptr) const;
    double asDouble(MStatus* ReturnStatus = nullptr) const;
    MString asString(MStatus* ReturnStatus = nullptr) const;

    // The plugs connected to this one: its source when asDst (a display layer's "drawInfo" feeds each
    // member's "drawOverride"), its destinations when asSrc. True when there is any.
    bool connectedTo(MPlugArray& array, bool asDst, bool asSrc, MStatus* ReturnStatus = nullptr) const;

    // Mesh plugs answer a copy of the mesh as mesh data; float3 plugs MFnNumericData k3Float data.
    MStatus getValue(MObject& value) const;
    MStatus setValue(MObject& value);

    MObject attribute(MStatus* ReturnStatus = nullptr) const;
    bool isArray(MStatus* ReturnStatus = nullptr) const;
    bool isCompound(MStatus* ReturnStatus = nullptr) const;
    unsigned int numChildren(MStatus* ReturnStatus = nullptr) const;
    MPlug child(unsigned int index, MStatus* ReturnStatus = nullptr) const;
    // Elements exist once a value of them was written; physical order is ascending logical index.
    MPlug elementByLogicalIndex(unsigned int logicalIndex, MStatus* ReturnStatus = nullptr) const;
    MPlug elementByPhysicalIndex(unsigned int physicalIndex, MStatus* ReturnStatus = nullptr) const;
    unsigned int numElements(MStatus* ReturnStatus = nullptr) const;
    unsigned int logicalIndex(MStatus* ReturnStatus = nullptr) const;
    bool isElement(MStatus* ReturnStatus = nullptr) const;
    // True when the plug has a source or is the source of a connection.
    bool isConnected(MStatus* ReturnStatus = nullptr) const;

  private:
    friend class MFnDependencyNode;
    friend class MDGModifier;
    mayasim::detail::SceneNode* node_;
    MString attr_;  // long name
};
