// Shared set-up of the mesh-service tests: a started host without a display, meshes made by MEL or
// from face lists, shape paths by name, and a tracked view.
#pragma once

#include <gtest/gtest.h>

#include <maya/M3dView.h>
#include <maya/MDagPath.h>
#include <maya/MIntArray.h>
#include <maya/MSelectionList.h>
#include <mayasim/host.h>
#include <mayasim/scene.h>
#include <mel/interpreter.h>

#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "../support/sceneHostTest.h"
#include "mesh/meshCache.h"
#include "mesh/trackedView.h"

namespace meshwalk {

inline std::vector<int> ints(const MIntArray& a) {
    std::vector<int> v;
    for (unsigned i = 0; i < a.length(); ++i) v.push_back(a[i]);
    return v;
}

class MeshTest : public testsupport::SceneHostTest {
  protected:
    MeshTest() : SceneHostTest("meshwalk") {}

    void TearDown() override {
        // The caches hold scene objects: let them go while the scene still exists.
        zemMeshCacheRegistry& caches = meshCacheRegistry();
        for (zemSmoothProxy& entry : caches.entries) releaseSmoothProxy(entry);
        caches.entries.clear();
        caches.dirtyWatch.clear();
        redrawManager().viewTracked = 0;
        SceneHostTest::TearDown();
    }

    static MDagPath mesh(const std::vector<double>& xyz, const std::vector<int>& counts,
                         const std::vector<int>& connects) {
        std::string name = mayasim::createMesh(xyz, counts, connects);
        EXPECT_FALSE(name.empty());
        return shapeOf(name);
    }
    // Makes the panel's view the one tracked under the cursor.
    static void trackView(const std::string& panel) {
        M3dView view;
        ASSERT_TRUE(M3dView::getM3dViewFromModelPanel(panel.c_str(), view));
        redrawManager().trackedView = view;
        redrawManager().viewTracked = 1;
    }
    static std::vector<int> ints(const MIntArray& a) { return meshwalk::ints(a); }
    bool shown(const std::string& text) const {
        for (const std::string& l : lines)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }

};

}  // namespace meshwalk
