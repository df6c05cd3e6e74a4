// optionVar: the command's flags, and the store's file of optionVar lines (exact round trip,
// broken lines skipped).
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>

#include "mel_test_support.h"

namespace {

using mel::Type;
using mel::Value;

// Gives each test a folder of its own under the system's temporary directory, named after the test
// and the random seed, so that tests using the same file name don't read each other's files.
class mel_optionvar : public meltest::MelTest {
  protected:
    mel_optionvar() {
        dir_ = std::filesystem::temp_directory_path() /
               ("mel_optionvar_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
    }
    // Removes the whole tree, including the prefs.mel.tmp folder that one test creates on purpose.
    ~mel_optionvar() override { std::filesystem::remove_all(dir_); }

    std::string file(const std::string& name) const { return (dir_ / name).string(); }

    std::filesystem::path dir_;
};

// Compares the type first, since that decides which member of Value holds the data. The ASSERT
// ends this helper on a mismatch, so the switch runs only when both sides agree. Types without a
// case are compared by type alone.
void expectSameValue(const Value& a, const Value& b) {
    ASSERT_EQ(a.type, b.type);
    switch (a.type) {
        case Type::Int:
            EXPECT_EQ(a.i, b.i);
            break;
        case Type::Float:
            // NaN compares unequal to itself, so EXPECT_EQ would reject a NaN that was restored
            // correctly.
            if (std::isnan(a.f))
                EXPECT_TRUE(std::isnan(b.f));
            else
                EXPECT_EQ(a.f, b.f);  // bit-exact, not approximately
            break;
        case Type::String:
            EXPECT_EQ(a.s, b.s);
            break;
        case Type::IntArray:
            EXPECT_EQ(a.ia, b.ia);
            break;
        case Type::FloatArray:
            EXPECT_EQ(a.fa, b.fa);
            break;
        case Type::StringArray:
            EXPECT_EQ(a.sa, b.sa);
            break;
        default:
            break;
    }
}

TEST_F(mel_optionvar, FlagsSetQueryAppendClearAndRemove) {
    // expected is the result as text, with array elements joined by spaces. type is checked as
    // well because text alone can't tell the Int 5 from the String "5".
    struct Case {
        const char* script;
        const char* expected;
        Type type;
    };
    // Flags take effect from left to right, so "-iv e 1 -ex e" already finds e. Appending to a
    // plain value turns it into an array that starts with that value: 1, then 0.5, 0.25 and 1. -ca
    // leaves an empty array behind, whereas -rm removes the variable. A missing variable reads as
    // 0, which makes (!0) store 1 for showGrid.
    const Case cases[] = {
        {"optionVar -iv x 5; optionVar -q x", "5", Type::Int},
        {"optionVar -intValue x \"6\"; optionVar -query x", "6", Type::Int},
        {"optionVar -q missing", "0", Type::Int},
        {"optionVar -ex missing", "0", Type::Int},
        {"optionVar -sv s \"hi there\"; optionVar -q s", "hi there", Type::String},
        {"optionVar -sv s 5; optionVar -q s", "5", Type::String},
        {"optionVar -fv f 0.5; optionVar -q f", "0.5", Type::Float},
        {"optionVar -fv c 1 -fva c 0.5 -fva c 0.25 -fva c 1; optionVar -q c", "1 0.5 0.25 1",
         Type::FloatArray},
        {"optionVar -iva a 1 -iva a 2; optionVar -q a", "1 2", Type::IntArray},
        {"optionVar -sva l a -sva l b -ca l; size(`optionVar -q l`)", "0", Type::Int},
        {"optionVar -sva l a -ca l; optionVar -sva l z; optionVar -q l", "z", Type::StringArray},
        {"optionVar -iv r 1 -rm r; optionVar -ex r", "0", Type::Int},
        {"optionVar -iv e 1 -ex e", "1", Type::Int},
        {"optionVar -intValue showGrid (!`optionVar -query showGrid`); optionVar -q showGrid", "1",
         Type::Int},
        {"optionVar(\"-iv\", \"fs\", 9); optionVar(\"-q\", \"fs\")", "9", Type::Int},
        {"optionVar -sv t x -iv t 2; optionVar -q t", "2", Type::Int},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        // Each script gets a new interpreter, because several reuse names such as x or s and would
        // otherwise see values from earlier cases. Errors still go to the fixture's sink.
        mel::Interpreter fresh;
        fresh.setSink(&sink);
        Value v;
        ASSERT_TRUE(fresh.execute(c.script, &v)) << sink.allErrors();
        EXPECT_EQ(v.asString(), c.expected);
        EXPECT_EQ(v.type, c.type);
    }
}

TEST_F(mel_optionvar, BadArgumentsAreErrors) {
    const char* cases[] = {"optionVar -iv x notANumber", "optionVar -iv x", "optionVar -q", "optionVar x",
                           "optionVar -fva c"};
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        size_t before = sink.errors.size();
        EXPECT_FALSE(mel.execute(text));
        ASSERT_EQ(sink.errors.size(), before + 1);
        // rfind with position 0 can match only at the start, so this tests for the prefix
        // "optionVar: ".
        EXPECT_EQ(sink.errors.back().rfind("optionVar: ", 0), 0u) << sink.errors.back();
    }
    // A refused command must not leave a half-made variable behind, such as an empty array for c.
    EXPECT_TRUE(mel.optionVars().all().empty());
}

TEST_F(mel_optionvar, SavedFileLoadsBackExactly) {
    mel::OptionVarStore& store = mel.optionVars();
    store.set("ZEM_int", Value::ofInt(-42));
    store.set("ZEM_float", Value::ofFloat(0.1));
    store.set("ZEM_third", Value::ofFloat(1.0 / 3));
    store.set("ZEM_tiny", Value::ofFloat(1e-300));
    store.set("ZEM_whole", Value::ofFloat(2.0));
    store.set("ZEM_nan", Value::ofFloat(std::numeric_limits<double>::quiet_NaN()));
    // Holds the characters that a line-based file of quoted strings has trouble with: quotes,
    // backslashes, a tab, line breaks, and "//", which would start a comment outside quotes.
    store.set("ZEM_text", Value::ofString("say \"hi\"\\ C:\\path\ttab\nline\rcr // not a comment"));
    store.set("ZEM_empty", Value::ofString(""));
    // 0.1f is a float widened to double and differs from the 0.1 stored above, so the file needs
    // enough digits to keep the two apart.
    store.set("ZEM_color", Value::ofFloatArray({0.1f, 0.25, 1.0 / 7, 1}));
    store.set("ZEM_one", Value::ofIntArray({7}));
    // An empty array has no element to show its type, yet it must come back as an int array, and
    // the next one as a string array.
    store.set("ZEM_noInts", Value::ofIntArray({}));
    store.set("ZEM_noStrings", Value::ofStringArray({}));
    store.set("ZEM_names", Value::ofStringArray({"a b", "\"q\"", "", "x\\"}));
    store.set("name with \"quote\"", Value::ofInt(1));
    ASSERT_TRUE(store.save(file("prefs.mel")));

    mel::Interpreter loaded;
    ASSERT_TRUE(loaded.optionVars().load(file("prefs.mel")));
    // The file is also plain MEL that Maya itself could source.
    mel::Interpreter sourced;
    meltest::RecordingSink sourcedSink;
    sourced.setSink(&sourcedSink);
    ASSERT_TRUE(sourced.sourceFile(file("prefs.mel"))) << sourcedSink.allErrors();

    // Both ways of reading the file, the store's own loader and the interpreter, must give the
    // same result. Equal sizes rule out extra variables and the loop finds missing or changed
    // ones.
    for (mel::Interpreter* other : {&loaded, &sourced}) {
        ASSERT_EQ(other->optionVars().all().size(), store.all().size());
        for (const auto& [name, value] : store.all()) {
            SCOPED_TRACE(name);
            const Value* back = other->optionVars().get(name);
            ASSERT_NE(back, nullptr);
            expectSameValue(value, *back);
        }
    }
}

TEST_F(mel_optionvar, ABrokenLineIsSkippedAndTheRestLoaded) {
    {
        // The stream lives in an inner block so that it is closed, and its contents written out,
        // before load opens the file.
        std::ofstream out(file("prefs.mel"));
        // Only complete optionVar lines with literal values may count. A line that starts with
        // another command is dropped whole, including the well-formed optionVar behind it, and a
        // backquoted value is not evaluated. The last two lines are good: one ends in CRLF, the
        // other chains -rm with four appends that build 1, 2, 3, 4.
        out << "optionVar -iv \"before\" 1;\n"
               "optionVar -iv \"broken\" ;\n"
               "optionVar -sv \"unterminated\" \"abc\n"
               "optionVar -iv \"wrongType\" abc;\n"
               "system \"rm -rf /\"; optionVar -iv \"sneaky\" 1;\n"
               "optionVar -iv \"computed\" `system \"id\"`;\n"
               "optionVar -q \"before\";\n"
               "print \"loaded\";\n"
               "garbage ((\n"
               "\r\n"
               "   // a comment\n"
               "optionVar -fv \"after\" 2.5;\r\n"
               "optionVar -rm \"after2\" -fva \"after2\" 1 -fva \"after2\" 2 -fva \"after2\" 3 -fva "
               "\"after2\" 4;\n";
    }
    mel::OptionVarStore& store = mel.optionVars();
    // Broken lines don't make load fail; its result is still true.
    ASSERT_TRUE(store.load(file("prefs.mel")));
    std::vector<std::string> names;
    for (const auto& entry : store.all()) names.push_back(entry.first);
    // The names come back sorted rather than in file order, where "before" is first.
    EXPECT_EQ(names, (std::vector<std::string>{"after", "after2", "before"}));
    EXPECT_EQ(store.get("after")->f, 2.5);
    EXPECT_EQ(store.get("after2")->fa, (std::vector<double>{1, 2, 3, 4}));
    // Loading does not execute the file: the print line has left no output.
    EXPECT_EQ(sink.printed, "");
}

TEST_F(mel_optionvar, LoadAndSaveReportFailure) {
    EXPECT_FALSE(mel.optionVars().load(file("missing.mel")));
    mel.optionVars().set("x", Value::ofInt(1));
    // save does not create missing folders; it reports the failure.
    EXPECT_FALSE(mel.optionVars().save(file("no/such/folder/prefs.mel")));
    // A failed save leaves the previous file as it was.
    ASSERT_TRUE(mel.optionVars().save(file("prefs.mel")));
    // A folder now occupies the name prefs.mel.tmp, and that is enough to make the next save fail
    // while prefs.mel itself is still writable.
    std::filesystem::create_directory(file("prefs.mel.tmp"));
    mel.optionVars().set("x", Value::ofInt(2));
    EXPECT_FALSE(mel.optionVars().save(file("prefs.mel")));
    // A separate store reads the file, so the value comes from disk: still 1, though the store in
    // memory already holds 2.
    mel::OptionVarStore back;
    ASSERT_TRUE(back.load(file("prefs.mel")));
    EXPECT_EQ(back.get("x")->i, 1);
}

}  // namespace
