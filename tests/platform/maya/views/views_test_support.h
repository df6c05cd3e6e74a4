// A started interactive host (application shell and OpenGL) for the views' tests, MEL evaluation, and
// pictures of a view read back from its PNG.
#pragma once

#include <gtest/gtest.h>

#include <maya/M3dView.h>
#include <mayasim/host.h>
#include <mayasim/scene.h>
#include <mel/interpreter.h>

#include <png.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace viewstest {

struct Rgb {
    int r = 0, g = 0, b = 0;
};

// An RGB picture, rows top down as the PNG holds them.
struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    // (x, y) in port coordinates: y counts from the bottom, as M3dView::worldToView answers.
    Rgb at(int x, int y) const {
        size_t i = (static_cast<size_t>(height - 1 - y) * width + x) * 3;
        return {rgb[i], rgb[i + 1], rgb[i + 2]};
    }
};

inline bool readPng(const std::string& file, Picture& out) {
    FILE* in = std::fopen(file.c_str(), "rb");
    if (!in) return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    std::vector<png_bytep> rows;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        std::fclose(in);
        return false;
    }
    png_init_io(png, in);
    png_read_info(png, info);
    if (png_get_color_type(png, info) != PNG_COLOR_TYPE_RGB || png_get_bit_depth(png, info) != 8)
        png_error(png, "not 8-bit RGB");
    out.width = static_cast<int>(png_get_image_width(png, info));
    out.height = static_cast<int>(png_get_image_height(png, info));
    out.rgb.assign(static_cast<size_t>(out.width) * out.height * 3, 0);
    rows.resize(static_cast<size_t>(out.height));
    for (int r = 0; r < out.height; ++r) rows[r] = &out.rgb[static_cast<size_t>(r) * out.width * 3];
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(in);
    return true;
}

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
