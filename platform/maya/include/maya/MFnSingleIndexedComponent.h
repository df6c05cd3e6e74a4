// Components addressed by one index (mesh vertices, edges, faces, UVs). Elements keep the order they
// were added in; an element added twice is kept once.
#pragma once

#include <maya/MFnComponent.h>
#include <maya/MIntArray.h>

class OPENMAYA_EXPORT MFnSingleIndexedComponent : public MFnComponent {
  public:
    MFnSingleIndexedComponent();
    MFnSingleIndexedComponent(MObject& object, MStatus* ReturnStatus = nullptr);
    MFnSingleIndexedComponent(const MObject& object, MStatus* ReturnStatus = nullptr);
    ~MFnSingleIndexedComponent() override;
    MFn::Type type() const override;

    // A new empty component of the given type (kMeshVertComponent, kMeshEdgeComponent,
    // kMeshPolygonComponent, kMeshMapComponent ...), attached to this function set.
    MObject create(MFn::Type compType, MStatus* ReturnStatus = nullptr);
    MStatus addElement(int element);
    MStatus addElements(MIntArray& elements);
    int element(int index, MStatus* ReturnStatus = nullptr) const;
    MStatus getElements(MIntArray& elements) const;
    MStatus setCompleteData(int numElements);
    MStatus getCompleteData(int& numElements) const;
};
