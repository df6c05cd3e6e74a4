// The MEL language: expressions and conversions, procedures in both call syntaxes, back-quotes,
// loops and switch, and string escapes.
#include "mel_test_support.h"

namespace {

using mel::Type;
using meltest::MelTest;

// Most tests here are tables of rows run by runTable, which executes each script and compares the
// last value's text and, where a row names one, its type. The type matters because different types
// can print alike: 2.0 * 0.5 prints "1" but must still be a float. Tests that need state across
// several texts, a registered command or the printed output use the fixture's interpreter instead.
struct Case {
    const char* script;
    const char* expected;    // asString() of the value of the last statement
    Type type = Type::None;  // checked when not None
};

// Each case runs in a fresh interpreter.
void runTable(meltest::RecordingSink& sink, const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        // Global procedures and option variables outlive the text that made them, so a new
        // interpreter keeps one row's definitions, such as the two versions of add, from reaching
        // the next. The sink is shared and belongs to the caller, so it outlives each of these
        // interpreters.
        mel::Interpreter fresh;
        fresh.setSink(&sink);
        mel::Value v;
        ASSERT_TRUE(fresh.execute(c.script, &v)) << sink.allErrors();
        EXPECT_EQ(v.asString(), c.expected);
        if (c.type != Type::None) {
            EXPECT_EQ(v.type, c.type);
        }
    }
}

using mel_language = MelTest;

TEST_F(mel_language, ArithmeticFollowsMelPrecedenceAndTypes) {
    // Integer division truncates and % takes the sign of the left operand, so -7 % 3 is -1. The
    // conditional operator groups to the right: 0 ? 1 : (0 ? 2 : 3) is 3. Between vectors, * is
    // the dot product (1 + 2 + 3 = 6, a float) and ^ the cross product, while a vector times a
    // number scales each component.
    runTable(sink, {
                       {"1 + 2 * 3", "7", Type::Int},
                       {"(1 + 2) * 3", "9", Type::Int},
                       {"7 / 2", "3", Type::Int},
                       {"7 / 2.0", "3.5", Type::Float},
                       {"-7 % 3", "-1", Type::Int},
                       {"7.5 % 2", "1.5", Type::Float},
                       {"1.0 / 3", "0.333333", Type::Float},
                       {"2.0 * 0.5", "1", Type::Float},
                       {"0x10 + 1e2", "116", Type::Float},
                       {"10 - 2 - 3", "5"},
                       {"0 ? 1 : 0 ? 2 : 3", "3"},
                       {"1 < 2 && 2 < 3", "1", Type::Int},
                       {"1 > 2 || 0", "0"},
                       {"!0 + !5", "1"},
                       {"1 == 1.0", "1"},
                       {"int $b = true + on + yes + false + off + no; $b", "3"},
                       {"<<1, 2, 3>> + <<1, 1, 1>>", "2 3 4", Type::Vector},
                       {"<<1, 0, 0>> ^ <<0, 1, 0>>", "0 0 1", Type::Vector},
                       {"<<1, 2, 3>> * <<1, 1, 1>>", "6", Type::Float},
                       {"<<1, 2, 3>> * 2 - <<1, 1, 1>>", "1 3 5"},
                       {"-<<1, -2, 0>>", "-1 2 0"},
                   });
}

TEST_F(mel_language, StringsConvertImplicitlyAndByCast) {
    // + works from left to right and turns to joining once a string is involved: 1 + 2 + "a" is
    // "3a", but "a" + 1 + 2 is "a12". A cast binds tighter than +, so (string)5 + 1 is "51".
    // Casting to int truncates towards zero, 3 + -3 = 0, where rounding down would give -1. Text
    // converts by its leading number, or 0 without one. A vector assigned to a float becomes its
    // length: 3, 4, 0 gives 5. One float or string among the elements sets the type of the whole
    // array literal.
    runTable(sink, {
                       {"\"a\" + 1", "a1", Type::String},
                       {"1 + 2 + \"a\"", "3a"},
                       {"\"a\" + 1 + 2", "a12"},
                       {"\"a\" + 0.5", "a0.5"},
                       {"\"3\" * 2", "6", Type::Int},
                       {"\"abc\" == \"abc\"", "1"},
                       {"\"abc\" < \"abd\"", "1"},
                       {"\"10\" == 10", "1"},
                       {"(int)3.9 + (int)-3.9", "0", Type::Int},
                       {"(float)\"2.5\"", "2.5", Type::Float},
                       {"(string)5 + 1", "51", Type::String},
                       {"int $i = 2.9; $i", "2", Type::Int},
                       {"int $i = \"12abc\"; $i", "12"},
                       {"int $i = \"abc\"; $i", "0"},
                       {"float $f = 3; $f / 2", "1.5"},
                       {"string $s = 4.5; $s + \"!\"", "4.5!"},
                       {"string $s = 1.0 / 4; $s", "0.25"},
                       {"vector $v = \"1 2 3\"; $v.y", "2", Type::Float},
                       {"vector $v = 2; $v", "2 2 2"},
                       {"float $f = <<3, 4, 0>>; $f", "5"},
                       {"$f = {1, 2.5, 3}; $f", "1 2.5 3", Type::FloatArray},
                       {"$s = {\"a\", 1}; $s", "a 1", Type::StringArray},
                       {"int $a[] = {1.7, 2}; $a[0]", "1"},
                       {"string $a[] = {1, 2}; $a[1] + $a[0]", "21"},
                   });
}

