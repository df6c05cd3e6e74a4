// The ZEM menu and the runtime commands that the real plug-in builds from its command table at
// start-up, and the table's actions reached as a user reaches them.
#include <gtest/gtest.h>

#include "expectedCommandRows.h"
#include "frameTestSupport.h"

#include <mayasim/host.h>
#include <mel/interpreter.h>

#include <algorithm>
#include <iostream>

namespace {

// The menu's hierarchy: submenu labels with their contents in braces, table positions (single or
// as ranges) for the rows' own items.
const char kMenuTree[] =
    "Object Display{1-5},View Display{6-26},"
    "Edit Poly{Selection{27,Selection Types{28-30},31-49},50,Symmetry{51-52},53-56,Coordinate Space{57-60},"
    "Active Axis Handle{61-67},68-70,Surface Slide{71-74},75,Vertex Locking{76-78},79-80,"
    "Soft Selection Falloff Type{81-83},Soft Selection Distance Type{84-86},87-93,Quad Draw{94-96}},"
    "File{97-100},Selection{101-103,142},Window{143-151},152-157,Help{158-165}";

// Turns kMenuTree into the form of shape(): "label(child,child)", dividers as "-".
class TreeReader {
  public:
    explicit TreeReader(const std::string& text) : text_(text) {}
    std::string list() {
        std::string out;
        while (pos_ < text_.size() && text_[pos_] != '}') {
            if (!out.empty()) out += ",";
            out += entry();
            if (pos_ < text_.size() && text_[pos_] == ',') ++pos_;
        }
        return out;
    }

  private:
    std::string entry() {
        if (isdigit(static_cast<unsigned char>(text_[pos_]))) {
            int from = number(), to = from;
            if (text_[pos_] == '-') {
                ++pos_;
                to = number();
            }
            std::string out;
            for (int n = from; n <= to; ++n) {
                const ExpectedRow& row = expectedCommandRows()[n - 1];
                out += (n > from ? "," : "") + std::string(row.kind == Divider ? "-" : row.label);
            }
            return out;
        }
        size_t brace = text_.find('{', pos_);
        std::string label = text_.substr(pos_, brace - pos_);
        pos_ = brace + 1;
        std::string inner = list();
        ++pos_;  // '}'
        return label + "(" + inner + ")";
    }
    int number() {
        size_t used = 0;
        int n = std::stoi(text_.substr(pos_), &used);
        pos_ += used;
        return n;
    }
    std::string text_;
    size_t pos_ = 0;
};

std::string shape(const mel::MenuItem& item) {
    std::string text = item.divider ? "-" : item.label;
    if (item.children.empty() && !item.subMenu && !item.isMenu) return text;
    text += "(";
    for (size_t i = 0; i < item.children.size(); ++i) text += (i ? "," : "") + shape(*item.children[i]);
    return text + ")";
}

class commands_Menu : public ::testing::Test {
  protected:
    void SetUp() override {
        // What the plug-in's start-up made (its tool context, its menu) lives as long as the session.
        if (ranInFreshProcessAfterLoad()) GTEST_SKIP() << "ran in a process of its own";
        setEnv("VORLUND_BASE_PATH", buildDir() + "/vorlund");
        mayasim::HostOptions options;
        options.prefsDir = prefs.path();
        ASSERT_TRUE(mayasim::startHost(options));
        mayasim::setOutput([this](const std::string& line) { output.push_back(line); });
        ASSERT_TRUE(mayasim::loadPlugin(pluginPath()));
        mayasim::clearLogs();
    }
    void TearDown() override {
        if (HasFailure())
            for (const auto& line : output) std::cerr << "script editor: " << line << "\n";
        mayasim::setOutput({});
        mayasim::stopHost();
    }

    // Whether the plug-in executed `text` undoable and without display.
    bool executedUndoable(const std::string& text) const {
        const auto& log = mayasim::execLog();
        return std::any_of(log.begin(), log.end(),
                           [&](const auto& r) { return r.text == text && r.undo && !r.display && !r.idle; });
    }

    ScratchDir prefs{"prefs"};
    std::vector<std::string> output;
};

}  // namespace

