// Calls by name: procedures, host and built-in commands, runtime commands, the record of the Maya
// commands the stand-in does not model (recorded_commands.cpp), and the error for any other name.
#include <exception>

#include "runtime.h"

namespace mel {

using namespace detail;

namespace {

// Resolves a called name and runs what it stands for. A procedure local to the running unit wins
// over a global one, then come host commands, built-ins, runtime commands and recorded commands.
// Arguments are evaluated in the caller's frame before the target runs, except for the special
// forms, which receive the syntax tree itself. Failures travel as ScriptAbort after the error has
// been reported, and catch turns that exception into a return value.
class QuietGuard {
  public:
    // quiet is a counter, not a flag, so guards can nest; the destructor takes back the same
    // amount when an exception leaves the scope, too.
    QuietGuard(Runtime& impl, bool on) : impl_(impl), on_(on) { impl_.quiet += on_; }
    ~QuietGuard() { impl_.quiet -= on_; }

  private:
    Runtime& impl_;
    int on_;
};

}  // namespace

// The running frame decides which local procedures are visible, so code in a procedure sees those
// of the unit it was defined in.
const ProcDef* Runtime::findLocalProc(const std::string& name) const {
    if (!frame || !frame->unit) return nullptr;
    auto found = frame->unit->localProcs.find(name);
    return found == frame->unit->localProcs.end() ? nullptr : found->second;
}

Value Runtime::call(const Expr& e) {
    const std::string& name = e.name;
    Proc proc;
    if (const ProcDef* local = findLocalProc(name)) {
        proc = Proc{frame->unit, local};
    } else if (auto found = procs.find(name); found != procs.end()) {
        proc = found->second;  // a copy keeps the body alive even if the procedure is redefined meanwhile
    }
    const CommandFn* fn = nullptr;
    bool registered = false;
    if (!proc.def) {
        // Host commands come before built-ins, so registering one under a built-in's name replaces
        // it, even for the special forms below.
        if (auto found = commands.find(name); found != commands.end() && found->second) {
            fn = &found->second;
            registered = true;
        } else if (auto builtin = builtins.find(name); builtin != builtins.end()) {
            // These must branch off before the arguments are evaluated: catch has to evaluate
            // inside its own try block, and the others need the variable, not its value.
            if (name == "catch" || name == "catchQuiet" || name == "clear" || name == "tokenize")
                return specialForm(name, e);
            fn = &builtin->second;
        }
    }

    std::vector<Value> args;
    std::vector<std::string> words;  // the typed text of bare command-syntax words
    args.reserve(e.kids.size());
    for (const auto& kid : e.kids) {
        args.push_back(eval(*kid));
        // Arguments that are not bare words add an empty string, which keeps words and args
        // aligned by index.
        words.push_back(kid->kind == ExprKind::Word ? kid->name : std::string());
    }
    if (proc.def) return callProc(proc, e, args, words);
    if (fn) {
        CommandFn keep = *fn;  // the command may re-register itself while it runs
        if (registered && commandObserver) {
            // A copy: the observer may replace itself.
            auto observer = commandObserver;
            observer(e.text);
        }
        if (keep) return callCommand(name, keep, e, args, words);
    }
    if (auto rtc = runTimeCommands.find(name); rtc != runTimeCommands.end()) {
        // The copy keeps the command text alive if the script changes the table while running. The
        // evaluated arguments are not passed on.
        RunTimeCommand copy = rtc->second;
        return runRunTimeCommand(copy);
    }
    // The call is noted with its source text and yields an empty value, so the script carries on.
    if (recordedOnlyReason(name)) {
        recorded.push_back(e.text);
        return Value();
    }
    reportError("Cannot find procedure \"" + name + "\".");
    throw ScriptAbort{};
}

Value Runtime::callProc(const Proc& proc, const Expr& e, std::vector<Value>& args,
                        const std::vector<std::string>& words) {
    const ProcDef& def = *proc.def;
    if (args.size() != def.params.size())
        fail(e.pos, "Wrong number of arguments on call to " + def.name + ".");

    Frame callee;
    callee.unit = proc.unit;
    callee.proc = &def;
    callee.scopes.emplace_back();
    for (size_t k = 0; k < def.params.size(); ++k) {
        const Param& prm = def.params[k];
        const Expr& arg = *e.kids[k];
        // Arrays are passed by reference, as MEL does: the procedure may fill the caller's array.
        if (arg.kind == ExprKind::Variable && prm.type == args[k].type && args[k].isArray()) {
            // Both frames then hold the same Var, so changes show in the caller. An array
            // expression, or an array of another type, gets a new variable instead.
            if (VarPtr shared = lookup(arg.name)) {
                callee.scopes[0][prm.name] = shared;
                continue;
            }
        }
        auto var = std::make_shared<Var>();
        var->type = prm.type;
        // A bare word keeps its spelling for a string parameter: 1.50 arrives as "1.50" and not as
        // a reformatted number.
        if (prm.type == Type::String && !words[k].empty())
            var->value = Value::ofString(words[k]);
        else
            var->value = convert(args[k], prm.type, arg.pos);
        callee.scopes[0][prm.name] = var;
    }

    // The switch comes after the parameters are bound, because looking up the argument variables
    // needs the caller's frame.
    FrameSwitch enter(*this, &callee);
    Value last;
    Flow flow = exec(*def.body, last);
    if (def.returnType == Type::None) return Value();
    // A procedure that declares a result but ends without returning one yields an empty value of
    // the declared type.
    if (flow != Flow::Return || callee.returned.type == Type::None) {
        Value empty;
        empty.type = def.returnType;
        return empty;
    }
    return convert(callee.returned, def.returnType, def.pos);
}

Value Runtime::callCommand(const std::string& name, const CommandFn& fn, const Expr& e,
                           std::vector<Value>& args, const std::vector<std::string>& words) {
    Call c;
    c.name = name;
    // args is moved from, so the caller must not read it after this call.
    c.args = std::move(args);
    c.words = words;
    c.functionSyntax = e.functionSyntax;
    c.text = e.text;
    Value result;
    bool ok = false;
    try {
        // The order of the handlers matters: bad_alloc is a std::exception, and without its own
        // handler it would become a script error. Other exceptions are reported under the
        // command's name and abort the script.
        ok = fn(self, c, result);
    } catch (const ScriptAbort&) {
        throw;
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception& ex) {
        reportError(name + ": " + ex.what());
        throw ScriptAbort{};
    }
    if (!ok) throw ScriptAbort{};  // the command has reported its error
    return result;
}

Value Runtime::runRunTimeCommand(const RunTimeCommand& rtc) {
    return runText(rtc.command, "");
}

Value Runtime::specialForm(const std::string& name, const Expr& e) {
    if (name == "catch" || name == "catchQuiet") {
        if (e.kids.size() > 1) fail(e.pos, "Wrong number of arguments on call to " + name + ".");
        if (e.kids.empty()) return Value::ofInt(0);
        QuietGuard quietly(*this, name == "catchQuiet");
        try {
            // The value of the inner call is dropped; catch answers 0 if it ran through and 1 if
            // it aborted.
            eval(*e.kids[0]);
        } catch (const ScriptAbort&) {
            return Value::ofInt(1);
        }
        return Value::ofInt(0);
    }
    // clear and tokenize write into the caller's array variable.
    const Expr* target = e.kids.empty() ? nullptr : e.kids.back().get();
    // The target comes last and must be a plain variable: clear takes just that, tokenize takes a
    // text, optional separators and the array.
    if (!target || target->kind != ExprKind::Variable || (name == "clear" && e.kids.size() != 1) ||
        (name == "tokenize" && e.kids.size() != 2 && e.kids.size() != 3))
        fail(e.pos, "Wrong number of arguments on call to " + name + ".");
    VarPtr var = lookupOrFail(*target);
    if (name == "clear") {
        if (!var->value.isArray()) fail(e.pos, "clear: the argument must be an array.");
        Type t = var->type;
        var->value = Value();
        // A new Value has lost its type, so the variable's array type is put back.
        var->value.type = t;
        return Value::ofInt(0);
    }
    if (var->type != Type::StringArray) fail(e.pos, "tokenize: the last argument must be a string array.");
    // The text is copied before the array is overwritten, so it may come from an element of that
    // same array.
    std::string text = eval(*e.kids[0]).asString();
    std::string separators = e.kids.size() == 3 ? eval(*e.kids[1]).asString() : std::string(" \t\n\r");
    if (separators.empty()) separators = " ";
    std::vector<std::string> tokens;
    size_t p = 0;
    while (p < text.size()) {
        size_t start = text.find_first_not_of(separators, p);
        if (start == std::string::npos) break;
        size_t end = text.find_first_of(separators, start);
        if (end == std::string::npos) end = text.size();
        tokens.push_back(text.substr(start, end - start));
        p = end;
    }
    // The old items are replaced, not added to. Splitting "a  b" at blanks stores "a" and "b" and
    // returns 2.
    var->value = Value::ofStringArray(tokens);
    return Value::ofInt(static_cast<long long>(tokens.size()));
}

}  // namespace mel
