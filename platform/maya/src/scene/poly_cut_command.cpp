// MEL polyCut: cuts the named faces of one mesh along a plane, given by a point (-pc, UI units) and
// the rotation (-ro, degrees, XYZ order) whose z axis is the plane's normal. With history (-ch on, or a
// mesh that has history) the cut is a "polyCut" node in front of the shape, computed with the split
// engine like polySplit; otherwise the mesh changes in place. One undo step, named by its text.
//
// Each named face is split where its boundary meets the plane: a face the plane crosses at exactly two
// places (vertices or points inside edges) that are not the two ends of one of its sides is divided
// there. The faces are cut one after the other, so a neighbour already divided meets the plane at the
// vertex its neighbour's cut added.
#include <maya/MDistance.h>
#include <maya/MEulerRotation.h>
#include <maya/MMatrix.h>
#include <maya/MVector.h>

#include <cmath>
#include <functional>
#include <map>

#include "../call_args.h"
#include "../core.h"
#include "../undo.h"
#include "graph.h"
#include "mel_args.h"
#include "mesh_access.h"
#include "modifier_insertion.h"
#include "scene.h"
#include "scene_commands.h"
#include "selection_data.h"

namespace mayasim {
namespace detail {

namespace {

const GraphAttr kCutAttrs[] = {
    {"inputPolymesh", "ip", GraphKind::Mesh, false, {}},
    {"output", "out", GraphKind::Mesh, false, {}},
    {"inputComponents", "ics", GraphKind::Int, true, {}},  // the face ids
    {"cutPlaneCenter",
     "pc",
     GraphKind::Float3,
     false,
     {{"cutPlaneCenterX", "pcx"}, {"cutPlaneCenterY", "pcy"}, {"cutPlaneCenterZ", "pcz"}}},
    // Degrees, as the command gives them.
    {"cutPlaneRotate",
     "ro",
     GraphKind::Float3,
     false,
     {{"cutPlaneRotateX", "rx"}, {"cutPlaneRotateY", "ry"}, {"cutPlaneRotateZ", "rz"}}},
    // The shape's world matrix at the cut, by row: the plane is given in world space.
    {"worldMatrix", "wm", GraphKind::Number, true, {}}};

struct CutPlane {
    Vec3 point;
    Vec3 normal;
};

double attr(const SceneNode* node, const std::string& key) {
    auto it = node->attrs.find(key);
    return it == node->attrs.end() ? 0.0 : it->second;
}

// Where a face side meets the plane: the side's edge and t from the edge's first vertex.
struct Crossing {
    int edge;
    double t;
    int vertex;  // the vertex it lands on, -1 inside the edge
};

// Cuts face f of the mesh; false when the plane does not divide it.
bool cutFace(MeshData& mesh, int f, const CutPlane& plane, const MMatrix& world) {
    const MeshTopology& topo = mesh.topo;
    if (f < 0 || f >= topo.numFaces()) return false;
    const int first = topo.faceStart[f], count = topo.faceSize(f);
    std::vector<double> side(count);
    for (int i = 0; i < count; ++i) {
        const Vec3& p = mesh.points[topo.faceVerts[first + i]];
        const MPoint w = MPoint(p.x, p.y, p.z) * world;
        side[i] = (w.x - plane.point.x) * plane.normal.x + (w.y - plane.point.y) * plane.normal.y +
                  (w.z - plane.point.z) * plane.normal.z;
        if (std::fabs(side[i]) < 1e-7) side[i] = 0;
    }
    std::vector<Crossing> found;
    std::vector<int> corners;
    for (int i = 0; i < count; ++i) {
        const int j = (i + 1) % count;
        const int e = topo.faceEdges[first + i];
        const int v = topo.faceVerts[first + i];
        const int edgeFirst = topo.edgeVerts[2 * e];
        if (side[i] == 0) {
            found.push_back({e, edgeFirst == v ? 0.0 : 1.0, v});
            corners.push_back(i);
        } else if (side[j] != 0 && (side[i] < 0) != (side[j] < 0)) {
            const double atFirst = edgeFirst == v ? side[i] : side[j];
            const double atSecond = edgeFirst == v ? side[j] : side[i];
            found.push_back({e, atFirst / (atFirst - atSecond), -1});
        }
    }
    if (found.size() != 2) return false;
    // Two neighbouring corners: the plane runs along a side, which divides nothing.
    if (corners.size() == 2 &&
        ((corners[0] + 1) % count == corners[1] || (corners[1] + 1) % count == corners[0]))
        return false;
    return splitMesh(mesh, {0, 0}, {found[0].edge, found[1].edge}, {found[0].t, found[1].t}, {});
}

MMatrix storedWorld(const SceneNode* node) {
    MMatrix m;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) m[r][c] = attr(node, "worldMatrix[" + std::to_string(4 * r + c) + "]");
    return m;
}

CutPlane planeOf(const SceneNode* node) {
    const double toRadians = M_PI / 180.0;
    const MEulerRotation rotation(attr(node, "cutPlaneRotate.cutPlaneRotateX") * toRadians,
                                  attr(node, "cutPlaneRotate.cutPlaneRotateY") * toRadians,
                                  attr(node, "cutPlaneRotate.cutPlaneRotateZ") * toRadians);
    const MVector n = MVector(0, 0, 1).rotateBy(rotation);
    auto internal = [](double ui) { return MDistance::uiToInternal(ui); };
    return {{internal(attr(node, "cutPlaneCenter.cutPlaneCenterX")),
             internal(attr(node, "cutPlaneCenter.cutPlaneCenterY")),
             internal(attr(node, "cutPlaneCenter.cutPlaneCenterZ"))},
            {n.x, n.y, n.z}};
}

void cutFaces(MeshData& mesh, const SceneNode* node) {
    const CutPlane plane = planeOf(node);
    const MMatrix world = storedWorld(node);
    const std::string prefix = "inputComponents[";
    for (auto it = node->attrs.lower_bound(prefix); it != node->attrs.end(); ++it) {
        if (it->first.compare(0, prefix.size(), prefix) != 0) break;
        cutFace(mesh, static_cast<int>(it->second), plane, world);
    }
}

bool polyCut(mel::Interpreter& in, const mel::Call& call, mel::Value& result) {
    CommandArgs a;
    if (!parseCommandArgs(
            in, call,
            {{"ch", "constructionHistory", 1}, {"pc", "cutPlaneCenter", 3}, {"ro", "cutPlaneRotate", 3}}, a))
        return false;
    SceneNode* shape = nullptr;
    std::vector<int> faces;
    for (const std::string& word : a.positional) {
        std::vector<SelectionItem> items;
        std::string error;
        if (!parseSelectionString(word, items, &error)) {
            in.error("polyCut: " + error);
            return false;
        }
        for (const SelectionItem& item : items) {
            SceneNode* s = shapeOf(item.node);
            if (!s || !s->mesh || item.componentType != MFn::kMeshPolygonComponent) continue;
            if (shape && s != shape) {
                in.error("polyCut: the faces must belong to one mesh");
                return false;
            }
            shape = s;
            const int all = item.component.completeCount;
            if (all >= 0)
                for (int f = 0; f < all; ++f) faces.push_back(f);
            else
                faces.insert(faces.end(), item.component.elements.begin(), item.component.elements.end());
        }
    }
    if (!shape || faces.empty()) {
        in.error("polyCut: no mesh faces given");
        return false;
    }
    double numbers[6] = {0, 0, 0, 0, 0, 0};
    const char* flags[2] = {"cutPlaneCenter", "cutPlaneRotate"};
    for (int f = 0; f < 2; ++f) {
        if (!a.has(flags[f])) continue;
        const std::vector<std::string>& values = a.uses.at(flags[f]).back();
        for (size_t i = 0; i < 3 && i < values.size(); ++i)
            if (!parseNumber(values[i], numbers[3 * f + i])) {
                in.error(std::string("polyCut: -") + flags[f] + " takes three numbers");
                return false;
            }
    }
    bool history = true;
    if (a.has("constructionHistory")) {
        const std::string v = a.text("constructionHistory");
        history = !(v == "off" || v == "0" || v == "false");
    }
    const bool hasInput = shapeHasHistory(shape);

    SceneNode* node = createNode("polyCut", "polyCut#", nullptr);
    const char* centre[3] = {"cutPlaneCenterX", "cutPlaneCenterY", "cutPlaneCenterZ"};
    const char* rotate[3] = {"cutPlaneRotateX", "cutPlaneRotateY", "cutPlaneRotateZ"};
    for (int i = 0; i < 3; ++i) {
        node->attrs[std::string("cutPlaneCenter.") + centre[i]] = numbers[i];
        node->attrs[std::string("cutPlaneRotate.") + rotate[i]] = numbers[3 + i];
    }
    for (size_t i = 0; i < faces.size(); ++i)
        node->attrs["inputComponents[" + std::to_string(i) + "]"] = faces[i];
    MeshTarget target;
    meshTargetOf(DagAccess::make(shape), target);
    const MMatrix world = target.world();
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            node->attrs["worldMatrix[" + std::to_string(4 * r + c) + "]"] = world[r][c];

    if (!history && !hasInput) {
        // In place: the node only carried the plane.
        const MeshData before = *shape->mesh;
        MeshData after = before;
        cutFaces(after, node);
        detachNode(node);
        auto put = [shape](const MeshData& value) {
            auto made = std::make_shared<MeshData>(value);
            made->topologyVersion = shape->mesh->topologyVersion + 1;
            setShapeMesh(shape, made);
            meshChanged(shape, true);
        };
        put(after);
        recordCommandStep(
            call, [=] { put(before); }, [=] { put(after); });
        result = stringArray({});
        return true;
    }
    if (!hasInput) node->meshAttrs["inputPolymesh"] = untweakedNodeInput(shape);
    insertModifierNode(call, shape, node, true);
    result = stringArray({node->name});
    return true;
}

}  // namespace

const GraphAttr* polyCutAttribute(const std::string& name) {
    for (const GraphAttr& d : kCutAttrs)
        if (name == d.longName || name == d.shortName) return &d;
    return nullptr;
}

MeshDataPtr computeCut(const SceneNode* node, const MeshData& input) {
    auto out = std::make_shared<MeshData>(input);
    cutFaces(*out, node);
    return out;
}

void registerPolyCutCommand(mel::Interpreter& in) {
    in.registerCommand("polyCut", polyCut);
}

}  // namespace detail
}  // namespace mayasim