TEST_F(mel_language, FloatsPrintWithSixSignificantDigits) {
    // Negative zero must print without its sign, and whole floats without a decimal point, so the
    // text alone does not tell a float from an int.
    const std::pair<double, const char*> cases[] = {
        {2.5, "2.5"},    {1.0, "1"}, {1.0 / 3, "0.333333"}, {-0.0, "0"}, {123456789.0, "1.23457e+08"},
        {1e-7, "1e-07"},
    };
    for (auto [value, text] : cases) EXPECT_EQ(mel::Value::ofFloat(value).asString(), text);
    EXPECT_EQ(mel::Value::ofFloatArray({0.5, 2}).asString(), "0.5 2");
    // Elements are joined by single spaces without quotes, so this text cannot be split back into
    // the two original elements.
    EXPECT_EQ(mel::Value::ofStringArray({"a", "b c"}).asString(), "a b c");
}

TEST_F(mel_language, VariablesScopesArraysAndAssignments) {
    // The compound assignments run 5, 8, 16, 15, 5. $i++ yields the old value, so $j is 1 and $i
    // is 2, giving 12. Writing past the end grows an array, so index 3 makes size 4, but reading
    // past the end just gives the default: 2 + 0. An inner declaration hides the outer variable
    // until its block ends, while a plain assignment in a block changes the outer one. Declaring a
    // name again with the same type is accepted and assigns the new value.
    runTable(sink, {
                       {"int $a = 5; $a += 3; $a *= 2; $a -= 1; $a /= 3; $a", "5"},
                       {"string $s = \"a\"; $s += \"b\"; $s", "ab"},
                       {"int $i = 1; int $j = $i++; $j * 10 + $i", "12"},
                       {"int $i = 1; ++$i + $i", "4"},
                       {"float $f = 0.5; $f++; $f", "1.5"},
                       {"int $a[]; $a[3] = 7; size($a)", "4"},
                       {"int $a[] = {1, 2}; $a[1] + $a[5]", "2"},
                       {"string $a[3]; size($a)", "3"},
                       {"int $a[] = {1}; $a[0]++; $a[0]", "2"},
                       {"$implicit = 3; $implicit + 1", "4"},
                       {"$list[2] = \"c\"; size($list)", "3"},
                       {"int $x = 3; { int $x = 5; } $x", "3"},
                       {"int $x = 3; { $x = 5; } $x", "5"},
                       {"int $a = 1, $b[], $c = 3; $b[1] = 2; $a + $b[1] + $c", "6"},
                       {"int $n = 2; int $n = 4; $n", "4"},
                       {"string $s; $s = `optionVar -q nothing`; $s", "0"},
                   });
}

TEST_F(mel_language, GlobalsAreSharedAndInitialisedOnce) {
    // The host sets the global before any script declares it; a declaration without an initialiser
    // must then pick up that value, not reset it.
    mel.setGlobal("$gMainWindow", mel::Value::ofString("MayaWindow"));
    EXPECT_EQ(str("global string $gMainWindow; $gMainWindow"), "MayaWindow");
    run("global int $gCount = 10; $gCount++;");
    // The first run leaves 11 and this one 12; had the initialiser run again, the count would be
    // back at 11.
    run("global int $gCount = 10; $gCount++;");  // the initialiser does not run again
    // A missing global comes back as a null pointer, so the test must stop here before the
    // dereferences below.
    ASSERT_NE(mel.global("$gCount"), nullptr);
    EXPECT_EQ(mel.global("$gCount")->asInt(), 12);
    // The procedure needs its own global declaration, since the name is not visible in its body
    // otherwise; 12 + 100 gives the 112 checked next.
    run("global proc bump() { global int $gCount; $gCount += 100; } bump;");
    EXPECT_EQ(mel.global("$gCount")->asInt(), 112);
    // A global is visible only where it is declared.
    EXPECT_FALSE(mel.execute("$gCount + 1"));
}

