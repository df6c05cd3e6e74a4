// The hit record and the highlight's queries on it: defaults and copies, the same-component test, the
// smooth preview whose face ranges are empty, the toggle mode and the remembered press.
#include <gtest/gtest.h>

#include "mesh/smoothProxy.h"
#include "pickTestSupport.h"

namespace {

// Fixture with two planes: pPlane1 is 10 x 10 with 2 x 2 faces, so its vertices run from 0 to 8
// with 4 in the centre, and pPlane2 stands aside as another object for the path comparisons. Only
// pPlane1 is hilited, and select -cl leaves nothing selected, which the toggle test relies on for
// its first answer.
class overlay_HitRecord : public picktest::PickTest {
  protected:
    void SetUp() override {
        PickTest::SetUp();
        eval("polyPlane -w 10 -h 10 -sx 2 -sy 2; polyPlane; move 8 0 0 pPlane2; select -cl; hilite pPlane1");
    }
    // Checks the flags, points, arrays and proxy pointer only; kind, index, hitFace, key and
    // meshPath are not looked at, so a change to their defaults passes unnoticed here.
    static void expectNew(const zemHitRecord& r) {
        EXPECT_FALSE(r.valid);
        EXPECT_FALSE(r.nearMiss);
        EXPECT_FALSE(r.unchanged);
        EXPECT_TRUE(r.hitPoint == MPoint());
        EXPECT_TRUE(r.edgePoint == MPoint());
        EXPECT_EQ(r.extraIndices.length(), 0u);
        EXPECT_EQ(r.extraPoints.length(), 0u);
        EXPECT_EQ(r.smoothProxy, nullptr);
    }
};

TEST_F(overlay_HitRecord, ANewRecordIsEmptyCopiesCarryEverythingAndFreeingEmptiesIt) {
    expectNew(zemHitRecord());
    zemSmoothProxy proxy;
    ASSERT_TRUE(pick(145, 140));
    zemHitRecord& current = getHiliteRedraw()->current;
    // The pick is dressed up with a proxy and one entry in each array, so that a copy which
    // skipped one of these fields would show. The proxy lives on this test's stack: a record may
    // only point to it, and freeing a record must not delete it.
    current.smoothProxy = &proxy;
    current.extraIndices.append(7);
    current.extraPoints.append(MPoint(1, 2, 3));

    zemHitRecord copied(current), assigned;
    assignHitRecord(assigned, current);
    for (const zemHitRecord* r : {&copied, &assigned}) {
        EXPECT_TRUE(sameHitComponent(*r, current));
        EXPECT_EQ(r->smoothProxy, &proxy);  // the same proxy, not a copy of it
        EXPECT_TRUE(r->hitPoint == current.hitPoint);
        EXPECT_EQ(r->hitFace, current.hitFace);
        EXPECT_EQ(r->key, current.key);
        EXPECT_EQ(r->extraIndices.length(), 1u);
        EXPECT_EQ(r->extraPoints.length(), 1u);
    }
    freeHitRecord(copied);
    expectNew(copied);
    EXPECT_EQ(current.smoothProxy, &proxy);  // the original keeps its own
}

// One pair of records, a and b, with the answer expected whichever of them comes first.
struct SameCase {
    const char* name;
    bool aValid, bValid;
    int aKind, bKind, aIndex, bIndex;
    const char *aPath, *bPath;
    bool same;
};

class overlay_SameHit : public overlay_HitRecord, public ::testing::WithParamInterface<SameCase> {};

TEST_P(overlay_SameHit, ComparesValidityKindIndexAndTransform) {
    const SameCase& c = GetParam();
    zemHitRecord a, b;
    a.valid = c.aValid;
    b.valid = c.bValid;
    a.kind = c.aKind;
    b.kind = c.bKind;
    a.index = c.aIndex;
    b.index = c.bIndex;
    // An empty name leaves meshPath as the record's constructor made it, which gives the cases
    // without a path.
    if (*c.aPath) a.meshPath = pathOf(c.aPath);
    if (*c.bPath) b.meshPath = pathOf(c.bPath);
    EXPECT_EQ(sameHitComponent(a, b), c.same);
    EXPECT_EQ(sameHitComponent(b, a), c.same);
}

// The kinds are 541 for a vertex and 538 for an edge. A shape and its own transform count as the
// same object, and two invalid records with equal fields compare as the same.
INSTANTIATE_TEST_SUITE_P(
    Cases, overlay_SameHit,
    ::testing::Values(SameCase{"Same", true, true, 541, 541, 4, 4, "pPlane1", "pPlane1", true},
                      SameCase{"ShapeAndTransform", true, true, 541, 541, 4, 4, "pPlaneShape1", "pPlane1",
                               true},
                      SameCase{"BothInvalid", false, false, 538, 538, 2, 2, "pPlane1", "pPlane1", true},
                      SameCase{"BothInvalidWithoutPaths", false, false, 538, 538, 2, 2, "", "", true},
                      SameCase{"OneInvalid", true, false, 541, 541, 4, 4, "pPlane1", "pPlane1", false},
                      SameCase{"OtherKind", true, true, 541, 538, 4, 4, "pPlane1", "pPlane1", false},
                      SameCase{"OtherIndex", true, true, 541, 541, 4, 5, "pPlane1", "pPlane1", false},
                      SameCase{"OtherObject", true, true, 541, 541, 0, 0, "pPlane1", "pPlane2", false},
                      SameCase{"NoPathOnOneSide", true, true, 541, 541, 0, 0, "pPlane1", "", false}),
    [](const auto& info) { return std::string(info.param.name); });

// A hit on a smooth preview whose face ranges are empty cannot name a component of the mesh.
TEST_F(overlay_HitRecord, APreviewWithoutFaceRangesCountsAsNoHighlight) {
    hiliteRedraw* hilite = getHiliteRedraw();
    ASSERT_TRUE(pick(145, 140));
    ASSERT_TRUE(rememberHilite(hilite, 2));
    EXPECT_TRUE(hilite->pressed.valid);
    EXPECT_EQ(hilite->pressMode, 2);

    zemSmoothProxy empty, ranged;
    // Four ranges, as many as pPlane1 has faces, together covering 0 to 15.
    ranged.faceRanges = {{0, 3}, {4, 7}, {8, 11}, {12, 15}};
    hilite->current.smoothProxy = &empty;
    EXPECT_TRUE(hilite->current.valid);
    EXPECT_FALSE(hasHilite());
    EXPECT_FALSE(hasHilite(hilite));
    EXPECT_FALSE(rememberHilite(hilite, 1));
    EXPECT_FALSE(hilite->pressed.valid);  // a press on it leaves nothing pressed
    // The refused press drops the earlier pressed component but does not store its own mode 1, so
    // the 2 of the first press remains.
    EXPECT_EQ(hilite->pressMode, 2);

    hilite->current.smoothProxy = &ranged;
    EXPECT_TRUE(hasHilite());
    EXPECT_TRUE(rememberHilite(hilite, 3));
    EXPECT_EQ(hilite->pressed.smoothProxy, &ranged);
    EXPECT_EQ(hilite->pressMode, 3);

    // With the proxy gone, the still valid record would count as a highlight again, so the false
    // below comes from clearHilite alone. It also stops current from pointing at a local of this
    // test.
    hilite->current.smoothProxy = nullptr;
    clearHilite(hilite);
    EXPECT_FALSE(hasHilite());
    EXPECT_FALSE(rememberHilite(hilite, 0));
    EXPECT_FALSE(hilite->pressed.valid);
}

TEST_F(overlay_HitRecord, TogglingRemovesASelectedComponentAndAddsAnyOther) {
    ASSERT_TRUE(pick(145, 140));  // vertex 4
    ASSERT_EQ(picked(), "pPlane1.vtx[4]");
    // Mode 2 adds and mode 3 removes; nothing is selected yet, so the vertex would be added.
    EXPECT_EQ(hiliteToggleMode(), 2);
    eval("select -r pPlane1.vtx[4]");
    EXPECT_EQ(hiliteToggleMode(), 3);
    // Neither item is vertex 4: one is another vertex, the other an edge with the same index 4, so
    // a match on the index alone would wrongly answer 3.
    eval("select -r pPlane1.vtx[3] pPlane1.e[4]");
    EXPECT_EQ(hiliteToggleMode(), 2);
}

}  // namespace
