// MEL string-literal escaping of values that come from outside the plug-in.
#include <gtest/gtest.h>

#include "frame/melText.h"

TEST(frame_MelText, EscapesWhatWouldEndOrBreakTheLiteral) {
    struct Case {
        std::string text, body;
    };
    const Case cases[] = {
        {"", ""},
        {"C:/Program Files/Vorlund", "C:/Program Files/Vorlund"},
        {"a\"b", "a\\\"b"},
        {"C:\\x\\", "C:\\\\x\\\\"},
        {"\\\"", "\\\\\\\""},  // a backslash before a quote must not escape the quote's escape
        {"line1\nline2\r\tend", "line1\\nline2\\r\\tend"},
        {"$gMainWindow `ls` ; {}", "$gMainWindow `ls` ; {}"},  // inert inside a MEL string
    };
    for (const Case& c : cases) {
        EXPECT_EQ(melStringBody(c.text), c.body) << c.text;
        EXPECT_EQ(melStringLiteral(c.text), "\"" + c.body + "\"") << c.text;
    }
}
