// Base class of a plug-in's node types.
#pragma once

#include <maya/MObject.h>
#include <maya/MString.h>
#include <maya/MTypeId.h>

namespace mayasim {
namespace detail {
struct NodeAccess;
}
}  // namespace mayasim

class OPENMAYA_EXPORT MPxNode {
  public:
    // Values run on from 0, so kLast is 19, the number of kinds before it. Inserting a kind in the
    // middle renumbers those after it, and plug-ins already compiled keep the old numbers.
    enum Type {
        kDependNode,
        kLocatorNode,
        kDeformerNode,
        kManipContainer,
        kSurfaceShape,
        kFieldNode,
        kEmitterNode,
        kSpringNode,
        kIkSolverNode,
        kHardwareShader,
        kHwShaderNode,
        kTransformNode,
        kObjectSet,
        kFluidEmitterNode,
        kImagePlaneNode,
        kParticleAttributeMapperNode,
        kCameraSetNode,
        kConstraintNode,
        kManipulatorNode,
        kLast
    };

    MPxNode();
    virtual ~MPxNode();

    // While the MPxNode constructor runs, a virtual call does not reach the subclass's override,
    // so set-up that relies on overridden methods belongs here.
    virtual void postConstructor();
    virtual Type type() const;

    MObject thisMObject() const;
    MTypeId typeId() const;
    MString typeName() const;
    MString name() const;

    struct Record;

  private:
    MPxNode(const MPxNode&) = delete;
    MPxNode& operator=(const MPxNode&) = delete;
    friend struct mayasim::detail::NodeAccess;
    Record* record_;
};
