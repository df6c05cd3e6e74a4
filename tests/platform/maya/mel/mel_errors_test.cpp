// Errors: syntax and run-time errors are reported as Maya reports them, stop the text, and no input
// (however malformed or deep) crashes the interpreter.
#include <random>
#include <thread>

#include "mel_test_support.h"

namespace {

using mel_errors = meltest::MelTest;

// How many nested calls of a one-statement procedure the interpreter runs before "Stack overflow".
const char* const kRecursionLevels = "662";

struct ErrorCase {
    const char* script;
    const char* message;  // the reported error must contain this
};

TEST_F(mel_errors, ReportsTheErrorAndAnswersFalse) {
    const ErrorCase cases[] = {
        {"int $x = ;", "Line 1.10: Syntax error"},
        {"int $a = 1;\nint $b = $c;", "Line 2.10: \"$c\" is an undeclared variable."},
        {"print $nope;", "\"$nope\" is an undeclared variable."},
        {"string $a[] = {\"x\"}; string $s = $a;", "Cannot convert data of type string[] to type string."},
        {"int $i[] = 5;", "Cannot convert data of type int to type int[]."},
        {"int $i = 1; string $i;", "Invalid redeclaration of variable \"$i\" as a different type."},
        {"1 / 0", "Division by zero."},
        {"5 % 0", "Division by zero."},
        {"global proc f(int $a) {} f(1, 2);", "Wrong number of arguments on call to f."},
        {"global proc f(int $a) {} f;", "Wrong number of arguments on call to f."},
        {"global proc f() { return 1; } f();", "Procedure \"f\" does not return a value."},
        {"\"abc", "Unterminated string."},
        {"/* open", "Unterminated comment."},
        {"break;", "Syntax error"},
        {"string $s = \"a\"; $s++;", "Illegal operation \"++\" on data of type string."},
        {"string $a[]; $a + 1;", "Illegal operation \"+\" on data of type string[]."},
        {"string $a[]; if ($a) print 1;", "Cannot use data of type string[] as a condition."},
        {"int $a[]; $a[-1] = 2;", "Array index out of bounds: -1."},
        {"int $a[]; $a[100000000] = 2;", "Array index out of bounds"},
        {"string $s; $s[0] = \"x\";", "Cannot index data of type string."},
        {"matrix $m;", "matrix variables are not supported"},
        {"error \"boom\";", "boom"},
        {"optionVar -bogus x;", "optionVar: Invalid flag '-bogus'"},
        {"source \"/no/such/file.mel\";", "Cannot find file \"/no/such/file.mel\" for source statement."},
        {"match(\"(a\", \"a\");", "match: Invalid regular expression"},
        {"substitute(\"a{2,1}\", \"aa\", \"b\");", "substitute: Invalid regular expression"},
        {"noSuchProcedure 1 2;", "Cannot find procedure \"noSuchProcedure\"."},
        {"string $s = noSuchProcedure(\"a\");", "Cannot find procedure \"noSuchProcedure\"."},
        {"commandEcho -st;", "commandEcho"},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.script);
        mel::Interpreter fresh;
        meltest::RecordingSink out;
        fresh.setSink(&out);
        EXPECT_FALSE(fresh.execute(c.script));
        ASSERT_EQ(out.errors.size(), 1u) << out.allErrors();
        EXPECT_NE(out.errors[0].find(c.message), std::string::npos) << out.errors[0];
    }
}

TEST_F(mel_errors, ASyntaxErrorRunsNothingARunTimeErrorStopsTheRest) {
    EXPECT_FALSE(mel.execute("print \"a\"; global proc p() {} int $ = 3;"));
    EXPECT_EQ(sink.printed, "");
    EXPECT_FALSE(mel.hasProcedure("p"));

    EXPECT_FALSE(mel.execute("print \"a\"; print $zz; print \"b\";"));
    EXPECT_EQ(sink.printed, "a");

    // A failing command stops the text like any other error.
    mel.registerCommand("failing", [](mel::Interpreter& in, const mel::Call&, mel::Value&) {
        in.error("failing: it failed");
        return false;
    });
    EXPECT_FALSE(mel.execute("failing; print \"c\";"));
    EXPECT_EQ(sink.printed, "a");
    EXPECT_EQ(sink.errors.back(), "failing: it failed");
    // The interpreter is still usable and the error did not leave frames behind.
    EXPECT_EQ(str("int $x = 2; $x"), "2");
}

TEST_F(mel_errors, CatchAndCatchQuietTurnErrorsIntoResults) {
    EXPECT_EQ(str("catch(`error \"x\"`)"), "1");
    EXPECT_EQ(sink.errors.size(), 1u);
    EXPECT_EQ(str("catchQuiet(`error \"y\"`) + catch(1 + 1)"), "1");
    EXPECT_EQ(sink.errors.size(), 1u);  // the quiet one showed nothing
    EXPECT_EQ(str("int $r = catchQuiet($undefined); $r"), "1");
    // Variables declared before the failure keep working after it.
    EXPECT_EQ(str("int $kept = 7; catchQuiet(eval(\"int $x = 1 / 0;\")); $kept"), "7");
    EXPECT_EQ(str("catch `print \"fine\"`"), "0");
}

