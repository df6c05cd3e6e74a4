// zemOpt run directly: every error message and that nothing changes on an error, the query results,
// and the edit, toggle, save, revert and default forms with their callbacks.
#include "optionsTestSupport.h"

#include <maya/MArgList.h>

#include "frame/zemOptCmd.h"
#include "frame/zemOptionRows.h"

#include <initializer_list>

namespace S = zemOptionSlot;

namespace {

// Calls the command object's doIt with a hand-built argument list, so no plug-in is loaded and the
// option table can be set and read directly. The base fixture puts the options at their defaults
// and empties the logs before each test. Within a test the state builds up from one run to the
// next, while the script editor lines and the command result are cleared on each run. What reaches
// the optionVars is judged by the MEL the command executes.
class options_ZemOpt : public OptionsHostTest {
  protected:
    // Runs zemOpt with the words as MEL would pass them; the script editor's lines of this run only.
    bool run(std::initializer_list<const char*> words) {
        MArgList args;
        // Numbers are passed as strings too, so the command itself has to parse "1.5" or reject
        // "many".
        for (const char* w : words) args.addArg(MString(w));
        output.clear();
        // The result is held statically by MPxCommand, not by the command object, so an earlier
        // query's answer would otherwise still be readable after this run.
        MPxCommand::clearResult();
        zemOptCmd cmd;
        return cmd.doIt(args) == MS::kSuccess;
    }
};

}  // namespace

