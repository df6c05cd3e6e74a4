// A started host with drawn views for the overlay tests, the persp view (modelPanel4) at 400 x 300, and
// the redraw manager, highlight, incident and machine state put back after each test.
#pragma once

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <maya/M3dView.h>
#include <mayasim/host.h>
#include <mayasim/scene.h>

#include <unistd.h>

#include <win32sim/driver.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "frame/incidentReporter.h"
#include "frame/pluginGlobals.h"
#include "mesh/trackedView.h"
#include "overlay/hiliteRedraw.h"
#include "../support/redrawManagerReset.h"

namespace overlaytest {

// Starts a fresh simulated Maya host for each overlay test and clears away its traces afterwards.
// SetUp makes a scratch preferences directory, starts the host, points the plug-in globals at it,
// sizes the persp view and then empties the view records, so a test counts just the refreshes and
// GL calls it causes itself. Tests choose the tracked view with track(), produce Maya renders with
// render() and compare positions through project(). The redraw manager, highlight and plug-in
// globals outlive a single host, so TearDown resets what the tests changed there. A derived
// fixture that overrides SetUp has to call this one first.
class OverlayTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const char* build = std::getenv("VORLUND_BUILD_DIR");
        dir = std::string(build ? build : "/tmp") + "/test-scratch/overlay-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" +
              std::to_string(::getpid());
        // The process id keeps parallel runs apart. The name of a parameterised test contains a
        // slash, so the path can be nested and needs mkdir -p.
        ASSERT_EQ(std::system(("rm -rf '" + dir + "' && mkdir -p '" + dir + "'").c_str()), 0);
        setenv("MAYASIM_PREFS_DIR", dir.c_str(), 1);
        mayasim::setOutput([](const std::string&) {});
        gIncidentReported = 0;
        win32sim::clearDialogs();
        mayasim::HostOptions options;
        options.prefsDir = dir;
        ASSERT_TRUE(mayasim::startHost(options));
        gPluginGlobals.mainWindow = M3dView::applicationShell();
        gIncidentInstance = gPluginGlobals.moduleHandle;
        ASSERT_TRUE(mayasim::setViewPortSize("modelPanel4", 400, 300));
        ASSERT_TRUE(M3dView::getM3dViewFromModelPanel("modelPanel4", view));
        // Idle work left over from the start and the resize runs now, before the records are
        // cleared; otherwise it could be counted in the test.
        mayasim::pumpIdle();
        mayasim::clearViewRecords();
    }
    void TearDown() override {
        testsupport::resetRedrawManager();
        *getHiliteRedraw() = hiliteRedraw();
        win32sim::setMonitors({});
        win32sim::clearKeyState();
        gPluginGlobals.mainWindow = nullptr;
        mayasim::stopHost();
        mayasim::setOutput({});
        std::system(("rm -rf '" + dir + "'").c_str());
    }
    // Sets the tracking state directly, without a cursor move: trackedWindow, cursorX and cursorY
    // keep their values and no window is subclassed here.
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

    // The view's front buffer (what its window shows) as RGB rows from the bottom up.
    static std::vector<unsigned char> frontPixels(M3dView& shown) {
        const int width = shown.portWidth(), height = shown.portHeight();
        std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 3);
        // A view that can't be opened for GL gives an all-black image of the full size, not an
        // empty vector.
        if (!shown.beginGL()) return pixels;
        GLint alignment = 4;
        glGetIntegerv(GL_PACK_ALIGNMENT, &alignment);
        // The buffer has no row padding. With an alignment of 4, a view 399 pixels wide would take
        // 1200 bytes a row instead of 1197 and glReadPixels would write past the end.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadBuffer(GL_FRONT);
        glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, alignment);
        shown.endGL();
        return pixels;
    }
    // A Maya render of the panel now, with its post-render callbacks.
    static void render(const std::string& panel) {
        M3dView rendered;
        ASSERT_TRUE(M3dView::getM3dViewFromModelPanel(panel.c_str(), rendered));
        // Not all views, but forced, so the panel draws at once even if nothing changed.
        rendered.refresh(false, true);
    }

    std::string dir;
    M3dView view;
};

}  // namespace overlaytest
