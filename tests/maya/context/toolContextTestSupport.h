// A Maya stand-in with a GL view in which the ZEM tool context is registered from the test program
// itself, so that its state can be read directly; a plane in the top view for picks and clicks.
//
// The top view (modelPanel1) is active with a 300 x 300 port: one pixel is 0.1 units. pPlane1 (10 x 10,
// 2 x 2 faces) has vertex i + 3j at pixel (100 + 50i, 100 + 50j).
#pragma once

#include <gtest/gtest.h>

#include <maya/MEvent.h>
#include <maya/MObject.h>
#include <maya/MStatus.h>
#include <mayasim/host.h>

#include <string>
#include <vector>

#include "context/zemManipContext.h"

namespace contexttest {

// Options and module state the tests change, back at their defaults for the next test (or the next
// scene of a test that plays several).
void resetToolState();

class ToolContextTest : public ::testing::Test {
  public:
    // More of the plug-in's commands for the carrier to register, set by a fixture before SetUp.
    static MStatus (*extraRegistration)(MObject plugin);

  protected:
    void SetUp() override;
    void TearDown() override;

    // MEL as typed; a failure fails the test.
    std::string eval(const std::string& text);
    // Plays input script lines; a line that cannot be played fails the test.
    void play(const std::string& script);
    // setToolTo zemCtx1 from the Maya tools named as previous and current, as vL_contextChanged keeps them.
    // The defaults name no tool of the derivation, so manipType stays unless it names no mode.
    void enterTool(const std::string& previousTool = "", const std::string& currentTool = "");
    void leaveTool();
    // The deferred rows requested since the last flush, by index; then the queue is flushed.
    std::vector<int> flushDeferred();
    // Texts posted to Maya's idle queue since the logs were cleared.
    static std::vector<std::string> idleTexts();
    // The tool context "zemCtx1", once entered (it stays when the tool is left).
    zemManipContext* tool = nullptr;
    // The redraw manager tracks the top view with the cursor at (x, y).
    static void trackCursor(short x, short y);
    // Symmetry on pPlane1 with its seam through vertices 1, 4 and 7; false, with the reason printed,
    // when it cannot be enabled.
    static bool enablePlaneSymmetry();
    // " MESH.e[N]" for the edge joining vertices a and b of MESH; empty when no edge does.
    static std::string edgeBetween(const std::string& mesh, int a, int b);

    std::vector<std::string> lines;  // the script editor's lines
    std::string dir;
};

}  // namespace contexttest
