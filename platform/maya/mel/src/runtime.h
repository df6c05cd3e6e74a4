// Internal state of the interpreter: variables, procedures, frames and the evaluator's entry points.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include <mel/interpreter.h>

#include "ast.h"

namespace mel {
namespace detail {

struct Var {
    Type type;
    Value value;
};
using VarPtr = std::shared_ptr<Var>;

struct Proc {
    std::shared_ptr<Unit> unit;  // keeps the body alive
    const ProcDef* def = nullptr;
};

// Thrown once an error has been reported: it unwinds the running text.
struct ScriptAbort {};

enum class Flow { Normal, Break, Continue, Return };

struct Frame {
    std::shared_ptr<Unit> unit;
    const ProcDef* proc = nullptr;
    std::vector<std::unordered_map<std::string, VarPtr>> scopes;
    Value returned;
};

// Everything behind Interpreter (whose Impl is this), shared by the evaluator and the built-ins.
struct Runtime {
    explicit Runtime(Interpreter& owner);
    virtual ~Runtime() = default;

    Interpreter& self;
    OutputSink* sink = nullptr;
    int quiet = 0;  // catchQuiet nesting: errors are not shown

    std::map<std::string, CommandFn> builtins;  // this layer's commands
    std::map<std::string, CommandFn> commands;  // registered by the host; they win over built-ins
    std::map<std::string, Proc> procs;          // global procedures
    std::map<std::string, VarPtr> globals;
    std::map<std::string, bool> conditions;  // isTrue

    OptionVarStore optionVars;
    std::vector<std::unique_ptr<MenuItem>> menus;
    MenuItem* currentMenu = nullptr;
    std::map<std::string, int> nameCounters;
    std::map<std::string, RunTimeCommand> runTimeCommands;
    std::vector<std::string> recorded;
    bool commandEcho = false;  // commandEcho -st
    std::function<void(const std::string& text)> commandObserver;

    // Execution state.
    Frame* frame = nullptr;
    int depth = 0;
    unsigned long long stepBudget = 0, steps = 0;  // statements one outermost text may run (0: any)

    // Running text (interpreter.cpp).
    Value runText(const std::string& text, const std::string& file);
    Value runFile(const std::string& path, const std::string& relativeTo);
    std::string resolveScript(const std::string& path, const std::string& relativeTo) const;
    [[noreturn]] void fail(size_t pos, const std::string& message);
    void reportError(const std::string& text);
    void countStep(size_t pos);  // fails once the statement budget is spent

    // Statements (eval_statements.cpp).
    Flow execList(const std::vector<StmtPtr>& list, size_t first, Value& last);
    Flow exec(const Stmt& s, Value& last);
    void declare(const Stmt& s);
    Flow execSwitch(const Stmt& s, Value& last);

    // Expressions (eval_expressions.cpp).
    Value eval(const Expr& e);
    Value evalBackQuote(const Expr& e);
    Value assign(const Expr& e);
    Value step(const Expr& e);
    VarPtr lookup(const std::string& name) const;
    VarPtr lookupOrFail(const Expr& e);
    VarPtr declareLocal(const std::string& name, Type type, size_t pos);
    void storeElement(Var& var, const Value& index, const Value& v, size_t pos);
    bool truth(const Value& v, size_t pos);

    // Conversions and operators (convert.cpp).
    Value convert(const Value& v, Type to, size_t pos);
    Value binary(int op, const Value& a, const Value& b, size_t pos);
    Value negate(const Value& v, size_t pos);
    long long toIndex(const Value& v, size_t pos);

    // Calls (calls.cpp).
    Value call(const Expr& e);
    Value callProc(const Proc& proc, const Expr& e, std::vector<Value>& args,
                   const std::vector<std::string>& words);
    Value callCommand(const std::string& name, const CommandFn& fn, const Expr& e, std::vector<Value>& args,
                      const std::vector<std::string>& words);
    Value specialForm(const std::string& name, const Expr& e);
    const ProcDef* findLocalProc(const std::string& name) const;
    Value runRunTimeCommand(const RunTimeCommand& rtc);

    void registerBuiltins();
};

// Guards the recursion of the evaluator: runaway MEL recursion becomes an error, not a crash.
class DepthGuard {
  public:
    DepthGuard(Runtime& impl, size_t pos, int weight = 1);
    ~DepthGuard() { impl_.depth -= weight_; }

  private:
    Runtime& impl_;
    int weight_;
};

// Makes a frame current and restores the caller's frame however the callee ends.
class FrameSwitch {
  public:
    FrameSwitch(Runtime& impl, Frame* next) : impl_(impl), saved_(impl.frame) { impl_.frame = next; }
    ~FrameSwitch() { impl_.frame = saved_; }

  private:
    Runtime& impl_;
    Frame* saved_;
};

// Registration of each group of built-in commands.
void registerLanguageBuiltins(Runtime& impl);
void registerStringBuiltins(Runtime& impl);
void registerOptionVarCommand(Runtime& impl);
void registerMenuCommands(Runtime& impl);
void registerRunTimeCommand(Runtime& impl);
void registerCommandEcho(Runtime& impl);

// Why the stand-in only records a call of this Maya command; null for a name it does not know.
const char* recordedOnlyReason(const std::string& name);

std::string formatFloat(double f);
std::string formatFloatExact(double f);  // enough digits to read back the same double
}  // namespace detail

struct Interpreter::Impl : detail::Runtime {
    explicit Impl(Interpreter& owner) : Runtime(owner) {}
};

}  // namespace mel
