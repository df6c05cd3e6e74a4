// Small array and string helpers shared by the tools.
#include "mesh/meshHelpers.h"

#include <algorithm>
#include <string>
#include <vector>

#include "frame/melText.h"

// Sorts a copy and writes it back over the same elements, so the length stays the same, duplicates
// are kept and an empty array passes through unchanged.
bool sortIntsAscending(MIntArray& values) {
    std::vector<int> sorted;
    for (unsigned i = 0; i < values.length(); ++i) sorted.push_back(values[i]);
    std::sort(sorted.begin(), sorted.end());
    for (unsigned i = 0; i < values.length(); ++i) values[i] = sorted[i];
    return true;
}

MString joinStrings(const MStringArray& items, bool spaced) {
    std::string text;
    for (unsigned i = 0; i < items.length(); ++i) {
        // The separator depends on position alone, so an empty item still gets one: "a", "", "b"
        // joins with two spaces between a and b.
        if (spaced && i > 0) text += ' ';
        text += items[i].asChar();
    }
    return MString(text.c_str());
}

bool intArrayContains(const MIntArray& values, int value) {
    for (unsigned i = 0; i < values.length(); ++i)
        if (values[i] == value) return true;
    return false;
}

// Duplicates multiply: {2, 2, 3} against {2, 3} counts 3 and leaves 3 in `lastCommon`. Without a
// match `lastCommon` is not written, so the caller's initial value stands.
int countCommonInts(const MIntArray& first, const MIntArray& second, int* lastCommon) {
    int count = 0;
    for (unsigned i = 0; i < first.length(); ++i)
        for (unsigned j = 0; j < second.length(); ++j)
            if (first[i] == second[j]) {
                ++count;
                if (lastCommon) *lastCommon = first[i];
            }
    return count;
}

MString melStringArrayLiteral(const MStringArray& items, bool nested) {
    // Nested, this is three backslashes and a quote: the first parse leaves \" and the second a
    // bare quote, which then delimits the item.
    const std::string quote = nested ? "\\\\\\\"" : "\"";
    std::string text = nested ? "\\\"{" : "{";
    for (unsigned i = 0; i < items.length(); ++i) {
        // Nested, the delimiters pass two string parses before the array literal is read: the items
        // pass those two and the literal's own.
        std::string item = melStringBody(items[i].asChar());
        if (nested) item = melStringBody(melStringBody(item));
        text += i == 0 ? " " : ", ";
        text += quote + item + quote;
    }
    // With no items the loop adds nothing and the literal closes as { }.
    text += nested ? " }\\\"" : " }";
    return MString(text.c_str());
}
