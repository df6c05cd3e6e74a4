// The optionVar store, its flag operations and its file of `optionVar` lines.
#include <cstdio>
#include <fstream>
#include <sstream>

#include "command_args.h"
#include "optionvar_ops.h"
#include "parser.h"
#include "runtime.h"

namespace mel {

using namespace detail;

namespace {

// Option variables are kept in a map and changed through a list of typed operations, which both
// the command and the file loader build with parseOptionVarOps and run with applyOptionVarOps.
// Saving goes the other way: savedLine writes each value as an optionVar statement that rebuilds
// it when loadLine parses it back. The two directions depend on each other, so a change to the
// flags, the quoting or the append and clear rules must keep saved lines readable. Parsing comes
// before applying, so a rejected statement changes nothing.
struct FlagKind {
    const char* shortName;
    const char* longName;
    OptionVarOp::Kind kind;
    Type valueType;  // None: the flag takes only the name
};

// The valueType column also sets how many arguments a flag takes: None means a name, anything else
// a name and a value.
const FlagKind kFlags[] = {
    {"iv", "intValue", OptionVarOp::Set, Type::Int},
    {"fv", "floatValue", OptionVarOp::Set, Type::Float},
    {"sv", "stringValue", OptionVarOp::Set, Type::String},
    {"iva", "intValueAppend", OptionVarOp::Append, Type::Int},
    {"fva", "floatValueAppend", OptionVarOp::Append, Type::Float},
    {"sva", "stringValueAppend", OptionVarOp::Append, Type::String},
    {"ca", "clearArray", OptionVarOp::ClearArray, Type::None},
    {"rm", "remove", OptionVarOp::Remove, Type::None},
    {"ex", "exists", OptionVarOp::Exists, Type::None},
    {"q", "query", OptionVarOp::Query, Type::None},
};

// Line breaks have to be escaped because load reads the file a line at a time; a raw one inside a
// string would split its statement in two.
std::string quoted(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                out += c;
                break;
        }
    }
    return out + "\"";
}

// An int array {1, 2} named a becomes `optionVar -rm "a" -iva "a" 1 -iva "a" 2;`, and an empty one
// `optionVar -rm "a" -iva "a" 0 -ca "a";`. Scalars need no -rm, since a set replaces whatever the
// name held.
std::string savedLine(const std::string& name, const Value& v) {
    const std::string n = quoted(name);
    switch (v.type) {
        case Type::Int:
            return "optionVar -iv " + n + " " + std::to_string(v.i) + ";";
        case Type::Float:
            return "optionVar -fv " + n + " " + formatFloatExact(v.f) + ";";
        case Type::String:
            return "optionVar -sv " + n + " " + quoted(v.s) + ";";
        case Type::IntArray:
        case Type::FloatArray:
        case Type::StringArray: {
            // Removing first makes the appends build exactly this array; an empty array is made by
            // appending one item and clearing it, which keeps its kind.
            std::string flag = v.type == Type::IntArray     ? " -iva "
                               : v.type == Type::FloatArray ? " -fva "
                                                            : " -sva ";
            std::string line = "optionVar -rm " + n;
            size_t count = v.type == Type::IntArray     ? v.ia.size()
                           : v.type == Type::FloatArray ? v.fa.size()
                                                        : v.sa.size();
            for (size_t k = 0; k < count; ++k) {
                line += flag + n + " ";
                line += v.type == Type::IntArray     ? std::to_string(v.ia[k])
                        : v.type == Type::FloatArray ? formatFloatExact(v.fa[k])
                                                     : quoted(v.sa[k]);
            }
            if (count == 0) line += flag + n + (v.type == Type::StringArray ? " \"\"" : " 0") + " -ca " + n;
            return line + ";";
        }
        // Types without a flag give an empty string, which save takes as a sign to leave the
        // variable out of the file.
        default:
            return std::string();
    }
}