TEST_F(mel_language, ProceduresInBothCallSyntaxes) {
    // Bare words keep their spelling when the parameter is a string, so 007 and 1.50 arrive
    // unchanged, while arguments otherwise convert to the parameter's type. Arrays are passed by
    // reference: fill changes the caller's $b. A typed procedure that ends without return gives
    // its type's default, here 0. The later row works because a text's procedures are defined
    // before its first statement runs. In the last row, return has to leave the loop as well as
    // the procedure.
    runTable(
        sink,
        {
            {"global proc int add(int $a, int $b) { return $a + $b; } add(2, 3)", "5", Type::Int},
            {"global proc int add(int $a, int $b) { return $a + $b; } add 2 3", "5", Type::Int},
            {"global proc string greet(string $n) { return (\"hi \" + $n); } greet bob", "hi bob"},
            {"global proc string same(string $s) { return $s; } same 007", "007"},
            {"global proc string same(string $s) { return $s; } same 1.50", "1.50"},
            {"global proc float half(float $f) { return $f / 2; } half \"3\"", "1.5"},
            {"global proc fill(string $a[]) { $a[0] = \"x\"; } string $b[]; fill($b); $b[0]", "x"},
            {"global proc string[] two() { return {\"a\", \"b\"}; } string $r[] = two(); size($r)", "2"},
            {"global proc int f() { } f()", "0", Type::Int},
            {"global proc int fact(int $n) { if ($n <= 1) return 1; return $n * fact($n - 1); } fact(10)",
             "3628800"},
            {"int $r = later(); global proc int later() { return 4; } $r", "4"},
            {"proc int twice(int $x) { return $x * 2; } twice(4)", "8"},
            {"global proc int first(int $a[]) { for ($x in $a) if ($x > 2) return $x; return -1; } "
             "first({1, 5, 7})",
             "5"},
        });
}

TEST_F(mel_language, ProceduresOutliveTheirTextButLocalOnesDoNot) {
    run("global proc vL_init() { print \"init\"; } proc helper() {}");
    // Only the global procedure is registered with the interpreter; helper belongs to the text
    // that defined it and is gone once that text has run.
    EXPECT_TRUE(mel.hasProcedure("vL_init"));
    EXPECT_FALSE(mel.hasProcedure("helper"));
    run("vL_init;");
    run("vL_init();");
    EXPECT_EQ(sink.printed, "initinit");
    // A local procedure of another text is unknown here.
    EXPECT_FALSE(mel.execute("helper;"));
    EXPECT_EQ(sink.errors.back(), "Cannot find procedure \"helper\".");
    // Neither call may end up among the recorded commands: vL_init ran as a procedure, and the
    // unknown helper was refused, not taken for a host command.
    EXPECT_TRUE(mel.recordedCommands().empty());
    EXPECT_TRUE(mel.exists("vL_init"));
}

TEST_F(mel_language, CommandSyntaxWordsAndFunctionSyntaxExpressionsReachCommands) {
    std::vector<mel::Call> seen;
    // The handler stores a copy of each call and returns true for success. It holds seen by
    // reference, so probe may be called only while this test body is running.
    mel.registerCommand("probe", [&](mel::Interpreter&, const mel::Call& c, mel::Value& r) {
        seen.push_back(c);
        r = mel::Value::ofString("ok");
        return true;
    });
    run("string $v = \"var\"; probe -flag 1 -2.5 word \"quoted 5\" $v (1 + 1) .. `probe inner`;");
    ASSERT_EQ(seen.size(), 2u);
    // Arguments are evaluated before the command itself runs, so the back-quoted inner call is
    // recorded first and the outer one second.
    EXPECT_EQ(seen[0].text, "probe inner");
    const mel::Call& c = seen[1];
    EXPECT_FALSE(c.functionSyntax);
    // The text is the source as written, with quotes, variable names and back-quotes unexpanded
    // and the closing semicolon left off.
    EXPECT_EQ(c.text, "probe -flag 1 -2.5 word \"quoted 5\" $v (1 + 1) .. `probe inner`");
    // Unquoted numbers arrive typed, so -2.5 is a float and not a flag, while -flag, word and ..
    // are strings. The parenthesised sum arrives as the int 2, and the last argument is the "ok"
    // returned by the inner probe.
    const std::vector<std::pair<Type, std::string>> expected = {
        {Type::String, "-flag"}, {Type::Int, "1"},           {Type::Float, "-2.5"},
        {Type::String, "word"},  {Type::String, "quoted 5"}, {Type::String, "var"},
        {Type::Int, "2"},        {Type::String, ".."},       {Type::String, "ok"},
    };
    // The sizes must agree before the loop, which indexes both lists with the same k.
    ASSERT_EQ(c.args.size(), expected.size());
    for (size_t k = 0; k < expected.size(); ++k) {
        EXPECT_EQ(c.args[k].type, expected[k].first) << k;
        EXPECT_EQ(c.args[k].asString(), expected[k].second) << k;
    }
    // Clearing makes the function-syntax call below seen[0] again.
    seen.clear();
    EXPECT_EQ(str("probe(\"-q\", 1 + 1)"), "ok");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(seen[0].functionSyntax);
    EXPECT_EQ(seen[0].text, "probe(\"-q\", 1 + 1)");
    EXPECT_EQ(seen[0].args[1].type, Type::Int);
}

