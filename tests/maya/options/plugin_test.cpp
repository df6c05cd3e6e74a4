// Options in the real VorlundMaya.so: saved values are in place before initializePlugin, zemOpt answers
// MEL as users type it and keeps no undo step, and a saved value comes back in the next mayasim session.
#include <gtest/gtest.h>

#include "frameTestSupport.h"

#include <mayasim/host.h>
#include <mel/interpreter.h>

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

namespace {

// Drives the loaded plug-in through MEL, as a user would, and reads its options back as text.
// SetUp prepares an install folder and the environment but starts nothing, so a test can write its
// preferences file before startAndLoad brings up the host and then the plug-in. From there the
// tests compare query results, the captured script editor lines, the host's MEL log and its undo
// steps. The session test skips startAndLoad: it runs two mayasim processes in turn on one
// preferences folder, which is what carries the values across.
class options_Plugin : public ::testing::Test {
  protected:
    void SetUp() override {
        installBootstrap(install.path(), readFile(installedBootstrap()));
        setEnv("VORLUND_BASE_PATH", install.path());
    }
    void TearDown() override {
        if (HasFailure())
            for (const auto& line : output) std::cerr << "script editor: " << line << "\n";
        // A test that skips or runs mayasim as a separate process never started a host here, so
        // there is none to stop.
        if (started) mayasim::stopHost();
    }

    void startAndLoad() {
        mayasim::HostOptions options;
        options.prefsDir = prefs.path();
        ASSERT_TRUE(mayasim::startHost(options));
        // Set before the plug-in loads: if loadPlugin fails, its assertion leaves this method
        // early and TearDown must still stop the host.
        started = true;
        // Installed ahead of loadPlugin so that lines shown during the load are captured too, and
        // TearDown can print them on a failure.
        mayasim::setOutput([this](const std::string& line) { output.push_back(line); });
        ASSERT_TRUE(mayasim::loadPlugin(pluginPath()));
    }

    // Values of each type come back as text, a colour as its four components separated by spaces
    // ("1 0 0 1"). A failed query is recorded as a test failure and the test goes on, since ASSERT
    // cannot be used in a function that returns a value.
    std::string query(const std::string& option) {
        mel::Value result;
        EXPECT_TRUE(mayasim::executeUserCommand("zemOpt -q " + option, &result)) << option;
        return result.asString();
    }

    // Position of the first log line equal to the whole text, or -1. Positions grow with time, so
    // two of them tell which line was logged first.
    int logged(const std::string& line) const {
        const auto& log = mayasim::melLog();
        for (size_t i = 0; i < log.size(); ++i)
            if (log[i] == line) return static_cast<int>(i);
        return -1;
    }

    ScratchDir prefs{"prefs"}, install{"install"};
    std::vector<std::string> output;
    bool started = false;
};

// Runs the mayasim program with these arguments and the test's preferences; its standard output.
std::string runMayasim(const std::string& prefsDir, const std::string& arguments) {
    // The arguments reach the shell as they are, so callers do their own quoting. Standard error
    // is merged in, which lets a test search one text for both results and errors.
    const std::string command = buildDir() + "/bin/mayasim --prefs '" + prefsDir + "' " + arguments + " 2>&1";
    std::string text;
    FILE* pipe = popen(command.c_str(), "r");
    // With no process started the text stays empty, and the searches for expected results then
    // fail.
    if (!pipe) return text;
    char buffer[4096];
    size_t got;
    while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0) text.append(buffer, got);
    pclose(pipe);
    return text;
}

}  // namespace

TEST_F(options_Plugin, SavedValuesAreInPlaceBeforeInitializePluginAndMisfitsKeepTheirDefault) {
    // The values are read at the plug-in's first load, which a process has once.
    if (ranInFreshProcessAfterLoad()) GTEST_SKIP() << "ran in a process of its own";
    // A preferences file edited by hand: two good values, two that do not fit their option, one of an
    // option that is not saved, and the update check switched off.
    writeFile(prefs.path() + "/userPrefs.mel",
              "// optionVars, one per line\n"
              "optionVar -fv \"ZEM_softSelFalloff\" 2.5;\n"
              "optionVar -sv \"ZEM_manipPlaneHandleType\" \"triangle\";\n"
              "optionVar -sv \"ZEM_selClickSlop\" \"four\";\n"
              "optionVar -rm \"ZEM_connectColor\" -fva \"ZEM_connectColor\" 0 -fva \"ZEM_connectColor\" 1 "
              "-fva \"ZEM_connectColor\" 0;\n"
              "optionVar -sv \"ZEM_manipType\" \"rotate\";\n"
              "optionVar -iv \"ZEM_updateCheck\" 0;\n");
    // Has to follow the writing of userPrefs.mel: the values are read during this load.
    startAndLoad();

    EXPECT_EQ(query("softSelFalloff"), "2.5");
    EXPECT_EQ(query("manipPlaneHandleType"), "triangle");
    // "four" is a string where the option takes an integer, so the default of 4 stays.
    EXPECT_EQ(query("selClickSlop"), "4");
    // The file holds three components, 0 1 0, and a colour needs four. None of them is taken, and
    // the default red remains.
    EXPECT_EQ(query("connectColor"), "1 0 0 1");
    // This option is not a saved one, so the "rotate" in the file is ignored.
    EXPECT_EQ(query("manipType"), "move");
    EXPECT_EQ(query("updateCheck"), "0");

    const int read = logged("exec: optionVar -q ZEM_softSelFalloff");
    const int sourced = logged("source: " + install.path() + "/maya/vlInit.mel");
    // Checked by itself because a missing line gives -1, which would pass the order check below.
    // If the sourced line is the missing one, that order check fails.
    EXPECT_GE(read, 0);
    EXPECT_LT(read, sourced);
    EXPECT_EQ(logged("idle: vL_checkUpdate"), -1) << "start-up reads updateCheck from the table";
}