TEST_F(commands_Menu, HasExactlyTheHierarchyOfTheTable) {
    const mel::MenuItem* menu = mayasim::interpreter().findMenuItem("ZEMMenu");
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->tearOff);
    EXPECT_EQ(shape(*menu), "ZEM(" + TreeReader(kMenuTree).list() + ")");
    for (const auto& line : output) EXPECT_EQ(line.rfind("// Error", 0), std::string::npos) << line;
}

TEST_F(commands_Menu, EveryRowHasItsRunTimeCommandAndMenuItem) {
    const mel::Interpreter& mel = mayasim::interpreter();
    size_t zemCommands = 0;
    for (const auto& entry : mel.runTimeCommands()) zemCommands += entry.second.category == "ZEM";
    EXPECT_EQ(zemCommands, 165u - 20u - 7u);

    for (const ExpectedRow& row : expectedCommandRows()) {
        if (row.kind == Divider) continue;
        SCOPED_TRACE(row.name);
        const std::string name = row.name;
        const std::string callsDoCmd = "vL_DoCmd(\"" + name + "\")";
        auto command = mel.runTimeCommands().find("vL_" + name);
        if (row.kind == Direct) {
            EXPECT_EQ(command, mel.runTimeCommands().end());
        } else {
            ASSERT_NE(command, mel.runTimeCommands().end());
            EXPECT_EQ(command->second.annotation, row.label);
            EXPECT_EQ(command->second.category, "ZEM");
            EXPECT_EQ(command->second.command, callsDoCmd);
            EXPECT_TRUE(command->second.isDefault);
        }
        const mel::MenuItem* item = mel.findMenuItem("ZEMMenu_" + name);
        if (row.kind == Hotkey) {
            EXPECT_EQ(item, nullptr);
            continue;
        }
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->label, row.label);
        EXPECT_EQ(item->image, row.image);
        EXPECT_EQ(item->hasCheckBox, row.kind == CheckBox);
        EXPECT_FALSE(item->checked);
        EXPECT_EQ(item->command, row.kind == Direct ? callsDoCmd : "vL_" + name);
    }
}

// A hotkey runs the runtime command; its row's MEL reaches the embedded procedure, which acts.
TEST_F(commands_Menu, HotkeyRunTimeCommandRunsTheRowMel) {
    mayasim::interpreter().clearRecordedCommands();
    EXPECT_TRUE(mayasim::executeUserCommand("vL_objectHideTGL"));
    EXPECT_TRUE(executedUndoable("vL_tglObjHide"));
    const auto& recorded = mayasim::interpreter().recordedCommands();
    EXPECT_NE(std::find(recorded.begin(), recorded.end(), "showHidden -all"), recorded.end());
}

// A direct menu item calls vL_DoCmd with its row's name.
TEST_F(commands_Menu, DirectMenuItemRunsItsRow) {
    const mel::MenuItem* item = mayasim::interpreter().findMenuItem("ZEMMenu_quadDrawTool");
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(mayasim::executeUserCommand(item->command));
    EXPECT_TRUE(executedUndoable("zemOpt -e manipType quadraw; vL_updateCommandPanel;"));
}

TEST_F(commands_Menu, DoCmdRefusesWrongCallsThroughMel) {
    output.clear();
    EXPECT_FALSE(mayasim::executeUserCommand("vL_DoCmd"));
    EXPECT_FALSE(mayasim::executeUserCommand("vL_DoCmd \"ObjectHideTGL\""));
    const std::vector<std::string> expected = {"// Error: You must specify an argument!",
                                               "// Error: Invalid argument!"};
    EXPECT_EQ(output, expected);
}

// Every row's MEL, with the procedures it calls, runs cleanly through the dispatcher; an empty
// scene only draws the procedures' own warnings. Select Locked is the exception: zemCtx -selectLocked
// fails while the scene holds no lock set.
TEST_F(commands_Menu, EveryMelRowRunsWithoutErrorInAnEmptyScene) {
    for (const ExpectedRow& row : expectedCommandRows()) {
        if (row.kind == Divider || std::string(row.action).rfind("handler:", 0) == 0) continue;
        output.clear();
        const bool needsALockSet = std::string(row.name) == "vertSelectLocked";
        EXPECT_EQ(mayasim::executeUserCommand("vL_DoCmd \"" + std::string(row.name) + "\""), !needsALockSet)
            << row.name;
        if (needsALockSet) continue;
        for (const auto& line : output)
            EXPECT_EQ(line.rfind("// Error", 0), std::string::npos) << row.name << ": " << line;
    }
}
