// The picker's mesh queries: the ray against a mesh or its smooth preview, and the isolate-select set
// of the tracked view with the faces it shows.
#include <maya/M3dView.h>
#include <maya/MFloatPoint.h>
#include <maya/MFloatVector.h>
#include <maya/MFn.h>
#include <maya/MFnDagNode.h>
#include <maya/MFnDependencyNode.h>
#include <maya/MFnMesh.h>
#include <maya/MFnSet.h>
#include <maya/MFnSingleIndexedComponent.h>
#include <maya/MMatrix.h>
#include <maya/MPlug.h>
#include <maya/MSelectionList.h>

#include "frame/pluginGlobals.h"
#include "manipulators/pathMatrices.h"
#include "mesh/meshCache.h"
#include "mesh/smoothProxy.h"
#include "mesh/trackedView.h"
#include "overlay/hilitePick.h"
#include "overlay/redrawManager.h"

namespace {

constexpr float kMaxRayParam = 9999999.0f;
constexpr float kRayTolerance = 1e-6f;

// The panel whose view is the tracked one, as its last render recorded it; "" when none is.
MString trackedPanelName() {
    vlRedrawManager& manager = redrawManager();
    if (!manager.viewTracked) return "";
    zemViewRecord record;
    if (!findViewRecord(manager.trackedView.deviceContext(), record)) return "";
    return record.panelName;
}

MObject nodeNamed(const MString& name) {
    MSelectionList list;
    MObject node;
    if (list.add(name) && list.length() > 0) list.getDependNode(0, node);
    return node;
}

// The smoothed faces each of the mesh's faces became.
void proxyFaces(const zemSmoothProxy& proxy, const MIntArray& faces, MIntArray& out) {
    out.clear();
    for (unsigned int k = 0; k < faces.length(); ++k) {
        const int face = faces[k];
        if (face < 0 || face >= static_cast<int>(proxy.faceRanges.size())) continue;
        for (int s = proxy.faceRanges[face].first; s <= proxy.faceRanges[face].second; ++s) out.append(s);
    }
}

}  // namespace

MObject findIsolateSet() {
    const MString panel = trackedPanelName();
    if (panel.length() == 0) return MObject::kNullObj;
    const MString name = panel + "ViewSelectedSet";
    // Maya makes this set when the user turns isolate select on: it is the user's, and only filters.
    // The plug-in makes no set of this name, so it never deletes one (a hover used to delete an unmarked
    // set as an undo step, taking the user's isolate select away).
    MObject set = nodeNamed(name);
    if (set.isNull()) return set;
    const unsigned int flag = gPluginGlobals.nodeFlag;
    MFnDependencyNode node(set);
    if (!node.isFlagSet(flag)) node.setFlag(flag, true);
    return set;
}

bool isolateSetFaces(const MObject& set, const MDagPath& shapePath, MIntArray& faces) {
    faces.clear();
    MSelectionList members;
    MFnSet(set).getMembers(members, false);
    if (members.length() == 0) return true;
    for (unsigned int k = 0; k < members.length(); ++k) {
        MDagPath member;
        MObject component;
        if (!members.getDagPath(k, member, component)) continue;
        if (component.isNull()) {
            if (member == shapePath) {
                faces.clear();
                return true;
            }
            if (member.apiType() == MFn::kTransform && MFnDagNode(shapePath).isChildOf(member.node())) {
                faces.clear();
                return true;
            }
            continue;
        }
        MDagPath memberShape = member;
        memberShape.extendToShape();
        if (component.apiType() != MFn::kMeshPolygonComponent || !(memberShape == shapePath)) continue;
        MIntArray indices;
        MFnSingleIndexedComponent(component).getElements(indices);
        for (unsigned int i = 0; i < indices.length(); ++i) faces.append(indices[i]);
    }
    return faces.length() > 0;
}

bool intersectHiliteRay(const char*, const MDagPath& meshPath, MPoint rayPoint, MVector rayDirection,
                        const MIntArray* faceFilter, MFloatPointArray& hitPoints, MFloatArray& hitParams,
                        MIntArray& hitFaces, zemSmoothProxy*& proxy) {
    proxy = nullptr;
    MDagPath shape = meshPath;
    shape.extendToShape();
    MFnDependencyNode shapeNode(shape.node());
    // The level counts only while the preview is shown or picked on (every drag step asks).
    const bool preview = intPlug(shapeNode, "dsm") == 2 || intPlug(shapeNode, "ssm") == 1;
    if (preview && intPlug(shapeNode, "lev") != 0) findMeshCache(meshPath, proxy);

    if (proxy) {
        const MMatrix toObject = inverseWorldMatrixOfPath(meshPath);
        const MPoint point = rayPoint * toObject;
        const MVector direction = rayDirection * toObject;
        // The filter names the mesh's own faces; the preview's faces of those polygons stand for them.
        MIntArray smoothedFilter;
        if (faceFilter) proxyFaces(*proxy, *faceFilter, smoothedFilter);
        MFnMesh smoothed(proxy->smoothedMesh);
        MMeshIsectAccelParams accel = MFnMesh::autoUniformGridParams();
        const bool hit = smoothed.allIntersections(
            MFloatPoint(point), MFloatVector(direction), faceFilter ? &smoothedFilter : nullptr, nullptr,
            true, MSpace::kObject, kMaxRayParam, false, &accel, true, hitPoints, &hitParams, &hitFaces,
            nullptr, nullptr, nullptr, kRayTolerance);
        const MMatrix toWorld = worldMatrixOfPath(meshPath);
        for (unsigned int k = 0; k < hitPoints.length(); ++k) {
            const MPoint world = MPoint(hitPoints[k].x, hitPoints[k].y, hitPoints[k].z) * toWorld;
            hitPoints[k] = MFloatPoint(world);
            hitFaces[k] = originalFaceOfSmoothFace(*proxy, hitFaces[k]);
        }
        return hit;
    }

    MMeshIsectAccelParams accel = meshIntersectParams(meshPath);
    MFnMesh mesh(meshPath);
    return mesh.allIntersections(MFloatPoint(rayPoint), MFloatVector(rayDirection),
                                 const_cast<MIntArray*>(faceFilter), nullptr, true, MSpace::kWorld,
                                 kMaxRayParam, false, &accel, true, hitPoints, &hitParams, &hitFaces, nullptr,
                                 nullptr, nullptr, kRayTolerance);
}