TEST_F(options_Plugin, ZemOptAnswersMelAndKeepsNoUndoStep) {
    startAndLoad();
    // The cases share one session and run in order, so the queries after the loop see what they
    // leave together. Toggling a string option shows an error and still succeeds, which is why
    // success and message are separate columns.
    const struct {
        const char* mel;
        bool succeeds;
        const char* error;  // empty: none
    } cases[] = {
        {"zemOpt -q -s useSoftSel", false,
         "// Error: zemOpt: The save, revert, toggle, and default flags cannot be used in query mode."},
        {"zemOpt -e connectColor 1 0 0", false, "// Error: zemOpt: Required arguments are missing."},
        {"zemOpt -t manipType", true, "// Error: zemOpt: The toggle flag only works with int options"},
        {"zemOpt -e connectColor 0 0.5 1 1", true, ""},
        {"zemOpt -e tabCtrlPressCmd \"zemCtx -e -mcm 1; print \\\"done\\\"\"", true, ""},
        {"zemOpt -t useSoftSel", true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mel);
        output.clear();
        EXPECT_EQ(mayasim::executeUserCommand(c.mel), c.succeeds);
        bool shown = false;
        for (const auto& line : output) shown = shown || line == c.error;
        // The message must appear exactly when the case names one; with an empty error the loop
        // above looks for an empty line and must find none.
        EXPECT_EQ(shown, *c.error != '\0');
    }
    // The value of the one complete edit; the earlier edit with three components was refused.
    EXPECT_EQ(query("connectColor"), "0 0.5 1 1");
    EXPECT_EQ(query("tabCtrlPressCmd"), "zemCtx -e -mcm 1; print \"done\"");
    // One toggle from 0. The refused query with -s left the value alone.
    EXPECT_EQ(query("useSoftSel"), "1");

    // The names are compared as a whole list, so a step that replaced another would show as well
    // as one added.
    const auto stepsBefore = mayasim::undoStepNames();
    ASSERT_TRUE(mayasim::executeUserCommand("zemOpt -e useSoftSel 0"));
    ASSERT_TRUE(mayasim::executeUserCommand("zemOpt -e -s softSelFalloff 3"));
    EXPECT_EQ(mayasim::undoStepNames(), stepsBefore);
}

TEST_F(options_Plugin, ASavedValueComesBackInTheNextSession) {
    const std::string script = prefs.path() + "/save.mel";
    // The first two options are saved as they are edited. The outer colour is edited without -s,
    // so it reaches the next session through the bare zemOpt -s at the end. The command string
    // carries a newline, a tab, quotes and a backslash to test the escaping both ways.
    writeFile(script,
              "zemOpt -e -s softSelFalloff 2.5;\n"
              "zemOpt -e -s tabPressCmd \"vL_paintPress;\\n\\tprint \\\"C:\\\\temp\\\";\";\n"
              "zemOpt -e softSelOuterColor 0.5 0.25 0 1;\n"
              "zemOpt -s;\n");
    const std::string first = runMayasim(prefs.path(), "'" + script + "'");
    EXPECT_EQ(first.find("Error"), std::string::npos) << first;

    // A new process, so the values can come only from the preferences folder. The command string
    // is compared inside MEL, where its escapes are already resolved, and the outcome is printed
    // as one plain word.
    const std::string second = runMayasim(prefs.path(),
                                          "-c 'zemOpt -q softSelFalloff' -c 'zemOpt -q softSelOuterColor' "
                                          "-c 'if (`zemOpt -q tabPressCmd` == \"vL_paintPress;\\n\\tprint "
                                          "\\\"C:\\\\temp\\\";\") print \"same\\n\"; "
                                          "else print \"changed\\n\";'");
    EXPECT_NE(second.find("// Result: 2.5\n"), std::string::npos) << second;
    EXPECT_NE(second.find("// Result: 0.5 0.25 0 1\n"), std::string::npos) << second;
    EXPECT_NE(second.find("same\n"), std::string::npos) << second;
}

