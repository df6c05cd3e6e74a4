// Any text as MEL through the lexer, the parser and the interpreter. A statement budget ends loops;
// everything else (errors, deep nesting, huge values) must end in a reported error.
#include <mel/interpreter.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

struct DroppingSink : mel::OutputSink {
    void error(const std::string&) override {}
    void warning(const std::string&) override {}
    void info(const std::string&) override {}
    void print(const std::string&) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    DroppingSink sink;
    mel::Interpreter mel;
    mel.setSink(&sink);
    mel.setStatementBudget(20000);
    mel::Value result;
    mel.execute(std::string(reinterpret_cast<const char*>(data), size), &result);
    result.asString();
    return 0;
}
