// A started interactive host (application shell and OpenGL) for the views' tests, MEL evaluation, and
// pictures of a view read back from its PNG.
#pragma once

#include <gtest/gtest.h>

#include <maya/M3dView.h>
#include <mayasim/host.h>
#include <mayasim/scene.h>
#include <mel/interpreter.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "rgb_png.h"

namespace viewstest {

struct Rgb {
    int r = 0, g = 0, b = 0;
};

// An RGB picture, rows top down as the PNG holds them.
struct Picture : testsupport::RgbPicture {
    // (x, y) in port coordinates: y counts from the bottom, as M3dView::worldToView answers.
    Rgb at(int x, int y) const {
        size_t i = (static_cast<size_t>(height - 1 - y) * width + x) * 3;
        return {rgb[i], rgb[i + 1], rgb[i + 2]};
    }
};

inline bool readPng(const std::string& file, Picture& out) { return testsupport::readRgbPng(file, out); }

class ViewsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const char* build = std::getenv("VORLUND_BUILD_DIR");
        dir = std::string(build ? build : "/tmp") + "/test-scratch/mayaviews-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" +
              std::to_string(::getpid());
        ASSERT_EQ(std::system(("rm -rf '" + dir + "' && mkdir -p '" + dir + "'").c_str()), 0);
        setenv("MAYASIM_PREFS_DIR", dir.c_str(), 1);
        mayasim::setOutput([this](const std::string& line) { lines.push_back(line); });
        mayasim::HostOptions options;
        options.prefsDir = dir;
        ASSERT_TRUE(mayasim::startHost(options));
    }
    void TearDown() override {
        mayasim::stopHost();
        mayasim::setOutput({});
        std::system(("rm -rf '" + dir + "'").c_str());
    }

    std::string eval(const std::string& text) {
        mel::Value v;
        EXPECT_TRUE(mayasim::executeUserCommand(text, &v)) << text;
        return v.asString();
    }
    static M3dView view(const char* panel) {
        M3dView v;
        EXPECT_TRUE(M3dView::getM3dViewFromModelPanel(panel, v)) << panel;
        return v;
    }
    // The active view's picture, saved and read back.
    Picture picture() {
        std::string file = dir + "/view" + std::to_string(++pictures) + ".png", error;
        Picture p;
        EXPECT_TRUE(mayasim::savePng(file, &error)) << error;
        EXPECT_TRUE(readPng(file, p)) << file;
        return p;
    }

    std::string dir;
    std::vector<std::string> lines;
    int pictures = 0;
};

}  // namespace viewstest
