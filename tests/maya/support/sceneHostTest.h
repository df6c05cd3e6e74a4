// A Maya stand-in host without a display, in a scratch preferences folder of its own, for the tests of
// the plug-in's mesh services: script-editor lines are kept, MEL is evaluated, shapes are found by name.
#pragma once

#include <gtest/gtest.h>

#include <maya/MDagPath.h>
#include <maya/MSelectionList.h>
#include <mayasim/host.h>
#include <mel/interpreter.h>

#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace testsupport {

class SceneHostTest : public ::testing::Test {
  protected:
    // `name` names the scratch folder; a batch host has no application shell window.
    explicit SceneHostTest(std::string name, bool batch = false) : name_(std::move(name)), batch_(batch) {}

    void SetUp() override {
        const char* build = std::getenv("VORLUND_BUILD_DIR");
        dir = std::string(build ? build : "/tmp") + "/test-scratch/" + name_ + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" +
              std::to_string(::getpid());
        ASSERT_EQ(std::system(("rm -rf '" + dir + "' && mkdir -p '" + dir + "'").c_str()), 0);
        setenv("MAYASIM_PREFS_DIR", dir.c_str(), 1);
        mayasim::setOutput([this](const std::string& line) { lines.push_back(line); });
        mayasim::HostOptions options;
        options.prefsDir = dir;
        options.openGL = false;
        options.batch = batch_;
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
    // The shape under a transform (or the node itself).
    static MDagPath shapeOf(const std::string& name) {
        MSelectionList list;
        MDagPath path;
        EXPECT_TRUE(list.add(name.c_str())) << name;
        EXPECT_TRUE(list.getDagPath(0, path)) << name;
        path.extendToShape();
        return path;
    }

    std::string dir;
    std::vector<std::string> lines;

  private:
    std::string name_;
    bool batch_;
};

}  // namespace testsupport
