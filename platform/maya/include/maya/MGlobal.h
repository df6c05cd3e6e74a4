// Maya's global services: running MEL, the idle queue, the script editor and the host's identity.
#pragma once

#include <maya/MDoubleArray.h>
#include <maya/MSelectionList.h>
#include <maya/MIntArray.h>
#include <maya/MString.h>
#include <maya/MStringArray.h>

class OPENMAYA_EXPORT MGlobal {
  public:
    enum MMayaState { kInteractive, kBatch, kLibraryApp, kBaseUIMode };
    enum ListAdjustment { kReplaceList, kXORWithList, kAddToList, kRemoveFromList, kAddToHeadOfList };
    enum MSelectionMode {
        kSelectObjectMode,
        kSelectComponentMode,
        kSelectRootMode,
        kSelectLeafMode,
        kSelectTemplateMode
    };
    enum MSelectionMethod { kWireframeSelectMethod, kSurfaceSelectMethod };

    static MString mayaVersion();
    static int apiVersion();
    static MMayaState mayaState(MStatus* ReturnStatus = nullptr);

    // displayEnabled echoes the command and its result in the script editor; undoEnabled lets
    // undoable commands it runs enter the undo queue.
    static MStatus executeCommand(const MString& command, bool displayEnabled = false,
                                  bool undoEnabled = false);
    static MStatus executeCommand(const MString& command, int& result, bool displayEnabled = false,
                                  bool undoEnabled = false);
    static MStatus executeCommand(const MString& command, double& result, bool displayEnabled = false,
                                  bool undoEnabled = false);
    static MStatus executeCommand(const MString& command, MString& result, bool displayEnabled = false,
                                  bool undoEnabled = false);
    static MStatus executeCommand(const MString& command, MStringArray& result, bool displayEnabled = false,
                                  bool undoEnabled = false);
    static MStatus executeCommand(const MString& command, MIntArray& result, bool displayEnabled = false,
                                  bool undoEnabled = false);
    static MStatus executeCommand(const MString& command, MDoubleArray& result, bool displayEnabled = false,
                                  bool undoEnabled = false);
    // Queues the command to run when Maya is next idle; may be called from any thread.
    static MStatus executeCommandOnIdle(const MString& command, bool displayEnabled = false);
    static MStatus sourceFile(const MString& fileName);

    // The active list; changing it fires MModelMessage::kActiveListModified (synchronously).
    // setActiveSelectionList makes no undo step.
    static MStatus getActiveSelectionList(MSelectionList& dest, bool orderedSelectionIfAvailable = false);
    static MStatus setActiveSelectionList(const MSelectionList& src, ListAdjustment mode = kReplaceList);
    // As setActiveSelectionList, but one undo step of its own, echoed as the select command.
    static MStatus selectCommand(const MSelectionList& src, ListAdjustment mode = kReplaceList);
    static MStatus selectByName(const MString& name, ListAdjustment mode = kAddToList);
    static MStatus clearSelectionList();
    static MStatus getHiliteList(MSelectionList& dest);
    static MStatus setHiliteList(const MSelectionList& src);
    static MStatus getSelectionListByName(const MString& name, MSelectionList& list);
    // Selects in the active view what a click at view pixel (x, y), or a marquee with corners (sx, sy)
    // and (ex, ey) (both included), takes, and adjusts the active list by `mode`; view pixels have
    // their origin at the lower left. Makes no undo step: a plug-in records its own. Hidden and
    // intermediate objects are never taken; both methods follow the same rules:
    // - object mode: a rectangle takes every object with a vertex projected inside it, a point the
    //   front-most object under it;
    // - component mode: the kinds selectType enables, on hilited meshes, with no occlusion test: a
    //   rectangle takes the vertices inside it, the edges whose midpoint and the faces whose centre
    //   lies inside it; a point the nearest vertex or edge within 4 pixels, else the front-most face
    //   under it.
    // kFailure when the active view has no camera.
    static MStatus selectFromScreen(short x, short y, ListAdjustment mode = kReplaceList,
                                    MSelectionMethod method = kWireframeSelectMethod);
    static MStatus selectFromScreen(short sx, short sy, short ex, short ey,
                                    ListAdjustment mode = kReplaceList,
                                    MSelectionMethod method = kWireframeSelectMethod);
    static MSelectionMode selectionMode(MStatus* ReturnStatus = nullptr);
    static MStatus setSelectionMode(MSelectionMode mode);
    static MStatus deleteNode(MObject& node);
    static bool isZAxisUp(MStatus* ReturnStatus = nullptr);
    static bool isYAxisUp(MStatus* ReturnStatus = nullptr);

    static void displayInfo(const MString& text);
    static void displayWarning(const MString& text);
    static void displayError(const MString& text);
};
