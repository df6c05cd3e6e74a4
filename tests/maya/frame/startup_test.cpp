// Start-up of the real VorlundMaya plug-in inside the Maya stand-in: its steps in order, each
// failure path, the installation folder reaching MEL, and the refusal to unload.
#include <gtest/gtest.h>

#include "frameTestSupport.h"

#include <mayasim/host.h>
#include <mel/interpreter.h>
#include <win32sim/driver.h>

#include <dlfcn.h>

#include <algorithm>
#include <iostream>
#include <re2/re2.h>

namespace {

const char kBootstrapCaption[] = "ZEM: Cannot load vlInit.mel";
const std::string kBootstrapText =
    "ZEM: The vlInit.mel file could not be loaded. Please reinstall ZEM and try again. If this issue "
    "persists, "
    "please contact us at " VORLUND_CONTACT_URL;

// Runs the real plug-in library in a host. SetUp only prepares a good installation and points
// VORLUND_BASE_PATH at it; starting the host and loading the plug-in are left to the test. That
// gap is where a test changes the folder, removes a module or picks host options, so such changes
// belong before start() or, if they need MEL, between start() and load().
class frame_StartUp : public ::testing::Test {
  protected:
    void SetUp() override {
        // The skip keeps the test body from running here, but TearDown still runs; with started
        // false it returns without stopping a host that this fixture never started.
        if (ranInFreshProcessAfterLoad()) GTEST_SKIP() << "ran in a process of its own";
        installBootstrap(install.path(), readFile(installedBootstrap()));
        setEnv("VORLUND_BASE_PATH", install.path());
    }
    void TearDown() override {
        if (!started) return;
        // The captured lines are printed only for a failed test, and before the host they came
        // from is stopped.
        if (HasFailure()) {
            for (const auto& line : output) std::cerr << "script editor: " << line << "\n";
            for (const auto& line : mayasim::melLog()) std::cerr << "MEL log: " << line << "\n";
        }
        mayasim::stopHost();
    }

    // openGL = false makes the GL step of start-up fail, and batch = true starts the host without
    // a user interface to report to. The flag started is set only after startHost succeeds, so
    // TearDown stops only a host that came up.
    void start(bool openGL = true, bool batch = false) {
        mayasim::HostOptions options;
        options.prefsDir = prefs.path();
        options.openGL = openGL;
        options.batch = batch;
        ASSERT_TRUE(mayasim::startHost(options));
        started = true;
        // The callback holds this, so it may be used only while the fixture lives.
        mayasim::setOutput([this](const std::string& line) { output.push_back(line); });
    }

    bool load() { return mayasim::loadPlugin(pluginPath()); }

    // Position of the first MEL-log line at or after `from` equal to `line`, or -1.
    int logged(const std::string& line, int from = 0) const {
        // The whole line must match, not a part of it. The from argument lets a caller demand an
        // order: if the only match is at index 3, a search from 4 answers -1.
        const auto& log = mayasim::melLog();
        for (int i = from; i < static_cast<int>(log.size()); ++i)
            if (log[i] == line) return i;
        return -1;
    }

    bool registered(const std::string& name) const { return mayasim::interpreter().exists(name); }

    std::string globalString(const std::string& name) const {
        const mel::Value* value = mayasim::interpreter().global(name);
        // A global that was never declared gives "<undefined>", which tests can tell apart from
        // one that is declared but empty.
        return value ? value->asString() : "<undefined>";
    }

    std::string dialogText(const win32sim::DialogRecord& dialog, int id) const {
        // The first control with the id wins; a missing one gives a marker text, so the comparison
        // in the test fails readably instead of dereferencing nothing.
        for (const auto& control : dialog.controls)
            if (control.id == id) return control.text;
        return "<no control>";
    }

    // GoogleTest builds a new fixture object for each test, so preferences and installation
    // folders are not shared between tests.
    ScratchDir prefs{"prefs"}, install{"install"};
    std::vector<std::string> output;
    bool started = false;
};

}  // namespace

