// Reading input scripts: what each line shows, and lines that cannot be played.
#include "input_test_support.h"

#include <mayasim/host.h>

#include <algorithm>

namespace {

using inputtest::InputTest;

// Plays short scripts and checks three outcomes: the lines shown, the error text and the state
// left behind, which eval reads back afterwards. Scripts that should play to their end go through
// the inherited play(), which fails the test otherwise. Scripts that should stop call
// mayasim::playInputStream directly, so that its false result and its message can be checked. Both
// kinds start from the host, tool and hooks that InputTest sets up.
class mayahost_input_script : public InputTest {};

TEST_F(mayahost_input_script, LinesAreShownAsTheyPlayWithoutTheirComments) {
    play("# a gesture\n"
         "\n"
         "view   persp 400 300   # the big one\n"
         "mel polyCube -n box # MEL keeps what follows\n"
         "answer \"Don't Save\" \"two words\"\n");
    // The comment line and the empty line show nothing, so the third script line comes first. Its
    // run of spaces is shown as one.
    EXPECT_EQ(lines[0], "> view persp 400 300");
    EXPECT_EQ(lines[1], "> mel polyCube -n box # MEL keeps what follows");
    // Taken from the end, so the check does not depend on how many lines the mel command itself
    // prints.
    EXPECT_EQ(lines.back(), "> answer \"Don't Save\" \"two words\"");
}

TEST_F(mayahost_input_script, FailingMelGoesOnButIsRemembered) {
    // Without this starting state the false expected below would prove nothing about the failing
    // select.
    EXPECT_TRUE(mayasim::allCommandsSucceeded());
    play("mel select -r noSuchObject\nmel polyCube\n");
    EXPECT_FALSE(mayasim::allCommandsSucceeded());
    // The cube exists only if the second line ran after the first had failed.
    EXPECT_EQ(eval("objExists pCube1"), "1");
}

// The name becomes part of the test's name, so it must be unique and hold only letters and digits.
// The script may span several lines but has no final newline.
struct BadLine {
    const char* name;
    const char* script;
    const char* error;
};

class mayahost_input_bad : public InputTest, public ::testing::WithParamInterface<BadLine> {};

TEST_P(mayahost_input_bad, StopsTheScriptAtThatLine) {
    std::istringstream in(std::string("view persp 400 300\nmel polyCube\n") + GetParam().script +
                          "\nmel polySphere\n");
    std::string error;
    EXPECT_FALSE(mayasim::playInputStream(in, "gesture.txt", &error));
    EXPECT_EQ(error, GetParam().error);
    EXPECT_EQ(eval("objExists pCube1"), "1");    // the lines before it played
    EXPECT_EQ(eval("objExists pSphere1"), "0");  // the ones after it did not
}

// Each error is compared whole, so rewording a message or a usage text means changing its case
// here. BeyondAShort expects 40000, which is above 32767, to be refused with the same text as a
// word that is no number.
INSTANTIATE_TEST_SUITE_P(
    Cases, mayahost_input_bad,
    ::testing::Values(
        BadLine{"UnknownWord", "frob", "gesture.txt:3: unknown command 'frob'"},
        BadLine{"PressWithoutItsButton", "press 10",
                "gesture.txt:3: usage: press X Y left|middle|right [shift] [ctrl] [alt]"},
        BadLine{"NotANumber", "move 10 ten", "gesture.txt:3: move: X and Y must be whole numbers of pixels"},
        BadLine{"BeyondAShort", "move 10 40000", "gesture.txt:3: move: X and Y must be whole numbers of pixels"},
        BadLine{"UnknownButton", "press 1 2 thumb", "gesture.txt:3: press: the button is left, middle or right"},
        BadLine{"UnknownModifier", "press 1 2 left hyper",
                "gesture.txt:3: press: unknown modifier 'hyper' (shift, ctrl or alt)"},
        BadLine{"DragWithNoButton", "drag 1 2", "gesture.txt:3: no mouse button is down"},
        BadLine{"ReleaseWithNoButton", "release 1 2", "gesture.txt:3: no mouse button is down"},
        BadLine{"PressedTwice", "press 1 2 left\npress 1 2 left", "gesture.txt:4: that button is already down"},
        BadLine{"UnknownKey", "key Hyper down", "gesture.txt:3: unknown key name 'Hyper'"},
        BadLine{"KeyWithoutDirection", "key w sideways", "gesture.txt:3: key: the second word is down or up"},
        BadLine{"UnknownView", "view nowhere 10 10", "gesture.txt:3: no view or model panel named 'nowhere'"},
        BadLine{"EmptyPort", "view persp 0 10", "gesture.txt:3: view: W and H must be positive whole numbers"},
        BadLine{"NegativeWait", "wait -5", "gesture.txt:3: wait: MS must be a whole number of milliseconds"},
        BadLine{"OpenQuote", "answer \"Yes", "gesture.txt:3: a quoted word is not closed"},
        BadLine{"MelWithoutText", "mel", "gesture.txt:3: usage: mel TEXT"}),
    [](const ::testing::TestParamInfo<BadLine>& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// The prompt dialog prints what it shows and answers from the script's `answer` lines, or else as
// Enter would: its default button with its initial text.
TEST_F(mayahost_input_script, PromptDialogsTakeTheScriptedAnswerOrTheirDefault) {
    const std::string dialog =
        "mel promptDialog -m \"Number of Copies:\" -tx \"1\" -b \"Copy\" -b \"Instance\" -b \"Cancel\" "
        "-cb \"Cancel\" -t \"Clone Options\" -ds \"Cancel\" -db \"Copy\"\n";
    struct Case {
        const char* answerLine;
        const char* button;
        const char* text;
    } cases[] = {
        {"", "Copy", "1"},
        {"answer Instance 3\n", "Instance", "3"},
        {"answer Cancel\n", "Cancel", ""},
    };
    for (const Case& c : cases) {
        // Output of the previous round would otherwise satisfy the searches below.
        lines.clear();
        // The answer has to be queued before the dialog opens. The query comes last so that its
        // result is the last line shown.
        play(std::string(c.answerLine) + dialog + "mel promptDialog -query -text\n");
        EXPECT_NE(
            std::find(lines.begin(), lines.end(),
                      "promptDialog \"Clone Options\": Number of Copies: [1] (Copy | Instance | Cancel)"),
            lines.end());
        EXPECT_NE(std::find(lines.begin(), lines.end(), "// Result: " + std::string(c.button)), lines.end())
            << c.button;
        // With "answer Instance 3" the button is Instance and the text 3; "answer Cancel" gives no
        // text, so the query's result is empty.
        EXPECT_EQ(lines.back(), "// Result: " + std::string(c.text)) << c.button;
    }
    EXPECT_FALSE(mayasim::executeUserCommand("promptDialog -q -title"));
}

}  // namespace
