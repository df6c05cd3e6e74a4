// Building MEL text from values that come from outside the plug-in.
#pragma once

#include <string>

// The body of a MEL string literal that reads back as `text`: backslashes, double quotes and line
// breaks are escaped, so the value can neither end the literal nor spill into the command.
std::string melStringBody(const std::string& text);

// `text` as a complete MEL string literal, quotes included.
std::string melStringLiteral(const std::string& text);