TEST_F(mel_language, BackQuotesAnswerTheCommandResult) {
    // A back-quoted result keeps its type, so the option variable's 4 can be added to 1. A command
    // that answers nothing converts to whatever the context needs: an empty array in the
    // assignment, an empty string next to + "x".
    runTable(sink, {
                       {"global proc string who() { return \"me\"; } string $s = `who`; $s", "me"},
                       {"optionVar -iv n 4; int $i = `optionVar -q n` + 1; $i", "5"},
                       // Maya commands the stand-in only records answer nothing.
                       {"string $a[] = `headsUpDisplay -lh`; size($a)", "0"},
                       {"`showHidden -all` + \"x\"", "x"},
                   });
}

TEST_F(mel_language, LoopsAndSwitch) {
    // In the first row odd values are skipped and 10 breaks the loop, so the sum is 2 + 4 + 6 + 8
    // = 20. A do loop tests after its body: 2, 4, 6 ends at 6. With two counters, 0 and 10 meet at
    // 5 after five rounds. A switch falls through until break, so 2 runs cases 2 and 3 and gives
    // "23"; without a matching case or default it does nothing. continue inside a switch acts on
    // the enclosing loop, which skips one $n++ and leaves 2.
    runTable(
        sink,
        {
            {"int $s = 0; int $i = 0; while ($i < 10) { $i++; if ($i % 2) continue; if ($i > 8) break; $s += "
             "$i; } $s",
             "20"},
            {"int $n = 0; do { $n++; } while (0); $n", "1"},
            {"int $n = 0; do $n += 2; while ($n < 5); $n", "6"},
            {"int $s = 0; int $i; for ($i = 0; $i < 5; $i++) $s += $i; $s", "10"},
            {"int $i; int $j; int $s = 0; for ($i = 0, $j = 10; $i < $j; $i++, $j--) $s++; $s", "5"},
            {"int $s = 0; for ($i = 0; ; $i++) { if ($i == 3) break; $s += 10; } $s", "30"},
            {"string $out; string $items[] = {\"a\", \"b\", \"c\"}; for ($it in $items) $out += $it; $out",
             "abc"},
            {"float $t = 0; for ($f in {0.5, 1.5}) $t += $f; $t", "2"},
            {"int $x = 2; string $r; switch ($x) { case 1: $r += \"1\"; case 2: $r += \"2\"; case 3: $r += "
             "\"3\"; "
             "break; default: $r += \"d\"; } $r",
             "23"},
            {"string $r = \"none\"; switch (\"zz\") { case \"a\": $r = \"a\"; break; default: $r = \"d\"; } "
             "$r",
             "d"},
            {"string $r = \"none\"; switch (5) { case 1: $r = \"a\"; } $r", "none"},
            {"int $n = 0; int $i; for ($i = 0; $i < 3; $i++) { switch ($i) { case 1: continue; } $n++; } $n",
             "2"},
            {"if (0) 1; else if (0) 2; else 3", "3"},
        });
}

TEST_F(mel_language, StringEscapesAndComments) {
    // Escapes are read twice, first by C++ and then by MEL: the interpreter sees a backslash
    // followed by a letter, and the expected text holds the resulting control characters.
    EXPECT_EQ(str("\"a\\\"b\\\\c\\td\\ne\\rf\""), "a\"b\\c\td\ne\rf");
    EXPECT_EQ(str("size(\"\\t\\\\\")"), "2");
    EXPECT_EQ(str("// a comment\n/* block\n comment */ \"x\" + /* inner */ \"y\" // tail"), "xy");
    // The line comment must end at the newline; otherwise the 2 would be swallowed and the text
    // would have no such result.
    EXPECT_EQ(str("print -1; // the statement ends here\n2"), "2");
    EXPECT_EQ(sink.printed, "-1");
}

}  // namespace
