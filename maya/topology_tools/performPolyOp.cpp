// Starting an interactive operation: the kind a selection calls for, Maya's command run on every
// selected mesh at once, the history nodes recorded, and the creating command's undo kept in step
// with the tool's own.
#include <maya/MDGModifier.h>
#include <maya/MDagPath.h>
#include <maya/MFn.h>
#include <maya/MFnDependencyNode.h>
#include <maya/MGlobal.h>
#include <maya/MItMeshEdge.h>
#include <maya/MObject.h>
#include <maya/MPlug.h>
#include <maya/MPlugArray.h>
#include <maya/MSelectionList.h>
#include <maya/MStringArray.h>
#include <windows.h>

#include <cstring>

#include "frame/eventCallbacks.h"
#include "mesh/meshHelpers.h"
#include "mesh/selectionHelpers.h"
#include "mesh/symmetryQueries.h"
#include "mesh/symmetryRevalidate.h"
#include "mesh/symmetrySelection.h"
#include "mesh/topoSymmetry.h"
#include "topology_tools/bridgeSelection.h"
#include "topology_tools/zemPolyOpParams.h"

namespace {

const int kVertexType = 541, kEdgeType = 538, kFaceType = 539;

// The component type a selection string names, 0 for none.
int componentTypeOfString(const MString& text) {
    const char* s = text.asChar();
    if (std::strstr(s, ".vtx[")) return kVertexType;
    if (std::strstr(s, ".e[")) return kEdgeType;
    if (std::strstr(s, ".f[")) return kFaceType;
    return 0;
}

bool isMeshComponent(const MObject& component) {
    const MFn::Type type = component.apiType();
    return type == MFn::kMeshVertComponent || type == MFn::kMeshEdgeComponent ||
           type == MFn::kMeshPolygonComponent;
}

// Item i of the list holds mesh components; its shape's path, and whether that shape is an
// intermediate object.
bool meshComponentItem(const MSelectionList& list, unsigned int i, MDagPath& shape, MObject& component,
                       bool& intermediate) {
    if (!list.getDagPath(i, shape, component) || component.isNull() || !isMeshComponent(component))
        return false;
    shape.extendToShape();
    intermediate = isIntermediateObject(shape);
    return true;
}

// Kinds of node whose result is kept cached and whose creating command one undo takes back.
bool isCachedKind(int kind) {
    return kind == kPolyOpBevel || kind == kPolyOpExtrudeFace || kind == kPolyOpExtrudeEdge ||
           kind == kPolyOpExtrudeVertex;
}

void setCaching(const MObject& node) {
    MStatus status;
    MFnDependencyNode fn(node, &status);
    if (!status) return;
    MPlug plug = fn.findPlug("caching", &status);
    if (status && !plug.isNull()) plug.setValue(1);
}

bool keyHeld(int key) {
    return (GetAsyncKeyState(key) & 0x8000) != 0;
}

// The MEL command of kind K before " -ch true %s"; sets `curve` when the face extrusion follows one.
MString commandOfKind(int kind, bool& curve) {
    switch (kind) {
        case kPolyOpBevel:
            return "ConvertSelectionToEdges; polyBevel -segments 1 -mergeVertices true -angleTolerance 90 "
                   "-offsetAsFraction true";
        case kPolyOpExtrudeFace: {
            MString command = MString("polyExtrudeFacet") + (keyHeld(VK_MENU) ? " -kft false" : " -kft true");
            MString curveName;
            MGlobal::executeCommand("vL_getSelCurve", curveName, false, false);
            if (curveName.length() != 0) {
                command += " -inputCurve " + curveName;
                curve = true;
            }
            return command;
        }
        case kPolyOpExtrudeEdge:
            return MString("polyExtrudeEdge") + (keyHeld(VK_MENU) ? " -kft false" : " -kft true");
        case kPolyOpExtrudeVertex:
            return "polyExtrudeVertex -width 0.3 -length 0 -divisions 1";
        default:
            return "";
    }
}

MString quoted(const MString& text) {
    return "\"" + text + "\"";
}

// Whether a selected edge has a face on each side (is not on the border).
bool hasInteriorEdge(const MSelectionList& list) {
    for (unsigned int i = 0; i < list.length(); ++i) {
        MDagPath path;
        MObject component;
        if (!list.getDagPath(i, path, component) || component.apiType() != MFn::kMeshEdgeComponent) continue;
        for (MItMeshEdge edge(path, component); !edge.isDone(); edge.next())
            if (!edge.onBoundary()) return true;
    }
    return false;
}

}  // namespace

