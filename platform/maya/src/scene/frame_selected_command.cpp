// FrameSelected: the active view's camera keeps its direction and moves so that the selection (or,
// with nothing selected, every mesh) fills the view. With optionVar animateRoll on (Maya's default
// when it is not set) the camera travels there over several drawn frames, else it jumps in one.
#include <maya/M3dView.h>
#include <maya/MFnCamera.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "camera_math.h"
#include "scene.h"
#include "scene_commands.h"
#include "selection_data.h"

namespace mayasim {
namespace detail {

namespace {

const int kAnimatedFrames = 8;
const double kOrthographicDistance = 100.1;  // the start-up orthographic cameras' centre of interest

void addMeshPoints(SceneNode* shape, const std::set<int>* only, std::vector<MPoint>& out) {
    if (!shape || !shape->alive || !shape->mesh) return;
    const MMatrix world = worldMatrix(shape);
    const std::vector<Vec3>& points = shape->mesh->points;
    auto add = [&](int v) {
        if (v >= 0 && v < static_cast<int>(points.size()))
            out.push_back(MPoint(points[v].x, points[v].y, points[v].z) * world);
    };
    if (!only) {
        for (int v = 0; v < static_cast<int>(points.size()); ++v) add(v);
        return;
    }
    for (int v : *only) add(v);
}

// Vertex ids that a component item covers.
std::set<int> itemVertexIds(const SelectionItem& item) {
    const MeshTopology& t = item.node->mesh->topo;
    std::set<int> ids;
    for (int e : item.component.elements) {
        if (item.componentType == MFn::kMeshVertComponent) ids.insert(e);
        if (item.componentType == MFn::kMeshEdgeComponent && e >= 0 && e < t.numEdges()) {
            ids.insert(t.edgeVerts[2 * e]);
            ids.insert(t.edgeVerts[2 * e + 1]);
        }
        if (item.componentType == MFn::kMeshPolygonComponent && e >= 0 && e < t.numFaces())
            for (int c = t.faceStart[e]; c < t.faceStart[e + 1]; ++c) ids.insert(t.faceVerts[c]);
    }
    return ids;
}

std::vector<MPoint> pointsToFrame() {
    std::vector<MPoint> points;
    for (const SelectionItem& item : SelectionData::of(activeList()).items) {
        if (!item.node || !item.node->alive) continue;
        if (item.componentType != MFn::kInvalid) {
            if (!item.node->mesh) continue;
            const std::set<int> ids = itemVertexIds(item);
            addMeshPoints(item.node, &ids, points);
        } else if (SceneNode* shape = shapeOf(item.node); shape && shape->mesh) {
            addMeshPoints(shape, nullptr, points);
        } else if (SceneNode* t = transformOf(item.node)) {
            const MMatrix m = worldMatrix(t);
            points.push_back(MPoint(m[3][0], m[3][1], m[3][2]));
        }
    }
    if (!activeList().isEmpty()) return points;
    for (SceneNode* node : allNodes()) {
        double intermediate = 0;
        getAttr(node, "intermediateObject", intermediate);
        if (node->mesh && intermediate == 0) addMeshPoints(node, nullptr, points);
    }
    return points;
}

bool animationOn(mel::Interpreter& in) {
    const mel::Value* v = in.optionVars().get("animateRoll");
    return !v || v->asInt() != 0;
}

}  // namespace

void registerFrameSelectedCommand(mel::Interpreter& in) {
    in.registerCommand("FrameSelected", [](mel::Interpreter& in, const mel::Call&, mel::Value&) {
        const std::vector<MPoint> points = pointsToFrame();
        M3dView view = M3dView::active3dView();
        MDagPath cameraPath;
        if (points.empty() || !view.getCamera(cameraPath)) return true;
        MFnCamera camera(cameraPath);
        SceneNode* cameraNode = DagAccess::node(cameraPath);

        MPoint low = points[0], high = points[0];
        for (const MPoint& p : points) {
            low = MPoint(std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z));
            high = MPoint(std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z));
        }
        // Halved before they are added, so that points near the ends of the double range give a finite
        // centre and size.
        const MPoint center(low.x / 2 + high.x / 2, low.y / 2 + high.y / 2, low.z / 2 + high.z / 2);
        const double radius = std::max(
            std::hypot(high.x / 2 - low.x / 2, high.y / 2 - low.y / 2, high.z / 2 - low.z / 2), 1e-3);

        // From a place that is not finite there is no way to travel: the camera jumps. Its directions are
        // read from its transform without that place, which would make them not finite too.
        const MPoint from = camera.eyePoint(MSpace::kWorld);
        const bool fromFinite = std::isfinite(from.x) && std::isfinite(from.y) && std::isfinite(from.z);
        if (!fromFinite && cameraNode && cameraNode->parent)
            for (const char* name : {"translateX", "translateY", "translateZ"})
                setAttr(cameraNode->parent, name, 0.0);
        const MVector direction = camera.viewDirection(MSpace::kWorld).normal();
        const MVector up = camera.upDirection(MSpace::kWorld);
        const double hfov = camera.horizontalFieldOfView(), aspect = camera.aspectRatio();
        double distance = camera.centerOfInterest();
        // The width and the distance stay within what the navigation keeps a camera in: a selection too
        // large for them is framed as far out as the camera goes.
        if (camera.isOrtho()) {
            const int w = view.portWidth(), h = view.portHeight();
            const double width = 2 * radius * std::max(1.0, h > 0 ? static_cast<double>(w) / h : 1.0);
            camera.setOrthoWidth(std::clamp(width, kNarrowestWidth, kWidestWidth));
        } else {
            double portH = 0, portV = 0;
            camera.getPortFieldOfView(view.portWidth(), view.portHeight(), portH, portV);
            distance = radius / std::sin(std::min(portH, portV) / 2);
        }
        // An orthographic camera whose distance is not a usable number stands as far off as the start-up
        // ones do, or outside the selection.
        if (!std::isfinite(distance) || distance <= 0) distance = std::max(kOrthographicDistance, 2 * radius);
        distance = std::clamp(distance, kNearestDistance, kFarthestDistance);
        const MPoint to = center - direction * distance;
        const int frames = animationOn(in) && fromFinite ? kAnimatedFrames : 1;
        for (int i = 1; i <= frames; ++i) {
            const double t = static_cast<double>(i) / frames;
            camera.set(i == frames ? to : from + (to - from) * t, direction, up, hfov, aspect);
            view.refresh(false, true);
        }
        setAttr(cameraNode, "centerOfInterest", distance);
        return true;
    });
}

}  // namespace detail
}  // namespace mayasim
