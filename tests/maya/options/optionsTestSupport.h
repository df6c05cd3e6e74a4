// A host without display for the option unit tests: its own preferences folder, every option back at
// its default, the script editor's lines and the plug-in's MEL recorded.
#pragma once

#include <gtest/gtest.h>

#include "frameTestSupport.h"

#include "frame/zemOptionTable.h"

#include <mayasim/host.h>
#include <mel/interpreter.h>

#include <string>
#include <vector>

// Every slot at its default, whatever the preferences of the account running the tests held when the
// library's initialiser built the table.
inline void restoreDefaults() {
    for (zemOptionRow& row : gOptionTable.slots) {
        row.intValue = row.defaultInt;
        row.stringValue = row.defaultString;
        row.doubleValue = row.defaultDouble;
        row.colorValue = row.defaultColor;
    }
}

class OptionsHostTest : public ::testing::Test {
  protected:
    void SetUp() override {
        mayasim::HostOptions options;
        options.prefsDir = prefs.path();
        options.openGL = false;
        ASSERT_TRUE(mayasim::startHost(options));
        mayasim::setOutput([this](const std::string& line) { output.push_back(line); });
        restoreDefaults();
        mayasim::clearLogs();
    }
    void TearDown() override {
        mayasim::setOutput(nullptr);
        // The idle work a case queued (the deferred flushes) outlives the session: it goes now, with
        // nothing shown, rather than into the next case's queue.
        mayasim::pumpIdle();
        mayasim::stopHost();
    }

    // Runs MEL as a hand edit of the preferences would leave it.
    void mel(const std::string& text) { ASSERT_TRUE(mayasim::interpreter().execute(text)) << text; }
    const mel::Value* optionVar(const std::string& name) {
        return mayasim::interpreter().optionVars().get(name);
    }
    std::vector<std::string> execTexts() const {
        std::vector<std::string> texts;
        for (const auto& record : mayasim::execLog()) texts.push_back(record.text);
        return texts;
    }

    ScratchDir prefs{"prefs"};
    std::vector<std::string> output;
};

// Counts the runs of a callback swapped into a slot for one test.
class CallbackCounter {
  public:
    explicit CallbackCounter(int slot) : slot_(slot), saved_(gOptionTable[slot].onChange) {
        count() = 0;
        gOptionTable[slot].onChange = [] { ++count(); };
    }
    ~CallbackCounter() { gOptionTable[slot_].onChange = saved_; }
    static int& count() {
        static int runs = 0;
        return runs;
    }

  private:
    int slot_;
    zemOptionCallback saved_;
};
