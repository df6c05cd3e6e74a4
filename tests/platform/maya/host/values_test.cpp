// MString's numeric text and slicing, the arrays' bounds, and MObject's null state.
#include <gtest/gtest.h>

#include <maya/MIntArray.h>
#include <maya/MObject.h>
#include <maya/MString.h>
#include <maya/MStringArray.h>

#include <cstdlib>
#include <random>

// Checks the value classes directly, without starting a host or loading a plug-in. Doubles must
// become short text that still reads back as the same number, string slicing must leave its source
// alone, and conversions must tell whole numbers from text that merely begins with one. Array
// edits outside the bounds must fail without changing the array, and a default MObject must equal
// the null object.
TEST(mayahost_MString, NumericAppendIsShortAndReadsBackExactly) {
    struct Case {
        double value;
        const char* text;
    } cases[] = {{0.1, "0.1"},     {2.5, "2.5"},    {1.0, "1"},
                 {-0.25, "-0.25"}, {1e20, "1e+20"}, {123456.789, "123456.789"}};
    for (const Case& c : cases)
        EXPECT_STREQ((MString("v=") + c.value).asChar(), (std::string("v=") + c.text).c_str());

    // The fixed seed gives the same values on each run. Dividing by 3 below yields doubles with
    // long expansions, so exact equality fails if digits are dropped.
    std::mt19937_64 rng(7);
    std::uniform_real_distribution<double> dist(-1e6, 1e6);
    for (int i = 0; i < 1000; ++i) {
        double v = dist(rng) / 3.0;
        MString s;
        s.set(v);
        EXPECT_EQ(std::strtod(s.asChar(), nullptr), v) << s.asChar();
    }
    MString fixed;
    fixed.set(2.0 / 3.0, 3);
    EXPECT_STREQ(fixed.asChar(), "0.667");
    EXPECT_STREQ((MString("n") + 42 + " " + 7u).asChar(), "n42 7");
}

TEST(mayahost_MString, SlicingSearchingAndSplitting) {
    MString s("zemCtx1");
    EXPECT_STREQ(s.substring(0, 2).asChar(), "zem");
    EXPECT_STREQ(s.substring(3, 100).asChar(), "Ctx1");  // the end is clamped
    // An end before the start gives an empty string.
    EXPECT_STREQ(s.substring(4, 2).asChar(), "");
    EXPECT_EQ(MString("a/b/c").index('/'), 1);
    EXPECT_EQ(MString("a/b/c").rindex('/'), 3);
    EXPECT_EQ(MString("abc").index('x'), -1);
    EXPECT_STREQ(s.toUpperCase().asChar(), "ZEMCTX1");
    EXPECT_STREQ(s.asChar(), "zemCtx1");  // the original stays as it was

    MStringArray parts;
    // Empty pieces are dropped: "a,,b," yields "a" and "b", not four parts.
    MString("a,,b,").split(',', parts);
    ASSERT_EQ(parts.length(), 2u);
    EXPECT_STREQ(parts[0].asChar(), "a");
    EXPECT_STREQ(parts[1].asChar(), "b");
}

TEST(mayahost_MString, ConversionsAcceptOnlyWholeNumbers) {
    // asInt reads the leading integer even where isInt is false: "2.5" gives 2, "1e3" gives 1,
    // "3x" gives 3 and "0x10" stops at the x with 0. Surrounding spaces are accepted.
    struct Case {
        const char* text;
        bool isInt, isDouble;
        int asInt;
    } cases[] = {{"42", true, true, 42},  {" -7 ", true, true, -7}, {"2.5", false, true, 2},
                 {"1e3", false, true, 1}, {"abc", false, false, 0}, {"", false, false, 0},
                 {"3x", false, false, 3}, {"0x10", false, false, 0}};
    for (const Case& c : cases) {
        MString s(c.text);
        EXPECT_EQ(s.isInt(), c.isInt) << c.text;
        EXPECT_EQ(s.isDouble(), c.isDouble) << c.text;
        EXPECT_EQ(s.asInt(), c.asInt) << c.text;
    }
    EXPECT_FALSE(MString("-1").isUnsigned());
    // 4000000000 lies above the signed 32-bit maximum, 2147483647, but below the unsigned one,
    // 4294967295.
    EXPECT_TRUE(MString("4000000000").isUnsigned());
    EXPECT_FALSE(MString("4000000000").isInt());
}

TEST(mayahost_Arrays, OutOfRangeEditsFailAndChangeNothing) {
    // Three elements, each 5, so the valid indices are 0 to 2.
    MIntArray a(3, 5);
    EXPECT_FALSE(a.set(1, 3));
    EXPECT_FALSE(a.remove(3));
    EXPECT_FALSE(a.insert(9, 4));
    // Inserting at the length appends: position 3 is accepted where 4 was refused.
    EXPECT_TRUE(a.insert(9, 3));
    EXPECT_EQ(a.length(), 4u);
    EXPECT_EQ(a[3], 9);
    MStringArray s;
    EXPECT_TRUE(s.insert("x", 0));
    EXPECT_FALSE(s.remove(1));
    EXPECT_EQ(s.length(), 1u);
}

TEST(mayahost_MObject, NullObjectHasNoType) {
    EXPECT_TRUE(MObject::kNullObj.isNull());
    EXPECT_EQ(MObject().apiType(), MFn::kInvalid);
    // Even kBase, which a loaded plug-in's object has, is denied for a null object.
    EXPECT_FALSE(MObject().hasFn(MFn::kBase));
    EXPECT_TRUE(MObject() == MObject::kNullObj);
}
