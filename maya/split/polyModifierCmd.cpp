// The mesh-modifier command base: the history path, the direct path, and their undo and redo.
#include "split/polyModifierCmd.h"

#include <maya/MFnDagNode.h>
#include <maya/MFnDependencyNode.h>
#include <maya/MFnNumericData.h>
#include <maya/MGlobal.h>
#include <maya/MPlugArray.h>

namespace {

// Later steps still run after a failing one (a best-effort restore), but the failure is kept.
void keepFailure(MStatus& result, MStatus step) {
    // The first failure wins: if a second step fails with A and a third with B, the result stays
    // A.
    if (!step && result) result = step;
}

}  // namespace

// applyModifier reads the mesh's state, then either puts a modifier node in front of the shape's
// inMesh or saves the mesh and edits it directly. revertModifier and reapplyModifier choose the
// same branch from hasHistory and recordsHistory, so those flags must keep their values from the
// first run. On the node path dgModifier holds the node and its connections, while dagModifier
// holds the copy made for a mesh without history. Undo therefore unwinds the graph first and the
// copy afterwards, and redo goes the other way.
polyModifierCmd::polyModifierCmd() = default;
polyModifierCmd::~polyModifierCmd() = default;

// The default leaves the new node at its attribute defaults. applyModifier does not look at the
// status an override returns.
MStatus polyModifierCmd::fillModifierNode(MObject&) {
    return MS::kSuccess;
}
// Called on the first run and again on each redo of the direct path, so an override must be able
// to repeat its edit from what it has stored.
MStatus polyModifierCmd::modifyMeshDirectly(MObject&) {
    return MS::kSuccess;
}

void polyModifierCmd::readMeshState() {
    targetPath.extendToShape();
    MFnDependencyNode shape(targetPath.node());
    // A connected inMesh means the shape gets its geometry from an upstream node.
    hasHistory = shape.findPlug("inMesh").isConnected();
    hasTweaks = false;
    MPlug pnts = shape.findPlug("pnts");
    // The array is sparse, so only existing elements are visited, by physical index, and the first
    // non-zero offset ends the search.
    for (unsigned i = 0; i < pnts.numElements() && !hasTweaks; ++i) {
        MPlug element = pnts.elementByPhysicalIndex(i);
        if (element.isNull()) continue;
        const MFloatVector v = readFloat3Plug(element);
        hasTweaks = v.x != 0 || v.y != 0 || v.z != 0;
    }
    int toggle = 0;
    MGlobal::executeCommand("constructionHistory -q -tgl", toggle, false, false);
    recordsHistory = toggle != 0;
}

MStatus polyModifierCmd::applyModifier() {
    if (!targetPathSet) return MS::kFailure;
    MDagPath shapePath = targetPath;
    if (!shapePath.extendToShape() || !shapePath.isValid() || shapePath.apiType() != MFn::kMesh)
        return MS::kFailure;
    if (!nodeTypeSet && !nodeNameSet) return MS::kFailure;
    readMeshState();

    // A mesh with history takes the node path even when recording is off, because its connected
    // inMesh would overwrite a direct edit at the next evaluation.
    if (hasHistory || recordsHistory) {
        MObject node;
        MStatus status = makeModifierNode(node);
        if (!status) {
            dgModifier.undoIt();
            return status;
        }
        // The parameters are set before the wiring, whose doIt makes the node live, so its first
        // evaluation already uses them.
        fillModifierNode(node);
        status = wireModifierNode(node);
        if (!status) takeBackWiring();
        return status;
    }
    // Both snapshots must be taken before the edit; if either fails the mesh is left unmodified.
    MStatus status = saveMeshForUndo();
    if (status) status = saveTweaksForUndo();
    if (!status) return status;
    MObject shape = targetPath.node();
    return modifyMeshDirectly(shape);
}

MStatus polyModifierCmd::makeModifierNode(MObject& node) {
    // The type id takes precedence when both a type and a name are set.
    MStatus status = MS::kFailure;
    if (nodeTypeSet)
        node = dgModifier.createNode(modifierNodeType, &status);
    else if (nodeNameSet)
        node = dgModifier.createNode(modifierNodeName, &status);
    if (!status) return status;
    MFnDependencyNode fn(node);
    // These are the two attributes gatherModifierEnds looks up for the wiring, checked here before
    // the graph is touched.
    if (!fn.hasAttribute("inputPolymesh") || !fn.hasAttribute("output")) {
        displayError("Invalid Modifier Node: inMesh and outMesh attributes are required.");
        return MS::kFailure;
    }
    return status;
}

