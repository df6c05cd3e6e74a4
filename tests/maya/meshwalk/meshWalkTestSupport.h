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

#include "mesh/meshCache.h"
#include "mesh/trackedView.h"

namespace meshwalk {

inline std::vector<int> ints(const MIntArray& a) {
    std::vector<int> v;
    for (unsigned i = 0; i < a.length(); ++i) v.push_back(a[i]);
    return v;
}

class MeshTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const char* build = std::getenv("VORLUND_BUILD_DIR");
        dir = std::string(build ? build : "/tmp") + "/test-scratch/meshwalk-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" +
              std::to_string(::getpid());
        std::string cmd = "rm -rf '" + dir + "' && mkdir -p '" + dir + "'";
        ASSERT_EQ(std::system(cmd.c_str()), 0);
        setenv("MAYASIM_PREFS_DIR", dir.c_str(), 1);
        mayasim::setOutput([this](const std::string& line) { lines.push_back(line); });
        mayasim::HostOptions options;
        options.prefsDir = dir;
        options.openGL = false;
        ASSERT_TRUE(mayasim::startHost(options));
    }
    void TearDown() override {
        // The caches hold scene objects: let them go while the scene still exists.
        zemMeshCacheRegistry& caches = meshCacheRegistry();
        for (zemSmoothProxy& entry : caches.entries) releaseSmoothProxy(entry);
        caches.entries.clear();
        caches.dirtyWatch.clear();
        redrawManager().viewTracked = 0;
        mayasim::stopHost();
        std::system(("rm -rf '" + dir + "'").c_str());
    }

    std::string eval(const std::string& text) {
        mel::Value v;
        EXPECT_TRUE(mayasim::executeUserCommand(text, &v)) << text;
        return v.asString();
    }
    // The shape under a transform (or the node itself).
    static MDagPath shapeOf(const std::string& name) {
        MSelectionList list;
        MDagPath path;
        EXPECT_TRUE(list.add(name.c_str())) << name;
        EXPECT_TRUE(list.getDagPath(0, path)) << name;
        path.extendToShape();
        return path;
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

    std::string dir;
    std::vector<std::string> lines;
};

}  // namespace meshwalk
