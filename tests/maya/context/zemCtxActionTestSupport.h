// The zemCtx action tests' host: the tool context registered from the test program with zemCtx,
// vL_doSelection and vL_zemCmd, a unit cube beside the fixture's plane, and what the tests read back.
#pragma once

#include <maya/MDagPath.h>
#include <maya/MPointArray.h>

#include <string>

#include "toolContextTestSupport.h"

namespace actiontest {

class ZemCtxActionTest : public contexttest::ToolContextTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Selects `what` (nothing when empty), enters the tool in `mode` and loads the selection as the deferred update does.
    void enterWith(const std::string& mode, const std::string& what);
    // "zemCtx " + words as typed; false when the command failed. The result goes to `result`.
    bool zemCtx(const std::string& words, std::string* result = nullptr);
    static MDagPath shapeOf(const std::string& name);
    // Every point of the named mesh in world space.
    static MPointArray worldPoints(const std::string& mesh);
    // The steps that undo can take back.
    static size_t undoSteps();
    bool printed(const std::string& line) const;
    int errorLines() const;
};

// Each point of `actual` within the tolerance of `expected`.
void expectPointsNear(const MPointArray& actual, const MPointArray& expected, double tolerance = 1e-9);

}  // namespace actiontest
