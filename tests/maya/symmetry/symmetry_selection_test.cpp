// Mirrored selections: mirrors added to a list, and the marquee's replace, toggle, add and remove
// completed with mirrors.
#include <maya/MFn.h>
#include <maya/MFnMesh.h>
#include <maya/MFnSingleIndexedComponent.h>
#include <maya/MGlobal.h>
#include <maya/MPointArray.h>
#include <mayasim/scene.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "mesh/symmetryQueries.h"
#include "mesh/symmetrySelection.h"
#include "mesh/topoSymmetry.h"
#include "symmetryTestSupport.h"

namespace symtest {
namespace {

// Mirrored selections are checked on one box. SetUp turns symmetry on along its seam edge and
// picks an off-seam vertex with its counterpart, and the tests build their lists from that pair.
// The expected mirrors come from the topoSymmetry tables, which stay valid only while symmetry is
// on, so a test that calls clearSymmetry does so last. Results are read back as index sets by
// elements() and active(), so neither the order of a list nor the way its entries are grouped
// matters.
class symmetry_Selection : public SymmetryTest {
  public:
    void SetUp() override {
        SymmetryTest::SetUp();
        box = mirroredBox();
        // The tables read below need symmetry on. A fatal failure here ends SetUp, and the test
        // body does not run.
        ASSERT_TRUE(enable(box, seamEdge(box))) << message.asChar();
        MPointArray points;
        MFnMesh(pathOf(box)).getPoints(points, MSpace::kWorld);
        vertexCount = static_cast<int>(points.length());
        // The test for a negative side2Vertex keeps the first vertex found on side 2, so the
        // choice is the lowest index.
        for (unsigned int v = 0; v < points.length(); ++v)
            if (topoSymmetry.vertexSides[v] == 2 && side2Vertex < 0) side2Vertex = static_cast<int>(v);
        side1Vertex = topoSymmetry.vertexCounterparts[side2Vertex];
    }
    // The elements of `type` that the list holds on the box.
    std::set<int> elements(const MSelectionList& list, MFn::Type type) const {
        // A set merges an element that several list entries name.
        std::set<int> out;
        for (unsigned int i = 0; i < list.length(); ++i) {
            MDagPath p;
            MObject c;
            list.getDagPath(i, p, c);
            // Whole objects have a null component and are passed over, as are other component
            // types. Comparing transforms lets a path that ends at the shape match one that ends
            // at its transform.
            if (c.isNull() || c.apiType() != type || !(p.transform() == pathOf(box).transform())) continue;
            MIntArray e;
            MFnSingleIndexedComponent(c).getElements(e);
            for (unsigned int k = 0; k < e.length(); ++k) out.insert(e[k]);
        }
        return out;
    }
    std::set<int> active(MFn::Type type) const {
        MSelectionList list;
        MGlobal::getActiveSelectionList(list);
        return elements(list, type);
    }
    MSelectionList vertices(std::initializer_list<int> ids) const {
        MSelectionList list;
        for (int v : ids) list.add((box + ".vtx[" + std::to_string(v) + "]").c_str(), false);
        return list;
    }
    std::string box;
    // The -1 means not found yet, and the search in SetUp relies on it.
    int vertexCount = 0, side1Vertex = -1, side2Vertex = -1;
};

TEST_F(symmetry_Selection, MirrorsAreAddedForEveryComponentType) {
    // Edge 0 serves unless the table puts it on side 0, where it would belong to neither half;
    // edge 1 then takes its place.
    const int edge = topoSymmetry.edgeSides[0] == 0 ? 1 : 0;
    const int face = 0;
    MIntArray faceVertices;
    MFnMesh(pathOf(box)).getPolygonVertices(face, faceVertices);
    // Vertices and edges have counterpart tables to compare with; the face's mirror is looked up
    // from its corner vertices instead.
    const int mirrorFace = symFaceFromVertices(faceVertices);
    MSelectionList list = vertices({side2Vertex});
    list.add((box + ".e[" + std::to_string(edge) + "]").c_str());
    // The face is the box's last component in the list, which is why the active side is later
    // compared with the side of its corners.
    list.add((box + ".f[" + std::to_string(face) + "]").c_str());
    list.add((grid(2, 2) + ".vtx[0]").c_str());  // another mesh: untouched
    addMirroredComponents(list);
    EXPECT_EQ(elements(list, MFn::kMeshVertComponent), (std::set<int>{side1Vertex, side2Vertex}));
    EXPECT_EQ(elements(list, MFn::kMeshEdgeComponent),
              (std::set<int>{edge, topoSymmetry.edgeCounterparts[edge]}));
    EXPECT_EQ(elements(list, MFn::kMeshPolygonComponent), (std::set<int>{face, mirrorFace}));
    // Corners on the seam have side 0 and say nothing about the face, so only the others count:
    // corners on sides 0, 0, 2, 2 give 2.
    int faceSide = 0;
    for (unsigned int k = 0; k < faceVertices.length(); ++k)
        if (topoSymmetry.vertexSides[faceVertices[k]] != 0)
            faceSide = topoSymmetry.vertexSides[faceVertices[k]];
    ASSERT_NE(faceSide, 0);
    EXPECT_EQ(topoSymmetry.activeSide, faceSide) << "the last one handled sets the side its corners lie on";

    // Ending on a side-2 vertex leaves side 2 active; the manipulator then centres on side 2's box.
    MSelectionList last = vertices({side2Vertex});
    addMirroredComponents(last);
    EXPECT_EQ(topoSymmetry.activeSide, 2);

    // With symmetry off the same call must add nothing, so the single vertex stays alone.
    clearSymmetry();
    MSelectionList off = vertices({side2Vertex});
    addMirroredComponents(off);
    EXPECT_EQ(elements(off, MFn::kMeshVertComponent), (std::set<int>{side2Vertex}));
}

TEST_F(symmetry_Selection, MarqueeAdjustmentsAreCompletedWithMirrors) {
    // Another off-seam pair to keep selected throughout.
    int keep = -1;
    // Leaving out side1Vertex makes this a second pair, so a case can tell the vertices it changes
    // from those it must keep.
    for (int v = 0; v < vertexCount; ++v)
        if (topoSymmetry.vertexSides[v] == 1 && v != side1Vertex) {
            keep = v;
            break;
        }
    const int keepMirror = topoSymmetry.vertexCounterparts[keep];
    const MSelectionList pairAndKept = vertices({side1Vertex, side2Vertex, keep, keepMirror});
    const MSelectionList keptOnly = vertices({keep, keepMirror});
    struct Case {
        const char* what;
        // `before` is the selection ahead of the marquee and `after` the one it leaves, still
        // without mirrors.
        MSelectionList before, after;
        int adjustment;
        std::set<int> result;
    };
    // The adjustments are 0 replace, 1 toggle, 2 add and 3 remove. In "remove", `before` holds
    // both pairs and `after` lacks only side2Vertex, so its mirror side1Vertex has to go as well.
    const Case cases[] = {
        {"replace", keptOnly, vertices({side2Vertex}), 0, {side1Vertex, side2Vertex}},
        // A toggle marquee over one vertex of a selected pair deselects both.
        {"toggle off", pairAndKept, vertices({side1Vertex, keep, keepMirror}), 1, {keep, keepMirror}},
        {"toggle on",
         keptOnly,
         vertices({keep, keepMirror, side2Vertex}),
         1,
         {keep, keepMirror, side1Vertex, side2Vertex}},
        {"add",
         keptOnly,
         vertices({keep, keepMirror, side1Vertex}),
         2,
         {keep, keepMirror, side1Vertex, side2Vertex}},
        {"remove", pairAndKept, vertices({keep, keepMirror, side1Vertex}), 3, {keep, keepMirror}},
    };
    for (const Case& c : cases) {
        // Each case starts from its own selection, not from what the last one left active.
        MGlobal::setActiveSelectionList(c.before);
        // The call gets its own copy, so the case table stays as written whatever happens to the
        // list.
        MSelectionList after = c.after;
        mergeSelectionSymmetric(c.before, after, c.adjustment);
        // The outcome is judged by Maya's active selection, not by the list passed in.
        EXPECT_EQ(active(MFn::kMeshVertComponent), c.result) << c.what;
    }

    // An unknown adjustment, and any adjustment while off, leave the active selection alone.
    for (bool on : {true, false}) {
        // Symmetry is not turned on again, so the pass with it on has to come first.
        if (!on) clearSymmetry();
        MGlobal::setActiveSelectionList(keptOnly);
        for (int adjustment : on ? std::vector<int>{4} : std::vector<int>{0, 1, 2, 3}) {
            MSelectionList after = vertices({side2Vertex});
            mergeSelectionSymmetric(keptOnly, after, adjustment);
            // Had the call acted, side2Vertex would show up in the active selection.
            EXPECT_EQ(active(MFn::kMeshVertComponent), (std::set<int>{keep, keepMirror})) << adjustment;
        }
    }
}

TEST_F(symmetry_Selection, ComponentsSplitByMembershipOfAReferenceList) {
    MSelectionList list = vertices({side1Vertex, side2Vertex});
    // The edge is there to be left out: only vertices are asked for, so two elements are collected
    // from three.
    list.add((box + ".e[0]").c_str());
    MObject component;
    collectSymComponents(list, MFn::kMeshVertComponent, component);
    MIntArray collected;
    MFnSingleIndexedComponent(component).getElements(collected);
    EXPECT_EQ(collected.length(), 2u);
    MSelectionList outside, inside;
    // The reference list holds side2Vertex alone, so that vertex lands inside and its mirror
    // outside; the outside list is passed first.
    splitComponentsByMembership(component, vertices({side2Vertex}), outside, inside);
    EXPECT_EQ(elements(inside, MFn::kMeshVertComponent), (std::set<int>{side2Vertex}));
    EXPECT_EQ(elements(outside, MFn::kMeshVertComponent), (std::set<int>{side1Vertex}));
}

}  // namespace
}  // namespace symtest
