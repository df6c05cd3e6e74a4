// The real plug-in in the Maya stand-in, played with input scripts as a modeller's gestures: the host
// with a fresh preferences folder and installation, what the script editor shows, and readings of the
// scene through the API (MEL prints six digits).
#pragma once

#include <gtest/gtest.h>

#include <maya/MPoint.h>

#include <string>
#include <vector>

#include "../frame/frameTestSupport.h"

namespace scripttest {

class PluginScriptTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Plays input-script lines; a line that cannot be played fails the test.
    void play(const std::string& script);
    // MEL as typed; a failure fails the test. The result as a string.
    std::string eval(const std::string& text);
    // The numbers of a MEL result (a float array, or one number).
    std::vector<double> numbers(const std::string& text);
    // Every point of the mesh (transform or shape name) in world space.
    static std::vector<MPoint> worldPoints(const std::string& mesh);
    // A plug's value as a double, read through the API.
    static double plugValue(const std::string& node, const std::string& attribute);
    // Script-editor lines since the last clear that begin with "// Error:".
    int errorLines() const;
    bool shown(const std::string& line) const;

    ScratchDir prefs{"prefs"}, install{"install"};
    std::vector<std::string> output;  // the script editor's lines
    bool started = false;
};

// Each point within the tolerance of the expected one.
void expectPointsNear(const std::vector<MPoint>& actual, const std::vector<MPoint>& expected,
                      double tolerance = 1e-9);

}  // namespace scripttest