TEST_F(mel_errors, RunawayRecursionIsAnErrorNotACrash) {
    EXPECT_FALSE(mel.execute("global proc r() { r(); } r();"));
    ASSERT_FALSE(sink.errors.empty());
    EXPECT_NE(sink.errors.back().find("Stack overflow"), std::string::npos);
    EXPECT_FALSE(mel.execute("global proc e() { eval \"e\"; } e();"));
    EXPECT_FALSE(mel.execute("eval(\"global proc q() { eval(\\\"q\\\"); } q\");"));
    // Deep but bounded recursion still works.
    EXPECT_EQ(str("global proc int depth(int $n) { return $n == 0 ? 0 : 1 + depth($n - 1); } depth(300)"),
              "300");
    // The limit is a count, not what is left of the thread's stack: the same from any thread, in
    // every build (this figure holds with and without the sanitizers).
    const std::string levels =
        "global int $gLevels; global proc deeper() { global int $gLevels; $gLevels++; deeper(); }"
        "$gLevels = 0; catchQuiet(deeper()); $gLevels";
    EXPECT_EQ(str(levels), kRecursionLevels);
    std::string fromThread;
    std::thread([&] {
        mel::Interpreter other;
        mel::Value v;
        other.execute(levels, &v);
        fromThread = v.asString();
    }).join();
    EXPECT_EQ(fromThread, kRecursionLevels);
}

TEST_F(mel_errors, AStatementBudgetEndsATextThatRunsOn) {
    mel.setStatementBudget(1000);
    EXPECT_FALSE(mel.execute("int $k = 0; while (1) { $k++; }"));
    ASSERT_EQ(sink.errors.size(), 1u);
    EXPECT_NE(sink.errors[0].find("The statement budget of this text is spent."), std::string::npos);
    // Catching the error does not buy more statements.
    EXPECT_FALSE(mel.execute("while (1) { catchQuiet(eval(\"while (1) {}\")); }"));
    // Each text gets the whole budget again.
    EXPECT_EQ(str("int $n = 0; for ($i = 0; $i < 300; $i++) $n += $i; $n"), "44850");
    EXPECT_EQ(str("int $m = 0; for ($i = 0; $i < 300; $i++) $m += 1; $m"), "300");
}

TEST_F(mel_errors, DeeplyNestedTextIsRefused) {
    std::string parens(100000, '(');
    EXPECT_FALSE(mel.execute(parens + "1"));
    std::string blocks;
    for (int k = 0; k < 50000; ++k) blocks += "{";
    EXPECT_FALSE(mel.execute(blocks));
    std::string unary(100000, '!');
    EXPECT_FALSE(mel.execute(unary + "1"));
    EXPECT_FALSE(sink.errors.empty());
    EXPECT_EQ(str("((((1))))"), "1");
}

TEST_F(mel_errors, MalformedTextAlwaysGetsAnError) {
    const char* cases[] = {
        "}",
        "{",
        "(",
        "if (",
        "if (1)",
        "for (;;",
        "for ($x in)",
        "proc",
        "global",
        "global proc",
        "proc int f(",
        "int $a[",
        "$a[",
        "<<1,2>>",
        "`",
        "`ls",
        "1 +",
        "\"\\",
        "$",
        "int $v.x",
        "return return",
        "switch (1) { case }",
        "while (1) { continue",
        "do print 1;",
        "else print 1;",
        "case 1:",
        "f(1,",
        "f(,)",
        "{1, 2",
        "$a = ;",
        "int int",
        "proc f() { proc g() {} }",
        "(int)",
        "$a.w",
        "1 ? 2",
        "$x+++",
        "print (1;",
        "#",
        "@@",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        size_t before = sink.errors.size();
        EXPECT_FALSE(mel.execute(text));
        EXPECT_GT(sink.errors.size(), before);
    }
}

TEST_F(mel_errors, RandomTextNeverCrashes) {
    // Shuffled fragments of real MEL, executed as they come: each must simply succeed or fail. Loops
    // are left out, since a random one may never end.
    const std::vector<std::string> pieces = {
        "int",      "$a",     "=",     "1",  ";",   "{",    "}",      "(",     ")",     "[",
        "]",        "\"s\"",  "`",     "if", "in",  "proc", "global", "+",     "-",     "*",
        "/",        "%",      "<<",    ">>", ",",   "?",    ":",      "print", "-q",    "optionVar",
        "menuItem", "string", "$b[]",  "++", "!",   "&&",   "eval",   "\"",    "catch", "return",
        "switch",   "case",   "break", "..", "0.5", "/*",   "*/",     "//",    "\n",
    };
    std::mt19937 rng(1234);
    for (int round = 0; round < 2000; ++round) {
        std::string text;
        int n = 1 + static_cast<int>(rng() % 12);
        for (int k = 0; k < n; ++k) text += pieces[rng() % pieces.size()] + " ";
        mel.execute(text);
    }
    EXPECT_EQ(str("1 + 1"), "2");
}

}  // namespace