// Numbers from MEL outside their option's range are held to it, with a warning that says so; a number
// no option could hold (past MEL's integers, past the doubles) is refused with the range, as is a
// number in the preferences file held when it loads.
TEST_F(options_Plugin, ZemOptHoldsNumbersToTheirRangeAndRefusesWhatNoOptionHolds) {
    startAndLoad();
    // Order matters, as the cases share one session: the refused numbers for selectDeadSpaceRange
    // come first and so leave its default of 4. 2147483647 still fits an int and is held to 9999,
    // while 2147483648 is one too many and is refused. In the colour read back by -r each
    // component is held to 0 to 1 by itself: 2, -1, 1e308 and 0.5 become 1, 0, 1 and 0.5.
    const struct {
        const char* mel;
        bool succeeds;
        const char* line;  // shown; empty: none
        const char* option;
        const char* value;  // afterwards
    } cases[] = {
        {"zemOpt -e selectDeadSpaceRange 2147483648", false,
         "// Error: zemOpt: The value 2147483648 is out of range for selectDeadSpaceRange, which takes 0 to "
         "9999.",
         "selectDeadSpaceRange", "4"},
        {"zemOpt -e selectDeadSpaceRange 99999999999999999999", false,
         "// Error: zemOpt: The value 99999999999999999999 is out of range for selectDeadSpaceRange, which "
         "takes "
         "0 to 9999.",
         "selectDeadSpaceRange", "4"},
        {"zemOpt -e selectDeadSpaceRange -3000000000", false,
         "// Error: zemOpt: The value -3000000000 is out of range for selectDeadSpaceRange, which takes 0 to "
         "9999.",
         "selectDeadSpaceRange", "4"},
        {"zemOpt -e manipPickRange 1e999", false,
         "// Error: zemOpt: The value 1e999 is out of range for manipPickRange, which takes 1 to 9999.",
         "manipPickRange", "12"},
        {"zemOpt -e selectDeadSpaceRange 2147483647", true,
         "// Warning: zemOpt: selectDeadSpaceRange takes 0 to 9999: 2147483647 is held to 9999.",
         "selectDeadSpaceRange", "9999"},
        {"zemOpt -e quaDrawStripSize 1", true,
         "// Warning: zemOpt: quaDrawStripSize takes 4 to 200: 1 is held to 4.", "quaDrawStripSize", "4"},
        {"zemOpt -e quaDrawStripSize 100000", true,
         "// Warning: zemOpt: quaDrawStripSize takes 4 to 200: 100000 is held to 200.", "quaDrawStripSize",
         "200"},
        {"zemOpt -e quaDrawStripSize 12", true, "", "quaDrawStripSize", "12"},
        {"zemOpt -e manipPickRange -5", true,
         "// Warning: zemOpt: manipPickRange takes 1 to 9999: -5 is held to 1.", "manipPickRange", "1"},
        {"zemOpt -e selSimTolerance -0.5", true,
         "// Warning: zemOpt: selSimTolerance takes 0 or more: -0.5 is held to 0.", "selSimTolerance", "0"},
        {"zemOpt -e softSelFalloff 0", true,
         "// Warning: zemOpt: softSelFalloff takes 0.01 or more: 0 is held to 0.01.", "softSelFalloff",
         "0.01"},
        {"zemOpt -e selClickSlop fast", false, "// Error: zemOpt: Required arguments are missing.",
         "selClickSlop", "4"},
        // From the preferences file: held as it loads.
        {"optionVar -fv ZEM_manipPickRange 0; zemOpt -r manipPickRange", true, "", "manipPickRange", "1"},
        {"optionVar -fv ZEM_connectColor 2 -fva ZEM_connectColor -1 -fva ZEM_connectColor 1e308 -fva "
         "ZEM_connectColor 0.5; zemOpt -r connectColor",
         true, "", "connectColor", "1 0 1 0.5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mel);
        output.clear();
        EXPECT_EQ(mayasim::executeUserCommand(c.mel), c.succeeds);
        bool shown = false;
        for (const auto& line : output) shown = shown || line == c.line;
        EXPECT_EQ(shown, *c.line != '\0');
        // Queried after refusals too, to show that a refused number leaves the earlier value in
        // place.
        EXPECT_EQ(query(c.option), c.value);
    }
}
