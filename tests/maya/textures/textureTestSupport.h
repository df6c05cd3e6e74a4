// A host without display for the texture-watcher tests: the file-node callbacks added as start-up
// adds them, image files in a scratch folder whose last-write times the tests set, and the reloads
// the watcher posted.
#pragma once

#include <gtest/gtest.h>

#include <maya/MCallbackIdArray.h>
#include <maya/MObject.h>
#include <mayasim/host.h>

#include <string>
#include <vector>

#include "frameTestSupport.h"

class TextureHostTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Adds the two file-node callbacks (start-up does this before it scans).
    void addFileNodeCallbacks();
    // Runs MEL as the user would; fails the test when it fails.
    void mel(const std::string& text);
    std::string melString(const std::string& text);
    // "shadingNode -asTexture file" with the path set (unless empty); answers the node's name.
    std::string makeFileNode(const std::string& path);
    void setPath(const std::string& node, const std::string& path);
    MObject nodeObject(const std::string& name);

    // A file in the scratch folder with a last-write time of `seconds` after the epoch.
    std::string image(const std::string& name, long seconds);
    static void setWriteTime(const std::string& path, long seconds);

    // The reload MEL the watcher has posted to the idle queue since the last call.
    std::vector<std::string> takeReloads();

    ScratchDir scratch{"textures"};
    std::vector<std::string> lines;
    MCallbackIdArray callbacks;
};