TEST_F(options_ZemOpt, ErrorsShowTheirMessageAndChangeNothing) {
    const struct {
        std::initializer_list<const char*> words;
        const char* message;
        bool succeeds;
    } cases[] = {
        {{"-q", "-s", "useSoftSel"},
         "zemOpt: The save, revert, toggle, and default flags cannot be used in query mode.",
         false},
        {{"-q", "-t", "useSoftSel"},
         "zemOpt: The save, revert, toggle, and default flags cannot be used in query mode.",
         false},
        {{"useSoftSel"}, "zemOpt: A valid flag must be specified.", false},
        {{"-q", "nosuch"}, "zemOpt: Invalid option name specified: nosuch", false},
        {{"-q"}, "zemOpt: Invalid option name specified: ", false},
        {{"-e", "SoftSelFalloff", "2"}, "zemOpt: Invalid option name specified: SoftSelFalloff", false},
        {{"-s", "nosuch"}, "zemOpt: Invalid option name specified: nosuch", false},
        {{"-e", "connectColor", "1", "0", "0"}, "zemOpt: Required arguments are missing.", false},
        {{"-e", "connectColor", "1", "0", "zero", "1"}, "zemOpt: Required arguments are missing.", false},
        {{"-e", "connectColor", "1", "0", "0", "1.5"},
         "zemOpt: Color values must be between 0.0 and 1.0.",
         false},
        {{"-e", "connectColor", "-0.1", "0", "0", "1"},
         "zemOpt: Color values must be between 0.0 and 1.0.",
         false},
        {{"-e", "connectColor", "1", "1e999", "0", "1"},
         "zemOpt: Color values must be between 0.0 and 1.0.",
         false},
        {{"-e", "selClickSlop", "many"}, "zemOpt: Required arguments are missing.", false},
        {{"-e", "softSelFalloff"}, "zemOpt: Required arguments are missing.", false},
        {{"-e", "softSelFalloff", "1e999"},
         "zemOpt: The value 1e999 is out of range for softSelFalloff, which takes 0.01 or more.",
         false},
        {{"-e", "selClickSlop", "2147483648"},
         "zemOpt: The value 2147483648 is out of range for selClickSlop, which takes 0 to 9999.",
         false},
        {{"-e", "manipType"}, "zemOpt: Required arguments are missing.", false},
        {{"-t", "manipType"}, "zemOpt: The toggle flag only works with int options", true},
        {{"-t", "connectColor"}, "zemOpt: The toggle flag only works with int options", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        // Toggling a string or colour option reports an error but returns success, so the status
        // is checked apart from the message.
        EXPECT_EQ(run(c.words), c.succeeds);
        // Compares the complete output: the message is shown once and nothing comes with it.
        EXPECT_EQ(output, std::vector<std::string>{std::string("// Error: ") + c.message});
    }
    // Checked once after the whole list. It catches a colour stored component by component: "1 0
    // zero 1" has two good numbers before the bad one.
    for (const zemOptionRow& row : gOptionTable.slots) {
        EXPECT_EQ(row.intValue, row.defaultInt) << row.name;
        EXPECT_EQ(row.stringValue, row.defaultString) << row.name;
        EXPECT_EQ(row.doubleValue, row.defaultDouble) << row.name;
        EXPECT_EQ(row.colorValue, row.defaultColor) << row.name;
    }
    // The refused -s of an unknown name must not have written an optionVar either.
    EXPECT_TRUE(mayasim::execLog().empty());
}

TEST_F(options_ZemOpt, QueryAnswersInTheOptionsType) {
    // 0.71 has no exact float form, so the query must print it in its short form, "0.71", rather
    // than the digits of the nearest float.
    gOptionTable[S::softSelOuterColor].colorValue = MColor(1.0F, 0.71F, 0.5F, 1.0F);
    ASSERT_TRUE(run({"-q", "selClickSlop"}));
    EXPECT_EQ(MPxCommand::currentResultType(), MPxCommand::kLong);
    EXPECT_EQ(MPxCommand::currentIntResult(), 4);
    ASSERT_TRUE(run({"-q", "manipType"}));
    EXPECT_EQ(MPxCommand::currentStringResult(), "move");
    // A near miss of a real option name is refused; names are not matched loosely.
    EXPECT_FALSE(run({"-q", "softSelSelfalloff"}));
    ASSERT_TRUE(run({"-query", "safeFrameOverscan"}));
    EXPECT_EQ(MPxCommand::currentResultType(), MPxCommand::kDouble);
    EXPECT_EQ(MPxCommand::currentDoubleResult(), 1.3);
    ASSERT_TRUE(run({"-q", "softSelOuterColor"}));
    EXPECT_TRUE(MPxCommand::isCurrentResultArray());
    EXPECT_EQ(MPxCommand::currentStringResult(), "1 0.71 0.5 1");
    EXPECT_TRUE(output.empty());
}

TEST_F(options_ZemOpt, EditStoresTheValueAndRunsTheCallbackEvenWhenUnchanged) {
    // Replaces the slot's own callback until the end of the test, when the destructor puts it
    // back.
    CallbackCounter runs(S::manipType);
    // "move" is already the value, and the callback is still expected to run: together with the
    // next edit that makes the count of 2.
    ASSERT_TRUE(run({"-e", "manipType", "move"}));
    // A string option takes the one word after its name; the words that follow are dropped without
    // an error.
    ASSERT_TRUE(run({"-e", "manipType", "rotate", "ignored", "words"}));
    EXPECT_EQ(getOptionString(S::manipType), "rotate");
    EXPECT_EQ(runs.count(), 2);

    ASSERT_TRUE(run({"-e", "selClickSlop", "7"}));
    ASSERT_TRUE(run({"-edit", "manipSize", "72.25"}));
    ASSERT_TRUE(run({"-e", "connectColor", "0", "0.5", "1", "0"}));
    EXPECT_EQ(gOptionTable[S::selClickSlop].intValue, 7);
    EXPECT_EQ(gOptionTable[S::manipSize].doubleValue, 72.25);
    EXPECT_EQ(getOptionColor(S::connectColor), MColor(0, 0.5F, 1, 0));
    EXPECT_TRUE(mayasim::execLog().empty()) << "an edit alone writes no optionVar";
}

TEST_F(options_ZemOpt, ToggleFlipsAnIntegerBetweenZeroAndOne) {
    CallbackCounter runs(S::useSoftSel);
    ASSERT_TRUE(run({"-t", "useSoftSel"}));
    EXPECT_EQ(gOptionTable[S::useSoftSel].intValue, 1);
    // A value other than 0 or 1 shows the rule: anything non-zero goes to 0, where flipping the
    // lowest bit would give 4.
    gOptionTable[S::useSoftSel].intValue = 5;
    ASSERT_TRUE(run({"-toggle", "useSoftSel"}));
    EXPECT_EQ(gOptionTable[S::useSoftSel].intValue, 0);
    EXPECT_EQ(runs.count(), 2);
}

TEST_F(options_ZemOpt, SaveWritesOneOptionOrAllInOneCommand) {
    CallbackCounter runs(S::softSelFalloff);
    ASSERT_TRUE(run({"-e", "-s", "softSelFalloff", "2.5"}));
    // Editing and saving in one command still runs the callback once.
    EXPECT_EQ(runs.count(), 1);
    EXPECT_EQ(execTexts(), std::vector<std::string>{"optionVar -fv ZEM_softSelFalloff 2.5"});
    const mel::Value* saved = optionVar("ZEM_softSelFalloff");
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->f, 2.5);

    // Empties the log so that the next check sees what saving manipType executes, which is
    // nothing.
    mayasim::clearLogs();
    ASSERT_TRUE(run({"-s", "manipType"}));  // not a saved option
    EXPECT_TRUE(mayasim::execLog().empty());

    // The toggle comes before the save, so the 1 it produces is what gets written.
    ASSERT_TRUE(run({"-t", "-s", "useColorMarquee"}));
    EXPECT_EQ(execTexts(), std::vector<std::string>{"optionVar -iv ZEM_useColorMarquee 1"});

    mayasim::clearLogs();
    ASSERT_TRUE(run({"-save"}));
    // One record for the whole table: the optionVar commands are joined and executed together. The
    // semicolon searched for below belongs to that joined form; the single save above has none.
    ASSERT_EQ(execTexts().size(), 1U);
    EXPECT_NE(execTexts()[0].find("optionVar -fv ZEM_softSelFalloff 2.5;"), std::string::npos);
}

