// The zemCtx tests' host with the commands registered, and what they read back.
#include "zemCtxTestSupport.h"

#include <maya/MFnMesh.h>
#include <maya/MFnPlugin.h>
#include <mayasim/host.h>

#include <dlfcn.h>

#include <sstream>

#include "../support/idleTexts.h"
#include "split/connectServices.h"
#include "frame/deferredCommands.h"
#include "frame/eventCallbacks.h"
#include "topology_tools/quadDrawState.h"
#include "topology_tools/zemPolyOpParams.h"

namespace ctxtest {
namespace {

// Gives each zemCtx test a context object it can reach directly, although MEL knows it just by
// name. The registered creator makes a command whose makeObj stores the new context in lastMade,
// and SetUp copies that pointer into the fixture. Since plug-in and context outlive a test, SetUp
// also empties the undo queue and drops pending requests, and TearDown resets the globals the
// tests write.
zemManipContext* lastMade = nullptr;

class RecordingContextCmd : public zemContextCmd {
  public:
    MPxContext* makeObj() override {
        MPxContext* made = zemContextCmd::makeObj();
        lastMade = static_cast<zemManipContext*>(made);
        return made;
    }
    // Registered in place of the base creator; otherwise makeObj below the host's call would not
    // fill lastMade.
    static void* creator() { return new RecordingContextCmd; }
};

MStatus registerZemCtx(MObject obj) {
    MFnPlugin plugin(obj, "Test", "1.0", "Any");
    return plugin.registerContextCommand("zemManipContext", RecordingContextCmd::creator, "zemCtx",
                                         zemCtxCmd::creator, zemCtxNewSyntax);
}

// Must name the same pair of commands that registerZemCtx registered.
MStatus deregisterZemCtx(MObject obj) {
    MFnPlugin plugin(obj);
    return plugin.deregisterContextCommand("zemManipContext", "zemCtx");
}

}  // namespace

void ZemCtxTest::SetUp() {
    SnapshotTest::SetUp();
    // The host keeps plug-ins and contexts for the whole process: the first test makes them.
    if (!mayasim::isPluginLoaded("context_command_test_plugin")) {
        void* shell = dlopen(ZEMCTX_TEST_PLUGIN, RTLD_NOW | RTLD_GLOBAL);
        ASSERT_NE(shell, nullptr) << dlerror();
        *static_cast<MStatus (**)(MObject)>(dlsym(shell, "shellRegister")) = registerZemCtx;
        *static_cast<MStatus (**)(MObject)>(dlsym(shell, "shellDeregister")) = deregisterZemCtx;
        ASSERT_TRUE(mayasim::loadPlugin(ZEMCTX_TEST_PLUGIN));
        dlclose(shell);  // the host holds its own reference
        eval("zemManipContext zemCtx1");
    }
    // Later tests skip the block above, and lastMade still points at the context the first one
    // made.
    context = lastMade;
    eval("undoInfo -fl");
    ASSERT_NE(context, nullptr);
    // Drop what set-up queued, so that a test's first take returns its own requests.
    takeIdleTexts();
    takeRefreshRequest();
}

void ZemCtxTest::TearDown() {
    currentManipContext = nullptr;
    skipSelTypeCallback = false;
    bridgeLastSewNode = "";
    quadDrawDotPoints.clear();
    quadDrawDotNormals.clear();
    connectOptions = zemConnectOptions();
    SnapshotTest::TearDown();
}

zemCtxCmd* ZemCtxTest::newCommand(int editKind) {
    return context->newToolCommandOfKind(editKind);
}

MArgList ZemCtxTest::argsOf(const std::string& words) {
    MArgList args;
    std::istringstream in(words);
    // Splits at whitespace and adds every word as a string: "-e -mpx 5" gives three arguments.
    // Quotes do not group words.
    for (std::string word; in >> word;) args.addArg(MString(word.c_str()));
    return args;
}

std::vector<std::string> ZemCtxTest::takeIdleTexts() {
    // Copied before the logs are cleared, which would empty them.
    std::vector<std::string> texts = testsupport::idleTexts();
    mayasim::clearLogs();
    return texts;
}

bool ZemCtxTest::takeRefreshRequest() {
    zemDeferredCommand& row = buildDeferredCommands()->rows[kDeferredRefresh];
    const bool pending = row.pending;
    // Clearing the flag by hand withdraws the request without running the refresh.
    row.pending = false;
    return pending;
}

MPointArray ZemCtxTest::worldPoints(const std::string& mesh) {
    MPointArray points;
    MFnMesh(shapeOf(mesh)).getPoints(points, MSpace::kWorld);
    return points;
}

}  // namespace ctxtest