// The gather steps depend on their order: the upstream step needs the inMesh plug that the mesh
// step fills in.
MStatus polyModifierCmd::wireModifierNode(MObject& node) {
    modifierWiring w;
    MStatus status = gatherMeshEnds(w);
    if (status) status = gatherUpstreamEnd(w);
    if (status) status = gatherModifierEnds(node, w);
    if (status) status = moveTweaksToNode(w);
    if (!status) return status;
    MPlug modifierInput(node, w.modifierInputAttr), modifierOutput(node, w.modifierOutputAttr);
    status = dgModifier.connect(w.upstreamSourcePlug, modifierInput);
    if (status) status = dgModifier.connect(modifierOutput, w.meshInMeshPlug);
    // The disconnect queued by gatherUpstreamEnd, if there was one, runs in this same doIt as the
    // new connections. One undoIt thus restores the old link as well.
    if (status) status = dgModifier.doIt();
    return status;
}

MStatus polyModifierCmd::gatherMeshEnds(modifierWiring& w) {
    MStatus status;
    w.meshShape = targetPath.node();
    MFnDagNode shape(w.meshShape, &status);
    if (!status) return status;
    w.meshTransform = shape.parent(0, &status);
    if (!status) return status;
    w.meshInMeshAttr = shape.attribute("inMesh", &status);
    if (!status) return status;
    w.meshInMeshPlug = MPlug(w.meshShape, w.meshInMeshAttr);
    return w.meshInMeshPlug.isNull() ? MStatus(MS::kFailure) : MStatus(MS::kSuccess);
}

MStatus polyModifierCmd::gatherUpstreamEnd(modifierWiring& w) {
    MStatus status;
    if (hasHistory) {
        MPlugArray sources;
        // The flags ask for the plugs that feed inMesh, and an input has at most one source, so
        // sources[0] is the whole answer.
        w.meshInMeshPlug.connectedTo(sources, true, false, &status);
        if (sources.length() == 0) return MS::kFailure;
        w.upstreamSourcePlug = sources[0];
        w.upstreamShape = w.upstreamSourcePlug.node();
        w.upstreamSourceAttr = w.upstreamSourcePlug.attribute();
        return dgModifier.disconnect(w.upstreamSourcePlug, w.meshInMeshPlug);
    }
    MFnDagNode shape(w.meshShape);
    // Without history nothing feeds the shape, so a copy of it becomes the source of the
    // unmodified mesh for the modifier node.
    w.upstreamTransform = shape.duplicate(false, false, &status);
    if (!status) return status;
    MFnDagNode duplicate(w.upstreamTransform);
    w.upstreamShape = duplicate.child(0, &status);
    if (!status) return status;
    // The copied shape is moved under the mesh's own transform, and carried out at once, so that
    // the duplicate's transform can then be deleted without taking the shape with it.
    status = dagModifier.reparentNode(w.upstreamShape, w.meshTransform);
    if (status) status = dagModifier.doIt();
    if (!status) return status;
    MFnDagNode copy(w.upstreamShape);
    // As an intermediate object the copy is not drawn, yet its outMesh still delivers geometry.
    status = copy.setIntermediateObject(true);
    if (!status) return status;
    w.upstreamSourceAttr = copy.attribute("outMesh");
    w.upstreamSourcePlug = MPlug(w.upstreamShape, w.upstreamSourceAttr);
    status = dagModifier.deleteNode(w.upstreamTransform);
    if (status) status = dagModifier.doIt();
    if (!status) return status;
    // Undo relies on this path: restoreMeshFromCopy reads the original mesh through it and
    // removeCopyTransform finds the copy's parent.
    return MDagPath::getAPathTo(w.upstreamShape, copyPath);
}

