// The built-in helpers MEL scripts use: strings, arrays, arithmetic, output, introspection and eval.
#include "mel_test_support.h"

namespace {

using mel_builtins = meltest::MelTest;

// Each row pairs a script with the text that its last statement's value gives through asString().
// The string, array, arithmetic and commandEcho tables go through expectAll, which runs them in
// the fixture's one interpreter, so host-side state left by a row is still there for the next. The
// remaining tests drive the same interpreter and recording sink directly, because they build long
// scripts, look at captured output or need set-up from the C++ side first.
struct Case {
    const char* script;
    const char* expected;
};

// Rows run in order and share the interpreter. The ASSERT returns from this helper only, so a
// script that fails to run skips the remaining rows but not the rest of the calling test; a wrong
// answer is noted and the loop goes on.
void expectAll(mel::Interpreter& mel, meltest::RecordingSink& sink, const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        mel::Value v;
        ASSERT_TRUE(mel.execute(c.script, &v)) << sink.allErrors();
        EXPECT_EQ(v.asString(), c.expected);
    }
}

TEST_F(mel_builtins, StringHelpers) {
    // Positions in substring count from 1 and include both ends: 2 to 4 of "abcdef" is "bcd", and
    // an end of 10 is cut back to the length. Rows that add several gmatch answers count matches,
    // so "2" from three calls means one of them must not match. substitute changes the first match
    // only, while substituteAllString takes its search text literally ("." is a plain dot) and
    // does not rescan what it inserted: "aaa" gives six letters, not an endless loop.
    expectAll(
        mel, sink,
        {
            {"substring(\"abcdef\", 2, 4)", "bcd"},
            {"substring(\"abc\", 0, 10)", "abc"},
            {"substring(\"abc\", 3, 2)", ""},
            {"string $p[]; int $n = tokenize(\"a b  c\", $p); $n + \":\" + $p[2]", "3:c"},
            {"string $p[]; tokenize(\"a,b;;c\", \",;\", $p); stringArrayToString($p, \"/\")", "a/b/c"},
            {"strcmp(\"a\", \"b\") + \" \" + strcmp(\"b\", \"b\") + \" \" + strcmp(\"c\", \"b\")", "-1 0 1"},
            {"gmatch(\"vL_init\", \"vL_*\")", "1"},
            {"gmatch(\"abc\", \"a?c\") + gmatch(\"abc\", \"[a-c]*\") + gmatch(\"abc\", \"[!a]*\")", "2"},
            {"gmatch(\"a*b\", \"a\\\\*b\") + gmatch(\"axb\", \"a\\\\*b\")", "1"},
            {"match(\"[0-9]+\", \"abc123def\")", "123"},
            {"match(\"^a.*z$\", \"abcz\")", "abcz"},
            {"match(\"(ab|cd)+\", \"xxcdabq\")", "cdab"},
            {"match(\"x\", \"abc\")", ""},
            {"substitute(\"o\", \"foo\", \"0\")", "f0o"},
            {"substitute(\"[0-9]+\", \"a12b34\", \"#\")", "a#b34"},
            {"substitute(\"\\\\.mel$\", \"vlInit.mel\", \"\")", "vlInit"},
            {"substituteAllString(\"a.b.c\", \".\", \"/\")", "a/b/c"},
            {"substituteAllString(\"aaa\", \"a\", \"aa\")", "aaaaaa"},
            {"startsWith(\"ZEMMenu_x\", \"ZEM\") + endsWith(\"file.mel\", \".mel\") + endsWith(\"a\", "
             "\"abc\")",
             "2"},
            {"toupper(\"aBc\") + tolower(\"DeF\")", "ABCdef"},
            {"strip(\"  x y \\n\\t\")", "x y"},
            {"size(\"hello\")", "5"},
        });
}