TEST_F(options_ZemOpt, RevertAndDefaultRestoreValuesWithoutCallbacks) {
    CallbackCounter runs(S::selClickSlop);
    // Writes the optionVars alone. The table is then given other values, so a revert that did
    // nothing would be noticed.
    mel("optionVar -iv ZEM_selClickSlop 6 -iv ZEM_transClickSlop 9");
    gOptionTable[S::selClickSlop].intValue = 20;
    gOptionTable[S::transClickSlop].intValue = 21;
    gOptionTable[S::manipType].stringValue = "scale";

    ASSERT_TRUE(run({"-r", "selClickSlop"}));
    EXPECT_EQ(gOptionTable[S::selClickSlop].intValue, 6);
    // Naming an option limits the revert to it; the bare -r that follows brings this one to its
    // saved 9.
    EXPECT_EQ(gOptionTable[S::transClickSlop].intValue, 21);
    ASSERT_TRUE(run({"-r"}));
    EXPECT_EQ(gOptionTable[S::transClickSlop].intValue, 9);

    ASSERT_TRUE(run({"-d", "manipType"}));
    EXPECT_EQ(getOptionString(S::manipType), "scale") << "only saved options have a default to go back to";
    ASSERT_TRUE(run({"-d", "selClickSlop"}));
    EXPECT_EQ(gOptionTable[S::selClickSlop].intValue, 4);
    // Still the reverted 9, as the reset named another option; the bare -default then takes it to
    // 3.
    EXPECT_EQ(gOptionTable[S::transClickSlop].intValue, 9);
    ASSERT_TRUE(run({"-default"}));
    EXPECT_EQ(gOptionTable[S::transClickSlop].intValue, 3);
    EXPECT_EQ(getOptionString(S::manipType), "scale");

    // An edit combined with -d: the change is made first, then undone by the reset.
    ASSERT_TRUE(run({"-e", "-d", "selClickSlop", "30"}));
    EXPECT_EQ(gOptionTable[S::selClickSlop].intValue, 4);
    // The one run comes from the edit in the last command. The reverts and resets before it, and
    // the reset within it, add none.
    EXPECT_EQ(runs.count(), 1);
    EXPECT_NE(optionVar("ZEM_selClickSlop"), nullptr) << "-d leaves the optionVars alone";
}