int polyOpKindForSelection(const MSelectionList& list, int requestedKind, int& componentType) {
    componentType = 0;
    for (unsigned int i = 0; i < list.length(); ++i) {
        MDagPath shape;
        MObject component;
        bool intermediate = false;
        if (!meshComponentItem(list, i, shape, component, intermediate) || intermediate) continue;
        MStringArray strings;
        list.getSelectionStrings(i, strings);
        for (unsigned int s = 0; s < strings.length(); ++s)
            if (const int type = componentTypeOfString(strings[s])) componentType = type;
    }
    switch (componentType) {
        case kVertexType:
            return kPolyOpExtrudeVertex;
        case kFaceType:
            return requestedKind == kPolyOpBevel ? kPolyOpBevel : kPolyOpExtrudeFace;
        case kEdgeType:
            break;
        default:
            return kPolyOpNone;
    }
    if (requestedKind == kPolyOpBevel) return kPolyOpBevel;
    return requestedKind == kPolyOpAuto && hasInteriorEdge(list) ? kPolyOpBevel : kPolyOpExtrudeEdge;
}

namespace {

// Runs an operation's command with the undo queue on, so that what it does can be taken back;
// `switchedOn` tells the caller to switch the queue off again. A command run in `runIn` keeps its undo
// in that modifier: nothing enters the queue (or a command still open around this one), so taking a
// trial back can touch no step of the user's and leaves nothing to redo, and a caller that keeps the
// modifier makes the operation part of its own step. `expression` is the command as a MEL expression,
// for the names the command answers there.
void runOpCommand(const MString& command, const MString& expression, MStringArray& names, bool& switchedOn,
                  MDGModifier* runIn) {
    if (isUndoEnabled() == 0) {
        MGlobal::executeCommand("undoInfo -stateWithoutFlush on", false, false);
        switchedOn = true;
    }
    if (!runIn) {
        MGlobal::executeCommand(command, names, true, true);
        return;
    }
    // Caught, so that a command failing half-way still counts as run and its undo is kept.
    runIn->commandToExecute(
        "global string $vL_polyOpTrialNames[]; $vL_polyOpTrialNames = {}; catch("
        "$vL_polyOpTrialNames = " +
        expression + ");");
    runIn->doIt();
    MGlobal::executeCommand("global string $vL_polyOpTrialNames[]; $vL_polyOpTrialNames", names, false,
                            false);
}

// `runIn` runs the operation's command and keeps its undo (a trial, or a caller's own step); `trial`
// tells that it will be taken back whatever it gave.
bool makePolyOp(zemPolyOpParams& params, const MSelectionList& selection, int requestedKind, bool* usesCurve,
                bool& undoSwitchedOn, MString& problem, MDGModifier* runIn, bool trial) {
    if (usesCurve) *usesCurve = false;
    setPolyOpDefaults(params);
    params.nodeNames.clear();
    params.closingNodes.clear();
    params.oppositeTwistNodes.clear();
    params.twistOrientationKnown = false;
    params.oppositeOffsetNodes.clear();
    params.offsetOrientationKnown = false;
    setUpstreamCaching(selection);
    const int activeSide = topoSymmetry.activeSide;
    // On the symmetry mesh the operation works on both halves at once, however the selection was
    // made: the mirrors of its components join it, so that the mesh stays symmetric.
    MSelectionList list = selection;
    addMirroredComponents(list);
    topoSymmetry.activeSide = activeSide;

    MStringArray names;
    MStringArray bridgeEntries;
    if (requestedKind == kPolyOpBridge && mirroredBridgeEntries(selection, bridgeEntries)) {
        // On the symmetry mesh each pair of groups is bridged in turn, selected alone, in one undo step;
        // the selection is put back afterwards.
        const MString call = "vL_execObjStrings(" + melStringArrayLiteral(bridgeEntries, false) +
                             ", \"vL_bridgeComponents(\\\"%s\\\")\", \"\")";
        runOpCommand(call, call, names, undoSwitchedOn, runIn);
        MGlobal::setActiveSelectionList(selection);
    } else if (requestedKind == kPolyOpBridge) {
        runOpCommand("nPerformPolyBridgeEdge", "`nPerformPolyBridgeEdge`", names, undoSwitchedOn, runIn);
    } else {
        int componentType = 0;
        const int kind = polyOpKindForSelection(list, requestedKind, componentType);
        bool curve = false;
        // An edge with a face on each side extruded would stand as a fin: the edge would lie on three
        // faces. Nothing is run, so nothing is left to undo or redo.
        if (kind == kPolyOpExtrudeEdge && hasInteriorEdge(list)) {
            problem = "would give an edge that has a face on each side a third face";
            params.kind = kPolyOpExtrudeEdge;
            return false;
        }
        MString command = commandOfKind(kind, curve);
        if (usesCurve) *usesCurve = curve;
        if (command.length() != 0) {
            MStringArray entries;
            for (unsigned int i = 0; i < list.length(); ++i) {
                MDagPath shape;
                MObject component;
                bool intermediate = false;
                if (!meshComponentItem(list, i, shape, component, intermediate) || intermediate ||
                    static_cast<int>(component.apiType()) != componentType)
                    continue;
                MStringArray strings;
                list.getSelectionStrings(i, strings);
                MString entry;
                for (unsigned int s = 0; s < strings.length(); ++s)
                    if (componentTypeOfString(strings[s]) == componentType) entry += " " + strings[s];
                entries.append(entry);
            }
            command += " -ch true %s";
            const MString post = requestedKind == kPolyOpBevel && kind == kPolyOpExtrudeVertex
                                     ? "performPolyDeleteElements"
                                     : "";
            const MString call = "vL_execObjStrings(" + melStringArrayLiteral(entries, false) + ", " +
                                 quoted(command) + ", " + quoted(post) + ")";
            runOpCommand(call, call, names, undoSwitchedOn, runIn);
        }
    }

    // Names that do not resolve stay in the record (its readers skip them), but only a node that
    // exists makes the operation a success, and the last one that exists gives the kind.
    bool resolved = false;
    int kind = kPolyOpNone;
    for (unsigned int i = 0; i < names.length(); ++i) {
        params.nodeNames.append(names[i]);
        MSelectionList byName;
        MObject node;
        if (!byName.add(names[i]) || byName.length() != 1 || !byName.getDependNode(0, node) || node.isNull())
            continue;
        const int type = node.apiType();
        if (isCachedKind(type)) setCaching(node);
        kind = type;
        resolved = true;
    }
    if (names.length() != 0) params.kind = kind;
    if (!resolved) return false;
    noteClosingNodes(params);
    // A trial is taken back whatever it gave: the symmetry map is checked against what stays.
    if (!trial && symmetryActive()) revalidateSymmetry();
    topoSymmetry.activeSide = activeSide;
    return true;
}

// The warning for an operation taken back because its result would be no sound mesh.
MString refusalOfKind(int requestedKind, int kind, const MString& problem) {
    if (requestedKind == kPolyOpBridge) return "ZEM: Bridge cannot join these two sides: it " + problem + ".";
    const char* what = kind == kPolyOpBevel ? "bevel" : "extrusion";
    return MString("ZEM: The ") + what + " was not made: it " + problem + ".";
}

}  // namespace

