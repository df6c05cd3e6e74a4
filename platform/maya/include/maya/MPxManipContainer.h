// Base class of a node that holds a tool's manipulators.
#pragma once

#include <maya/MPxNode.h>

class OPENMAYA_EXPORT MPxManipContainer : public MPxNode {
  public:
    MPxManipContainer();
    ~MPxManipContainer() override;

    Type type() const override;
    virtual MStatus createChildren();
    virtual MStatus connectToDependNode(const MObject& node);
    virtual MStatus finishAddingManips();

    // Adds the container's own attributes; a plug-in's node initialiser calls it.
    static MStatus initialize();
    // Creates a node of the registered manipulator container type `manipName`, runs its
    // createChildren and answers it with its node in `manipObject`.
    static MPxManipContainer* newManipulator(const MString& manipName, MObject& manipObject,
                                             MStatus* ReturnStatus = nullptr);
};
