// Positions of selected things as `move` changes them: the transforms of whole nodes and the
// vertices of mesh components, moved, taken as a snapshot, and put back by an undo step.
#pragma once

#include <maya/MPoint.h>
#include <maya/MVector.h>

#include <string>
#include <vector>

#include "mesh_topology.h"
#include "selection_data.h"

namespace mayasim {
namespace detail {

// Vertex ids a component item covers (an edge's ends, a face's corners), ascending.
std::vector<int> itemVertices(const SelectionItem& item);
MPoint worldTranslation(const SceneNode* transform);
// Whole nodes move through their transform, components through their mesh's vertices; a relative
// move adds `value` in world space, an absolute one puts each item at it.
void moveItems(const std::vector<SelectionItem>& items, const MVector& value, bool relative);
// The world-space centre of what moveItems would move (the mean of the transforms' and vertices'
// positions); false when the items hold nothing that moves.
bool itemsCentre(const std::vector<SelectionItem>& items, MPoint& centre);

// What moveItems would change, by value: the translation of each transform and the points of each
// mesh vertex involved.
class PositionSnapshot {
  public:
    static PositionSnapshot of(const std::vector<SelectionItem>& items);
    // Puts every captured value back (nodes deleted since are skipped).
    void restore() const;
    // Puts back the captured values only where the thing still holds the value `still` captured of the
    // same items: what something else changed since stays as it left it.
    void restoreWhereStill(const PositionSnapshot& still) const;

  private:
    struct Transform {
        SceneNode* node;
        double translate[3];
    };
    struct Mesh {
        SceneNode* shape;
        std::vector<int> ids;
        std::vector<Vec3> points;
    };
    std::vector<Transform> transforms_;
    std::vector<Mesh> meshes_;
};

// An undo step named `name` that puts `before` back on undo and `after` on redo.
void recordPositionStep(const std::string& name, PositionSnapshot before, PositionSnapshot after);

}  // namespace detail
}  // namespace mayasim