bool performPolyOp(zemPolyOpParams& params, const MSelectionList& selection, int requestedKind,
                   bool* usesCurve, MDGModifier* kept) {
    bool undoSwitchedOn = false;
    MString refused;
    // What cannot be told before the command runs (a bridge laid over faces) is told by a trial. An
    // undo could not take the operation back exactly: inside another undoable command (a tool entry, a
    // hotkey's or menu row's MEL) its step is not on the queue yet and the undo would take the user's
    // step before it; and an undone operation could still be redone.
    MString problem;
    bool made = false;
    {
        MDGModifier trial;
        made = makePolyOp(params, selection, requestedKind, usesCurve, undoSwitchedOn, refused, &trial, true);
        if (made) problem = opResultProblem(params);
        trial.undoIt();
    }
    if (refused.length() != 0) {
        MGlobal::displayWarning(refusalOfKind(requestedKind, params.kind, refused));
        params.kind = kPolyOpNone;
    } else if (problem.length() != 0) {
        MGlobal::displayWarning(refusalOfKind(requestedKind, params.kind, problem));
        params.nodeNames.clear();
        params.kind = kPolyOpNone;
        made = false;
    } else if (made) {
        made = makePolyOp(params, selection, requestedKind, usesCurve, undoSwitchedOn, refused, kept, false);
    }
    if (undoSwitchedOn) MGlobal::executeCommand("undoInfo -stateWithoutFlush off", false, false);
    return made;
}

void setUpstreamCaching(const MSelectionList& list) {
    for (unsigned int i = 0; i < list.length(); ++i) {
        MDagPath shape;
        MObject component;
        bool intermediate = false;
        if (!meshComponentItem(list, i, shape, component, intermediate)) continue;
        MStatus status;
        MFnDependencyNode fn(shape.node(), &status);
        if (!status) continue;
        MPlug inMesh = fn.findPlug("inMesh", &status);
        MPlugArray sources;
        if (!status || !inMesh.connectedTo(sources, true, false) || sources.length() == 0) continue;
        const MObject node = sources[0].node();
        if (isCachedKind(node.apiType())) setCaching(node);
    }
}

bool undoPolyOpOnIdle(const zemPolyOpParams& params) {
    if (isCachedKind(params.kind))
        MGlobal::executeCommandOnIdle(
            "{ string $undoName = `undoInfo -q -un`; if (substring($undoName, 1, 17) "
            "== \"vL_execObjStrings\") { undo; } }",
            false);
    return true;
}

bool redoPolyOpOnIdle(const zemPolyOpParams& params) {
    if (isCachedKind(params.kind))
        MGlobal::executeCommandOnIdle(
            "{ string $undoName = `undoInfo -q -rn`; if (substring($undoName, 1, 17) "
            "== \"vL_execObjStrings\") { redo; } }",
            false);
    return true;
}
