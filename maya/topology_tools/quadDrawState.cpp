// Quad Draw's shared state and the services zemCtx calls on it.
#include "quadDrawState.h"

#include <maya/MSelectionList.h>

zemQuadDrawMeshes quadDrawMeshes;
MPointArray quadDrawDotPoints;
MVectorArray quadDrawDotNormals;
zemHitRecord quadDrawSavedHilite;

MDagPath quadDrawBuildMeshPath() {
    const MDagPath& build = quadDrawMeshes.quadDrawBuild;
    if (!build.isValid() || build.fullPathName().length() == 0) return MDagPath();
    MDagPath shape = build;
    return shape.extendToShape() ? shape : MDagPath();
}

bool findDagPathByName(const MString& name, MDagPath& out) {
    out = MDagPath();
    MSelectionList list;
    list.add(name);
    if (list.length() == 0) return false;
    list.getDagPath(0, out);
    return true;
}

// The drawing itself comes with the Quad Draw mode; until then these change nothing.

void addQuadDrawDot(const MPoint&) {}

void shrinkWrapBuildMesh() {}

bool applyQuadDrawMesh(const quadDrawMeshCopy&, MDagPath) {
    return false;
}

int quadDrawAction() {
    return 0;
}