TEST_F(frame_StartUp, RunsItsStepsInOrder) {
    start();
    ASSERT_TRUE(load());
    const std::string folder = install.path();

    // Each search starts one past the hit before it, so a step is found only if it comes later
    // than its predecessor. A missing step gives -1 and fails its EXPECT_GT below: with declared
    // at 4 and no source line, -1 > 4 is false.
    int declared = logged("exec: global string $gVLInstallPath = \"" + folder + "\"");
    int sourced = logged("source: " + folder + "/maya/vlInit.mel", declared + 1);
    int menu = logged(
        "exec: global string $gMainWindow; menu -parent $gMainWindow -label \"ZEM\" -tearOff true ZEMMenu",
        sourced + 1);
    // The bootstrap is sourced a second time here, now together with vL_init and after the menu
    // exists; the first sourcing ran before the menu was made.
    int initialised = logged("exec: source \"" + folder + "/maya/vlInit.mel\"; vL_init;", menu + 1);
    int updateCheck = logged("idle: vL_checkUpdate", initialised + 1);
    // Only the option table's optionVar reads, made while the library loads, come before start-up.
    ASSERT_GE(declared, 0);
    // rfind with position 0 looks only at the start of the line, so a result of 0 means that the
    // line begins with the given text.
    for (int i = 0; i < declared; ++i)
        EXPECT_EQ(mayasim::melLog()[i].rfind("exec: optionVar -", 0), 0u) << mayasim::melLog()[i];
    EXPECT_GT(sourced, declared);
    EXPECT_GT(menu, sourced);
    EXPECT_GT(initialised, menu);
    EXPECT_GT(updateCheck, initialised);
    for (const auto& record : mayasim::execLog()) {
        EXPECT_FALSE(record.display) << record.text;
        EXPECT_TRUE(record.idle || !record.undo) << record.text;  // idle commands are undoable in Maya
    }

    for (const char* name : {"zemManipContext", "zemCtx", "vlPolySplit", "vL_DoCmd", "vL_testCmd",
                             "vL_checkUpdate", "vL_contextChanged", "zemOpt", "vL_doSelection", "vL_zemCmd"})
        EXPECT_TRUE(registered(name)) << name;
    mel::Value vendor, version;
    ASSERT_TRUE(mayasim::executeUserCommand("pluginInfo -q -vendor VorlundMaya", &vendor));
    ASSERT_TRUE(mayasim::executeUserCommand("pluginInfo -q -version VorlundMaya", &version));
    EXPECT_EQ(vendor.asString(), "Vorlund, Inc.");
    EXPECT_EQ(version.asString(), "1.5.1.3");

    auto hooks = win32sim::installedHooks();
    ASSERT_EQ(hooks.size(), 3u);
    // The hooks are compared by position, so a change in their order fails the test even if all
    // three are present.
    const int order[] = {WH_MOUSE, WH_FOREGROUNDIDLE, WH_KEYBOARD};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(hooks[i].idHook, order[i]);
        // A null module together with the current thread's id is the form SetWindowsHookEx takes
        // for a hook on one thread of the calling process.
        EXPECT_EQ(hooks[i].module, nullptr);
        EXPECT_EQ(hooks[i].threadId, GetCurrentThreadId());
    }

    const mel::Interpreter& mel = mayasim::interpreter();
    // One menu row stands as a sample for the naming rule: the id objectHideTGL appears in the
    // menu item as ZEMMenu_objectHideTGL, in the runtime command as vL_objectHideTGL, and as the
    // argument handed to vL_DoCmd.
    ASSERT_NE(mel.findMenuItem("ZEMMenu_objectHideTGL"), nullptr);
    const auto& command = mel.runTimeCommands().at("vL_objectHideTGL");
    EXPECT_EQ(command.annotation, "Hide (Toggle)");
    EXPECT_EQ(command.category, "ZEM");
    EXPECT_EQ(command.command, "vL_DoCmd(\"objectHideTGL\")");

    // The bootstrap ran cleanly and its vL_init made the tool instance.
    for (const auto& line : output) EXPECT_EQ(line.rfind("// Error", 0), std::string::npos) << line;
    EXPECT_TRUE(mayasim::executeUserCommand("setToolTo zemCtx1"));
    EXPECT_EQ(mayasim::currentTool(), "zemCtx1");
}

