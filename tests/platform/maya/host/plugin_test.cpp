// Loading and unloading plug-ins, and what MFnPlugin registers.
#include "host_test_support.h"

#include <maya/MFnDependencyNode.h>
#include <maya/MFnPlugin.h>
#include <maya/MPxCommand.h>

#include <unistd.h>

#include <algorithm>

namespace {

// Loads the test plug-in into the simulated host, drives its commands through MEL and MFnPlugin,
// and checks what registration, refusal, failure and unloading leave behind. The optionVars
// htFailInit and htAllowUnload steer the plug-in: the first is read during initializePlugin, the
// second during uninitializePlugin, so each must be set before the load or unload it should
// affect. Unloading is refused by default, and a test that wants it has to allow it first.
const char* const kName = "mayahost_test_plugin";

class mayahost_plugin : public hosttest::HostTest {
  protected:
    bool load() { return mayasim::loadPlugin(TEST_PLUGIN_PATH); }
};

// A command with no doIt of its own, enough to try registrations; running it as htExtra falls back
// on the doIt of MPxCommand.
class Nothing : public MPxCommand {
  public:
    static void* creator() { return new Nothing; }
};

TEST_F(mayahost_plugin, StaticInitialisersRunMelBeforeInitializePlugin) {
    ASSERT_TRUE(load());
    const auto& log = mayasim::melLog();
    auto it = std::find(log.begin(), log.end(), "exec: optionVar -iv htStaticInit 1");
    ASSERT_NE(it, log.end());
    // initializePlugin queries its options after the static initialiser ran.
    auto init = std::find(log.begin(), log.end(), "exec: optionVar -q htFailInit");
    // Both iterators point into the same log, so the smaller one is the command that ran earlier.
    EXPECT_LT(it, init);
    EXPECT_EQ(eval("optionVar -q htStaticInit"), "1");
    EXPECT_EQ(eval(std::string("pluginInfo -q -loaded ") + kName), "1");
    EXPECT_EQ(eval(std::string("pluginInfo -q -vendor ") + kName), "Test Vendor");
    // The plug-in can be asked for by its file path as well as by its name.
    EXPECT_EQ(eval(std::string("pluginInfo -q -version ") + TEST_PLUGIN_PATH), "1.0");
}

TEST_F(mayahost_plugin, NamesAreRegisteredOnce) {
    ASSERT_TRUE(load());
    MObject obj = MFnPlugin::findPlugin(kName);
    ASSERT_FALSE(obj.isNull());
    EXPECT_EQ(obj.apiType(), MFn::kPlugin);
    EXPECT_TRUE(obj.hasFn(MFn::kBase));
    EXPECT_FALSE(obj.hasFn(MFn::kDependencyNode));
    MFnPlugin fn(obj);
    EXPECT_STREQ(fn.name().asChar(), kName);
    EXPECT_EQ(fn.registerCommand("htEcho", Nothing::creator), MS::kFailure);     // the plug-in's own
    EXPECT_EQ(fn.registerCommand("print", Nothing::creator), MS::kFailure);      // MEL's built-in
    EXPECT_EQ(fn.registerCommand("htContext", Nothing::creator), MS::kFailure);  // a context command
    // The context name is free but its tool command's name, htEcho, is taken, so the pair has to
    // be refused as a whole.
    EXPECT_EQ(fn.registerContextCommand("htNewCtx", nullptr, "htEcho", Nothing::creator), MS::kFailure);
    EXPECT_EQ(eval("exists htNewCtx"), "0");  // nothing half-registered

    ASSERT_EQ(fn.registerCommand("htExtra", Nothing::creator), MS::kSuccess);
    EXPECT_TRUE(mayasim::executeUserCommand("htExtra"));
    ASSERT_EQ(fn.deregisterCommand("htExtra"), MS::kSuccess);
    lines.clear();
    EXPECT_FALSE(mayasim::executeUserCommand("htExtra"));
    EXPECT_EQ(lastLine(), "// Error: Cannot find procedure \"htExtra\".");
    EXPECT_EQ(fn.registerCommand("htExtra", Nothing::creator), MS::kSuccess);  // free again
}

TEST_F(mayahost_plugin, RefusedUnloadKeepsThePluginWorking) {
    ASSERT_TRUE(load());
    lines.clear();
    // htAllowUnload is not set, so uninitializePlugin shows its own error and returns kFailure;
    // the host then adds the second line.
    EXPECT_FALSE(mayasim::executeUserCommand(std::string("unloadPlugin ") + kName));
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "// Error: htPlugin: unloading is refused.",
                         std::string("// Error: uninitializePlugin function failed (") + kName + ")"}));
    EXPECT_TRUE(mayasim::isPluginLoaded(kName));
    EXPECT_EQ(eval("htEcho -i 1"), "c i=1");
}

