// The interpreter's public face: running texts and files, error reporting and the host's driver calls.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <new>
#include <sstream>

#include "parser.h"
#include "runtime.h"

namespace mel {

using namespace detail;

namespace {

// MEL recursion ends in an error well before the thread's stack does. The limit counts the
// evaluator's nesting (statements and expressions one each, a text run by eval, source or a command
// kTextWeight, since entering the interpreter again, often through a host or plug-in command, costs
// far more stack), so it is the same in every build and on every thread and costs nothing to check.
// The parser bounds how deep one text nests on its own. Measured in a sanitizer build with libFuzzer's
// instrumentation, the deepest MEL uses under 4 MB of stack, half of a default thread's.
constexpr int kMaxDepth = 2000;
constexpr int kTextWeight = 8;

}  // namespace

DepthGuard::DepthGuard(Runtime& impl, size_t pos, int weight) : impl_(impl), weight_(weight) {
    impl_.depth += weight_;
    if (impl_.depth > kMaxDepth) {
        impl_.depth -= weight_;
        impl_.fail(pos, "Stack overflow: calls are nested too deeply.");
    }
}

Runtime::Runtime(Interpreter& owner) : self(owner) {
    registerBuiltins();
}

void Runtime::registerBuiltins() {
    registerLanguageBuiltins(*this);
    registerStringBuiltins(*this);
    registerOptionVarCommand(*this);
    registerMenuCommands(*this);
    registerRunTimeCommand(*this);
    registerCommandEcho(*this);
}

void Runtime::reportError(const std::string& text) {
    if (quiet == 0 && sink) sink->error(text);
}

void Runtime::fail(size_t pos, const std::string& message) {
    reportError(frame && frame->unit ? frame->unit->where(pos) + ": " + message : message);
    throw ScriptAbort{};
}

Value Runtime::runText(const std::string& text, const std::string& file) {
    auto unit = std::make_shared<Unit>();
    unit->text = text;
    unit->file = file;
    if (!file.empty())
        unit->baseDir = std::filesystem::path(file).parent_path().string();
    else if (frame && frame->unit)
        unit->baseDir = frame->unit->baseDir;
    DepthGuard guard(*this, 0, kTextWeight);
    try {
        Parser(*unit).parseUnit();
    } catch (const SyntaxError& error) {
        reportError(unit->where(error.pos) + ": " + error.message);
        throw ScriptAbort{};
    }
    for (const auto& def : unit->procs) {
        if (def->global)
            procs[def->name] = Proc{unit, def.get()};
        else
            unit->localProcs[def->name] = def.get();
    }
    Frame top;
    top.unit = unit;
    top.scopes.emplace_back();
    FrameSwitch enter(*this, &top);
    Value last;
    execList(unit->stmts, 0, last);
    return last;
}

std::string Runtime::resolveScript(const std::string& path, const std::string& relativeTo) const {
    namespace fs = std::filesystem;
    std::vector<fs::path> candidates;
    fs::path p(path);
    if (p.is_absolute()) {
        candidates.push_back(p);
    } else {
        if (!relativeTo.empty()) candidates.push_back(fs::path(relativeTo) / p);
        candidates.push_back(fs::current_path() / p);
    }
    for (const fs::path& c : candidates) {
        std::error_code ec;
        if (fs::is_regular_file(c, ec)) return c.string();
        fs::path withExtension = c;
        withExtension += ".mel";
        if (c.extension() != ".mel" && fs::is_regular_file(withExtension, ec)) return withExtension.string();
    }
    return std::string();
}

Value Runtime::runFile(const std::string& path, const std::string& relativeTo) {
    std::string resolved = path.empty() ? std::string() : resolveScript(path, relativeTo);
    std::ifstream in(resolved, std::ios::binary);
    if (resolved.empty() || !in) {
        reportError("Cannot find file \"" + path + "\" for source statement.");
        throw ScriptAbort{};
    }
    std::ostringstream text;
    text << in.rdbuf();
    runText(text.str(), resolved);
    return Value();
}

Interpreter::Interpreter() : impl_(std::make_unique<Impl>(*this)) {}
Interpreter::~Interpreter() = default;

namespace {

// Runs one entry into the interpreter, turning every failure into a reported error and `false`.
template <typename Body>
bool guarded(Runtime& impl, Body body) {
    if (impl.depth == 0 && !impl.frame) impl.steps = 0;  // an outermost text starts a statement budget
    try {
        body();
        return true;
    } catch (const ScriptAbort&) {
    } catch (const std::bad_alloc&) {
        impl.reportError("Out of memory.");
    } catch (const std::exception& e) {
        impl.reportError(std::string("Internal error: ") + e.what());
    }
    return false;
}

}  // namespace

bool Interpreter::execute(const std::string& text, Value* result) {
    Value last;
    bool ok = guarded(*impl_, [&] { last = impl_->runText(text, ""); });
    if (result) *result = ok ? last : Value();
    return ok;
}

bool Interpreter::sourceFile(const std::string& path) {
    std::string relativeTo = impl_->frame && impl_->frame->unit ? impl_->frame->unit->baseDir : std::string();
    return guarded(*impl_, [&] { impl_->runFile(path, relativeTo); });
}

void Interpreter::registerCommand(const std::string& name, CommandFn fn) {
    impl_->commands[name] = std::move(fn);
}

void Interpreter::unregisterCommand(const std::string& name) {
    // The entry stays, empty: a call that found it before evaluating its arguments still holds it.
    if (auto it = impl_->commands.find(name); it != impl_->commands.end()) it->second = nullptr;
}

bool Interpreter::hasCommand(const std::string& name) const {
    auto it = impl_->commands.find(name);
    return (it != impl_->commands.end() && it->second) || impl_->builtins.count(name) != 0;
}

CommandFn Interpreter::registeredCommand(const std::string& name) const {
    auto it = impl_->commands.find(name);
    return it != impl_->commands.end() ? it->second : CommandFn();
}

bool Interpreter::hasProcedure(const std::string& name) const {
    return impl_->procs.count(name) != 0;
}

bool Interpreter::exists(const std::string& name) const {
    return hasCommand(name) || hasProcedure(name) || impl_->runTimeCommands.count(name) != 0;
}

void Interpreter::setStatementBudget(unsigned long long statements) {
    impl_->stepBudget = statements;
}

void Interpreter::setCommandObserver(std::function<void(const std::string& text)> observer) {
    impl_->commandObserver = std::move(observer);
}

void Runtime::countStep(size_t pos) {
    if (stepBudget != 0 && ++steps > stepBudget) fail(pos, "The statement budget of this text is spent.");
}

void Interpreter::setSink(OutputSink* sink) {
    impl_->sink = sink;
}
void Interpreter::error(const std::string& text) {
    impl_->reportError(text);
}

void Interpreter::warning(const std::string& text) {
    if (impl_->sink) impl_->sink->warning(text);
}

void Interpreter::info(const std::string& text) {
    if (impl_->sink) impl_->sink->info(text);
}

void Interpreter::setGlobal(const std::string& name, const Value& v) {
    auto& var = impl_->globals[name];
    if (!var) var = std::make_shared<Var>();
    var->type = v.type == Type::None ? Type::String : v.type;
    var->value = v.type == Type::None ? Value::ofString("") : v;
}

const Value* Interpreter::global(const std::string& name) const {
    auto found = impl_->globals.find(name);
    return found == impl_->globals.end() ? nullptr : &found->second->value;
}

void Interpreter::setCondition(const std::string& name, bool value) {
    impl_->conditions[name] = value;
}

OptionVarStore& Interpreter::optionVars() {
    return impl_->optionVars;
}
const std::vector<std::unique_ptr<MenuItem>>& Interpreter::menus() const {
    return impl_->menus;
}
const std::map<std::string, RunTimeCommand>& Interpreter::runTimeCommands() const {
    return impl_->runTimeCommands;
}
const std::vector<std::string>& Interpreter::recordedCommands() const {
    return impl_->recorded;
}
void Interpreter::clearRecordedCommands() {
    impl_->recorded.clear();
}

}  // namespace mel