// The installed bootstrap defines what the plug-in's deferred MEL, menu rows and callbacks call by
// name, and each of those runs without error when called as the plug-in calls it.
TEST_F(frame_StartUp, BootstrapDefinesTheProceduresThePluginCalls) {
    start();
    ASSERT_TRUE(load());
    // The arguments are samples of the right shape; what matters is that each call is accepted and
    // prints no error. A new procedure that the plug-in calls by name should get a row here.
    const char* calls[] = {"vL_init",
                           "vL_updateCommandPanel",
                           "vL_refreshHUD",
                           "vL_updateCounters",
                           "vL_selTypeChanged",
                           "vL_manipEntered",
                           "vL_updateHUD",
                           "vL_setSymMesh \"|mesh1\"",
                           "vL_reloadTexture file1.fileTextureName",
                           "vL_toggleSelectionMode(\"vertex\", 0, 1)",
                           "vL_toggleSpecialSelType \"border\"",
                           "vL_setActiveHandle 7",
                           "vL_cycleCustomCams",
                           "vL_tglSafeFrame",
                           "vL_ToggleCommandPanel",
                           "vlPreferencesWnd"};
    for (const char* mel : calls) {
        // The name ends at the first space or parenthesis, so vL_setActiveHandle 7 gives
        // vL_setActiveHandle. Without either, find_first_of answers npos and substr keeps the
        // whole text.
        std::string name = std::string(mel).substr(0, std::string(mel).find_first_of(" ("));
        EXPECT_TRUE(mayasim::interpreter().hasProcedure(name)) << name;
        EXPECT_TRUE(mayasim::executeUserCommand(mel)) << mel;
    }
    // These two are checked only for being defined; they are not run here.
    EXPECT_TRUE(mayasim::interpreter().hasProcedure("vL_updatePrompt"));
    EXPECT_TRUE(mayasim::interpreter().hasProcedure("vL_setSlideMeshFromSel"));
    for (const auto& line : output) EXPECT_EQ(line.rfind("// Error", 0), std::string::npos) << line;
}

