// Function set of dependency nodes: name, type, plugs and the node flags plug-ins reserve.
#pragma once

#include <maya/MFnBase.h>
#include <maya/MObject.h>
#include <maya/MPlug.h>
#include <maya/MString.h>

class OPENMAYA_EXPORT MFnDependencyNode : public MFnBase {
  public:
    MFnDependencyNode();
    MFnDependencyNode(const MObject& object, MStatus* ReturnStatus = nullptr);
    ~MFnDependencyNode() override;
    MFn::Type type() const override;

    MString name(MStatus* ReturnStatus = nullptr) const;
    MString setName(const MString& name, bool createNamespace = false, MStatus* ReturnStatus = nullptr);
    MString typeName(MStatus* ReturnStatus = nullptr) const;
    // A plug of the node by its long or short attribute name; a null plug when the node has no such
    // attribute.
    MPlug findPlug(const MString& attrName, MStatus* ReturnStatus = nullptr) const;
    MPlug findPlug(const MString& attrName, bool wantNetworkedPlug, MStatus* ReturnStatus = nullptr) const;
    bool hasAttribute(const MString& name, MStatus* ReturnStatus = nullptr) const;
    // The attribute of that long or short name; a null object when the node has none.
    MObject attribute(const MString& attrName, MStatus* ReturnStatus = nullptr) const;
    bool isFlagSet(unsigned int flag, MStatus* ReturnStatus = nullptr) const;
    MStatus setFlag(unsigned int flag, bool state);

    // Reserves one of the node flags for the plug-in; fails when none is left.
    static unsigned int allocateFlag(const MString pluginName, MStatus* ReturnStatus = nullptr);
    static MStatus deallocateFlag(const MString pluginName, unsigned int flag);
    static MStatus deallocateAllFlags(const MString pluginName);
};
