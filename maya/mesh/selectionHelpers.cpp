// Conversions and tests over selection lists, and the mesh plugs the tools read and write.
#include "mesh/selectionHelpers.h"

#include <maya/MFnDependencyNode.h>
#include <maya/MFnMesh.h>
#include <maya/MFnSingleIndexedComponent.h>
#include <maya/MIntArray.h>
#include <maya/MItSelectionList.h>
#include <maya/MObject.h>
#include <maya/MPlug.h>

#include <vector>

// Components of the same mesh are merged into one output item. The output is cleared before the
// input is read, so the two arguments must be different lists.
bool convertToVertices(const MSelectionList& selection, MSelectionList& vertices) {
    vertices.clear();
    for (MItSelectionList it(selection, MFn::kMeshComponent); !it.isDone(); it.next()) {
        MDagPath path;
        MObject component;
        if (!it.getDagPath(path, component) || component.isNull()) continue;
        const MFn::Type type = component.apiType();
        if (type == MFn::kMeshVertComponent) {
            vertices.add(path, component, true);
            continue;
        }
        if (type != MFn::kMeshPolygonComponent && type != MFn::kMeshEdgeComponent) continue;
        MFnMesh mesh(path);
        MFnSingleIndexedComponent source(component);
        MIntArray elements;
        source.getElements(elements);
        MFnSingleIndexedComponent converted;
        // create() attaches the function set to the new component, so the elements added below
        // land in `result`.
        MObject result = converted.create(MFn::kMeshVertComponent);
        for (unsigned i = 0; i < elements.length(); ++i) {
            if (type == MFn::kMeshPolygonComponent) {
                MIntArray corners;
                if (!mesh.getPolygonVertices(elements[i], corners)) continue;
                converted.addElements(corners);
            } else {
                int2 ends;
                if (!mesh.getEdgeVertices(elements[i], ends)) continue;
                converted.addElement(ends[0]);
                converted.addElement(ends[1]);
            }
        }
        if (converted.elementCount() > 0) vertices.add(path, result, true);
    }
    return vertices.length() != 0;
}

bool selectionHasPath(const MSelectionList& selection) {
    for (unsigned i = 0; i < selection.length(); ++i) {
        // Declared inside the loop so that an item without a DAG path leaves it invalid, rather
        // than holding the previous item's path.
        MDagPath path;
        selection.getDagPath(i, path);
        if (path.fullPathName().length() == 0 || !path.isValid()) return false;
    }
    return true;
}

namespace {

// The path is taken by value because extendToShape() changes it. `status` reports a failure of
// either step, so callers test it before they use the plug.
MPlug shapePlug(MDagPath path, const char* name, MStatus& status) {
    path.extendToShape();
    MFnDependencyNode node(path.node(), &status);
    if (!status) return MPlug();
    return node.findPlug(name, &status);
}

}  // namespace

bool getSmoothPreview(const MDagPath& mesh, int& value) {
    MStatus status;
    MPlug plug = shapePlug(mesh, "dsm", status);
    int read = 0;
    if (!status || !plug.getValue(read)) return false;
    value = read;
    return true;
}

// Both modes are plain ints and the selection mode comes first, although it is written last, so
// swapped arguments would still compile. A missing plug skips only its own write.
void setSmoothPreview(const MDagPath& mesh, int selectionMode, int displayMode) {
    MStatus status;
    MPlug display = shapePlug(mesh, "dsm", status);
    if (status) display.setValue(displayMode);
    MPlug selection = shapePlug(mesh, "ssm", status);
    if (status) selection.setValue(selectionMode);
}

// Tests the node the path itself ends at, without extending to the shape, so a transform path
// answers for the transform. A node or plug that cannot be read counts as not intermediate.
bool isIntermediateObject(const MDagPath& path) {
    MStatus status;
    MFnDependencyNode node(path.node(), &status);
    if (!status) return false;
    MPlug plug = node.findPlug("intermediateObject", &status);
    bool value = false;
    if (!status || !plug.getValue(value)) return false;
    return value;
}