TEST_F(frame_StartUp, ExportsItsEntryPointsUnderTheirCNames) {
    start();
    ASSERT_TRUE(load());
    // RTLD_NOLOAD answers a handle only if the library is already in the process, so this inspects
    // the copy that load() brought in and never loads another.
    void* library = dlopen(pluginPath().c_str(), RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(library, nullptr);
    // dlsym finds exact symbol names, so a C++-mangled export would come back null. MApiVersion is
    // the character array itself, hence its address is used directly as the string.
    auto* version = static_cast<const char*>(dlsym(library, "MApiVersion"));
    ASSERT_NE(version, nullptr);
    EXPECT_STREQ(version, "200800");
    EXPECT_NE(dlsym(library, "initializePlugin"), nullptr);
    EXPECT_NE(dlsym(library, "uninitializePlugin"), nullptr);
    EXPECT_EQ(dlsym(library, "DllMain"), nullptr);
    // Gives back only the reference taken by dlopen above; the host's own keeps the plug-in
    // loaded.
    dlclose(library);
}

TEST_F(frame_StartUp, FolderWithBackslashesReachesMelWithForwardSlashes) {
    std::string windowsStyle = install.path();
    // A folder such as /tmp/a becomes \tmp\a in the environment and must arrive in MEL as /tmp/a
    // again, both in the global and in the two paths built from it.
    std::replace(windowsStyle.begin(), windowsStyle.end(), '/', '\\');
    setEnv("VORLUND_BASE_PATH", windowsStyle);
    start();
    ASSERT_TRUE(load());
    EXPECT_EQ(globalString("$gVLInstallPath"), install.path());
    EXPECT_GE(logged("source: " + install.path() + "/maya/vlInit.mel"), 0);
    EXPECT_GE(logged("exec: source \"" + install.path() + "/maya/vlInit.mel\"; vL_init;"), 0);
}

// A folder is text from outside: a quote in it must neither end the MEL string nor break the command.
TEST_F(frame_StartUp, FolderWithAQuoteIsEscapedInTheMel) {
    const std::string folder = install.path() + "/Vorlund \"ZEM\" $x";
    // This small bootstrap sets $gInitSaw only inside vL_init, so the variable gets a value only
    // if the procedure is really called, and it then shows the folder as MEL saw it.
    installBootstrap(folder,
                     "global proc vL_init() { global string $gVLInstallPath; global string $gInitSaw; "
                     "$gInitSaw = $gVLInstallPath; }\n");
    setEnv("VORLUND_BASE_PATH", folder);
    start();
    ASSERT_TRUE(load());
    EXPECT_EQ(globalString("$gVLInstallPath"), folder);
    EXPECT_EQ(globalString("$gInitSaw"), folder) << "the second sourcing and vL_init must have run";
}

TEST_F(frame_StartUp, MissingBootstrapShowsTheMessageAndRegistersNothing) {
    // A folder that exists but holds no bootstrap; it replaces the good one that SetUp put in the
    // environment.
    ScratchDir empty("empty");
    setEnv("VORLUND_BASE_PATH", empty.path());
    start();
    EXPECT_FALSE(load());

    auto boxes = win32sim::messageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].owner, nullptr);
    EXPECT_EQ(boxes[0].caption, kBootstrapCaption);
    EXPECT_EQ(boxes[0].text, kBootstrapText);
    EXPECT_EQ(boxes[0].type, static_cast<UINT>(MB_OK));
    // A missing bootstrap is told in a plain message box only, not in the incident dialog that
    // other start-up failures use.
    EXPECT_TRUE(win32sim::dialogs().empty());
    EXPECT_FALSE(registered("zemOpt"));
    EXPECT_FALSE(registered("zemManipContext"));
    EXPECT_TRUE(win32sim::installedHooks().empty());
}

TEST_F(frame_StartUp, WithoutAnyInstallationTheLookupReportsAndTheBootstrapFails) {
    unsetEnv("VORLUND_BASE_PATH");
    start();
    EXPECT_FALSE(load());
    // The empty text, not "<undefined>", shows that the global is declared even when no folder was
    // found.
    EXPECT_EQ(globalString("$gVLInstallPath"), "");
    auto dialogs = win32sim::dialogs();
    ASSERT_EQ(dialogs.size(), 1u);
    // The number after the file tag is matched by pattern, so the test does not depend on its
    // exact value.
    EXPECT_TRUE(RE2::PartialMatch(dialogText(dialogs[0], 1004), "File: installDir:[0-9]+\r\n"));
    // Two reports come from one load: the incident dialog from the lookup, then the message box
    // because the bootstrap cannot be sourced either.
    ASSERT_EQ(win32sim::messageBoxes().size(), 1u);
    EXPECT_EQ(win32sim::messageBoxes()[0].text, kBootstrapText);
}

// "/maya/vlInit.mel" no longer fits the folder buffer: the plug-in must not source a cut path.
TEST_F(frame_StartUp, FolderTooLongForTheBootstrapPathFailsLikeAMissingBootstrap) {
    // The folder is 251 characters long and still reaches $gVLInstallPath whole. The 16 characters
    // of "/maya/vlInit.mel" would make it 267, which is too long.
    const std::string folder = "/" + std::string(250, 'v');
    setEnv("VORLUND_BASE_PATH", folder);
    start();
    EXPECT_FALSE(load());
    EXPECT_EQ(globalString("$gVLInstallPath"), folder);
    // No line may begin with "source:", so the path is turned down before sourcing is tried, not
    // after a failed attempt.
    for (const auto& line : mayasim::melLog()) EXPECT_NE(line.rfind("source:", 0), 0u) << line;
    ASSERT_EQ(win32sim::messageBoxes().size(), 1u);
    EXPECT_TRUE(win32sim::dialogs().empty());
}

