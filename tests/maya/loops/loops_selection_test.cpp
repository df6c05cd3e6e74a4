// The selection helpers: growth by shell, border and angle, the selection-type query, conversion to
// vertices, the path check and the mesh plugs the tools read and write.
#include <maya/MFnSingleIndexedComponent.h>
#include <maya/MItSelectionList.h>

#include <set>

#include "frame/zemOptionRows.h"
#include "frame/zemOptionTable.h"
#include "loopsTestSupport.h"
#include "mesh/selectionHelpers.h"

using namespace loops;

namespace {

// Runs the helpers on small Maya primitives and compares plain index sets. The type of growth
// comes from the global option table, so a test picks it with useType before it calls grow.
class loops_selection : public LoopsTest {
  protected:
    // The option table is global and outlives a test, so the rows used here are reset each time.
    // With the option off, the type would come from Maya's own constraint.
    void SetUp() override {
        LoopsTest::SetUp();
        gOptionTable[zemOptionSlot::useSpecialSelType].intValue = 0;
        gOptionTable[zemOptionSlot::angleTolerance].doubleValue = 0;
    }
    // Both rows are needed: the name in specialSelType counts only while useSpecialSelType is on.
    void useType(const char* type) {
        gOptionTable[zemOptionSlot::useSpecialSelType].intValue = 1;
        gOptionTable[zemOptionSlot::specialSelType].stringValue = type;
    }
    static MSelectionList listOf(std::initializer_list<const char*> items) {
        MSelectionList list;
        for (const char* item : items) EXPECT_TRUE(list.add(item, true)) << item;
        return list;
    }
    // The elements of every component item, as one set.
    static std::set<int> elements(const MSelectionList& list) {
        // Indices of different meshes fall into the same set, so this suits results that lie on
        // one mesh; tests with two meshes compare item counts or selection strings.
        std::set<int> out;
        for (MItSelectionList it(list); !it.isDone(); it.next()) {
            MDagPath path;
            MObject component;
            it.getDagPath(path, component);
            MIntArray e;
            MFnSingleIndexedComponent(component).getElements(e);
            for (int v : ints(e)) out.insert(v);
        }
        return out;
    }
    static std::set<int> range(int first, int last) {
        std::set<int> out;
        for (int i = first; i <= last; ++i) out.insert(i);
        return out;
    }
    // The modes follow Maya's merge: 0 replaces, 1 toggles, 2 adds and 3 removes. The picked list
    // is the selection as that merge left it, not just the element clicked.
    std::set<int> grow(const MSelectionList& previous, const MSelectionList& picked, int mode) {
        MSelectionList result;
        result.add("persp");  // must be replaced
        growSelectionByBorderOrAngle(previous, picked, result, mode);
        return elements(result);
    }
};

TEST_F(loops_selection, ShellSelectsAndToggleRemovesTheWholeShell) {
    eval("polyCube");
    useType("shell");
    EXPECT_EQ(grow(MSelectionList(), listOf({"pCube1.f[0]"}), 0), range(0, 5));
    // Toggling a face of a selected shell: Maya's merge leaves the other five; the growth removes all.
    MSelectionList result;
    // Face 0 is in the previous list but not in the picked one, so it is the face toggled off, and
    // its shell takes the other five with it.
    growSelectionByBorderOrAngle(listOf({"pCube1.f[0:5]"}), listOf({"pCube1.f[1:5]"}), result, 1);
    EXPECT_EQ(result.length(), 0u);
}

// A 3 x 3 plane: the border edges are 0-3, 6, 10, 13, 17, 20-23; edge 8 is inside.
TEST_F(loops_selection, BorderSpreadsAlongTheBorderFromBorderPicksOnly) {
    eval("polyPlane -sx 3 -sy 3 -w 3 -h 3");
    useType("border");
    const std::set<int> border = {0, 1, 2, 3, 6, 10, 13, 17, 20, 21, 22, 23};
    // An inner edge gives an empty result: the pick itself is not kept either.
    EXPECT_EQ(grow(MSelectionList(), listOf({"pPlane1.e[8]"}), 2), std::set<int>{});
    EXPECT_EQ(grow(MSelectionList(), listOf({"pPlane1.e[1]"}), 2), border);
    // Picked with an inner edge, only the border one spreads.
    EXPECT_EQ(grow(MSelectionList(), listOf({"pPlane1.e[8]", "pPlane1.e[1]"}), 2), border);
}

// The normals are compared with the picked face, not from neighbour to neighbour. At 90 degrees
// the sides of the cube still count, as the limit is inclusive, but the back is turned by 180 from
// the front and stays out, although each side next to it differs from it by only 90.
TEST_F(loops_selection, AngleComparesWithThePickedNormals) {
    eval("polyPlane -sx 3 -sy 3 -w 3 -h 3");
    eval("polyCube");
    useType("angle");
    struct Case {
        const char* pick;
        double tolerance;
        std::set<int> expected;
    } cases[] = {
        {"pPlane1.f[4]", 0.0, range(0, 8)},  // flat: everything
        {"pCube1.f[0]", 0.0, {0}},           // the neighbours turn by 90 degrees
        // Every side is within 90 degrees of the front; the back (2) is not, though it borders them.
        {"pCube1.f[0]", 90.0, {0, 1, 3, 4, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pick);
        gOptionTable[zemOptionSlot::angleTolerance].doubleValue = c.tolerance;
        EXPECT_EQ(grow(MSelectionList(), listOf({c.pick}), 0), c.expected);
    }
}

// The lengths count items, one per mesh here, not faces: replacing leaves the cube's shell alone,
// and adding gives one item for the plane and one for the cube.
TEST_F(loops_selection, MergeModesDecideWhatHappensToThePrevious) {
    eval("polyCube");
    eval("polyPlane -sx 3 -sy 3 -w 3 -h 3");
    useType("shell");
    const MSelectionList previous = listOf({"pPlane1.f[0]"});
    MSelectionList result;
    // Replace drops the previous selection; add keeps it.
    growSelectionByBorderOrAngle(previous, listOf({"pCube1.f[2]"}), result, 0);
    EXPECT_EQ(result.length(), 1u);
    growSelectionByBorderOrAngle(previous, listOf({"pPlane1.f[0]", "pCube1.f[2]"}), result, 2);
    EXPECT_EQ(result.length(), 2u);
    // Remove: Maya took the clicked face away; the growth takes its whole shell.
    growSelectionByBorderOrAngle(listOf({"pPlane1.f[0:8]", "pCube1.f[0:5]"}),
                                 listOf({"pPlane1.f[0:3]", "pPlane1.f[5:8]", "pCube1.f[0:5]"}), result, 3);
    MStringArray strings;
    result.getSelectionStrings(strings);
    // Only face 4 was missing from the plane's picked faces, yet all nine go; the cube lost
    // nothing in the merge, so its item stays whole.
    ASSERT_EQ(strings.length(), 1u);
    EXPECT_EQ(std::string(strings[0].asChar()), "pCube1.f[0:5]");
    // Nothing picked: nothing, whatever the mode.
    for (int mode = 0; mode < 4; ++mode) {
        // Starts from a filled result, so that a call that returned early without clearing it
        // would show.
        result = previous;
        growSelectionByBorderOrAngle(previous, MSelectionList(), result, mode);
        EXPECT_EQ(result.length(), 0u) << mode;
    }
}

// Constraints stay set from row to row, which is why the shell row first clears the border left by
// the row before. With both set, border wins over shell; in the last row the option wins over
// Maya's border.
TEST_F(loops_selection, SelectionTypeComesFromTheOptionOrMayasConstraints) {
    struct Case {
        int useOption;
        const char* constraint;
        const char* expected;
    } cases[] = {
        {0, "polySelectConstraint -dis", ""},
        {0, "polySelectConstraint -bo 1", "border"},
        {0, "polySelectConstraint -dis; polySelectConstraint -sh 1", "shell"},
        {0, "polySelectConstraint -bo 1 -sh 1", "border"},
        {1, "polySelectConstraint -bo 1", "angle"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.constraint);
        eval(c.constraint);
        gOptionTable[zemOptionSlot::useSpecialSelType].intValue = c.useOption;
        // Set in the rows with the option off too, where "angle" must not come through.
        gOptionTable[zemOptionSlot::specialSelType].stringValue = "angle";
        EXPECT_EQ(std::string(currentSelectionConstraint().asChar()), c.expected);
    }
}

TEST_F(loops_selection, ConvertToVerticesKeepsOneItemPerMesh) {
    eval("polyPlane -sx 3 -sy 3 -w 3 -h 3");
    eval("polyCube");
    MSelectionList vertices;
    ASSERT_TRUE(convertToVertices(listOf({"pPlane1.f[0:1]"}), vertices));
    EXPECT_EQ(vertices.length(), 1u);
    // A row of the plane has four vertices, so face 0 has corners 0, 1, 5, 4 and face 1 has 1, 2,
    // 6, 5; the shared 1 and 5 appear once.
    EXPECT_EQ(elements(vertices), (std::set<int>{0, 1, 2, 4, 5, 6}));
    // The list still holds the vertices of the first call, and the count of 2 shows that they are
    // replaced, not added to.
    ASSERT_TRUE(convertToVertices(listOf({"pPlane1.e[7]", "pCube1.vtx[2]"}), vertices));
    EXPECT_EQ(vertices.length(), 2u);
    MStringArray strings;
    vertices.getSelectionStrings(strings);
    EXPECT_EQ(std::string(strings[0].asChar()), "pPlane1.vtx[4:5]");
    EXPECT_EQ(std::string(strings[1].asChar()), "pCube1.vtx[2]");
    // Whole objects are not converted, even a mesh. With nothing to convert the call returns false
    // and leaves the output empty.
    EXPECT_FALSE(convertToVertices(listOf({"pPlane1", "persp"}), vertices));
    EXPECT_EQ(vertices.length(), 0u);
}

TEST_F(loops_selection, PathCheckFailsOnADeletedItem) {
    eval("polyCube");
    eval("polyPlane");
    // Built before the deletion, so the list keeps its entry for the plane after the node is gone.
    // One such entry fails the whole check although the cube is still there, while an empty list
    // passes.
    const MSelectionList both = listOf({"pCube1", "pPlane1.f[0]"});
    EXPECT_TRUE(selectionHasPath(both));
    EXPECT_TRUE(selectionHasPath(MSelectionList()));
    eval("delete pPlane1");
    EXPECT_FALSE(selectionHasPath(both));
}

TEST_F(loops_selection, SmoothPreviewAndIntermediatePlugs) {
    eval("polyCube");
    const MDagPath shape = shapeOf("pCube1");
    MSelectionList list;
    list.add("pCube1");
    MDagPath transform;
    list.getDagPath(0, transform);
    int dsm = -1;
    // Given the transform, the helper reads the plug of the shape below it.
    ASSERT_TRUE(getSmoothPreview(transform, dsm));
    EXPECT_EQ(dsm, 0);
    // The second argument lands in ssm and the third in dsm; the values differ so that a swap
    // would show.
    setSmoothPreview(transform, 1, 2);
    EXPECT_EQ(eval("getAttr pCubeShape1.dsm"), "2");
    EXPECT_EQ(eval("getAttr pCubeShape1.ssm"), "1");
    ASSERT_TRUE(getSmoothPreview(shape, dsm));
    EXPECT_EQ(dsm, 2);
    // A node without the plug: no read, the value left alone.
    list.clear();
    list.add("persp");
    MDagPath camera;
    list.getDagPath(0, camera);
    // A value the plug could not have supplied here, so that any write by the failing call is
    // seen.
    dsm = 7;
    EXPECT_FALSE(getSmoothPreview(camera, dsm));
    EXPECT_EQ(dsm, 7);

    EXPECT_FALSE(isIntermediateObject(shape));
    eval("setAttr pCubeShape1.intermediateObject 1");
    EXPECT_TRUE(isIntermediateObject(shape));
}

}  // namespace
