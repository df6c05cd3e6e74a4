// The MEL interpreter of the Maya stand-in: the language, and the built-in commands whose state
// lives in the language layer (optionVars, menus, runtime commands). Commands that need host state
// (plug-in commands, undo, tools) are registered by the host through registerCommand.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace mel {

enum class Type { None, Int, Float, String, Vector, IntArray, FloatArray, StringArray };

// One MEL value. Scalars convert the way MEL converts them (a string "3" reads as int 3, a float
// prints as MEL prints it).
struct Value {
    Type type = Type::None;
    long long i = 0;
    double f = 0.0;
    std::string s;
    double v[3] = {0, 0, 0};
    std::vector<long long> ia;
    std::vector<double> fa;
    std::vector<std::string> sa;

    static Value none() { return Value(); }
    static Value ofInt(long long x);
    static Value ofFloat(double x);
    static Value ofString(std::string x);
    static Value ofVector(double x, double y, double z);
    static Value ofIntArray(std::vector<long long> x);
    static Value ofFloatArray(std::vector<double> x);
    static Value ofStringArray(std::vector<std::string> x);

    bool isArray() const {
        return type == Type::IntArray || type == Type::FloatArray || type == Type::StringArray;
    }
    long long asInt() const;
    double asFloat() const;
    std::string asString() const;  // arrays join their items with spaces, as the script editor shows them
};

// One invocation of a command or procedure. In command syntax every word is an argument: flags
// arrive as strings beginning with '-', bare words as strings, numbers as Int or Float values.
struct Call {
    std::string name;
    std::vector<Value> args;
    bool functionSyntax = false;
    std::string text;  // the statement's source text, e.g. `optionVar -q "ZEM_x"`
    // Per argument, the text of a bare command-syntax word as typed; empty for any other argument.
    std::vector<std::string> words;
};

class Interpreter;
// A command answers false on failure after reporting its error through Interpreter::error.
using CommandFn = std::function<bool(Interpreter&, const Call&, Value& result)>;

// Where the interpreter reports what the script editor would show.
struct OutputSink {
    virtual ~OutputSink() = default;
    virtual void error(const std::string& text) = 0;
    virtual void warning(const std::string& text) = 0;
    virtual void info(const std::string& text) = 0;
    virtual void print(const std::string& text) = 0;  // MEL `print`
};

// One item of the menu model that `menu`, `menuItem` and `setParent -menu` build.
struct MenuItem {
    std::string name;  // Maya-style unique name (given or generated)
    std::string label, command, image, annotation;
    bool isMenu = false, subMenu = false, divider = false, tearOff = false;
    bool hasCheckBox = false, checked = false;
    std::string parentName;  // for a top-level menu: its -parent window
    std::vector<std::unique_ptr<MenuItem>> children;
};

struct RunTimeCommand {
    std::string name, annotation, category, command;
    bool isDefault = false;
};

// The optionVar store, persisted to a MEL file of `optionVar` lines.
class OptionVarStore {
  public:
    bool exists(const std::string& name) const;
    const Value* get(const std::string& name) const;
    void set(const std::string& name, Value v);
    void remove(const std::string& name);
    void clear();
    bool load(const std::string& file);  // false when the file cannot be read
    bool save(const std::string& file) const;
    const std::map<std::string, Value>& all() const { return values_; }

  private:
    std::map<std::string, Value> values_;
};

class Interpreter {
  public:
    Interpreter();
    ~Interpreter();

    // Runs MEL text. Answers false on a syntax or run-time error or when a command failed
    // (the error has been reported to the sink). `result` receives the value of the last
    // command or expression statement.
    bool execute(const std::string& text, Value* result = nullptr);
    bool sourceFile(const std::string& path);

    void registerCommand(const std::string& name, CommandFn fn);
    // The name is no longer a command (its plug-in is gone); a call already running keeps its copy.
    void unregisterCommand(const std::string& name);
    bool hasCommand(const std::string& name) const;    // built-in or registered
    // What registerCommand holds under the name, null when nothing: a caller that stands in for a
    // command for a while registers this again afterwards.
    CommandFn registeredCommand(const std::string& name) const;
    bool hasProcedure(const std::string& name) const;  // global proc defined by MEL
    bool exists(const std::string& name) const;        // MEL `exists`

    // Stops a text (with everything it calls) after this many statements, with an error; 0, the
    // default, lets texts run as long as they do. For hosts that run MEL nobody has read.
    void setStatementBudget(unsigned long long statements);
    // Told the text of every call of a registered command just before the command runs (Maya's
    // command callbacks); built-ins and procedures are not told.
    void setCommandObserver(std::function<void(const std::string& text)> observer);

    void setSink(OutputSink* sink);  // not owned; null prints nothing
    void error(const std::string& text);
    void warning(const std::string& text);
    void info(const std::string& text);

    // Global variables, e.g. the host's $gMainWindow.
    void setGlobal(const std::string& name, const Value& v);  // name with the leading '$'
    const Value* global(const std::string& name) const;

    // What MEL's isTrue answers for a condition name (false for names never set).
    void setCondition(const std::string& name, bool value);

    OptionVarStore& optionVars();
    const std::vector<std::unique_ptr<MenuItem>>& menus() const;  // top-level menus in creation order
    const MenuItem* findMenuItem(const std::string& name) const;
    // Forgets every menu and the names given to unnamed ones: the windows they were in have closed.
    void deleteMenus();
    const std::map<std::string, RunTimeCommand>& runTimeCommands() const;

    // Calls of the Maya commands the stand-in accepts without modelling them (src/recorded_commands.cpp),
    // with their statement text; any other unknown name is an error.
    const std::vector<std::string>& recordedCommands() const;
    void clearRecordedCommands();

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace mel
