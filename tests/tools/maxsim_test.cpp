// The maxsim host driver end to end on scripts and options it must refuse: a clear error, exit status 1 or
// 2, and no temporary configuration folder left behind.
#include <gtest/gtest.h>

#include "run_program.h"

#include <filesystem>
#include <fstream>
#include <re2/re2.h>

namespace {

// The configuration folder that maxsim announced in its first line, or "".
std::string announcedFolder(const std::string& out) {
    std::string folder;
    // The pattern is unanchored and \S+ ends at the first whitespace, so the path comes without
    // the line break after it.
    return RE2::PartialMatch(out, R"(configuration folder (\S+))", &folder) ? folder : std::string();
}

struct ScriptCase {
    const char* name;
    const char* script;
    // Counted from 1, as in the PATH:LINE: prefix of the error.
    int badLine;  // 0: the script plays
};

// googletest prints a failing parameter with this operator; without it the struct would appear as
// raw bytes.
std::ostream& operator<<(std::ostream& out, const ScriptCase& c) {
    return out << c.name;
}

class MaxsimScript : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(MaxsimScript, UnreadableLinesStopWithTheirPlaceAndNothingIsLeftBehind) {
    const ScriptCase& c = GetParam();
    TempDir work;
    std::string path = work.path() + "/input.maxsim";
    // The unnamed stream dies at the end of the statement, so the script is flushed and closed
    // before maxsim opens it.
    std::ofstream(path) << c.script;
    ProgramRun run = runProgram(MAXSIM_EXE, {path});
    std::string folder = announcedFolder(run.out);
    // An empty path does not exist either, so without this assertion the next check would pass
    // when no folder was announced.
    ASSERT_FALSE(folder.empty()) << run.out;
    EXPECT_FALSE(std::filesystem::exists(folder)) << folder;
    // Scripts that play must also print no "cannot read", since the exit status alone would not
    // show a stray complaint.
    if (!c.badLine) {
        EXPECT_EQ(run.exitCode, 0) << run.out;
        EXPECT_EQ(run.out.find("cannot read"), std::string::npos) << run.out;
        return;
    }
    EXPECT_EQ(run.exitCode, 1) << run.out;
    EXPECT_NE(run.out.find(path + ":" + std::to_string(c.badLine) + ": cannot read"), std::string::npos) << run.out;
}

// The numbers sit on limits. 2147483647 is the largest int, so adding a viewport's offset to it
// would overflow. x = 1639 plays and 1640 is refused, which pins the right edge. 4294967297 is
// 2^32 + 1 and would turn into action 1 if it were cut to 32 bits.
INSTANTIATE_TEST_SUITE_P(
    Lines, MaxsimScript,
    ::testing::Values(
        ScriptCase{"a note and blank lines play", "note one\n\n   \n# only a comment\nnote  two words \n", 0},
        ScriptCase{"a note without text", "note first\nnote\n", 2},
        ScriptCase{"a note of blanks", "note   \t \n", 1},
        ScriptCase{"a note whose text is a comment", "note # nothing\n", 1},
        ScriptCase{"an unknown command", "wiggle 3\n", 1},
        ScriptCase{"words left over", "select 1 2\n", 1},
        ScriptCase{"a client point past the end of int", "mouse move viewport:top 2147483647 2147483647\n", 1},
        ScriptCase{"a number beyond int", "mouse move screen 99999999999 10\n", 1},
        ScriptCase{"a screen point off the virtual screen", "mouse move screen -1 10\n", 1},
        ScriptCase{"a screen point just past the right edge", "mouse move screen 1640 10\n", 1},
        ScriptCase{"the last pixel of the virtual screen", "mouse move screen 1639 1023\n", 0},
        ScriptCase{"a hotkey off the screen", "hotkey viewport:front 100 -2147483647 1\n", 1},
        ScriptCase{"an action id beyond int", "action 4294967297\n", 1}),
    [](const ::testing::TestParamInfo<ScriptCase>& info) {
        // googletest accepts only letters, digits and underscores in these names, and they must be
        // unique: "a note of blanks" becomes a_note_of_blanks. Two cases that differ only in
        // punctuation would collide.
        std::string name = info.param.name;
        for (char& ch : name)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

// Several scripts play in one session, in order; one that cannot be played ends the session there.
TEST(Maxsim, ScriptsPlayInOrderAndABadOneEndsTheSession) {
    TempDir work;
    const std::string first = work.path() + "/first.maxsim", second = work.path() + "/second.maxsim",
                      bad = work.path() + "/bad.maxsim";
    std::ofstream(first) << "note from the first\n";
    std::ofstream(second) << "note from the second\n";
    std::ofstream(bad) << "wiggle 3\n";

    ProgramRun run = runProgram(MAXSIM_EXE, {first, second});
    EXPECT_EQ(run.exitCode, 0) << run.out;
    // A note comes out as "# " and its text, so each search finds the played note.
    const size_t one = run.out.find("# from the first"), two = run.out.find("# from the second");
    ASSERT_NE(one, std::string::npos) << run.out;
    ASSERT_NE(two, std::string::npos) << run.out;
    EXPECT_LT(one, two) << run.out;

    // The bad script goes first: the driver's loop stops at the first nonzero status, so the
    // second file is not opened.
    run = runProgram(MAXSIM_EXE, {bad, second});
    EXPECT_EQ(run.exitCode, 1) << run.out;
    EXPECT_NE(run.out.find(bad + ":1: cannot read"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("from the second"), std::string::npos) << run.out;
}

// Script lines that nothing followed share a line; a key that reaches 3ds Max as it was typed is not
// repeated as the message 3ds Max got.
TEST(Maxsim, QuietLinesShareALineAndInputLetThroughIsNotRepeated) {
    TempDir work;
    const std::string path = work.path() + "/keys.maxsim";
    std::ofstream(path) << "select 1\nnode none\nkey down a\nkey up a\n";
    ProgramRun run = runProgram(MAXSIM_EXE, {path});
    EXPECT_EQ(run.exitCode, 0) << run.out;
    // The trace printer removes the key's own WM_KEYDOWN or WM_KEYUP receipt before it decides
    // whether a line had anything after it. With that gone, all four lines count as quiet and fit
    // within its width limit of 110 characters.
    EXPECT_NE(run.out.find("  > select 1  > node none  > key down a  > key up a\n"), std::string::npos) << run.out;
    // 65 is the virtual key code of A.
    EXPECT_EQ(run.out.find("WM_KEYDOWN wParam=65"), std::string::npos) << run.out;
}

// Values below 100 are multiplied by 1000, so 65 becomes 65000 and passes, while 66 becomes 66000
// and exceeds 65535. "+11" is refused because the first character must be a digit, although
// strtoll would take the sign. The longest number overflows long long and is caught through
// ERANGE.
TEST(Maxsim, TheReleaseOptionIsRangeChecked) {
    struct {
        const char* value;
        bool accepted;
    } cases[] = {{"11", true},    {"65", true},          {"12000", true},  {"65535", true}, {"66", false},
                 {"65536", false}, {"99999999999", false}, {"0", false},     {"-3", false},   {"+11", false},
                 {"11x", false},   {"", false},          {"99999999999999999999999", false}};
    for (const auto& c : cases) {
        // With no script given, an accepted release starts the session, loads the plug-in and ends
        // with status 0.
        ProgramRun run = runProgram(MAXSIM_EXE, {"--release", c.value});
        if (c.accepted) {
            EXPECT_EQ(run.exitCode, 0) << c.value << "\n" << run.out;
            continue;
        }
        // Status 2 marks a refused command line; a session that fails later ends with 1.
        EXPECT_EQ(run.exitCode, 2) << c.value << "\n" << run.out;
        EXPECT_NE(run.out.find(std::string("maxsim: --release ") + c.value + ": not a release (1 to 65 in thousands, "
                                                                             "or 100 to 65535)"),
                  std::string::npos)
            << run.out;
    }
}

}  // namespace
