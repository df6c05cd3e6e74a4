// Base class of a node that holds a tool's manipulators.
#pragma once

#include <maya/M3dView.h>
#include <maya/MDagPath.h>
#include <maya/MPxNode.h>

class OPENMAYA_EXPORT MPxManipContainer : public MPxNode {
  public:
    MPxManipContainer();
    ~MPxManipContainer() override;

    Type type() const override;
    virtual MStatus createChildren();
    virtual MStatus connectToDependNode(const MObject& node);
    virtual MStatus finishAddingManips();
    // Maya's draw of the container inside a view's refresh (the view's GL context current, its
    // matrices loaded); the base draws the child manipulators, of which the stand-in makes none.
    virtual void draw(M3dView& view, const MDagPath& path, M3dView::DisplayStyle style,
                      M3dView::DisplayStatus status);
    // Mouse events for the container itself; the base does nothing (a tool context takes the events).
    virtual MStatus doPress();
    virtual MStatus doDrag();
    virtual MStatus doRelease();

    // Adds the container's own attributes; a plug-in's node initialiser calls it.
    static MStatus initialize();
    // Creates a node of the registered manipulator container type `manipName`, runs its
    // createChildren and answers it with its node in `manipObject`.
    static MPxManipContainer* newManipulator(const MString& manipName, MObject& manipObject,
                                             MStatus* ReturnStatus = nullptr);
};