// A saved line is one optionVar statement whose arguments are all plain words and literals: loading
// preferences must never run anything else.
bool loadLine(OptionVarStore& store, const std::string& line) {
    // The text must be in the unit before the Parser is built, because its lexer is constructed
    // from it.
    Unit unit;
    unit.text = line;
    try {
        Parser(unit).parseUnit();
    } catch (const SyntaxError&) {
        return false;
    }
    // A procedure definition yields no statement, so counting statements alone would miss one;
    // procs is checked as well. A second statement after the semicolon also rejects the line.
    if (!unit.procs.empty() || unit.stmts.size() != 1) return false;
    const Stmt& s = *unit.stmts[0];
    if (s.kind != StmtKind::Expression || s.expr->kind != ExprKind::Call || s.expr->name != "optionVar" ||
        s.expr->functionSyntax)
        return false;
    std::vector<Value> args;
    for (const auto& kid : s.expr->kids) {
        // Variables, back-quotes and computed expressions have other node kinds and are turned
        // down here, so the values can be taken straight from the nodes without evaluating
        // anything.
        if (kid->kind != ExprKind::Literal && kid->kind != ExprKind::Word) return false;
        args.push_back(kid->value);
    }
    std::vector<OptionVarOp> ops;
    std::string error;
    // The whole line is turned into operations and checked for queries before the first one is
    // applied, so a line that fails halfway leaves the store as it was.
    if (!parseOptionVarOps(args, ops, error)) return false;
    for (const OptionVarOp& op : ops)
        if (op.kind == OptionVarOp::Exists || op.kind == OptionVarOp::Query) return false;
    applyOptionVarOps(store, ops);
    return true;
}

}  // namespace

namespace detail {

// Each round reads one flag and the arguments it needs, then steps over them. Values are taken by
// position and not tested for being flags, so a value that begins with a dash is still read as the
// value. When it fails, ops may already hold the operations before the fault, so callers must not
// apply them.
bool parseOptionVarOps(const std::vector<Value>& args, std::vector<OptionVarOp>& ops, std::string& error) {
    for (size_t k = 0; k < args.size(); ++k) {
        const Value& a = args[k];
        if (!isFlag(a)) {
            error = "Unexpected argument '" + a.asString() + "'.";
            return false;
        }
        const FlagKind* flag = nullptr;
        // The comparison skips the dash and covers the rest of the word, so -iva does not match
        // iv; abbreviations other than the two listed names are unknown flags.
        for (const FlagKind& f : kFlags)
            if (a.s.compare(1, std::string::npos, f.shortName) == 0 ||
                a.s.compare(1, std::string::npos, f.longName) == 0)
                flag = &f;
        if (!flag) {
            error = "Invalid flag '" + a.s + "'";
            return false;
        }
        const size_t needed = flag->valueType == Type::None ? 1 : 2;
        // With the arguments -iv, a, 5 the flag is at k = 0 and needs 2, and 0 + 2 is below 3, so
        // it passes; with -iv, a alone, 2 is not below 2 and the flag is refused.
        if (k + needed >= args.size()) {
            error = "Flag '" + a.s + "' must be passed " + (needed == 1 ? "a name." : "a name and a value.");
            return false;
        }
        OptionVarOp op{flag->kind, args[k + 1].asString(), Value()};
        if (flag->valueType != Type::None) {
            const Value& given = args[k + 2];
            if (flag->valueType == Type::String) {
                op.value = Value::ofString(given.asString());
            } else if (!numberArg(given, flag->valueType == Type::Int, op.value)) {
                error = "Flag '" + a.s + "' must be passed a number, not '" + given.asString() + "'.";
                return false;
            }
        }
        ops.push_back(std::move(op));
        // This leaves k on the flag's last argument, and the loop's own increment moves it to the
        // next flag.
        k += needed;
    }
    return true;
}

// Operations run in order against the live store, so a query sees the sets and removals that come
// before it in the same command.
Value applyOptionVarOps(OptionVarStore& store, const std::vector<OptionVarOp>& ops) {
    Value result;
    for (const OptionVarOp& op : ops) {
        switch (op.kind) {
            case OptionVarOp::Set:
                store.set(op.name, op.value);
                break;
            // Appending 4 to the int 3 gives {3, 4}, and to {3} also {3, 4}. If the name is
            // missing or holds another kind, such as a string, the old value is dropped and the
            // result is {4}.
            case OptionVarOp::Append: {
                // Appending to a scalar of the same kind turns it into an array that keeps it.
                const Type arrayType = arrayOf(op.value.type);
                Value arr;
                arr.type = arrayType;
                std::vector<Value> items;
                if (const Value* old = store.get(op.name)) {
                    if (old->type == arrayType)
                        arr = *old;
                    else if (old->type == op.value.type)
                        items.push_back(*old);
                }
                items.push_back(op.value);
                // The old array or scalar was copied out before this point, so the later set can
                // replace the stored value that old points to.
                for (const Value& item : items) {
                    if (arrayType == Type::IntArray) arr.ia.push_back(item.i);
                    if (arrayType == Type::FloatArray) arr.fa.push_back(item.f);
                    if (arrayType == Type::StringArray) arr.sa.push_back(item.s);
                }
                store.set(op.name, std::move(arr));
                break;
            }
            case OptionVarOp::ClearArray: {
                const Value* old = store.get(op.name);
                if (!old) break;
                Value empty;
                // A scalar turns into an empty array of its kind, while a missing name is left
                // missing because there is no type to go by.
                empty.type = old->isArray() ? old->type : arrayOf(old->type);
                store.set(op.name, empty);
                break;
            }
            case OptionVarOp::Remove:
                store.remove(op.name);
                break;
            case OptionVarOp::Exists:
                result = Value::ofInt(store.exists(op.name));
                break;
            case OptionVarOp::Query: {
                const Value* v = store.get(op.name);
                // A missing variable answers int 0, the same as a stored 0; -ex is what tells the
                // two apart.
                result = v ? *v : Value::ofInt(0);
                break;
            }
        }
    }
    return result;
}

}  // namespace detail

