// polyModifierCmd: the base of the undoable commands that change a polygon mesh. The subclass names
// the mesh and the node type of the change; the base applies it as a history node wired in front of
// the mesh shape (the mesh has history, or history is being recorded) or directly on the mesh data,
// and makes either way undoable and redoable without looking at the mesh state again.
//
// Tweaks on the history path stay on the shape's "pnts": the node goes in front of the shape and the
// shape adds its tweaks to whatever the node computes. This holds for changes that keep the existing
// vertex ids, such as a split.
#pragma once

#include <maya/MDGModifier.h>
#include <maya/MDagModifier.h>
#include <maya/MDagPath.h>
#include <maya/MFloatVector.h>
#include <maya/MFloatVectorArray.h>
#include <maya/MIntArray.h>
#include <maya/MObject.h>
#include <maya/MPlug.h>
#include <maya/MPxCommand.h>
#include <maya/MString.h>
#include <maya/MTypeId.h>

class polyModifierCmd : public MPxCommand {
  public:
    polyModifierCmd();
    ~polyModifierCmd() override;

    // Called on the new node before it is wired in.
    virtual MStatus fillModifierNode(MObject& node);
    // Changes the mesh shape when no history is involved.
    virtual MStatus modifyMeshDirectly(MObject& mesh);

  protected:
    MStatus applyModifier();
    MStatus revertModifier();
    MStatus reapplyModifier();
    void readMeshState();

    bool targetPathSet = false;
    MDagPath copyPath;
    bool nodeTypeSet = false;
    bool nodeNameSet = false;
    MTypeId modifierNodeType;
    MString modifierNodeName;
    bool hasHistory = false;
    bool recordsHistory = false;
    MIntArray tweakIndices;
    MFloatVectorArray tweakValues;
    MObject savedMesh;
    MDGModifier dgModifier;
    MDagModifier dagModifier;
    MDagPath targetPath;
    bool hasTweaks = false;
    // Undoing dagModifier brings back the transform the intermediate copy was duplicated under; this
    // takes it away again, and gives it back before a redo.
    MDagModifier copyTransformRemoval;
    bool copyTransformRemovalQueued = false;

  private:
    struct modifierWiring {
        MObject meshTransform;
        MObject meshShape;
        MPlug meshInMeshPlug;
        MObject meshInMeshAttr;
        MObject upstreamTransform;
        MObject upstreamShape;
        MPlug upstreamSourcePlug;
        MObject upstreamSourceAttr;
        MObject modifierOutputAttr;
        MObject modifierInputAttr;
        MObject tweakNode;
        MObject tweakNodeOutputAttr;
        MObject tweakNodeInputAttr;
    };

    MStatus makeModifierNode(MObject& node);
    MStatus wireModifierNode(MObject& node);
    MStatus gatherMeshEnds(modifierWiring& w);
    MStatus gatherUpstreamEnd(modifierWiring& w);
    MStatus gatherModifierEnds(MObject& node, modifierWiring& w);
    MStatus moveTweaksToNode(modifierWiring& w);
    MStatus saveMeshForUndo();
    MStatus saveTweaksForUndo();
    MStatus restoreMeshFromCopy();
    MStatus restoreTweaks();
    MStatus revertDirectModification();
    // Takes back what a failed history path did: the node, its connections and the copy.
    void takeBackWiring();
    MStatus removeCopyTransform();

    static MFloatVector readFloat3Plug(const MPlug& plug);
    static MObject makeFloat3Data(const MFloatVector& value);
};