TEST_F(mel_builtins, ArrayHelpers) {
    // Empty pieces are dropped when splitting, so "a|b||c" gives 3 parts, and removing duplicates
    // keeps the first occurrence of each string. The headsUpDisplay row shows that a command
    // without a result serves as an empty array: nothing plus {"b"} has size 1.
    expectAll(mel, sink,
              {
                  {"stringArrayCatenate({\"a\"}, {\"b\", \"c\"})", "a b c"},
                  {"size(stringArrayCatenate(`headsUpDisplay -lh`, {\"b\"}))", "1"},
                  {"stringArrayRemoveDuplicates({\"a\", \"b\", \"a\", \"c\", \"b\"})", "a b c"},
                  {"string $parts[] = stringToStringArray(\"a|b||c\", \"|\"); size($parts)", "3"},
                  {"stringArrayToString({\"a\", \"b\"}, \", \")", "a, b"},
                  {"string $a[] = {\"x\", \"y\"}; clear($a); size($a)", "0"},
                  {"int $a[] = {1, 2, 3}; size($a)", "3"},
              });
}

TEST_F(mel_builtins, Arithmetic) {
    // The wrapped results are the exact ones modulo 2^32: 65536 * 65536 is 2^32 and gives 0,
    // 4294967297 is 2^32 + 1 and gives 1, and 3000000000 - 4294967296 is -1294967296. The lowest
    // int divided by -1, or passed to abs, has no positive counterpart in 32 bits and stays
    // itself; plain signed C++ arithmetic would be undefined there.
    expectAll(mel, sink,
              {
                  {"abs(-3)", "3"},
                  {"abs(-2.5)", "2.5"},
                  {"abs(<<-1, 2, -3>>)", "1 2 3"},
                  {"min(2, 3.5) + max(2, 3)", "5"},
                  {"min(\"4\", 7)", "4"},
                  {"floor(2.7) + ceil(2.1) + trunc(-2.7)", "3"},
                  // int is 32 bits and wraps as in Maya.
                  {"2147483647 + 1", "-2147483648"},
                  {"-2147483647 - 2", "2147483647"},
                  {"65536 * 65536", "0"},
                  {"int $i = 2147483647; $i++; $i", "-2147483648"},
                  {"-2147483647 - 1 == -2147483648", "1"},
                  {"(-2147483647 - 1) / -1", "-2147483648"},
                  {"int $i = 4294967297; $i", "1"},
                  {"int $i = \"3000000000\"; $i", "-1294967296"},
                  {"int $a[] = {2147483647}; $a[0] + 1", "-2147483648"},
                  {"abs(-2147483647 - 1)", "-2147483648"},
              });
}

// Patterns that make a backtracking matcher take exponential time answer at once, with the leftmost
// longest match that POSIX patterns give; texts are bytes.
TEST_F(mel_builtins, PatternsMatchInLinearTime) {
    const std::string as(5000, 'a'), xs(5000, 'x');
    // Column 0 is the script and column 1 the expected text. They are std::string because the long
    // subjects are spliced in at run time. "a|ab" on "abc" must give "ab": a matcher that takes
    // the first alternative that fits would stop at "a".
    const std::string cases[][2] = {
        {"match(\"(a*)*b\", \"" + as + "\")", ""},
        {"match(\"(a|a)*b\", \"" + as + "\")", ""},
        {"match(\"(a|aa)+$\", \"" + as + "!\")", ""},
        {"size(match(\"(x+x+)+\", \"" + xs + "y\"))", "5000"},
        {"substitute(\"(a+)+c\", \"" + as + "\", \"z\") == \"" + as + "\"", "1"},
        {"gmatch(\"" + as + "\", \"*a*a*a*a*a*a*a*a*a*a*b\")", "0"},
        {"gmatch(\"" + as + "b\", \"*a*a*a*a*a*a*a*a*a*a*b\")", "1"},
        {"match(\"a|ab\", \"abc\")", "ab"},
        {"match(\"[\\xe9]+\", \"caf\\xe9\\xe9!\") == \"\\xe9\\xe9\"", "1"},
        {"gmatch(\"a\\nb\", \"a*b\") + gmatch(\"a\\nb\", \"a?b\")", "2"},
        {"gmatch(\"a[b\", \"a[b\") + gmatch(\"b\", \"[c-a]\") + gmatch(\"]\", \"[]]\")", "2"},
    };
    // No time is measured: a matcher that backtracks exponentially shows up as a test that does
    // not finish, not as a failed expectation.
    for (const auto& c : cases) {
        // Some scripts carry 5000 or more characters, so the trace keeps only the first 80.
        SCOPED_TRACE(c[0].substr(0, 80));
        mel::Value v;
        ASSERT_TRUE(mel.execute(c[0], &v)) << sink.allErrors();
        EXPECT_EQ(v.asString(), c[1]);
    }
}