bool OptionVarStore::exists(const std::string& name) const {
    return values_.count(name) != 0;
}

// The pointer refers to the value inside the store, so it must not be used after that name is
// removed or the store is cleared, and a set changes what it shows.
const Value* OptionVarStore::get(const std::string& name) const {
    auto found = values_.find(name);
    return found == values_.end() ? nullptr : &found->second;
}

void OptionVarStore::set(const std::string& name, Value v) {
    values_[name] = std::move(v);
}
void OptionVarStore::remove(const std::string& name) {
    values_.erase(name);
}
void OptionVarStore::clear() {
    values_.clear();
}

// Loading adds to what the store already holds: names in the file are replaced, others stay. The
// result tells whether the file could be opened, not whether its lines were accepted.
bool OptionVarStore::load(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::string line;
    while (std::getline(in, line)) {
        // The file is opened in binary mode, so the carriage return of a CRLF line ending is still
        // there and is removed by hand.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line.compare(first, 2, "//") == 0) continue;
        loadLine(*this, line);  // a broken line is skipped, the rest still load
    }
    return true;
}

bool OptionVarStore::save(const std::string& file) const {
    // Written beside the target and renamed over it, so a failed write never truncates the old file.
    const std::string temp = file + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out << "// optionVars, one per line\n";
        for (const auto& [name, value] : values_) {
            std::string line = savedLine(name, value);
            if (!line.empty()) out << line << "\n";
        }
        // Output is buffered, so a full disk may show up no earlier than the flush; the stream is
        // tested after it, before the old file is replaced.
        out.flush();
        if (!out) {
            std::remove(temp.c_str());
            return false;
        }
    }
    // The inner scope has closed the stream by now, which matters on systems that refuse to rename
    // an open file.
    if (std::rename(temp.c_str(), file.c_str()) != 0) {
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

}  // namespace mel
