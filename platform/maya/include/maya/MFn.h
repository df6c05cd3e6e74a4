// Type numbers of Maya objects, the key of MObject::apiType and MObject::hasFn.
#pragma once

#include <maya/MTypes.h>

// Gives each kind of object a fixed number, spelled out so that adding an entry shifts no other.
// The numbers have gaps and the list is not sorted by them, so neither position nor size tells how
// kinds relate. Names need the MFn:: prefix, which keeps kInvalid here (0) apart from the one in
// MFnMesh (2).
class OPENMAYA_EXPORT MFn {
  public:
    enum Type {
        kInvalid = 0,
        kBase = 1,
        kNamedObject = 2,
        kModel = 3,
        kDependencyNode = 4,
        kDagNode = 107,
        kTransform = 110,
        kJoint = 121,
        kShape = 246,
        kCamera = 248,
        kSurface = 293,
        kMesh = 294,
        kPluginDependNode = 449,
        kPluginLocatorNode = 450,
        kSet = 459,
        kPolyBevel = 389,
        kPolyExtrudeFacet = 400,
        kPolyExtrudeEdge = 768,
        kPolyExtrudeVertex = 899,
        kPolyBridgeEdge = 963,
        kAttribute = 554,
        kNumericAttribute = 566,
        kFileTexture = 487,
        kComponent = 524,
        kData = 571,
        kGeometryData = 573,
        kMeshData = 583,
        kNumericData = 587,
        kData3Float = 590,
        kVectorArrayData = 592,
        // These six run from 537 to 542, but kMeshVtxFaceComponent (737) and kMeshMapComponent
        // (791) lie outside, so a range test would miss them.
        kMeshComponent = 537,
        kMeshEdgeComponent = 538,
        kMeshPolygonComponent = 539,
        kMeshFrEdgeComponent = 540,
        kMeshVertComponent = 541,
        kMeshFaceVertComponent = 542,
        kPlugin = 577,
        kManipulator = 230,
        kManipContainer = 685,
        kPluginManipContainer = 688,
        kSingleIndexedComponent = 701,
        kDoubleIndexedComponent = 702,
        kTripleIndexedComponent = 703,
        kDisplayLayer = 734,
        kMeshVtxFaceComponent = 737,
        kMeshMapComponent = 791,
        kLast = 1000
    };
};
