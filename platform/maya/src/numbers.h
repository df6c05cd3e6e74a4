// Number and boolean text conversions shared by MString, MArgList and the argument parser, so that
// every place reads and writes numbers the same way MEL does.
#pragma once

#include <string>

namespace mayasim {
namespace detail {

// Shortest text that reads back as exactly the same double ("2.5", "1", "0.1").
std::string formatDouble(double value);
// The whole text (surrounding blanks allowed) is an integer / a number.
bool parseInt(const std::string& text, long long& value);
bool parseDouble(const std::string& text, double& value);
// MEL's boolean words: true/false, on/off, yes/no (any case), or an integer.
bool parseBool(const std::string& text, bool& value);

}  // namespace detail
}  // namespace mayasim
