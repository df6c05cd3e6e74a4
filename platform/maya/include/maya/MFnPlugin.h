// What a plug-in registers with Maya from its initializePlugin, and takes back in uninitializePlugin.
#pragma once

#include <maya/MObject.h>
#include <maya/MPxNode.h>
#include <maya/MString.h>
#include <maya/MSyntax.h>
#include <maya/MTypeId.h>
#include <maya/MTypes.h>

class OPENMAYA_EXPORT MFnPlugin {
  public:
    MFnPlugin();
    MFnPlugin(MObject& object, const char* vendor = "Unknown", const char* version = "Unknown",
              const char* requiredApiVersion = "Any", MStatus* ReturnStatus = nullptr);
    virtual ~MFnPlugin();

    MFn::Type type() const;
    // The plug-in's name: its file name without the extension.
    MString name(MStatus* ReturnStatus = nullptr) const;
    MString vendor(MStatus* ReturnStatus = nullptr) const;
    MString version(MStatus* ReturnStatus = nullptr) const;
    MString apiVersion(MStatus* ReturnStatus = nullptr) const;
    MString loadPath(MStatus* ReturnStatus = nullptr) const;
    MStatus setVersion(const MString& newVersion);

    // Each name may be registered once; a second registration fails.
    MStatus registerCommand(const MString& commandName, MCreatorFunction creatorFunction,
                            MCreateSyntaxFunction createSyntaxFunction = nullptr);
    MStatus deregisterCommand(const MString& commandName);
    MStatus registerContextCommand(const MString& contextCmdName, MCreatorFunction creatorFunction);
    MStatus registerContextCommand(const MString& contextCmdName, MCreatorFunction creatorFunction,
                                   const MString& toolCmdName, MCreatorFunction toolCmdCreator,
                                   MCreateSyntaxFunction toolCmdSyntax = nullptr);
    MStatus deregisterContextCommand(const MString& contextCmdName);
    MStatus deregisterContextCommand(const MString& contextCmdName, const MString& toolCmdName);
    // Runs initFunction before the type becomes available; fails when it fails.
    MStatus registerNode(const MString& typeName, const MTypeId& typeId, MCreatorFunction creatorFunction,
                         MInitializeFunction initFunction, MPxNode::Type type = MPxNode::kDependNode,
                         const MString* classification = nullptr);
    MStatus deregisterNode(const MTypeId& typeId);

    static MObject findPlugin(const MString& pluginName);

  private:
    void* plugin_;
};
