// Moving selected transforms and vertices, and the undo step that puts their positions back.
#include "positions.h"

#include <maya/MPxCommand.h>

#include <set>

#include "../undo.h"
#include "scene.h"

namespace mayasim {
namespace detail {

namespace {

// Moves nodes and mesh vertices in world space, finds their common centre, and captures and
// restores their positions. An item without components acts through its transform's translate
// attributes, while a component item acts through the mesh points that itemVertices finds. For
// undo, snapshots taken before and after a change go to recordPositionStep, whose step writes
// stored values back instead of repeating the move. The axis order of these names matches the
// translate array in a snapshot.
const char* const kTranslate[] = {"translateX", "translateY", "translateZ"};

// The translate attributes are relative to the parent, so the world position is first taken into
// the parent's space. Under an unrotated, unscaled parent at x = 10, a target of x = 12 is stored
// as 2.
void setWorldTranslation(SceneNode* t, const MPoint& world) {
    MPoint local = world * worldMatrix(t->parent).inverse();
    setAttr(t, kTranslate[0], local.x);
    setAttr(t, kTranslate[1], local.y);
    setAttr(t, kTranslate[2], local.z);
}

// Moving, centring and capturing share this test, so a snapshot covers the same transforms and
// vertices that a move changes.
bool movesAsWhole(const SelectionItem& item) {
    return item.componentType == MFn::kInvalid;
}

// Holds values for both directions, so undo and redo set absolute positions and repeated use
// builds up no rounding drift.
class PositionStep : public MPxCommand {
  public:
    PositionStep(PositionSnapshot before, PositionSnapshot after)
        : before_(std::move(before)), after_(std::move(after)) {}
    MStatus undoIt() override {
        before_.restore();
        return MS::kSuccess;
    }
    MStatus redoIt() override {
        after_.restore();
        return MS::kSuccess;
    }
    bool isUndoable() const override { return true; }

