// Real MEL of the plug-in runs: a sample of its embedded procedures, the longer command-table texts,
// the deferred and start-up texts, and a bootstrap that sources its helpers by relative path.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include "mel_test_support.h"

namespace {

using mel::Value;

// Runs the plug-in's scripts against host commands that each test supplies. A command set up with
// answer is logged in calls with its evaluated arguments. An unmodelled Maya command without an
// answer lands in the interpreter's recordedCommands as source text. Which list a test inspects
// therefore depends on what it registered.
class mel_scripts : public meltest::MelTest {
  protected:
    // A host command answering from `reply`, with every call kept in `calls`.
    void answer(const std::string& name, std::function<Value(const std::string& args)> reply) {
        // The lambda keeps its own copy of reply, so the caller's function may be a temporary.
        // Anything that reply itself captures by reference must still exist when the script runs.
        mel.registerCommand(name, [this, reply](mel::Interpreter&, const mel::Call& c, Value& r) {
            std::string args;
            // Arguments are joined by single spaces and lose their quotes. An empty argument after
            // others still adds its space, so such a call ends in a blank, and expected texts must
            // include it.
            for (const auto& a : c.args) args += (args.empty() ? "" : " ") + a.asString();
            calls.push_back(c.name + (args.empty() ? "" : " " + args));
            r = reply(args);
            return true;
        });
    }

    void sourceSample() {
        // MEL_TEST_DATA_DIR has to be defined by the build as a string literal, since it is turned
        // into a std::string here.
        ASSERT_TRUE(mel.sourceFile(std::string(MEL_TEST_DATA_DIR) + "/embedded_sample.mel"))
            << sink.allErrors();
    }

