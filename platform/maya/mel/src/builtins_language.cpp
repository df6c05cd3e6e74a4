// Built-in commands of the language itself: output, evaluation, introspection, sourcing and arithmetic.
#include <cmath>
#include <cstdlib>

#include "command_args.h"
#include "lexer.h"
#include "runtime.h"

namespace mel::detail {

namespace {

// Fills the runtime's table of built-in commands with handlers keyed by name, which Runtime::call
// reaches after it has looked for a procedure and a host command of that name. Apart from the
// placeholders for the special forms, a handler checks its argument count, reads the evaluated
// arguments and writes its result into the last parameter. Returning false ends the script,
// because callCommand turns it into a ScriptAbort. The arithmetic handlers first pass their
// operands through one coercion that keeps ints, floats and vectors and parses strings.
bool numeric(Interpreter& in, const Call& c, const Value& v, Value& out) {
    if (v.type == Type::Int || v.type == Type::Float || v.type == Type::Vector) {
        out = v;
        return true;
    }
    if (v.type == Type::String) {
        bool isFloat = false;
        long long i = 0;
        double f = 0;
        // Text that parseNumber rejects still gets a value through asFloat; setting the flag makes
        // the result a float instead of the untouched integer 0.
        if (!parseNumber(v.s, isFloat, i, f)) isFloat = true, f = v.asFloat();
        out = isFloat ? Value::ofFloat(f) : Value::ofInt(i);
        return true;
    }
    in.error(c.name + ": Cannot use data of type " + typeName(v.type) + " here.");
    return false;
}

void registerMath(Runtime& impl) {
    impl.builtins["abs"] = [](Interpreter& in, const Call& c, Value& r) {
        Value v;
        if (!argCount(in, c, 1, 1) || !numeric(in, c, c.args[0], v)) return false;
        // The negation is done in unsigned arithmetic because negating the smallest long long
        // would overflow. For -5 it gives 5; the smallest value wraps back to itself.
        if (v.type == Type::Int)
            r = Value::ofInt(v.i < 0 ? static_cast<long long>(0ULL - static_cast<unsigned long long>(v.i))
                                     : v.i);
        else if (v.type == Type::Vector)
            r = Value::ofVector(std::fabs(v.v[0]), std::fabs(v.v[1]), std::fabs(v.v[2]));
        else
            r = Value::ofFloat(std::fabs(v.asFloat()));
        return true;
    };
    for (const char* name : {"min", "max"}) {
        // The second letter tells the two names apart, and the lambda keeps the answer by value
        // because the loop variable is gone when the command runs.
        const bool isMin = name[1] == 'i';
        impl.builtins[name] = [isMin](Interpreter& in, const Call& c, Value& r) {
            Value a, b;
            if (!argCount(in, c, 2, 2) || !numeric(in, c, c.args[0], a) || !numeric(in, c, c.args[1], b))
                return false;
            // The result stays an int only when both operands are ints: min of 2 and 3.5 is the
            // float 2. If one float operand is nan, fmin and fmax return the other.
            if (a.type == Type::Int && b.type == Type::Int)
                r = Value::ofInt(isMin ? std::min(a.i, b.i) : std::max(a.i, b.i));
            else
                r = Value::ofFloat(isMin ? std::fmin(a.asFloat(), b.asFloat())
                                         : std::fmax(a.asFloat(), b.asFloat()));
            return true;
        };
    }
    using Rounding = double (*)(double);
    const std::pair<const char*, Rounding> roundings[] = {
        {"floor", [](double x) { return std::floor(x); }},
        {"ceil", [](double x) { return std::ceil(x); }},
        {"trunc", [](double x) { return std::trunc(x); }},
        {"sqrt", [](double x) { return std::sqrt(x); }},  // of a negative number: nan, as in Maya
    };
    for (const auto& [name, round] : roundings) {
        // A structured binding cannot be captured by a lambda before C++20, so the function
        // pointer is copied into a plain variable first.
        Rounding fn = round;
        impl.builtins[name] = [fn](Interpreter& in, const Call& c, Value& r) {
            Value v;
            if (!argCount(in, c, 1, 1) || !numeric(in, c, c.args[0], v)) return false;
            // The result is a float even for an int argument, so floor of 3 is the float 3.
            r = Value::ofFloat(fn(v.asFloat()));
            return true;
        };
    }
}

// Names starting with $ are variables, looked up in the current scopes first and then among the
// globals. Other names are tried in the order Runtime::call uses: procedures, commands, built-ins,
// runtime commands. Keep the two orders in step, or the answer will differ from what a call runs.
std::string whatIs(Runtime& impl, const std::string& name) {
    if (!name.empty() && name[0] == '$') {
        VarPtr var = impl.lookup(name);
        if (!var) {
            auto g = impl.globals.find(name);
            if (g != impl.globals.end()) var = g->second;
        }
        return var ? std::string(typeName(var->type)) + " variable" : "Unknown";
    }
    if (auto p = impl.procs.find(name); p != impl.procs.end()) {
        const std::string& file = p->second.unit->file;
        return file.empty() ? "Mel procedure entered interactively." : "Mel procedure found in: " + file;
    }
    // An entry in commands with an empty function does not count, just as Runtime::call passes
    // over it and goes on to the built-ins.
    if (auto c = impl.commands.find(name); (c != impl.commands.end() && c->second) || impl.builtins.count(name))
        return "Command";
    if (impl.runTimeCommands.count(name)) return "Run Time Command";
    return "Unknown";
}

}  // namespace

void registerLanguageBuiltins(Runtime& impl) {
    auto& b = impl.builtins;
    b["print"] = [&impl](Interpreter& in, const Call& c, Value&) {
        if (!argCount(in, c, 1, 1)) return false;
        const Value& v = c.args[0];
        std::string text;
        if (v.isArray()) {
            // Each item of an array goes on its own line.
            Value items = impl.convert(v, Type::StringArray, 0);
            for (const std::string& s : items.sa) text += s + "\n";
        } else {
            text = v.asString();
        }
        // Without a sink the text is dropped and print still succeeds. A scalar gets no line break
        // added, while the array {"a", "b"} prints as two lines.
        if (impl.sink) impl.sink->print(text);
        return true;
    };
    b["size"] = [](Interpreter& in, const Call& c, Value& r) {
        if (!argCount(in, c, 1, 1)) return false;
        const Value& v = c.args[0];
        // Anything that is not an array is measured by the bytes of its text, so size of "abc" is
        // 3.
        size_t n = v.type == Type::IntArray      ? v.ia.size()
                   : v.type == Type::FloatArray  ? v.fa.size()
                   : v.type == Type::StringArray ? v.sa.size()
                                                 : v.asString().size();
        r = Value::ofInt(static_cast<long long>(n));
        return true;
    };
    // Handled by the evaluator, which needs the unevaluated arguments; listed here so that exists
    // and whatIs know them.
    for (const char* name : {"catch", "catchQuiet", "clear", "tokenize"})
        b[name] = [](Interpreter&, const Call&, Value&) { return true; };

    b["eval"] = [&impl](Interpreter& in, const Call& c, Value& r) {
        if (!argCount(in, c, 1, SIZE_MAX)) return false;
        std::string text;
        // The arguments are joined with single spaces into one script: eval "print" "x" runs the
        // text print x.
        for (size_t k = 0; k < c.args.size(); ++k) text += (k ? " " : "") + c.args[k].asString();
        r = impl.runText(text, "");
        return true;
    };
    b["exists"] = [](Interpreter& in, const Call& c, Value& r) {
        if (!argCount(in, c, 1, 1)) return false;
        r = Value::ofInt(in.exists(c.args[0].asString()));
        return true;
    };
    b["whatIs"] = [&impl](Interpreter& in, const Call& c, Value& r) {
        if (!argCount(in, c, 1, 1)) return false;
        r = Value::ofString(whatIs(impl, c.args[0].asString()));
        return true;
    };
    b["source"] = [&impl](Interpreter& in, const Call& c, Value&) {
        if (!argCount(in, c, 1, 1)) return false;
        // A built-in gets no frame of its own, so this is the frame of the calling script. Inside
        // a procedure, relative paths therefore start at the directory of the unit that defined
        // it.
        std::string from = impl.frame && impl.frame->unit ? impl.frame->unit->baseDir : std::string();
        impl.runFile(c.args[0].asString(), from);
        return true;
    };
    b["error"] = [](Interpreter& in, const Call& c, Value&) {
        if (!argCount(in, c, 0, 1)) return false;
        in.error(c.args.empty() ? std::string() : c.args[0].asString());
        return false;  // stops the script
    };
    b["warning"] = [](Interpreter& in, const Call& c, Value&) {
        if (!argCount(in, c, 0, 1)) return false;
        in.warning(c.args.empty() ? std::string() : c.args[0].asString());
        return true;
    };
    b["isTrue"] = [&impl](Interpreter& in, const Call& c, Value& r) {
        if (!argCount(in, c, 1, 1)) return false;
        auto found = impl.conditions.find(c.args[0].asString());
        // A condition nobody has set reads as 0, not as an error; the end test must come first to
        // guard the access to found->second.
        r = Value::ofInt(found != impl.conditions.end() && found->second);
        return true;
    };
    registerMath(impl);
}

}  // namespace mel::detail
