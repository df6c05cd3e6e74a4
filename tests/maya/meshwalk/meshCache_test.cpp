// The mesh cache: entries per mesh, rebuild and refresh rules, the dirty watch, and what a removed node
// takes with it.
#include <maya/MCallbackIdArray.h>
#include <maya/MDGMessage.h>
#include <maya/MMessage.h>
#include <maya/MNodeMessage.h>

#include "mesh/meshCache.h"
#include "mesh/topoSymmetry.h"
#include "meshWalkTestSupport.h"

using meshwalk::MeshTest;

namespace {

class meshwalk_meshCache : public MeshTest {
  protected:
    void SetUp() override {
        MeshTest::SetUp();
        // As the plug-in's start-up does.
        MDGMessage::addNodeRemovedCallback(onNodeRemoved, "mesh");
        eval("polyCube");
        cube = shapeOf("pCube1");
    }
    // The smoothed mesh the cube's entry holds now (null when none); kept so that a rebuilt one can
    // never reuse its address.
    MObject find() {
        zemSmoothProxy* entry = nullptr;
        if (!findMeshCache(cube, entry)) {
            EXPECT_EQ(entry, nullptr);
            return MObject();
        }
        EXPECT_NE(entry, nullptr);
        kept.push_back(entry->smoothedMesh);
        return entry->smoothedMesh;
    }
    size_t dirtyCallbacksOn(const MDagPath& path) {
        MCallbackIdArray ids;
        MMessage::nodeCallbacks(path.node(), ids);
        size_t n = 0;
        for (unsigned i = 0; i < ids.length(); ++i) n += meshCacheRegistry().dirtyWatch.count(ids[i]);
        return n;
    }
    MDagPath cube;
    std::vector<MObject> kept;
};

TEST_F(meshwalk_meshCache, AMeshBelowDisplayResolutionTwoIsCachedWithoutASmoothedMesh) {
    eval("setAttr pCubeShape1.displayResolution 1");
    zemSmoothProxy* entry = reinterpret_cast<zemSmoothProxy*>(1);
    EXPECT_FALSE(findMeshCache(cube, entry));
    EXPECT_EQ(entry, nullptr);
    ASSERT_EQ(meshCacheRegistry().entries.size(), 1u);
    // Found through the transform too: one entry per shape.
    EXPECT_FALSE(findMeshCache(shapeOf("pCube1"), entry));
    MSelectionList list;
    list.add("pCube1");
    MDagPath transform;
    list.getDagPath(0, transform);
    EXPECT_FALSE(findMeshCache(transform, entry));
    EXPECT_EQ(meshCacheRegistry().entries.size(), 1u);
    eval("setAttr pCubeShape1.displayResolution 2");
    EXPECT_FALSE(find().isNull());
    // A camera is no mesh: no entry.
    EXPECT_FALSE(findMeshCache(shapeOf("persp"), entry));
    EXPECT_EQ(meshCacheRegistry().entries.size(), 1u);
}

TEST_F(meshwalk_meshCache, LevelChangesRebuildDisplayChangesDoNot) {
    // The refresh rule on its own: setting a plug also dirties the node, which rebuilds a watched mesh.
    zemSmoothProxy proxy;
    proxy.meshPath = cube;
    buildSmoothProxy(proxy);
    const MObject built = proxy.smoothedMesh;
    refreshSmoothProxy(proxy);
    EXPECT_TRUE(proxy.smoothedMesh == built);
    eval("setAttr pCubeShape1.displayResolution 3");
    refreshSmoothProxy(proxy);
    EXPECT_TRUE(proxy.smoothedMesh == built);
    eval("setAttr pCubeShape1.smoothLevel 3");
    refreshSmoothProxy(proxy);
    EXPECT_FALSE(proxy.smoothedMesh == built);
    EXPECT_EQ(proxy.level, 3);
    EXPECT_EQ(proxy.faceRanges[5], std::make_pair(5 * 64, 6 * 64 - 1));
    eval("setAttr pCubeShape1.displayResolution 1");
    refreshSmoothProxy(proxy);
    EXPECT_FALSE(smoothProxyHasMesh(proxy));
    releaseSmoothProxy(proxy);

    // Through the cache: the lookup after a level change rebuilds.
    eval("setAttr pCubeShape1.displayResolution 2");
    MObject first = find();
    eval("setAttr pCubeShape1.smoothLevel 1");
    MObject second = find();
    EXPECT_FALSE(second == first);
    EXPECT_EQ(meshCacheRegistry().entries.front().faceRanges[5], std::make_pair(5 * 4, 6 * 4 - 1));
}

TEST_F(meshwalk_meshCache, AWatchedMeshThatMovesIsRebuilt) {
    find();
    MObject watched = find();
    EXPECT_EQ(dirtyCallbacksOn(cube), 1u);
    EXPECT_TRUE(find() == watched);
    eval("move -r 0 1 0 pCube1.vtx[3]");
    MObject moved = find();
    EXPECT_FALSE(moved == watched);
    EXPECT_TRUE(find() == moved);
    EXPECT_EQ(dirtyCallbacksOn(cube), 1u);

    // invalidateMeshCaches rebuilds every entry now and marks every mesh changed.
    invalidateMeshCaches();
    EXPECT_FALSE(meshCacheRegistry().entries.front().smoothedMesh == moved);
    EXPECT_TRUE(watchMeshDirty(cube));
    EXPECT_FALSE(watchMeshDirty(cube));
}

TEST_F(meshwalk_meshCache, IntersectParamsStartTheWatch) {
    MMeshIsectAccelParams params = meshIntersectParams(cube);
    EXPECT_TRUE(params.autoGrid);
    EXPECT_EQ(dirtyCallbacksOn(cube), 1u);
    EXPECT_FALSE(watchMeshDirty(cube));
    EXPECT_TRUE(meshCacheRegistry().entries.empty());
}

TEST_F(meshwalk_meshCache, ARemovedMeshTakesItsCallbackAndEntryWithIt) {
    eval("polySphere");
    MDagPath sphere = shapeOf("pSphere1");
    zemSmoothProxy* entry;
    findMeshCache(sphere, entry);
    findMeshCache(sphere, entry);  // watched
    find();                        // the cube: found once, never watched
    ASSERT_EQ(meshCacheRegistry().entries.size(), 2u);
    ASSERT_EQ(meshCacheRegistry().dirtyWatch.size(), 1u);
    MCallbackIdArray ids;
    MMessage::nodeCallbacks(sphere.node(), ids);
    ASSERT_EQ(ids.length(), 1u);

    eval("delete pSphere1");
    EXPECT_TRUE(meshCacheRegistry().dirtyWatch.empty());
    ASSERT_EQ(meshCacheRegistry().entries.size(), 1u);
    EXPECT_FALSE(shown("Warning"));

    eval("delete pCube1");
    EXPECT_TRUE(meshCacheRegistry().entries.empty());
    // A new mesh gets an entry of its own.
    eval("polyCube");
    cube = shapeOf("pCube1");
    EXPECT_FALSE(find().isNull());
    EXPECT_EQ(meshCacheRegistry().entries.size(), 1u);
}

TEST_F(meshwalk_meshCache, RemovingTheSymmetryMeshSwitchesSymmetryOff) {
    MObject node = cube.node();
    topoSymmetry.symMeshPath = cube;
    topoSymmetry.topologyCallbackId = MNodeMessage::addNodeDirtyCallback(node, [](void*) {});
    eval("delete pCube1");
    EXPECT_TRUE(shown("ZEM: The symmetry object no longer exists in the scene."));
    EXPECT_FALSE(topoSymmetry.symMeshPath.isValid());
}

}  // namespace
