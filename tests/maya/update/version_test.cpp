// Splitting texts and reading and comparing four-part versions.
#include "frame/updateCheck.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(update_Version, SplitKeepsInnerEmptyPiecesAndDropsWhatFollowsAFinalDelimiter) {
    struct Case {
        std::string text;
        std::vector<std::string> pieces;
    } cases[] = {
        {"", {}},
        {"1.5.1.3", {"1", "5", "1", "3"}},
        {"1..3", {"1", "", "3"}},
        {"1.5.", {"1", "5"}},
        {".", {""}},
        {".5", {"", "5"}},
    };
    for (const Case& c : cases) {
        // The leftover piece shows that splitString empties the vector first, even for an empty
        // text.
        std::vector<std::string> pieces = {"left over"};
        splitString(c.text, '.', pieces);
        EXPECT_EQ(pieces, c.pieces) << '"' << c.text << '"';
    }
}

// Each piece gives its leading digits after optional blanks, or 0 without any: " 2. 7.x.9abc"
// reads as 2, 7, 0, 9. A sign is not accepted, so "-1" gives 0, and a number too large for 32 bits
// stops at 4294967295. Any count of pieces other than four makes the whole version 0.0.0.0.
TEST(update_Version, ParsesFourPartsWithTheDecimalPrefixRule) {
    struct Case {
        std::string text, parsed;
    } cases[] = {
        {"1.5.1.3", "1.5.1.3"},
        {"1.10.0.0\r\n", "1.10.0.0"},
        {" 2. 7.x.9abc", "2.7.0.9"},
        {"1.6.0.0\"; system(\"x", "1.6.0.0"},
        {"-1.+2.0.0", "0.0.0.0"},
        {"99999999999.1.1.1", "4294967295.1.1.1"},
        {"1.5.1", "0.0.0.0"},
        {"1.5.1.3.1", "0.0.0.0"},
        {"<html>not found</html>", "0.0.0.0"},
        {"", "0.0.0.0"},
    };
    for (const Case& c : cases) EXPECT_EQ(parseVersion(c.text).text(), c.parsed) << '"' << c.text << '"';
}

TEST(update_Version, NewerComparesPartsAsNumbersAndNeverAgainstNoVersion) {
    struct Case {
        const char *candidate, *reference;
        bool newer;
    } cases[] = {
        {"1.5.2.0", "1.5.1.3", true},  {"1.5.1.3", "1.5.1.3", false},         {"1.5.1.2", "1.5.1.3", false},
        {"1.10.0.0", "1.9.9.9", true}, {"1.9.9.9", "1.10.0.0", false},        {"2.0.0.0", "1.99.99.99", true},
        {"1.5.1.4", "1.5.1.3", true},  {"4294967295.0.0.0", "1.0.0.0", true}, {"2.0.0.0", "0.0.0.0", false},
        {"0.0.0.0", "1.5.1.3", false}, {"0.0.0.1", "1.5.1.3", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isNewerVersion(parseVersion(c.candidate), parseVersion(c.reference)), c.newer)
            << c.candidate << " against " << c.reference;
}

}  // namespace
