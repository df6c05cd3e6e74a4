// The input scripts that maxsim plays: one event per line.
#pragma once

#include <iosfwd>
#include <string>

// Plays the script; answers false (with a message on stderr) at the first line it cannot read.
bool playScript(std::istream& in, const std::string& name);
