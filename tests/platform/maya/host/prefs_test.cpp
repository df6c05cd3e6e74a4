// optionVars kept in the preferences file, and the host's identity.
#include "host_test_support.h"

#include <maya/M3dView.h>
#include <maya/MGlobal.h>

#include <fstream>
#include <sstream>

namespace {

// Stops and restarts the simulated host with different options to see what survives in
// userPrefs.mel and what the host says about itself. An optionVar reaches the file only through an
// explicit save and is read back when a host starts on that folder. A running host has to be
// stopped before the next is started.
class mayahost_prefs : public hosttest::HostTest {};

// A file that cannot be opened reads as "", the same as an empty one.
std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST_F(mayahost_prefs, OptionVarsAreSavedOnRequestAndLoadedAtStart) {
    EXPECT_EQ(mayasim::prefsFile(), prefsDir + "/userPrefs.mel");
    eval("optionVar -sv ZEM_name \"a \\\"quoted\\\" text\" -fv ZEM_size 2.5");
    EXPECT_EQ(readFile(mayasim::prefsFile()), "");  // nothing is saved by itself

    eval("SavePreferences");
    std::string saved = readFile(mayasim::prefsFile());
    EXPECT_NE(saved.find("ZEM_size"), std::string::npos);

    // Another folder, as another user's start.
    mayasim::stopHost();
    std::string other = hosttest::scratchDir("other-prefs");
    // The temporary stream closes at the end of this statement, so the file is complete before a
    // host reads it.
    std::ofstream(other + "/userPrefs.mel") << saved;
    mayasim::HostOptions options;
    // This subfolder holds no preferences, so the saved variables must be unknown there.
    options.prefsDir = other + "/sub";
    options.openGL = false;
    ASSERT_TRUE(mayasim::startHost(options));
    EXPECT_EQ(eval("optionVar -ex ZEM_size"), "0");
    EXPECT_TRUE(mayasim::savePrefs());  // the folder is made when needed
    mayasim::stopHost();
    options.prefsDir = other;
    ASSERT_TRUE(mayasim::startHost(options));
    EXPECT_EQ(eval("optionVar -q ZEM_name"), "a \"quoted\" text");
    EXPECT_EQ(eval("optionVar -q ZEM_size"), "2.5");
}

TEST_F(mayahost_prefs, IdentityAndShellWindow) {
    EXPECT_STREQ(MGlobal::mayaVersion().asChar(), "2008");
    EXPECT_EQ(MGlobal::apiVersion(), 200800);
    EXPECT_EQ(MGlobal::mayaState(), MGlobal::kInteractive);
    HWND shell = M3dView::applicationShell();
    ASSERT_NE(shell, nullptr);
    char title[32] = {};
    GetWindowTextA(shell, title, sizeof title);
    EXPECT_STREQ(title, "Maya");
    EXPECT_EQ(eval("global string $gMainWindow; $gMainWindow"), "MayaWindow");

    mayasim::stopHost();
    mayasim::HostOptions batch;
    batch.prefsDir = prefsDir;
    // Batch mode has no shell window, and mayaState changes to match.
    batch.batch = true;
    batch.openGL = false;
    ASSERT_TRUE(mayasim::startHost(batch));
    EXPECT_EQ(M3dView::applicationShell(), nullptr);
    EXPECT_EQ(MGlobal::mayaState(), MGlobal::kBatch);
}

}  // namespace
