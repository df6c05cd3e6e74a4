// Runs a program as a child process and collects its exit status and output.
#pragma once

#include <string>
#include <vector>

struct ProgramRun {
    int exitCode = -1;
    std::string out;  // standard output and error, interleaved as written
};

ProgramRun runProgram(const std::string& exe, const std::vector<std::string>& args);

// A fresh directory under the system's temporary folder, removed with the object.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

std::string readFile(const std::string& path);
