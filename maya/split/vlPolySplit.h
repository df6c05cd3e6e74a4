// vlPolySplit: splits the faces of one mesh along an ordered list of edge and face points, as a
// "polySplit" history node or, without history, on the mesh data.
#pragma once

#include <maya/MAngle.h>
#include <maya/MFloatArray.h>
#include <maya/MFloatPointArray.h>
#include <maya/MIntArray.h>
#include <maya/MSelectionList.h>
#include <maya/MSyntax.h>

#include "split/polyModifierCmd.h"

class vlPolySplit : public polyModifierCmd {
  public:
    ~vlPolySplit() override;
    MStatus doIt(const MArgList& args) override;
    MStatus undoIt() override;
    MStatus redoIt() override;
    bool isUndoable() const override;
    MStatus fillModifierNode(MObject& node) override;
    MStatus modifyMeshDirectly(MObject& mesh) override;

    static void* creator();
    static MSyntax newSyntax();

    // The arguments as read, for the command's own checks and its tests.
    MStatus parseArgs(const MArgList& args);

    MSelectionList commandObjects;
    MIntArray placements;             // 0 edge point, 1 face point, in path order
    MFloatPointArray internalPoints;  // face points, object space
    MIntArray splitIds;               // edge id with bit 31 set, or the face point's ordinal
    MIntArray splitEdges;
    MFloatArray splitFactors;
    MFloatArray nodeFactors;  // per point: the edge parameter, -1 for a face point
    MAngle smoothingAngle;

  private:
    // Ids in range, parameters in [0, 1], finite coordinates; false after showing the error.
    bool checkArguments();
    // The path must split the mesh as it is now; false after showing the error.
    bool checkSplitFollows();
    std::vector<int> faceIds;  // the -fp face indices, read only to check them
};
