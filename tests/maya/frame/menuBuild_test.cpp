// Building the ZEM menu and the runtime commands from a small command table of the test's own.
#include <gtest/gtest.h>

#include "commands/zemMenu.h"

#include <mayasim/host.h>
#include <mel/interpreter.h>
#include "../support/hostWithoutDisplay.h"

namespace {

// An ordinary row: shown in the menu, with its own runtime command and without check box or image.
// The initialiser is positional, so it has to follow the field order of zemCommandRow.
zemCommandRow row(const char* name, const char* path, const char* label) {
    return {name, path, label, "", nullptr, false, true, "", false, false};
}

// Every kind of row, and a path of each shape: two submenus at once, a climb of one level and a
// climb of two levels before opening a submenu.
std::vector<zemCommandRow> smallTable() {
    std::vector<zemCommandRow> rows;
    // A path is relative to the submenu that the rows before it left open, so the order of the
    // rows matters: "Top>Inner" opens two levels, and the empty path of the next row stays in
    // Inner.
    rows.push_back(row("a", "Top>Inner", "Alpha"));
    zemCommandRow b = row("b", "", "Beta \"quoted\"");
    b.checkBox = true;
    b.image = "zem/b.xpm";
    rows.push_back(b);
    // "<" closes Inner, so the divider and Delta after it land in Top.
    zemCommandRow divider = row("", "<", "");
    divider.separator = true;
    rows.push_back(divider);
    zemCommandRow d = row("d", "", "Delta");
    // A direct row gets no runtime command; its menu item calls vL_DoCmd itself.
    d.direct = true;
    rows.push_back(d);
    zemCommandRow e = row("e", "", "Echo (Press)");
    // Left out of the menu, but its runtime command is still made.
    e.inMenu = false;
    rows.push_back(e);
    rows.push_back(row("f", "Deeper", "Foxtrot"));
    // Deeper is open inside Top here, so two climbs lead back to the ZEM menu before Other opens.
    rows.push_back(row("g", "<<Other", "Golf"));
    return rows;
}

// The text is compared exactly, tabs included. The label has to come quoted and escaped already,
// while the name goes in bare, because the escaped quotes around it are written here.
std::string runTimeCommand(const std::string& name, const std::string& quotedLabel) {
    return "runTimeCommand \t\t\t\t-default true \t\t\t\t-annotation " + quotedLabel +
           " \t\t\t\t-category \"ZEM\" \t\t\t\t-command \"vL_DoCmd(\\\"" + name + "\\\")\" vL_" + name;
}

// The menu as "label(children...)", dividers as "-".
std::string shape(const mel::MenuItem& item) {
    std::string text = item.divider ? "-" : item.label;
    // A leaf has no parentheses, so a submenu without items would look like a plain item.
    if (item.children.empty()) return text;
    text += "(";
    for (size_t i = 0; i < item.children.size(); ++i) text += (i ? "," : "") + shape(*item.children[i]);
    return text + ")";
}

class frame_MenuBuild : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(testsupport::startHostWithoutDisplay());
        // Cleared after the host has started, so that the log holds only the MEL of the build.
        mayasim::clearLogs();
        buildZemMenu(smallTable());
    }
    void TearDown() override { mayasim::stopHost(); }
};

}  // namespace

TEST_F(frame_MenuBuild, RunsTheMelOfEveryRowInTableOrder) {
    const std::vector<std::string> expected = {
        "global string $gMainWindow; menu -parent $gMainWindow -label \"ZEM\" -tearOff true ZEMMenu",
        runTimeCommand("a", "\"Alpha\""),
        "menuItem -subMenu 1 -label \"Top\" -tearOff 1",
        "menuItem -subMenu 1 -label \"Inner\" -tearOff 1",
        "menuItem  -label \"Alpha\" -c \"vL_a\" ZEMMenu_a",
        runTimeCommand("b", "\"Beta \\\"quoted\\\"\""),
        "menuItem  -cb 0 -image \"zem/b.xpm\" -label \"Beta \\\"quoted\\\"\" -c \"vL_b\" ZEMMenu_b",
        "setParent -menu ..",
        "menuItem -d true",
        "menuItem  -label \"Delta\" -command \"vL_DoCmd(\\\"d\\\")\" ZEMMenu_d",
        runTimeCommand("e", "\"Echo (Press)\""),
        runTimeCommand("f", "\"Foxtrot\""),
        "menuItem -subMenu 1 -label \"Deeper\" -tearOff 1",
        "menuItem  -label \"Foxtrot\" -c \"vL_f\" ZEMMenu_f",
        runTimeCommand("g", "\"Golf\""),
        "setParent -menu ..",
        "setParent -menu ..",
        "menuItem -subMenu 1 -label \"Other\" -tearOff 1",
        "menuItem  -label \"Golf\" -c \"vL_g\" ZEMMenu_g",
    };
    std::vector<std::string> texts;
    for (const auto& record : mayasim::execLog()) {
        texts.push_back(record.text);
        // Every command has to run at once, neither echoed, nor undoable, nor left for idle time.
        EXPECT_FALSE(record.display || record.undo || record.idle) << record.text;
    }
    EXPECT_EQ(texts, expected);
}

TEST_F(frame_MenuBuild, BuildsTheMenuHierarchyAndTheRuntimeCommands) {
    const mel::Interpreter& mel = mayasim::interpreter();
    const mel::MenuItem* menu = mel.findMenuItem("ZEMMenu");
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->tearOff);
    // Echo is missing because its row is not in the menu, and Other stands beside Top, not inside
    // it.
    EXPECT_EQ(shape(*menu), "ZEM(Top(Inner(Alpha,Beta \"quoted\"),-,Delta,Deeper(Foxtrot)),Other(Golf))");

    const mel::MenuItem* b = mel.findMenuItem("ZEMMenu_b");
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->hasCheckBox);
    EXPECT_FALSE(b->checked);
    EXPECT_EQ(b->image, "zem/b.xpm");
    EXPECT_EQ(b->command, "vL_b");
    // One level of escaping is gone here, since the interpreter has read the literal that the
    // first test compares as text.
    EXPECT_EQ(mel.findMenuItem("ZEMMenu_d")->command, "vL_DoCmd(\"d\")");
    EXPECT_EQ(mel.findMenuItem("ZEMMenu_e"), nullptr);

    const auto& commands = mel.runTimeCommands();
    for (const char* name : {"vL_a", "vL_b", "vL_e", "vL_f", "vL_g"}) {
        auto it = commands.find(name);
        ASSERT_NE(it, commands.end()) << name;
        EXPECT_EQ(it->second.category, "ZEM");
        EXPECT_TRUE(it->second.isDefault);
    }
    EXPECT_EQ(commands.at("vL_b").annotation, "Beta \"quoted\"");
    EXPECT_EQ(commands.at("vL_e").command, "vL_DoCmd(\"e\")");
    EXPECT_EQ(commands.count("vL_d"), 0u);  // direct rows have no runtime command
    EXPECT_EQ(commands.count("vL_"), 0u);   // nor do dividers
}
