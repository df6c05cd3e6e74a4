// Test commands: vlPolySplit's arguments as parsed, a split that leaves the mesh's tweaks where they
// are, and a modifier whose node type lacks the mesh attributes.
#pragma once

#include <maya/MArgList.h>
#include <maya/MSelectionList.h>

#include "split/vlPolySplit.h"

// The arrays of the last testSplitArgs (vlPolySplit's syntax), which changes nothing.
struct parsedSplitArgs {
    MIntArray placements, splitIds, splitEdges;
    MFloatArray splitFactors, nodeFactors;
    MFloatPointArray internalPoints;
    double smoothingAngle = -1;
};
inline parsedSplitArgs lastParsedSplitArgs;

class testSplitArgs : public vlPolySplit {
  public:
    MStatus doIt(const MArgList& args) override {
        MStatus status = parseArgs(args);
        if (!status) return status;
        lastParsedSplitArgs = {placements,
                               splitIds,
                               splitEdges,
                               splitFactors,
                               nodeFactors,
                               internalPoints,
                               smoothingAngle.asRadians()};
        return status;
    }
    bool isUndoable() const override { return false; }
    static void* creator() { return new testSplitArgs; }
};

// vlPolySplit's arguments, applied without baking the tweaks first.
class testSplitKeepingTweaks : public vlPolySplit {
  public:
    MStatus doIt(const MArgList& args) override {
        if (!parseArgs(args)) return MS::kFailure;
        modifierNodeName = "polySplit";
        nodeNameSet = true;
        return applyModifier();
    }
    static void* creator() { return new testSplitKeepingTweaks; }
};

// testBadModifier <mesh>: an objectSet as the modifier node.
class testBadModifier : public polyModifierCmd {
  public:
    MStatus doIt(const MArgList& args) override {
        MSelectionList list;
        if (!list.add(args.asString(0)) || !list.getDagPath(0, targetPath)) return MS::kFailure;
        targetPathSet = true;
        modifierNodeName = "objectSet";
        nodeNameSet = true;
        return applyModifier();
    }
    MStatus undoIt() override { return revertModifier(); }
    MStatus redoIt() override { return reapplyModifier(); }
    bool isUndoable() const override { return true; }
    static void* creator() { return new testBadModifier; }
};
