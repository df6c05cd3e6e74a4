// Shared set-up of the zemCtx tests: the snapshot tests' host and meshes, with zemCtx and the
// context command registered as the plug-in does and the instance "zemCtx1" made.
#pragma once

#include <maya/MArgList.h>
#include <maya/MPointArray.h>

#include <string>
#include <vector>

#include "context/zemCtxCmd.h"
#include "context/zemManipContext.h"
#include "snapshotTestSupport.h"

namespace ctxtest {

class ZemCtxTest : public snaptest::SnapshotTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    // A tool command of the context, as the context's own code makes them.
    zemCtxCmd* newCommand(int editKind = kEditNone);
    // The words of a zemCtx call as the host hands them over.
    static MArgList argsOf(const std::string& words);
    // The MEL posted to the idle queue since the last call.
    static std::vector<std::string> takeIdleTexts();
    // Whether the deferred "refresh -f" was requested since the last call; clears the request.
    static bool takeRefreshRequest();
    static MPointArray worldPoints(const std::string& mesh);

    zemManipContext* context = nullptr;  // "zemCtx1"
};

}  // namespace ctxtest