  private:
    PositionSnapshot before_, after_;
};

}  // namespace

std::vector<int> itemVertices(const SelectionItem& item) {
    if (!item.node || !item.node->mesh) return {};
    const MeshTopology& t = item.node->mesh->topo;
    // The set sorts the ids and drops duplicates: edges 3-4 and 4-5 give 3, 4, 5. A relative move
    // therefore shifts a shared vertex once per item.
    std::set<int> ids;
    for (int e : item.component.elements) {
        // Negative and out-of-range elements are passed over, because they would index outside the
        // topology tables.
        if (e < 0) continue;
        if (item.componentType == MFn::kMeshVertComponent && e < t.numVertices) ids.insert(e);
        if (item.componentType == MFn::kMeshEdgeComponent && e < t.numEdges()) {
            ids.insert(t.edgeVerts[2 * e]);
            ids.insert(t.edgeVerts[2 * e + 1]);
        }
        if (item.componentType == MFn::kMeshPolygonComponent && e < t.numFaces())
            for (int c = t.faceStart[e]; c < t.faceStart[e + 1]; ++c) ids.insert(t.faceVerts[c]);
    }
    return std::vector<int>(ids.begin(), ids.end());
}

MPoint worldTranslation(const SceneNode* t) {
    // Points are multiplied as rows from the left, so the translation sits in the fourth row of
    // the matrix.
    MMatrix m = worldMatrix(t);
    return MPoint(m[3][0], m[3][1], m[3][2]);
}

void moveItems(const std::vector<SelectionItem>& items, const MVector& value, bool relative) {
    for (const SelectionItem& item : items) {
        SceneNode* n = item.node;
        if (!n || !n->alive) continue;
        if (movesAsWhole(item)) {
            SceneNode* t = transformOf(n);
            if (!t) continue;
            MPoint now = worldTranslation(t);
            setWorldTranslation(t, relative ? now + value : MPoint(value.x, value.y, value.z));
            continue;
        }
        if (!n->mesh) continue;
        // Moving vertices leaves the node's matrix alone, so one matrix and its inverse serve the
        // whole item.
        MMatrix world = worldMatrix(n), inverse = world.inverse();
        for (int v : itemVertices(item)) {
            // Goes through writableShapeMesh instead of n->mesh because mesh data may be shared
            // with undo steps, whose points must not change.
            Vec3& p = writableShapeMesh(n).points[v];
            MPoint w = MPoint(p.x, p.y, p.z) * world;
            MPoint target = relative ? w + value : MPoint(value.x, value.y, value.z);
            MPoint o = target * inverse;
            p = {o.x, o.y, o.z};
        }
        meshChanged(n, false);
    }
}

bool itemsCentre(const std::vector<SelectionItem>& items, MPoint& centre) {
    MVector sum;
    int count = 0;
    for (const SelectionItem& item : items) {
        SceneNode* n = item.node;
        if (!n || !n->alive) continue;
        if (movesAsWhole(item)) {
            if (SceneNode* t = transformOf(n)) {
                // Subtracting the origin turns the point into a vector, which can be summed.
                sum += worldTranslation(t) - MPoint();
                ++count;
            }
            continue;
        }
        if (!n->mesh) continue;
        MMatrix world = worldMatrix(n);
        for (int v : itemVertices(item)) {
            const Vec3& p = n->mesh->points[v];
            sum += MPoint(p.x, p.y, p.z) * world - MPoint();
            ++count;
        }
    }
    // With nothing to average, centre is left as the caller had it. Otherwise every transform and
    // vertex weighs the same: a node at x = 0 and vertices at 3 and 6 give 3.
    if (count == 0) return false;
    centre = MPoint() + sum / count;
    return true;
}

PositionSnapshot PositionSnapshot::of(const std::vector<SelectionItem>& items) {
    PositionSnapshot s;
    std::set<SceneNode*> seen;
    for (const SelectionItem& item : items) {
        SceneNode* n = item.node;
        if (!n || !n->alive) continue;
        if (movesAsWhole(item)) {
            SceneNode* t = transformOf(n);
            // A transform and its shape can both be selected and lead to the same transform, which
            // is captured once.
            if (!t || !seen.insert(t).second) continue;
            Transform entry{t, {0, 0, 0}};
            // Stores the local values, not the world position, so putting them back does not
            // depend on where the parent is by then.
            for (int i = 0; i < 3; ++i) getAttr(t, kTranslate[i], entry.translate[i]);
            s.transforms_.push_back(entry);
            continue;
        }
        if (!n->mesh) continue;
        Mesh entry{n, itemVertices(item), {}};
        // points[i] belongs to ids[i]; both restoring methods rely on this pairing.
        for (int v : entry.ids) entry.points.push_back(n->mesh->points[v]);
        s.meshes_.push_back(std::move(entry));
    }
    return s;
}

void PositionSnapshot::restore() const {
    for (const Transform& t : transforms_) {
        if (!t.node->alive) continue;
        for (int i = 0; i < 3; ++i) setAttr(t.node, kTranslate[i], t.translate[i]);
    }
    for (const Mesh& m : meshes_) {
        if (!m.shape->alive || !m.shape->mesh) continue;
        std::vector<Vec3>& points = writableShapeMesh(m.shape).points;
        // The mesh may have lost vertices since: only those still there are put back.
        for (size_t i = 0; i < m.ids.size(); ++i)
            if (m.ids[i] < static_cast<int>(points.size())) points[m.ids[i]] = m.points[i];
        meshChanged(m.shape, false);
    }
}

void PositionSnapshot::restoreWhereStill(const PositionSnapshot& still) const {
    // Entries are matched by position, so both snapshots must come from the same items; differing
    // counts restore nothing.
    if (still.transforms_.size() != transforms_.size() || still.meshes_.size() != meshes_.size()) return;
    for (size_t t = 0; t < transforms_.size(); ++t) {
        const Transform& mine = transforms_[t];
        const Transform& then = still.transforms_[t];
        if (mine.node != then.node || !mine.node->alive) continue;
        for (int i = 0; i < 3; ++i) {
            double now = 0;
            getAttr(mine.node, kTranslate[i], now);
            // Each axis is judged alone and by exact equality. With 1 captured here and 5 in
            // still, a present value of 5 goes back to 1, while 7 stays.
            if (now == then.translate[i] && now != mine.translate[i])
                setAttr(mine.node, kTranslate[i], mine.translate[i]);
        }
    }
    for (size_t m = 0; m < meshes_.size(); ++m) {
        const Mesh& mine = meshes_[m];
        const Mesh& then = still.meshes_[m];
        if (mine.shape != then.shape || mine.ids != then.ids || !mine.shape->alive || !mine.shape->mesh)
            continue;
        const std::vector<Vec3>& points = mine.shape->mesh->points;
        // Collects the vertices first, so a mesh with nothing to put back is neither made writable
        // nor reported as changed.
        std::vector<size_t> back;
        for (size_t i = 0; i < mine.ids.size(); ++i) {
            const int v = mine.ids[i];
            if (v >= static_cast<int>(points.size())) continue;
            const Vec3& now = points[v];
            const Vec3& moved = then.points[i];
            // Unlike the axes of a transform, a vertex goes back only if all three coordinates
            // still match.
            if (now.x == moved.x && now.y == moved.y && now.z == moved.z &&
                !(now.x == mine.points[i].x && now.y == mine.points[i].y && now.z == mine.points[i].z))
                back.push_back(i);
        }
        if (back.empty()) continue;
        std::vector<Vec3>& writable = writableShapeMesh(mine.shape).points;
        for (size_t i : back) writable[mine.ids[i]] = mine.points[i];
        meshChanged(mine.shape, false);
    }
}

void recordPositionStep(const std::string& name, PositionSnapshot before, PositionSnapshot after) {
    recordUndoStep(name, new PositionStep(std::move(before), std::move(after)));
}

}  // namespace detail
}  // namespace mayasim