MStatus polyModifierCmd::gatherModifierEnds(MObject& node, modifierWiring& w) {
    MStatus status;
    MFnDependencyNode fn(node);
    w.modifierOutputAttr = fn.attribute("output", &status);
    if (status) w.modifierInputAttr = fn.attribute("inputPolymesh", &status);
    return status;
}

MStatus polyModifierCmd::moveTweaksToNode(modifierWiring&) {
    // The tweaks stay on the shape (see the class comment): nothing to carry.
    tweakIndices.clear();
    // With both lists empty, restoreTweaks writes nothing when this path is undone, even if
    // hasTweaks is set.
    tweakValues.clear();
    return MS::kSuccess;
}

MStatus polyModifierCmd::saveMeshForUndo() {
    MStatus status;
    MFnDagNode shape(targetPath.node());
    MObject duplicate = shape.duplicate(false, false, &status);
    if (!status) return status;
    MDagPath path;
    status = MDagPath::getAPathTo(duplicate, path);
    if (status) status = path.extendToShape();
    if (status) {
        MFnDependencyNode copy(path.node());
        // Only the mesh data is kept, in savedMesh. The duplicate is a temporary carrier and is
        // deleted below whether or not the read succeeded.
        status = copy.findPlug("outMesh").getValue(savedMesh);
    }
    MGlobal::deleteNode(duplicate);
    return status;
}

MStatus polyModifierCmd::saveTweaksForUndo() {
    tweakIndices.clear();
    tweakValues.clear();
    if (!hasTweaks) return MS::kSuccess;
    MFnDependencyNode shape(targetPath.node());
    MPlug pnts = shape.findPlug("pnts");
    for (unsigned i = 0; i < pnts.numElements(); ++i) {
        MPlug element = pnts.elementByPhysicalIndex(i);
        if (element.isNull()) continue;
        // Logical indices are stored because restoreTweaks addresses elements by them. Elements 3
        // and 8 may sit at physical positions 0 and 1, which can change when the array does.
        tweakIndices.append(static_cast<int>(element.logicalIndex()));
        tweakValues.append(readFloat3Plug(element));
    }
    return MS::kSuccess;
}

MStatus polyModifierCmd::revertModifier() {
    MStatus result = MS::kSuccess;
    if (hasHistory || recordsHistory) {
        // The node is detached first. The mesh is then restored while the copy is still in place,
        // and only after that is the copy moved back and removed.
        keepFailure(result, dgModifier.undoIt());
        if (!hasHistory) {
            keepFailure(result, restoreMeshFromCopy());
            keepFailure(result, dagModifier.undoIt());
            keepFailure(result, removeCopyTransform());
        }
        keepFailure(result, restoreTweaks());
        return result;
    }
    return revertDirectModification();
}

MStatus polyModifierCmd::removeCopyTransform() {
    // This must follow dagModifier.undoIt: before it, the copy's parent is the mesh's own
    // transform, and that would be deleted instead. The deletion is queued only once, since later
    // undos rerun the same modifier.
    if (!copyTransformRemovalQueued) {
        MFnDagNode copy(copyPath.node());
        MObject transform = copy.parent(0);
        if (transform.isNull()) return MS::kFailure;
        copyTransformRemoval.deleteNode(transform);
        copyTransformRemovalQueued = true;
    }
    return copyTransformRemoval.doIt();
}

void polyModifierCmd::takeBackWiring() {
    dgModifier.undoIt();
    // With history no copy was made, so undoing the graph changes is enough.
    if (hasHistory) return;
    dagModifier.undoIt();
    // The copy exists once the duplicate was made; its transform goes with it.
    if (copyPath.isValid()) removeCopyTransform();
}

MStatus polyModifierCmd::restoreMeshFromCopy() {
    if (hasHistory) return MS::kSuccess;
    MFnDagNode shape(targetPath.node());
    MPlug inMesh = shape.findPlug("inMesh"), outMesh = shape.findPlug("outMesh");
    MFnDependencyNode copy(copyPath.node());
    MPlug copyOutMesh = copy.findPlug("outMesh");
    // With tweaks on the shape the copy is connected to inMesh for a moment and dgeval forces the
    // shape to evaluate it. Without tweaks the copy's mesh data is written straight to outMesh.
    if (hasTweaks) {
        MDGModifier temporary;
        MStatus status = temporary.connect(copyOutMesh, inMesh);
        if (status) status = temporary.doIt();
        if (status)
            status = MGlobal::executeCommand("dgeval -src " + shape.fullPathName() + ".inMesh", false, false);
        // The temporary connection is taken off even after a failure, or the shape would keep the
        // copy as its input.
        keepFailure(status, temporary.undoIt());
        return status;
    }
    MObject data;
    MStatus status = copyOutMesh.getValue(data);
    if (status) status = outMesh.setValue(data);
    return status;
}