TEST_F(mayahost_plugin, UnloadTakesBackEverythingThePluginLeft) {
    ASSERT_TRUE(load());
    // Leaves a context that is the current tool and a step on the undo queue, both of which depend
    // on the plug-in's code.
    eval("htContext htCtx1; setToolTo htCtx1; htPush 3");
    eval("optionVar -iv htAllowUnload 1");
    ASSERT_TRUE(mayasim::unloadPlugin(kName));
    EXPECT_FALSE(mayasim::isPluginLoaded(kName));
    // The current tool was the plug-in's context, so the host has to switch to one of its own.
    EXPECT_EQ(mayasim::currentTool(), "selectSuperContext");
    EXPECT_TRUE(mayasim::undoStepNames().empty());
    EXPECT_EQ(eval("contextInfo -exists htCtx1"), "0");
    // uninitializePlugin deregisters htEcho alone; the other three names have to be taken back by
    // the host.
    for (const char* cmd : {"htEcho", "htPush 1", "htContext", "htTool"})
        EXPECT_FALSE(mayasim::executeUserCommand(cmd));
    // Its quit callback went with its code.
    mayasim::fireEvent("quitApplication");
    // onQuit would have created this optionVar, so its absence shows that the callback did not
    // run.
    EXPECT_EQ(eval("optionVar -ex htQuitSeen"), "0");

    ASSERT_TRUE(load());  // and it can come back under the same names
    EXPECT_EQ(eval("htEcho -s again"), "c s=again");
}

TEST_F(mayahost_plugin, FailedInitialisationLeavesThePluginLoadedAsFarAsItGot) {
    // The plug-in reads this after registering its plain commands and before registering
    // htContext, which is why htEcho answers below and htContext does not exist.
    eval("optionVar -iv htFailInit 1");
    lines.clear();
    EXPECT_FALSE(load());
    EXPECT_EQ(lastLine(), std::string("// Error: initializePlugin function failed (") + kName + ")");
    EXPECT_TRUE(mayasim::isPluginLoaded(kName));
    EXPECT_EQ(eval("htEcho -i 2"), "c i=2");
    EXPECT_EQ(eval("exists htContext"), "0");
}

TEST_F(mayahost_plugin, LoadFailuresAndRepeatedLoads) {
    EXPECT_FALSE(mayasim::loadPlugin("/nonexistent/missing.so"));
    // rfind with position 0 tests for a prefix; the text that follows it is not compared.
    EXPECT_EQ(lastLine().rfind("// Error: Unable to dynamically load : /nonexistent/missing.so", 0), 0u);
    EXPECT_FALSE(mayasim::isPluginLoaded("missing"));

    mel::Value names;
    ASSERT_TRUE(mayasim::executeUserCommand(std::string("loadPlugin \"") + TEST_PLUGIN_PATH + "\"", &names));
    EXPECT_EQ(names.asString(), kName);
    // Loading again counts as success and shows only a warning.
    EXPECT_TRUE(mayasim::loadPlugin(TEST_PLUGIN_PATH));
    EXPECT_EQ(lastLine(), std::string("// Warning: Plug-in '") + kName + "' is already loaded.");
    EXPECT_FALSE(mayasim::unloadPlugin("neverLoaded"));
    EXPECT_EQ(lastLine(), "// Error: Plug-in 'neverLoaded' is not loaded.");
}

// A file name without a folder names a file in the current folder, as in Maya (the loader alone would
// look for it along the library path only): with and without ".so".
TEST_F(mayahost_plugin, AFileInTheCurrentFolderLoadsByItsName) {
    const std::string path = TEST_PLUGIN_PATH;
    // Splits at the last slash: "/b/p.so" gives "/b" and "p.so".
    const std::string folder = path.substr(0, path.rfind('/')), file = path.substr(path.rfind('/') + 1);
    char before[4096];
    ASSERT_NE(getcwd(before, sizeof before), nullptr);
    ASSERT_EQ(chdir(folder.c_str()), 0);
    // The second round drops the extension, so "p.so" is tried as "p".
    for (const std::string& name : {file, file.substr(0, file.rfind('.'))}) {
        SCOPED_TRACE(name);
        lines.clear();
        mel::Value loaded;
        EXPECT_TRUE(mayasim::executeUserCommand("loadPlugin \"" + name + "\"", &loaded));
        EXPECT_EQ(loaded.asString(), kName);
        EXPECT_TRUE(mayasim::isPluginLoaded(kName));
        EXPECT_EQ(eval(std::string("pluginInfo -q -path ") + kName), folder + "/" + file);
        // Without this the unload is refused, and the second round would find the plug-in still
        // loaded.
        eval("optionVar -iv htAllowUnload 1");
        EXPECT_TRUE(mayasim::unloadPlugin(kName));
    }
    // The current folder belongs to the whole process, so it must be put back for later tests. The
    // loop uses EXPECT, not ASSERT, so that a failed check still reaches this line.
    ASSERT_EQ(chdir(before), 0);
}

TEST_F(mayahost_plugin, NodeFlagsAreReservedPerPlugin) {
    MStatus s;
    EXPECT_EQ(MFnDependencyNode::allocateFlag("A", &s), 0u);
    EXPECT_EQ(MFnDependencyNode::allocateFlag("A", &s), 1u);
    // Each name has its own set of flags: "B" starts at 0 although "A" already holds 0 and 1.
    EXPECT_EQ(MFnDependencyNode::allocateFlag("B", &s), 0u);
    EXPECT_EQ(MFnDependencyNode::deallocateFlag("A", 0), MS::kSuccess);
    EXPECT_EQ(MFnDependencyNode::deallocateFlag("A", 0), MS::kFailure);
    // The lowest free flag is handed out, so the 0 just given back comes before 2.
    EXPECT_EQ(MFnDependencyNode::allocateFlag("A", &s), 0u);
    // "A" holds 0 and 1 here; six more calls take 2 to 7, and the next one has to fail.
    for (int i = 2; i < 8; ++i) MFnDependencyNode::allocateFlag("A", &s);
    MFnDependencyNode::allocateFlag("A", &s);
    EXPECT_EQ(s, MS::kFailure);  // all eight taken
}

}  // namespace
