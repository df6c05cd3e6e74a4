// Stand-ins for the Maya commands that the ZEM MEL procedures call, registered on the host's MEL
// interpreter by a test: each records its call and answers what the test set up.
#pragma once

#include <mel/interpreter.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

class FakeMaya {
  public:
    using Answer = std::function<mel::Value(const std::vector<std::string>& args)>;

    // Registers `command`; every call is recorded as "command arg arg ..." (arrays spelled out).
    void define(const std::string& command, Answer answer = {});
    // An answer that looks up the call's arguments, joined by blanks, in a table (none when absent).
    static Answer table(std::map<std::string, mel::Value> answers);

    const std::vector<std::string>& calls() const { return calls_; }
    // The recorded calls of one command, in order.
    std::vector<std::string> callsOf(const std::string& command) const;
    void clear() { calls_.clear(); }

  private:
    std::vector<std::string> calls_;
};

mel::Value strings(std::vector<std::string> items);
