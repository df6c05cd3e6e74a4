// A started host with drawn views for the overlay tests, the persp view (modelPanel4) at 400 x 300, and
// the redraw manager and tool state put back after each test.
#pragma once

#include <gtest/gtest.h>

#include <maya/M3dView.h>
#include <mayasim/host.h>
#include <mayasim/scene.h>

#include <unistd.h>

#include <cstdlib>
#include <string>

#include "frame/incidentReporter.h"
#include "frame/pluginGlobals.h"
#include "mesh/trackedView.h"

namespace overlaytest {

class OverlayTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const char* build = std::getenv("VORLUND_BUILD_DIR");
        dir = std::string(build ? build : "/tmp") + "/test-scratch/overlay-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" +
              std::to_string(::getpid());
        ASSERT_EQ(std::system(("rm -rf '" + dir + "' && mkdir -p '" + dir + "'").c_str()), 0);
        setenv("MAYASIM_PREFS_DIR", dir.c_str(), 1);
        mayasim::setOutput([](const std::string&) {});
        mayasim::HostOptions options;
        options.prefsDir = dir;
        ASSERT_TRUE(mayasim::startHost(options));
        gPluginGlobals.mainWindow = M3dView::applicationShell();
        gIncidentInstance = gPluginGlobals.moduleHandle;
        ASSERT_TRUE(mayasim::setViewPortSize("modelPanel4", 400, 300));
        ASSERT_TRUE(M3dView::getM3dViewFromModelPanel("modelPanel4", view));
        mayasim::pumpIdle();
        mayasim::clearViewRecords();
    }
    void TearDown() override {
        redrawManager() = vlRedrawManager();
        gPluginGlobals.mainWindow = nullptr;
        mayasim::stopHost();
        mayasim::setOutput({});
        std::system(("rm -rf '" + dir + "'").c_str());
    }
    void track(const std::string& panel) {
        M3dView tracked;
        ASSERT_TRUE(M3dView::getM3dViewFromModelPanel(panel.c_str(), tracked));
        redrawManager().trackedView = tracked;
        redrawManager().viewTracked = 1;
    }
    void project(const MPoint& p, int& x, int& y) const {
        short sx = 0, sy = 0;
        view.worldToView(p, sx, sy);
        x = sx;
        y = sy;
    }

    std::string dir;
    M3dView view;
};

}  // namespace overlaytest
