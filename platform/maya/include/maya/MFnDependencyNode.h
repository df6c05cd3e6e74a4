// Function set of dependency nodes. For now: the node flags a plug-in reserves for marking nodes.
#pragma once

#include <maya/MObject.h>
#include <maya/MString.h>

class OPENMAYA_EXPORT MFnDependencyNode {
  public:
    MFnDependencyNode();
    virtual ~MFnDependencyNode();

    // Reserves one of the node flags for the plug-in; fails when none is left.
    static unsigned int allocateFlag(const MString pluginName, MStatus* ReturnStatus = nullptr);
    static MStatus deallocateFlag(const MString pluginName, unsigned int flag);
    static MStatus deallocateAllFlags(const MString pluginName);
};