MStatus polyModifierCmd::restoreTweaks() {
    if (!hasTweaks) return MS::kSuccess;
    MStatus result = MS::kSuccess;
    MFnDependencyNode shape(targetPath.node());
    MPlug pnts = shape.findPlug("pnts");
    for (unsigned i = 0; i < tweakIndices.length(); ++i) {
        MObject data = makeFloat3Data(tweakValues[i]);
        // Writing by logical index puts each offset back on the element it was read from, whatever
        // the array's current layout.
        MPlug element = pnts.elementByLogicalIndex(static_cast<unsigned>(tweakIndices[i]));
        keepFailure(result, element.setValue(data));
    }
    return result;
}

MStatus polyModifierCmd::revertDirectModification() {
    MFnDagNode shape(targetPath.node());
    // Without tweaks the saved data can go straight back to outMesh, and no temporary node is
    // needed.
    if (!hasTweaks) return shape.findPlug("outMesh").setValue(savedMesh);
    MStatus result = MS::kSuccess;
    MPlug inMesh = shape.findPlug("inMesh");
    MStatus status;
    MObject duplicate = shape.duplicate(false, false, &status);
    // Nothing below can work without the duplicate, so this failure ends the undo at once; the
    // later ones are only recorded.
    if (!status) return status;
    MDagPath path;
    keepFailure(result, MDagPath::getAPathTo(duplicate, path));
    keepFailure(result, path.extendToShape());
    MFnDependencyNode copy(path.node());
    MPlug copyOutMesh = copy.findPlug("outMesh");
    // The duplicate was taken from the modified shape, so it is given the saved mesh before it
    // serves as the source.
    keepFailure(result, copyOutMesh.setValue(savedMesh));
    MDGModifier temporary;
    keepFailure(result, temporary.connect(copyOutMesh, inMesh));
    keepFailure(result, temporary.doIt());
    keepFailure(result,
                MGlobal::executeCommand("dgeval -src " + shape.fullPathName() + ".inMesh", false, false));
    // The connection is removed before the duplicate is deleted, and the tweaks are written last,
    // once the old mesh is back.
    keepFailure(result, temporary.undoIt());
    keepFailure(result, MGlobal::deleteNode(duplicate));
    keepFailure(result, restoreTweaks());
    return result;
}

MStatus polyModifierCmd::reapplyModifier() {
    if (hasHistory || recordsHistory) {
        MStatus result = MS::kSuccess;
        if (!hasHistory) {
            // The duplicate's transform must exist again before dagModifier repeats the move of
            // the shape out of it and its deletion. The graph comes last because its connection
            // starts at the copy.
            keepFailure(result, copyTransformRemoval.undoIt());
            keepFailure(result, dagModifier.doIt());
        }
        keepFailure(result, dgModifier.doIt());
        return result;
    }
    // The snapshots from the first run are not taken again; they still describe the mesh that the
    // next undo has to bring back.
    MObject shape = targetPath.node();
    return modifyMeshDirectly(shape);
}

MFloatVector polyModifierCmd::readFloat3Plug(const MPlug& plug) {
    MObject data;
    MFloatVector value;
    // An unreadable plug gives the zero vector, which readMeshState takes for no tweak.
    if (!plug.getValue(data)) return value;
    MFnNumericData numeric(data);
    numeric.getData(value.x, value.y, value.z);
    return value;
}

// The counterpart of readFloat3Plug: it packs three floats into the data object that a compound
// float plug takes in one setValue.
MObject polyModifierCmd::makeFloat3Data(const MFloatVector& value) {
    MFnNumericData numeric;
    MObject data = numeric.create(MFnNumericData::k3Float);
    numeric.setData(value.x, value.y, value.z);
    return data;
}
