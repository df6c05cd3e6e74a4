// Shared fixture of the MEL interpreter tests: an interpreter whose output is kept for inspection.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <mel/interpreter.h>

namespace meltest {

struct RecordingSink : mel::OutputSink {
    std::vector<std::string> errors, warnings, infos;
    std::string printed;
    void error(const std::string& t) override { errors.push_back(t); }
    void warning(const std::string& t) override { warnings.push_back(t); }
    void info(const std::string& t) override { infos.push_back(t); }
    void print(const std::string& t) override { printed += t; }
    std::string allErrors() const {
        std::string all;
        for (const auto& e : errors) all += e + "\n";
        return all;
    }
};

class MelTest : public ::testing::Test {
  protected:
    MelTest() { mel.setSink(&sink); }

    // Runs text that must succeed and answers the value of its last statement.
    mel::Value run(const std::string& text) {
        mel::Value v;
        EXPECT_TRUE(mel.execute(text, &v)) << text << "\n" << sink.allErrors();
        return v;
    }
    std::string str(const std::string& text) { return run(text).asString(); }

    // Records every call of a host command and answers `answer` for it.
    void stub(const std::string& name, mel::Value answer = mel::Value()) {
        mel.registerCommand(name, [this, answer](mel::Interpreter&, const mel::Call& c, mel::Value& r) {
            std::string line = c.name;
            for (const auto& a : c.args) line += " " + a.asString();
            calls.push_back(line);
            r = answer;
            return true;
        });
    }

    mel::Interpreter mel;
    RecordingSink sink;
    std::vector<std::string> calls;  // of stubbed commands, with their evaluated arguments
};

}  // namespace meltest
