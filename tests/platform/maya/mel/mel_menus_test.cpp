// The menu model (menu, menuItem, setParent -menu), runtime commands, and the record of commands
// that the stand-in does not model.
#include <functional>

#include "mel_test_support.h"

namespace {

using mel_menus = meltest::MelTest;

// One line of the menu table. A row normally yields a runtime command plus a menu item that calls
// it. separator yields just a divider, direct yields an item that holds the vL_DoCmd call itself,
// and inMenu = false yields the runtime command without an item. path is relative to wherever the
// preceding menu rows left the current parent, so the order of rows matters.
struct Row {
    const char* name;
    const char* path;
    const char* label;
    bool checkBox = false;
    bool separator = false;
    bool direct = false;
    bool inMenu = true;
};

// Builds menu items the way the plug-in's start-up does: "<" climbs a level, ">" opens submenus.
void buildMenu(mel::Interpreter& mel, const std::vector<Row>& rows) {
    // The caller has to set $gMainWindow first, since the script reads it as the parent. Creating
    // the menu also makes it the current menu parent, which is where the first row's path starts.
    // ASSERT_TRUE leaves this helper but not the calling test, so a failure here shows up there as
    // missing items too.
    ASSERT_TRUE(mel.execute(
        "global string $gMainWindow; menu -parent $gMainWindow -label \"ZEM\" -tearOff true ZEMMenu"));
    for (const Row& row : rows) {
        const std::string name = row.name, label = row.label;
        if (!row.separator && !row.direct) {
            // Two levels of quoting meet here: the C++ escapes produce MEL escapes. For viewBack
            // the interpreter reads -command "vL_DoCmd(\"viewBack\")" and stores
            // vL_DoCmd("viewBack") under the name vL_viewBack.
            ASSERT_TRUE(mel.execute("runTimeCommand \t\t\t\t-default true \t\t\t\t-annotation \"" + label +
                                    "\" \t\t\t\t-category \"ZEM\" \t\t\t\t-command \"vL_DoCmd(\\\"" + name +
                                    "\\\")\" vL_" + name));
        }
        // Skipping before the path is handled means a hotkey-only row does not move the current
        // parent, so the next row still starts from the last row that is in the menu.
        if (!row.inMenu) continue;
        std::string path = row.path;
        // Each "<" costs one climb and one character removed from the front, so the "<" marks have
        // to lead the path. "<<File" climbs twice and leaves "File" for the loop below.
        while (path.find('<') != std::string::npos) {
            ASSERT_TRUE(mel.execute("setParent -menu .."));
            path.erase(0, 1);
        }
        size_t p = 0;
        // An empty path opens nothing and keeps the row in the current submenu. For "Edit
        // Poly>Selection" the first pass finds ">" at 9 and opens "Edit Poly", then p = 10 opens
        // "Selection", and p = 20 passes the size of 19 and ends the loop. Each submenu opened
        // becomes the parent of the next. A trailing ">" would open one with an empty label.
        while (!path.empty() && p <= path.size()) {
            size_t gt = path.find('>', p);
            if (gt == std::string::npos) gt = path.size();
            ASSERT_TRUE(
                mel.execute("menuItem -subMenu 1 -label \"" + path.substr(p, gt - p) + "\" -tearOff 1"));
            p = gt + 1;
        }
        std::string flags = row.checkBox ? " -cb 0" : "";
        std::string item;
        // The divider case comes first because such a row has no name to build an item from. The
        // other two cases differ in the command text: direct items carry the vL_DoCmd call, the
        // rest the bare name of the runtime command registered above.
        if (row.separator)
            item = "menuItem -d true";
        else if (row.direct)
            item = "menuItem " + flags + " -label \"" + label + "\" -command \"vL_DoCmd(\\\"" + name +
                   "\\\")\" ZEMMenu_" + name;
        else
            item = "menuItem " + flags + " -label \"" + label + "\" -c \"vL_" + name + "\" ZEMMenu_" + name;
        ASSERT_TRUE(mel.execute(item));
    }
}

// The labels from the top menu down to the item.
std::vector<std::string> labelPath(const mel::Interpreter& mel, const std::string& name) {
    std::vector<std::string> path;
    // Depth-first search that keeps path equal to the labels from the root to the item being
    // visited. A match returns at once and leaves path standing, while a subtree without a match
    // pops its own label again. It is a std::function so that the lambda can call itself by name.
    std::function<bool(const mel::MenuItem&)> visit = [&](const mel::MenuItem& item) {
        path.push_back(item.label);
        if (item.name == name) return true;
        for (const auto& child : item.children)
            if (visit(*child)) return true;
        path.pop_back();
        return false;
    };
    for (const auto& menu : mel.menus())
        if (visit(*menu)) return path;
    // An unknown name gives an empty path, so it fails the comparison in a test instead of
    // crashing it.
    return {};
}

TEST_F(mel_menus, PathsClimbAndOpenSubmenusLikeTheStartUp) {
    // This must precede buildMenu, whose first script takes the menu's parent from the variable.
    mel.setGlobal("$gMainWindow", mel::Value::ofString("MayaWindow"));
    // The rows lean on each other's position. "<" on the second divider climbs from Selection
    // Types to Selection, so the soft selection item with its empty path lands there. The next "<"
    // reaches Edit Poly for the bevel tool, and "<<File" leaves Quad Draw and then Edit Poly
    // before it opens File under ZEM.
    buildMenu(mel, {
                       {"objectHideTGL", "Object Display", "Hide (Toggle)"},
                       {"objectTemplateTGL", "", "Freeze (Toggle)"},
                       {"viewBack", "<View Display", "Back"},
                       {"", "", "", false, true},
                       {"selectTool", "<Edit Poly>Selection", "ZEM Select Tool"},
                       {"selectModeMarquee", "Selection Types", "Marquee"},
                       {"", "<", "", false, true},
                       {"softSelToolTGL", "", "Enable Soft Selection", true},
                       {"bevelTool", "<", "Bevel Tool", false, false, true},
                       {"quadDrawTool", "Quad Draw", "Quad Draw Tool", false, false, true},
                       {"loadRecentFile1", "<<File", "Load Last File 1"},
                       {"softSelStickyPress", "", "Soft Selection Falloff Sticky (Press)", false, false,
                        false, false},
                       {"showHelp", "<Help", "ZEM Online Help"},
                   });
    ASSERT_EQ(mel.menus().size(), 1u);
    const mel::MenuItem& zem = *mel.menus()[0];
    EXPECT_EQ(zem.name, "ZEMMenu");
    EXPECT_EQ(zem.parentName, "MayaWindow");
    EXPECT_TRUE(zem.isMenu && zem.tearOff);

    using Path = std::vector<std::string>;
    EXPECT_EQ(labelPath(mel, "ZEMMenu_objectTemplateTGL"),
              (Path{"ZEM", "Object Display", "Freeze (Toggle)"}));
    EXPECT_EQ(labelPath(mel, "ZEMMenu_viewBack"), (Path{"ZEM", "View Display", "Back"}));
    EXPECT_EQ(labelPath(mel, "ZEMMenu_selectModeMarquee"),
              (Path{"ZEM", "Edit Poly", "Selection", "Selection Types", "Marquee"}));
    EXPECT_EQ(labelPath(mel, "ZEMMenu_softSelToolTGL"),
              (Path{"ZEM", "Edit Poly", "Selection", "Enable Soft Selection"}));
    EXPECT_EQ(labelPath(mel, "ZEMMenu_bevelTool"), (Path{"ZEM", "Edit Poly", "Bevel Tool"}));
    EXPECT_EQ(labelPath(mel, "ZEMMenu_quadDrawTool"),
              (Path{"ZEM", "Edit Poly", "Quad Draw", "Quad Draw Tool"}));
    EXPECT_EQ(labelPath(mel, "ZEMMenu_loadRecentFile1"), (Path{"ZEM", "File", "Load Last File 1"}));
    EXPECT_EQ(labelPath(mel, "ZEMMenu_showHelp"), (Path{"ZEM", "Help", "ZEM Online Help"}));
    // The row has inMenu = false, so no item may exist, although its runtime command is expected
    // further down.
    EXPECT_EQ(mel.findMenuItem("ZEMMenu_softSelStickyPress"), nullptr);

    const mel::MenuItem* check = mel.findMenuItem("ZEMMenu_softSelToolTGL");
    ASSERT_NE(check, nullptr);
    EXPECT_TRUE(check->hasCheckBox);
    EXPECT_FALSE(check->checked);
    // A normal item stores the runtime command's name alone, without a call to vL_DoCmd.
    EXPECT_EQ(check->command, "vL_softSelToolTGL");
    const mel::MenuItem* direct = mel.findMenuItem("ZEMMenu_bevelTool");
    ASSERT_NE(direct, nullptr);
    // The MEL parser has removed one level of escaping, so the stored text holds plain quotes and
    // can be executed as it is.
    EXPECT_EQ(direct->command, "vL_DoCmd(\"bevelTool\")");
    EXPECT_EQ(mel.findMenuItem("MayaWindow|ZEMMenu|Edit Poly"), nullptr);  // paths use names, not labels

    // Direct rows and dividers have no runtime command; hotkey-only rows do.
    const auto& rtcs = mel.runTimeCommands();
    EXPECT_EQ(rtcs.count("vL_bevelTool"), 0u);
    ASSERT_EQ(rtcs.count("vL_softSelStickyPress"), 1u);
    const mel::RunTimeCommand& hide = rtcs.at("vL_objectHideTGL");
    EXPECT_EQ(hide.annotation, "Hide (Toggle)");
    EXPECT_EQ(hide.category, "ZEM");
    EXPECT_EQ(hide.command, "vL_DoCmd(\"objectHideTGL\")");
    EXPECT_TRUE(hide.isDefault);
    // 13 rows less 2 dividers and 2 direct rows leave 9. The hotkey-only row is among them.
    EXPECT_EQ(rtcs.size(), 9u);
}

TEST_F(mel_menus, ItemsAreEditedQueriedAndNamed) {
    // The menu command makes top the current parent, so the item that follows needs no -parent
    // flag.
    run("menu -label \"Top\" top; menuItem -label \"Toggle\" -cb 0 -c \"doIt\" -ann \"tip\" -i \"zem/x.xpm\" "
        "tgl;");
    run("menuItem -e -cb 1 tgl;");
    EXPECT_EQ(str("menuItem -q -cb tgl"), "1");
    EXPECT_EQ(str("menuItem -q -label tgl"), "Toggle");
    EXPECT_EQ(str("menuItem -q -c tgl"), "doIt");
    EXPECT_EQ(str("menuItem -query -image tgl"), "zem/x.xpm");
    // The two answers are joined as text: "1" for the existing item, then "0" for the missing one.
    // Asking about a missing item is an answer, not an error.
    EXPECT_EQ(str("menuItem -ex tgl") + str("menuItem -ex nope"), "10");
    // An item can be addressed by its path of names as well as by its bare name. The edit changes
    // the label and leaves the annotation alone, as the next two checks show.
    run("menuItem -e -label \"Renamed\" top|tgl");
    EXPECT_EQ(mel.findMenuItem("tgl")->label, "Renamed");
    EXPECT_EQ(mel.findMenuItem("tgl")->annotation, "tip");

    // Unnamed items get unique generated names, which the command answers.
    std::string first = str("menuItem -d true"), second = str("menuItem -label \"B\"");
    // The number counts generated names, not items: tgl is already in the menu, yet the first
    // unnamed item is 1.
    EXPECT_EQ(first, "menuItem1");
    EXPECT_EQ(second, "menuItem2");
    EXPECT_TRUE(mel.findMenuItem(first)->divider);
    // Dividers count as items too, so tgl, the divider and "B" make 3, listed in the order they
    // were created.
    EXPECT_EQ(str("menu -q -ni top"), "3");
    EXPECT_EQ(str("menu -q -ia top"), "tgl menuItem1 menuItem2");

    // In order: an item name already taken, a menu name already taken, an edit of a missing item,
    // an unknown parent, a parent that was not created as a submenu, and an unknown flag.
    const char* refused[] = {
        "menuItem tgl",           "menu top",         "menuItem -e -cb 1 nothing", "setParent -m nowhere",
        "menuItem -parent tgl x", "menuItem -bogus 1"};
    for (const char* text : refused) {
        size_t before = sink.errors.size();
        EXPECT_FALSE(mel.execute(text)) << text;
        // The exact count matters: a refused command reports one error, neither silence nor a
        // chain of follow-up messages.
        EXPECT_EQ(sink.errors.size(), before + 1) << text;
    }
}

TEST_F(mel_menus, SetParentClimbsAndReturnsToMenus) {
    // A submenu item becomes the current parent as soon as it is created, so deeper ends up inside
    // sub without any setParent.
    run("menu -label \"A\" menuA; menuItem -sm 1 -label \"Sub\" sub; menuItem -sm true -label \"Deeper\" "
        "deeper;");
    EXPECT_EQ(str("setParent -q -menu"), "deeper");
    // setParent answers the parent it has moved to, here one level up from deeper.
    EXPECT_EQ(str("setParent -menu .."), "sub");
    run("menuItem -label \"In sub\" inSub;");
    EXPECT_EQ(labelPath(mel, "inSub"), (std::vector<std::string>{"A", "Sub", "In sub"}));
    // A name moves straight to that menu whatever the current level is. The next block uses this
    // to re-enter deeper from the top, two levels down, by its bare name.
    run("setParent -m menuA; menuItem -label \"Top level\" atTop;");
    EXPECT_EQ(labelPath(mel, "atTop"), (std::vector<std::string>{"A", "Top level"}));
    run("setParent -m deeper; menuItem -label \"Deep\" deep;");
    EXPECT_EQ(labelPath(mel, "deep"), (std::vector<std::string>{"A", "Sub", "Deeper", "Deep"}));
    // Above the top menu there is no menu parent left.
    run("setParent -menu menuA; setParent -menu ..;");
    // With no current parent the item has nowhere to go, so the command must fail rather than fall
    // back to the last menu used.
    EXPECT_FALSE(mel.execute("menuItem -label \"Lost\""));
    // setParent without -menu names a layout, which is not modelled.
    run("setParent \"PreferencesWindow\";");
    EXPECT_EQ(mel.recordedCommands().back(), "setParent \"PreferencesWindow\"");
}

TEST_F(mel_menus, RunTimeCommandsRunTheirTextByName) {
    std::vector<std::string> dispatched;
    // Stands in for the plug-in's dispatcher and notes its first argument. The lambda refers to
    // the local vector, while the interpreter belongs to the fixture and outlives it, so the
    // command must not run once the test body has ended.
    mel.registerCommand("vL_DoCmd", [&](mel::Interpreter&, const mel::Call& c, mel::Value&) {
        dispatched.push_back(c.args.empty() ? "" : c.args[0].asString());
        return true;
    });
    run("runTimeCommand \t\t\t\t-default true \t\t\t\t-annotation \"Hide (Toggle)\" \t\t\t\t-category "
        "\"ZEM\" "
        "\t\t\t\t-command \"vL_DoCmd(\\\"objectHideTGL\\\")\" vL_objectHideTGL");
    // A runtime command has to work as a plain statement, as a call with parentheses and behind an
    // exists check, so the dispatcher is expected to see the same name three times.
    run("vL_objectHideTGL;");
    run("vL_objectHideTGL();");
    run("if (`exists vL_objectHideTGL`) vL_objectHideTGL;");
    EXPECT_EQ(dispatched, (std::vector<std::string>{"objectHideTGL", "objectHideTGL", "objectHideTGL"}));

    // Creating an existing one fails; editing it works.
    EXPECT_FALSE(mel.execute("runTimeCommand -c \"print 1\" vL_objectHideTGL"));
    // A total of one also shows that the three runs above reported nothing.
    EXPECT_EQ(sink.errors.size(), 1u);
    run("runTimeCommand -e -c \"print \\\"edited\\\"\" -ann \"New\" vL_objectHideTGL");
    // The query answers the text with its escapes resolved, which is the form that gets executed.
    EXPECT_EQ(str("runTimeCommand -q -c vL_objectHideTGL"), "print \"edited\"");
    EXPECT_EQ(str("runTimeCommand -q -annotation vL_objectHideTGL"), "New");
    // The edit named only the command and the annotation, so the category keeps its first value.
    EXPECT_EQ(str("runTimeCommand -q -cat vL_objectHideTGL"), "ZEM");
    run("vL_objectHideTGL");
    // The name now runs the edited text. A leftover of the old one would have called the
    // dispatcher and printed nothing.
    EXPECT_EQ(sink.printed, "edited");
    EXPECT_EQ(str("runTimeCommand -exists vL_objectHideTGL") + str("runTimeCommand -ex vL_none"), "10");
    EXPECT_FALSE(mel.execute("runTimeCommand -e -c \"x\" vL_none"));
}

// Maya commands the stand-in does not model are recorded and answer nothing; any other unknown name
// fails as in Maya and is not recorded.
TEST_F(mel_menus, MayaCommandsNotModelledAreRecordedOtherNamesFail) {
    // The unmodelled window query answers nothing, which equals "", so the condition holds and
    // SavePreferences runs. That is why both appear in the record, in the order they were
    // executed.
    run("modelEditor -e -grid 0 modelPanel4; textureWindowToggleGrid (\"poly\", \"tex\");\n"
        "if (`window -q -ex prefs` == \"\") SavePreferences;");
    // The record keeps the source text of each command, with its quotes and parentheses but
    // without backquotes or the closing semicolon.
    EXPECT_EQ(mel.recordedCommands(),
              (std::vector<std::string>{"modelEditor -e -grid 0 modelPanel4",
                                        "textureWindowToggleGrid (\"poly\", \"tex\")", "window -q -ex prefs",
                                        "SavePreferences"}));
    EXPECT_EQ(str("textureWindowToggleGrid(\"a\")"), "");
    EXPECT_TRUE(sink.errors.empty());
    const size_t recorded = mel.recordedCommands().size();
    // The three texts use an unknown name as a statement, inside backquotes and as a function
    // call, which are separate ways for the interpreter to reach a command.
    for (const char* text : {"unknownCommand -flag", "string $s = `unknownCommand`;", "int $i = unknown(1);"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(mel.execute(text));
        EXPECT_NE(sink.errors.back().find("Cannot find procedure \"unknown"), std::string::npos) << sink.errors.back();
    }
    EXPECT_EQ(mel.recordedCommands().size(), recorded);
    mel.clearRecordedCommands();
    EXPECT_TRUE(mel.recordedCommands().empty());
}

}  // namespace