    // Looks for the exact text of one whole call anywhere in the log. It says nothing about order
    // or about further calls, so tests that care about those compare calls directly.
    bool called(const std::string& call) const {
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }
};

TEST_F(mel_scripts, EmbeddedProceduresAreDefinedAndRun) {
    sourceSample();
    for (const char* proc : {"vL_tglObjHide", "vL_tglObjTemplate", "vL_loadRecentFile", "vL_selAll",
                             "vL_tglSmoothWire", "VL_isWindowVis", "VL_toggleWindow"})
        EXPECT_TRUE(mel.hasProcedure(proc)) << proc;
    // whatIs must report a procedure that came from a file, so only the fixed start of the answer
    // is checked and not the path behind it.
    EXPECT_NE(str("whatIs vL_selAll").find("Mel procedure found in: "), std::string::npos);

    // Nothing selected or highlighted: every hidden object is shown.
    answer("ls", [](const std::string&) { return Value::ofStringArray({}); });
    run("vL_tglObjHide");
    // No answer was registered for showHidden, so it shows up in the interpreter's record and not
    // in calls.
    EXPECT_EQ(mel.recordedCommands().back(), "showHidden -all");
    run("vL_tglObjTemplate");
    // Comparing the whole list also shows that the hide procedure before it gave no warning.
    EXPECT_EQ(sink.warnings, std::vector<std::string>{"select at least 1 object"});
}

TEST_F(mel_scripts, RecentFilesAreOpenedByOffsetFromTheNewest) {
    sourceSample();
    // The two lists run in parallel: the type at an index belongs to the file at the same index.
    // New entries are appended, so d.mb is the newest.
    run("optionVar -sva RecentFilesList \"a.mb\" -sva RecentFilesList \"b.mb\" -sva RecentFilesList \"c.ma\" "
        "-sva RecentFilesList \"d.mb\";"
        "optionVar -sva RecentFilesTypeList mayaBinary -sva RecentFilesTypeList mayaBinary "
        "-sva RecentFilesTypeList mayaAscii -sva RecentFilesTypeList mayaBinary;");
    mel.clearRecordedCommands();
    // Four files are stored, so a request for the fifth must do nothing.
    run("vL_loadRecentFile(5);");
    EXPECT_TRUE(mel.recordedCommands().empty());
    run("vL_loadRecentFile(1);");
    // The record holds the command as written, with $file and $type not replaced by their values,
    // so this shows which command was reached but not which file it was given.
    EXPECT_EQ(mel.recordedCommands(), std::vector<std::string>{"pv_performAction $file $type"});
    EXPECT_EQ(mel.global("$gv_operationMode")->asString(), "Open");
    // Once openRecentFile exists, the procedure uses it in place of pv_performAction. Counting
    // back from d.mb as 1, the number 2 gives c.ma, the third entry, with its type mayaAscii.
    answer("openRecentFile", [](const std::string&) { return Value(); });
    run("vL_loadRecentFile 2;");
    EXPECT_EQ(calls, std::vector<std::string>{"openRecentFile c.ma mayaAscii"});
}

TEST_F(mel_scripts, SelectAllInvertsTheHighlightedComponentType) {
    sourceSample();
    // The answers describe one cube in face component mode with two of its faces selected. The
    // other selectMode, selectType and objExists queries get 0, which leads the procedure into its
    // face branch.
    answer("ls", [](const std::string& a) {
        if (a == "-selection") return Value::ofStringArray({"pCube1.f[0]", "pCube1.f[1]"});
        if (a == "-hilite") return Value::ofStringArray({"pCube1"});
        return Value::ofStringArray({});
    });
    answer("selectMode", [](const std::string& a) { return Value::ofInt(a == "-q -co"); });
    answer("selectType", [](const std::string& a) { return Value::ofInt(a == "-q -polymeshFace"); });
    answer("objExists", [](const std::string& a) { return Value::ofInt(a == "pCube1.f[*]"); });
    answer("select", [](const std::string&) { return Value(); });
    run("vL_selAll");
    // The selection is inverted in two steps: first all faces are selected, then the two that were
    // selected before are taken out. The blank at the end of the text comes from an empty last
    // argument.
    EXPECT_TRUE(called("select -replace pCube1.f[*] "));
    EXPECT_TRUE(called("select -deselect pCube1.f[0] pCube1.f[1]"));
}

TEST_F(mel_scripts, WindowTogglesIconifyOrOpen) {
    sourceSample();
    bool open = true;
    // open is captured by reference, so changing the variable later changes the window's state
    // without registering the command again.
    answer("window", [&open](const std::string& a) {
        if (a.rfind("-q -ex", 0) == 0 || a.rfind("-q -vis", 0) == 0) return Value::ofInt(open);
        return Value::ofInt(0);
    });
    // For a window that exists and is visible the procedure answers 0, after iconifying it and
    // moving it to 7500, 7500.
    EXPECT_EQ(str("VL_toggleWindow \"outlinerPanel1Window\" \"OutlinerWindow\""), "0");
    EXPECT_TRUE(called("window -e -i true outlinerPanel1Window"));
    EXPECT_TRUE(called("window -e -tlc 7500 7500 outlinerPanel1Window"));
    open = false;
    EXPECT_EQ(str("VL_toggleWindow(\"outlinerPanel1Window\", \"OutlinerWindow\")"), "1");
    // With the window closed, the second argument is run as the command that opens it. It has no
    // answer registered, so it appears in the record.
    EXPECT_EQ(mel.recordedCommands().back(), "OutlinerWindow");
}

// Some of the command-table texts, as the table holds them (tabs included).
TEST_F(mel_scripts, CommandTableTextsRunAgainstTheHost) {
    sourceSample();
    // The focused panel is modelPanel4. For -typeOf, the panel name starts at position 8, behind
    // "-typeOf ", and its first 10 characters are compared with "modelPanel", so modelPanel1 and
    // modelPanel4 count as model panels and outlinerPanel1 does not.
    answer("getPanel", [](const std::string& a) {
        if (a == "-wf") return Value::ofString("modelPanel4");
        if (a == "-all") return Value::ofStringArray({"modelPanel1", "outlinerPanel1"});
        if (a.rfind("-typeOf ", 0) == 0)
            return Value::ofString(a.compare(8, 10, "modelPanel") == 0 ? "modelPanel" : "outlinerPanel");
        return Value::ofString("");
    });
    // The grid query answers 1 and the others 0, so the toggling texts must turn the grid off, but
    // joints and x-ray on.
    answer("modelEditor", [](const std::string& a) { return Value::ofInt(a.rfind("-q -grid", 0) == 0); });
    answer("displayPref", [](const std::string& a) { return Value::ofString(a == "-q -wsa" ? "none" : ""); });
    answer("modelPanel", [](const std::string&) { return Value::ofString("persp"); });
    answer("duplicate", [](const std::string&) { return Value::ofStringArray({"persp1"}); });
    answer("lookThroughModelPanel", [](const std::string&) { return Value(); });
    // Answers 1 unless the arguments start with "-q -i", so windows appear to exist, to be visible
    // and not to be iconified. The window toggles below therefore take the closing branch.
    answer("window", [](const std::string& a) { return Value::ofInt(a.rfind("-q -i", 0) != 0); });
    answer("textScrollList", [](const std::string&) { return Value::ofStringArray({"    Timeline"}); });
    // Commands of Maya the host models; here they answer nothing.
    for (const char* name : {"grid", "ls", "select", "confirmDialog", "zemOpt", "vL_updateCommandPanel"})
        answer(name, [](const std::string&) { return Value(); });

    // expectedCalls lists calls that must occur, not the complete log. An empty list means that
    // the text merely has to run without an error.
    struct Row {
        const char* name;
        const char* text;
        std::vector<std::string> expectedCalls;
    };
    // The rows share one interpreter and run in this order, so option variables and top-level
    // variables such as $curPanel carry over from one text to the next.
    const Row rows[] = {
        {"createCameraFromView",
         "string $curPanel = `getPanel -wf`; if(`getPanel -typeOf $curPanel` == \"modelPanel\") { string "
         "$camera = "
         "`modelPanel -q -cam $curPanel`; string $newCameras[] = `duplicate $camera`; string $newCamera = "
         "$newCameras[0]; showHidden $newCamera; lookThroughModelPanel $newCamera $curPanel; }",
         {"duplicate persp", "lookThroughModelPanel persp1 modelPanel4"}},
        {"viewGridTGL",
         "string $curPanel = `getPanel -wf`; print $curPanel; if(`getPanel -typeOf $curPanel` == "
         "\"modelPanel\") { "
         "\tint $has_Grid = `modelEditor -q -grid $curPanel`; \tif($has_Grid) { \t\tmodelEditor -e -grid 0 "
         "$curPanel; \t} else { \t\tmodelEditor -e -grid 1 $curPanel; \t} } else if($curPanel == "
         "\"polyTexturePlacementPanel1\") { \ttextureWindowToggleGrid "
         "(\"polyTexturePlacementPanel1\",\"textureWindow\" "
         "); \ttxtWndUpdateEditor(\"polyTexturePlacementPanel1\", \"textureWindow\", \"null\", 101); }",
         {"modelEditor -q -grid modelPanel4", "modelEditor -e -grid 0 modelPanel4"}},
        {"gridAllTGL",
         "optionVar -intValue showGrid (!`optionVar -query showGrid`); grid -toggle (`optionVar -query "
         "showGrid`);",
         {}},
        {"viewJointsTGL",
         "string $curPanel = `getPanel -wf`; int $jointSts = `modelEditor -q -joints $curPanel`; modelEditor "
         "-e "
         "-joints (!$jointSts) $curPanel;",
         {"modelEditor -e -joints 1 modelPanel4"}},
        {"edgedFacesTGL",
         "{ \tstring $obj; \tstring $panels[] = `getPanel -all`; \tstring $panel;  \tfor ($panel in $panels) "
         "{ "
         "\t\tstring $panelType = `getPanel -typeOf $panel`; \t\tif($panelType ==  \"modelPanel\") "
         "\t\t\tmodelEditor -e -displayAppearance \"smoothShaded\" -wos 1 $panel; \t} \tif(`displayPref -q "
         "-wsa` "
         "== \"none\") { \t\tdisplayPref -wsa \"full\"; \t} else { \t\tdisplayPref -wsa \"none\"; \t} }",
         {"modelEditor -e -displayAppearance smoothShaded -wos 1 modelPanel1", "displayPref -wsa full"}},
        {"viewXrayTGL",
         "string $curPanel = `getPanel -wf`; string $panelType = `getPanel -typeOf $curPanel`; if($panelType "
         "== "
         "\"modelPanel\") { $curXraySetting = `modelEditor -q -xray $curPanel`; modelEditor -e -xray "
         "(!$curXraySetting) $curPanel; }",
         {"modelEditor -e -xray 1 modelPanel4"}},
        {"hypergraphTGL",
         "if(`exists HypergraphHierarchyWindow`) { VL_toggleWindow \"hyperGraphPanel1Window\" "
         "\"HypergraphHierarchyWindow\"; } else { VL_toggleWindow \"hyperGraphPanel1Window\" "
         "\"HypergraphWindow\"; }",
         {"window -e -i true hyperGraphPanel1Window"}},
        {"timeConfigTGL",
         "if(VL_isWindowVis(\"PreferencesWindow\")) { setParent \"PreferencesWindow\"; string $selectItems[] "
         "= "
         "`textScrollList -q -selectItem prefIndex`; if($selectItems[0] == \"    Timeline\") { "
         "VL_toggleWindow "
         "\"PreferencesWindow\" \"PreferencesWindow\"; } else { preferencesWnd \"timeline\"; } } else { "
         "VL_toggleWindow \"PreferencesWindow\" \"PreferencesWindow\"; preferencesWnd \"timeline\"; }",
         {"window -e -tlc 7500 7500 PreferencesWindow"}},
        {"shrinkSelection", "select `ls -sl`;ShrinkPolygonSelectionRegion;select `ls -sl`;", {}},
        {"selectModeMarquee", "zemOpt -e selectOption \"\"; vL_updateCommandPanel;", {}},
        {"showAbout",
         "confirmDialog -title \"Vorlund ZEM\" -message \"Vorlund ZEM\\nVersion 1.5.1.3\" -button \"Close\"",
         {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Clearing the log keeps a call made by an earlier row from satisfying this one.
        calls.clear();
        ASSERT_TRUE(mel.execute(row.text)) << sink.allErrors();
        for (const std::string& call : row.expectedCalls) EXPECT_TRUE(called(call)) << call;
    }
    // viewGridTGL prints the panel name; an exact match shows that no other row prints.
    EXPECT_EQ(sink.printed, "modelPanel4");
    // showGrid was not set before, so it read as 0 and the toggle stored 1.
    EXPECT_EQ(mel.optionVars().get("showGrid")->i, 1);
    // calls now holds just the last row's log, so showAbout has to stay at the end of the table.
    // The \n in its MEL string has become a real line break.
    EXPECT_EQ(calls.back(), "confirmDialog -title Vorlund ZEM -message Vorlund ZEM\nVersion 1.5.1.3 -button Close");
    EXPECT_TRUE(sink.errors.empty()) << sink.allErrors();
}

TEST_F(mel_scripts, DeferredAndHotkeyTextsRun) {
    answer("currentCtx", [](const std::string&) { return Value::ofString("zemCtx1"); });
    answer("zemOpt", [](const std::string& a) { return Value::ofString(a == "-q manipType" ? "move" : ""); });
    for (const char* name : {"setToolTo", "vL_contextChanged", "zemCtx", "storeLastAction"})
        answer(name, [](const std::string&) { return Value(); });
    // A small replacement for the plug-in's procedure: it answers 1 for "vertex" and 0 for other
    // types, so one of the two hotkey texts below acts and the other doesn't.
    run("global proc int vL_toggleSelectionMode(string $type, int $convert, int $toggle) { return $type == "
        "\"vertex\"; }");

    run("if(`currentCtx` == \"zemCtx1\") { string $manipType = `zemOpt -q manipType`;\tsetToolTo "
        "selectSuperContext; "
        "vL_contextChanged; zemOpt -e manipType $manipType; }");
    // The order is what counts here: the manipulator type is read before the tool changes and
    // written back after the context update.
    EXPECT_EQ(calls,
              (std::vector<std::string>{"currentCtx", "zemOpt -q manipType", "setToolTo selectSuperContext",
                                        "vL_contextChanged", "zemOpt -e manipType move"}));
    calls.clear();
    run("if(vL_toggleSelectionMode(\"vertex\", 0, 1)) { zemCtx -res vertex; }");
    run("if(vL_toggleSelectionMode(\"edge\", 0, 1)) { zemCtx -res edge; }");
    run("storeLastAction( \"restoreLastContext \" + `currentCtx` ); setToolTo zemCtx1");
    // The edge text leaves no call because its condition is 0. currentCtx is logged ahead of
    // storeLastAction, since the argument is evaluated before the command runs.
    EXPECT_EQ(calls,
              (std::vector<std::string>{"zemCtx -res vertex", "currentCtx",
                                        "storeLastAction restoreLastContext zemCtx1", "setToolTo zemCtx1"}));
    mel.clearRecordedCommands();
    run("if(`optionVar -q viewCubeShowCube`) viewManip -visible off;");
    run("if(`exists vLSaveShelves`) vLSaveShelves");
    run("setToolTo selectSuperContext;SavePreferences;");
    // The option variable is unset and vLSaveShelves does not exist, so neither guarded command
    // runs. setToolTo has an answer and is logged in calls, which leaves SavePreferences as the
    // sole entry.
    EXPECT_EQ(mel.recordedCommands(), std::vector<std::string>{"SavePreferences"});
}

TEST_F(mel_scripts, BootstrapSourcesItsHelpersRelativeToItsOwnFolder) {
    namespace fs = std::filesystem;
    // The process id keeps test runs that execute at the same time out of each other's folder.
    fs::path install = fs::temp_directory_path() / ("mel_scripts_install_" + std::to_string(::getpid()));
    fs::create_directories(install / "maya" / "zem");
    // The stream is a temporary that is destroyed at the end of the statement, so the file is
    // closed and complete before anything sources it.
    std::ofstream(install / "maya" / "vlInit.mel")
        << "source \"zem/helpers\";\nglobal proc vL_init() { vL_helper(); }\n";
    std::ofstream(install / "maya" / "zem" / "helpers.mel")
        << "global proc vL_helper() { print \"helped\"; }\n";
    fs::path saved = fs::current_path();
    // The working directory is moved away from the install folder, so "zem/helpers" has to be
    // found from the folder of vlInit.mel, with the .mel extension filled in. The setting applies
    // to the whole process, hence the saved path.
    fs::current_path(fs::temp_directory_path());

    const std::string folder = install.generic_string();
    run("global string $gVLInstallPath = \"" + folder + "\"");
    // Checked with EXPECT, so that a failure here still reaches the lines that restore the working
    // directory and delete the folder.
    EXPECT_TRUE(mel.sourceFile(folder + "/maya/vlInit.mel")) << sink.allErrors();
    // Sources the same file a second time, now through the MEL command, so defining the procedures
    // again has to be accepted.
    run("source \"" + folder + "/maya/vlInit.mel\"; vL_init;");
    EXPECT_EQ(sink.printed, "helped");
    EXPECT_EQ(mel.global("$gVLInstallPath")->asString(), folder);

    // The old directory comes back before the folder is deleted, so later tests in this process
    // start where they expect to.
    fs::current_path(saved);
    fs::remove_all(install);
}

}  // namespace