TEST_F(frame_StartUp, MissingResourceLibraryReportsOneIncidentFromThePluginModule) {
    // Removed before the host starts, so the module is already gone when load() runs.
    win32sim::removeLoadedModule("MayaRes.dll");
    start();
    EXPECT_FALSE(load());

    auto dialogs = win32sim::dialogs();
    ASSERT_EQ(dialogs.size(), 1u);
    const auto& dialog = dialogs[0];
    EXPECT_EQ(dialog.dialogId, 503);
    EXPECT_EQ(dialog.module, "VorlundMaya.so");
    EXPECT_EQ(dialog.title, "Vorlund: Unexpected Event");
    std::string text = dialogText(dialog, 1004);
    EXPECT_TRUE(RE2::PartialMatch(text, "File: VorlundMayaCmd:[0-9]+\r\n")) << text;
    EXPECT_NE(text.find("ZEM Version: 1.5.1.3\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Maya Version: "), std::string::npos) << text;
    // The load stops before the commands are registered, so a failed start leaves no zemOpt
    // behind.
    EXPECT_FALSE(registered("zemOpt"));
}

TEST_F(frame_StartUp, FailingGlExtensionsReportOneIncident) {
    start(/*openGL=*/false);
    EXPECT_FALSE(load());
    auto dialogs = win32sim::dialogs();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_TRUE(
        RE2::PartialMatch(dialogText(dialogs[0], 1004), "File: VorlundMayaCmd:[0-9]+\r\n"));
    EXPECT_FALSE(registered("zemOpt"));
}

TEST_F(frame_StartUp, BatchModeReportsNoIncident) {
    // The same failure as in MissingResourceLibraryReportsOneIncidentFromThePluginModule, so the
    // load must still fail; batch mode takes away only the dialog.
    win32sim::removeLoadedModule("MayaRes.dll");
    start(/*openGL=*/true, /*batch=*/true);
    EXPECT_FALSE(load());
    EXPECT_TRUE(win32sim::dialogs().empty());
}

TEST_F(frame_StartUp, UpdateCheckIsQueuedWhileTheOptionIsOn) {
    // No option is set here and the preferences folder is new, so this also fixes the default of
    // ZEM_updateCheck as on.
    start();
    ASSERT_TRUE(load());
    EXPECT_GE(logged("idle: vL_checkUpdate"), 0);
}

TEST_F(frame_StartUp, UpdateCheckIsNotQueuedWhenSwitchedOff) {
    start();
    // This has to sit between the two calls: optionVar needs a running host, and the option table
    // reads its values while the library loads. Set after load(), it would come too late for
    // start-up.
    ASSERT_TRUE(mayasim::executeUserCommand("optionVar -iv ZEM_updateCheck 0"));
    ASSERT_TRUE(load());
    EXPECT_EQ(logged("idle: vL_checkUpdate"), -1);
}

TEST_F(frame_StartUp, UnloadingIsRefusedAndThePluginKeepsWorking) {
    start();
    ASSERT_TRUE(load());
    EXPECT_FALSE(mayasim::unloadPlugin("VorlundMaya"));
    EXPECT_NE(
        std::find(output.begin(), output.end(),
                  "// Error: Dynamic unloading is not currently supported. Please uncheck \"auto load\" and "
                  "restart Maya."),
        output.end());
    // A refusal must leave everything in place: the plug-in still counts as loaded, one of its
    // commands still runs, and zemOpt is still registered.
    EXPECT_TRUE(mayasim::isPluginLoaded("VorlundMaya"));
    EXPECT_TRUE(mayasim::executeUserCommand("vL_testCmd"));
    EXPECT_TRUE(registered("zemOpt"));
}