TEST_F(mel_builtins, CommandEchoKeepsItsState) {
    // The order of the rows matters. The third only queries and expects the 1 that the second row
    // switched on in an earlier execute call, which works only because expectAll keeps one
    // interpreter.
    expectAll(mel, sink,
              {
                  {"commandEcho -q -st", "0"},
                  {"commandEcho -st on; commandEcho -q -st", "1"},
                  {"commandEcho -q -state", "1"},
                  {"commandEcho -st off; commandEcho -query -state", "0"},
                  {"commandEcho -state true; commandEcho -q -st", "1"},
                  {"commandEcho -st 0; commandEcho -q -st", "0"},
              });
}

TEST_F(mel_builtins, OutputGoesToTheSink) {
    run("print \"a\"; print {\"x\", \"y\"}; print 2.50; warning \"careful\";");
    // An array prints one element per line, each with its own newline, while a scalar gets none:
    // "a", then "x\n" and "y\n", then 2.50 as the float 2.5.
    EXPECT_EQ(sink.printed, "ax\ny\n2.5");
    EXPECT_EQ(sink.warnings, std::vector<std::string>{"careful"});
    EXPECT_TRUE(sink.errors.empty());
}

TEST_F(mel_builtins, ExistsAndWhatIsTellWhatANameIs) {
    // The stub has to be in place before the lookups below, since whatIs is expected to report
    // this name as a command just like the built-in print.
    stub("hostCommand");
    run("global proc vL_init() {} runTimeCommand -c \"print 1\" vL_rtc;");
    const std::pair<const char*, const char*> whatIs[] = {
        {"print", "Command"},
        {"hostCommand", "Command"},
        {"vL_init", "Mel procedure entered interactively."},
        {"vL_rtc", "Run Time Command"},
        {"noSuchThing", "Unknown"},
    };
    // exists is checked against the same table: it must answer 0 exactly where whatIs says
    // "Unknown". The answer is wrapped in std::string so that == compares characters, not
    // pointers.
    for (auto [name, answer] : whatIs) {
        EXPECT_EQ(str(std::string("whatIs \"") + name + "\""), answer) << name;
        EXPECT_EQ(str(std::string("exists ") + name), std::string(answer) == "Unknown" ? "0" : "1") << name;
    }
    // The quoted "$s" reaches whatIs as a name, not as the variable's value, and the answer
    // includes the declared type.
    EXPECT_EQ(str("string $s; whatIs \"$s\""), "string variable");
    EXPECT_TRUE(mel.exists("optionVar"));
    EXPECT_FALSE(mel.exists("vL_undefined"));
}

TEST_F(mel_builtins, EvalRunsTextAndAnswersItsResult) {
    EXPECT_EQ(str("eval(\"1 + 2\")"), "3");
    // A global procedure defined by the eval'd text can be called by the next statement of the
    // text that ran eval.
    EXPECT_EQ(str("eval \"global proc int seven() { return 7; }\"; seven()"), "7");
    // Both forms of eval appear here: one string held in a variable, and several bare words that
    // together make up the command.
    EXPECT_EQ(str("string $cmd = \"optionVar -iv e 5\"; eval $cmd; eval optionVar -q e"), "5");
    // eval'd text does not see the caller's local variables.
    EXPECT_FALSE(mel.execute("int $local = 1; eval \"print $local\";"));
}

TEST_F(mel_builtins, IsTrueIsFalseUntilTheHostSetsIt) {
    // A condition nobody has set answers 0 and is not an error; str would otherwise have no value
    // to compare.
    EXPECT_EQ(str("isTrue \"MayaCreatorExists\""), "0");
    mel.setCondition("MayaCreatorExists", true);
    EXPECT_EQ(str("isTrue(\"MayaCreatorExists\")"), "1");
}

}  // namespace
