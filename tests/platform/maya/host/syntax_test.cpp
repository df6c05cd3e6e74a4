// Argument parsing against a command's syntax, through a test command that answers what it parsed.
#include "host_test_support.h"

namespace {

// Runs MEL lines through the test plug-in's commands and compares the answer, or the single error
// line, with a table. htEcho builds its answer from what the parser found, so a wrong string
// points to parsing and not to the command's work. The last test covers commands that fail by
// themselves after or without parsing.
class mayahost_syntax : public hosttest::PluginTest {};

TEST_F(mayahost_syntax, FlagsArgumentsAndObjectsAreReadAsDeclared) {
    // htEcho answers in a fixed order (s, i, b, p, m, arg, obj) whatever order was typed, so "-i 4
    // -s" comes back as "s=... i=4". The first loose word is the argument and later ones are
    // objects.
    struct Case {
        const char* mel;
        const char* parsed;
    } cases[] = {
        {"htEcho -s abc -i 3 word", "c s=abc i=3 arg=word"},
        {"htEcho -string abc", "c s=abc"},
        {"htEcho -i -7 -b on -p 1 2.5 -0.5", "c i=-7 b=1 p=1,2.5,-0.5"},
        {"htEcho -b false", "c b=0"},
        {"htEcho -m a -m b -m c", "c m=a m=b m=c"},
        {"htEcho -p 0.1 1e-7 123456.789", "c p=0.1,1e-07,123456.789"},
        {"htEcho arg obj1 obj2", "c arg=arg obj=obj1 obj=obj2"},
        {"htEcho -e -s x", "e s=x"},
        // In query mode a flag takes no values: -p and -s are only named.
        {"htEcho -q -p -s", "q p"},
        {"htEcho(\"-i\", 4, \"-s\", \"x y\")", "c s=x y i=4"},
        {"htEcho -s \"-not a flag\"", "c s=-not a flag"},
    };
    for (const auto& c : cases) EXPECT_EQ(eval(c.mel), c.parsed) << c.mel;
}

TEST_F(mayahost_syntax, ParseErrorsAreShownOnceAndFailTheCommand) {
    // htEcho takes one argument and at most two objects, so the fourth word of "a b c d" is too
    // many. htTool's syntax enables neither query nor edit, hence the refused flags.
    struct Case {
        const char* mel;
        const char* error;
    } cases[] = {
        {"htEcho -x", "// Error: Invalid flag: -x"},
        {"htEcho -i abc", "// Error: Invalid argument 1 for flag '-i': expected int, got 'abc'"},
        {"htEcho -i 2.5", "// Error: Invalid argument 1 for flag '-i': expected int, got '2.5'"},
        {"htEcho -b maybe", "// Error: Invalid argument 1 for flag '-b': expected boolean, got 'maybe'"},
        {"htEcho -p 1 2", "// Error: Flag '-p' must be passed 3 arguments"},
        {"htEcho -s", "// Error: Flag '-s' must be passed 1 argument"},
        {"htEcho -s a -s b", "// Error: Flag '-s' can only be used once"},
        {"htEcho a b c d", "// Error: Too many objects or values"},
        {"htEcho -q -e -s", "// Error: The query and edit flags cannot be used together"},
        {"htTool -q -v", "// Error: Flag '-q' is not supported"},
        {"htTool -edit", "// Error: Flag '-edit' is not supported"},
    };
    for (const auto& c : cases) {
        // Cleared for each case, so that the count below covers this command alone.
        lines.clear();
        EXPECT_FALSE(mayasim::executeUserCommand(c.mel)) << c.mel;
        // ASSERT, because lines[0] must not be read when nothing was shown.
        ASSERT_EQ(lines.size(), 1u) << c.mel;
        EXPECT_EQ(lines[0], c.error) << c.mel;
    }
}

TEST_F(mayahost_syntax, ACommandThatFailsSilentlyStillReportsTheFailure) {
    // htFail returns kFailure without showing anything, so the host supplies a line from the
    // status itself.
    EXPECT_FALSE(mayasim::executeUserCommand("htFail"));
    EXPECT_EQ(lines, std::vector<std::string>{"// Error: (kFailure): Unexpected Internal Failure"});
    lines.clear();
    // A command that showed its own error gets no second one.
    EXPECT_FALSE(mayasim::executeUserCommand("htPush abc"));
    EXPECT_EQ(lines, std::vector<std::string>{"// Error: htPush: an integer is needed."});
}

}  // namespace
