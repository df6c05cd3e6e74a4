// The robust vertex normal on border, collapsed and lone vertices, and the small array and string
// helpers.
#include <maya/MFnDependencyNode.h>
#include <maya/MFnMesh.h>
#include <maya/MItMeshPolygon.h>
#include <maya/MItMeshVertex.h>

#include "mesh/meshHelpers.h"
#include "mesh/robustNormal.h"
#include "meshWalkTestSupport.h"

using meshwalk::MeshTest;

namespace {

class meshwalk_robustNormal : public MeshTest {};

TEST_F(meshwalk_robustNormal, ABorderVertexGetsItsNormalisedFaceSum) {
    // Two faces folded along edge 1-2, one much larger than the other; vertex 1 is on the border.
    MDagPath path =
        mesh({0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, 1, 0, 5, 1, 1, 5}, {4, 4}, {0, 1, 2, 3, 1, 4, 5, 2});
    MVector a, b;
    MFnMesh fn(path);
    fn.getPolygonNormal(0, a, MSpace::kWorld);
    fn.getPolygonNormal(1, b, MSpace::kWorld);
    EXPECT_TRUE(robustVertexNormal(path, 1).isEquivalent((a + b).normal(), 1e-9));
    eval("setAttr " + std::string(MFnDependencyNode(path.transform()).name().asChar()) + ".rotateY 90");
    fn.getPolygonNormal(0, a, MSpace::kWorld);
    fn.getPolygonNormal(1, b, MSpace::kWorld);
    EXPECT_TRUE(robustVertexNormal(path, 1).isEquivalent((a + b).normal(), 1e-9));
}

TEST_F(meshwalk_robustNormal, AnInnerVertexGetsMayasNormal) {
    eval("polySphere -sx 8 -sy 6");
    MDagPath sphere = shapeOf("pSphere1");
    MItMeshVertex it(sphere);
    int previous;
    it.setIndex(10, previous);
    MVector maya;
    it.getNormal(maya, MSpace::kWorld);
    EXPECT_TRUE(robustVertexNormal(sphere, 10).isEquivalent(maya));
}

TEST_F(meshwalk_robustNormal, ACollapsedVertexBorrowsFromACoincidentNeighbour) {
    // Vertex 0 sits on vertex 1; its only face (0, 1, 2) has no area. Vertex 1 also has the intact
    // face (1, 3, 4) with normal +z. Vertices 5, 6, 7 form a collinear face with no one to borrow from.
    MDagPath path = mesh({0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 0, 1, 1, 0, 5, 0, 0, 6, 0, 0, 7, 0, 0}, {3, 3, 3},
                         {0, 1, 2, 1, 3, 4, 5, 6, 7});
    EXPECT_TRUE(robustVertexNormal(path, 0).isEquivalent(MVector(0, 0, 1)));
    EXPECT_EQ(robustVertexNormal(path, 5), MVector(0, 0, 0));
    EXPECT_EQ(robustVertexNormal(path, 8), MVector(0, 0, 0));
    EXPECT_EQ(robustVertexNormal(path, -1), MVector(0, 0, 0));
}

TEST(meshwalk_helpers, IntArrays) {
    auto array = [](std::initializer_list<int> values) {
        MIntArray a;
        for (int v : values) a.append(v);
        return a;
    };
    MIntArray values = array({5, -1, 3, 3, 0});
    EXPECT_TRUE(sortIntsAscending(values));
    EXPECT_EQ(meshwalk::ints(values), (std::vector<int>{-1, 0, 3, 3, 5}));
    EXPECT_TRUE(intArrayContains(values, 3));
    EXPECT_FALSE(intArrayContains(values, 4));
    EXPECT_FALSE(intArrayContains(MIntArray(), 0));

    struct Case {
        MIntArray first, second;
        int count, last;
    } cases[] = {
        {array({1, 1}), array({1}), 2, 1},
        {array({1, 2, 3}), array({3, 2}), 2, 3},
        {array({4}), array({5}), 0, -7},
        {MIntArray(), array({1}), 0, -7},
    };
    for (const Case& c : cases) {
        int last = -7;
        EXPECT_EQ(countCommonInts(c.first, c.second, &last), c.count);
        EXPECT_EQ(last, c.last);
        EXPECT_EQ(countCommonInts(c.first, c.second), c.count);
    }
}

TEST(meshwalk_helpers, Strings) {
    MStringArray none, items;
    items.append("pCube1");
    items.append("pSphere1");
    EXPECT_STREQ(joinStrings(items, true).asChar(), "pCube1 pSphere1");
    EXPECT_STREQ(joinStrings(items, false).asChar(), "pCube1pSphere1");
    EXPECT_STREQ(joinStrings(none, true).asChar(), "");
    EXPECT_STREQ(melStringArrayLiteral(none, false).asChar(), "{ }");
    EXPECT_STREQ(melStringArrayLiteral(none, true).asChar(), "\\\"{ }\\\"");
    EXPECT_STREQ(melStringArrayLiteral(items, false).asChar(), "{ \"pCube1\", \"pSphere1\" }");
    EXPECT_STREQ(melStringArrayLiteral(items, true).asChar(),
                 "\\\"{ \\\\\\\"pCube1\\\\\\\", \\\\\\\"pSphere1\\\\\\\" }\\\"");
}

class meshwalk_melLiteral : public MeshTest {};

// What MEL reads back from the literals, also for text that would otherwise end the string.
TEST_F(meshwalk_melLiteral, MelReadsTheItemsBack) {
    MStringArray items;
    items.append("a\"b");
    items.append("c\\d");
    const std::string plain = melStringArrayLiteral(items, false).asChar();
    EXPECT_EQ(eval("string $a[] = " + plain + "; $a[0] + \"|\" + $a[1]"), "a\"b|c\\d");
    // Nested: inside a quoted string whose value is the literal's text, read by a further eval.
    const std::string nested = melStringArrayLiteral(items, true).asChar();
    eval("global string $gLiteral; string $s = \"" + nested +
         "\"; eval(\"global string $gLiteral; $gLiteral = \" + $s);"
         "eval(\"global string $gItems[]; $gItems = \" + $gLiteral);");
    EXPECT_EQ(eval("global string $gItems[]; $gItems[0] + \"|\" + $gItems[1]"), "a\"b|c\\d");
}

}  // namespace
