// Plug-in commands: the command table, how MEL runs a command (arguments, result, undo step), and
// the MPxCommand and MPxToolCommand bases.
#include <maya/MPxCommand.h>
#include <maya/MPxToolCommand.h>

#include <map>
#include <set>
#include <vector>

#include "call_args.h"
#include "command_access.h"
#include "core.h"
#include "registry.h"
#include "undo.h"

namespace mayasim {
namespace detail {

namespace {

// Connects plug-in commands to MEL: a registered name gets one thunk in the interpreter, which
// looks the name up again at call time and runs what it finds. A call creates a fresh command
// object, runs doIt inside an InvocationScope and takes the result from that scope's frame; the
// object then goes to the undo queue or is deleted. Tool commands made by a context instead wait
// there until finalize records them or cancel schedules their deletion. On removal the
// registration goes first and the thunk second, because dropUnusedThunk keeps a thunk whose name
// is still registered.
struct Commands {
    std::map<std::string, CommandReg> regs;
    std::set<std::string> thunks;  // names MEL dispatches to the host
};

// Allocated once and not freed, so the tables can still be used by code that runs during static
// destruction at exit.
Commands& commands() {
    static Commands* c = new Commands;
    return *c;
}

// Decides who owns the command object after the call: a failed or non-undoable one is deleted
// here, an undoable one goes to recordUndoStep when undo is enabled. result is written only on
// success. If the command sets no string, a call typed as "foo -x 1" is recorded under that text,
// or as "foo" when the call carries no text.
bool runCommand(const CommandReg& reg, const mel::Call& call, mel::Value& result) {
    MArgList args = argListFromCall(call);
    void* raw = reg.creator ? reg.creator() : nullptr;
    if (!raw) {
        show(LineKind::Error, reg.name + ": the command could not be created.");
        return false;
    }
    MPxCommand* cmd = static_cast<MPxCommand*>(raw);
    MPxCommand::Data& d = CommandAccess::data(*cmd);
    // Set after construction, so syntax() gives the registered syntax inside doIt but not yet in
    // the command's constructor.
    d.syntax = reg.syntax;
    // A string chosen in the constructor is kept; otherwise commandString() answers the registered
    // name.
    if (d.commandString.length() == 0) d.commandString = reg.name.c_str();
    // Only a string the command sets while it runs names its step: a tool command sets its own in its
    // constructor, for the steps its finalize records.
    d.commandStringSet = false;

    // Has to open before doIt and stay open afterwards, since the errorShown mark and the result
    // are both read from its frame.
    InvocationScope invocation;
    MStatus status = cmd->doIt(args);
    if (!status) {
        // A command that failed without saying why still fails visibly.
        if (!invocation.frame().errorShown) show(LineKind::Error, status.errorString().asChar());
        delete cmd;
        return false;
    }
    result = invocation.frame().result;
    // The undo queue shows a step by the command string the command set, else by the text run.
    if (cmd->isUndoable() && undoEnabledHere())
        recordUndoStep(d.commandStringSet  ? std::string(d.commandString.asChar())
                       : call.text.empty() ? reg.name
                                           : call.text,
                       cmd);
    else
        delete cmd;
    return true;
}

// commandNameTaken keeps a name from being in both tables, so the order of the two lookups does
// not change what runs.
bool dispatch(const std::string& name, const mel::Call& call, mel::Value& result) {
    if (CommandReg* reg = findCommand(name)) return runCommand(*reg, call, result);
    if (ContextCommandReg* reg = findContextCommand(name)) return runContextCommand(*reg, call, result);
    // The plug-in that registered the name is gone.
    show(LineKind::Error, "Cannot find procedure \"" + name + "\".");
    return false;
}

}  // namespace

// The pointer leads into the map: it stays valid while other names come and go, but not once this
// name is removed.
CommandReg* findCommand(const std::string& name) {
    auto it = commands().regs.find(name);
    return it == commands().regs.end() ? nullptr : &it->second;
}

// Covers both plug-in tables and the interpreter's other commands, so a plug-in cannot replace a
// command MEL already has by registering its name.
bool commandNameTaken(const std::string& name) {
    if (findCommand(name) || findContextCommand(name)) return true;
    // A name the host dispatches is free again once its registration is gone.
    return !commands().thunks.count(name) && interp().hasCommand(name);
}

// The checks come before any change. Registering the same name twice fails the second time and
// leaves the first entry in place.
MStatus addCommand(const CommandReg& reg) {
    if (reg.name.empty() || !reg.creator) return MS::kInvalidParameter;
    if (commandNameTaken(reg.name)) return MS::kFailure;
    commands().regs[reg.name] = reg;
    ensureThunk(reg.name);
    return MS::kSuccess;
}

// A command can be taken back only by its owner; another plug-in gets the same kFailure as for an
// unknown name.
MStatus removeCommand(const std::string& name, const Plugin* owner) {
    auto it = commands().regs.find(name);
    if (it == commands().regs.end() || it->second.owner != owner) return MS::kFailure;
    commands().regs.erase(it);
    dropUnusedThunk(name);
    return MS::kSuccess;
}

// The names are copied because their map keys are gone by the time the thunks are dropped.
void removeCommandsOf(const Plugin* owner) {
    auto& regs = commands().regs;
    std::vector<std::string> names;
    for (auto it = regs.begin(); it != regs.end();) {
        if (it->second.owner != owner) {
            ++it;
            continue;
        }
        names.push_back(it->first);
        // erase returns the following entry, so the iterator must not be advanced again in this
        // branch.
        it = regs.erase(it);
    }
    for (const std::string& name : names) dropUnusedThunk(name);
}

// insert reports false for a name already present, which limits a name to one thunk. The lambda
// holds a copy of the name and no pointer to the registration, so it does not depend on the
// lifetime of that entry.
void ensureThunk(const std::string& name) {
    if (!commands().thunks.insert(name).second) return;
    interp().registerCommand(name, [name](mel::Interpreter&, const mel::Call& call, mel::Value& result) {
        return dispatch(name, call, result);
    });
}

// The order of the tests matters: a name still in either table keeps its thunk, and a name that is
// not in thunks is left alone, so a command MEL got from elsewhere is not unregistered.
void dropUnusedThunk(const std::string& name) {
    // As in Maya, a name whose plug-in took it back is no command at all (`exists` answers 0).
    if (findCommand(name) || findContextCommand(name) || !commands().thunks.erase(name)) return;
    interp().unregisterCommand(name);
}

}  // namespace detail
}  // namespace mayasim

using namespace mayasim::detail;

// ------------------------------------------------------------------------------------------------
// MPxCommand

MPxCommand::MPxCommand() : data_(new Data) {}
MPxCommand::~MPxCommand() {
    delete data_;
}

MStatus MPxCommand::doIt(const MArgList&) {
    return MS::kSuccess;
}
MStatus MPxCommand::undoIt() {
    return MS::kSuccess;
}
MStatus MPxCommand::redoIt() {
    return MS::kSuccess;
}
// With this default, runCommand deletes the object after doIt. An override that returns true puts
// it in the undo queue, where undoIt and redoIt come into use.
bool MPxCommand::isUndoable() const {
    return false;
}
bool MPxCommand::hasSyntax() const {
    return true;
}

MSyntax MPxCommand::syntax() const {
    return data_->syntax;
}
bool MPxCommand::isHistoryOn() const {
    return data_->historyOn;
}
MStatus MPxCommand::setHistoryOn(bool state) {
    data_->historyOn = state;
    return MS::kSuccess;
}
MString MPxCommand::commandString() const {
    return data_->commandString;
}
// runCommand clears the mark before doIt, so only a string set from then on names the step of a
// command run from MEL.
MStatus MPxCommand::setCommandString(const MString& text) {
    data_->commandString = text;
    data_->commandStringSet = true;
    return MS::kSuccess;
}

void MPxCommand::displayInfo(const MString& text) {
    show(LineKind::Info, text.asChar());
}
void MPxCommand::displayWarning(const MString& text) {
    show(LineKind::Warning, text.asChar());
}
void MPxCommand::displayError(const MString& text) {
    show(LineKind::Error, text.asChar());
}

namespace {

// Adds one element, making the result an array if it is not one yet. Appending 1 and then 2.5 to
// an empty result gives {1} and then {1.0, 2.5}. Strings and numbers do not mix: appending "a" to
// {1, 2} leaves {"a"}, and appending 3 to {"a"} leaves {3}.
void append(mel::Value item) {
    mel::Value& r = currentResult();
    // A scalar result of the same kind becomes the first element of the array.
    if (r.type == mel::Type::Int) r = mel::Value::ofIntArray({r.i});
    if (r.type == mel::Type::Float) r = mel::Value::ofFloatArray({r.f});
    if (r.type == mel::Type::String) r = mel::Value::ofStringArray({r.s});
    switch (item.type) {
        case mel::Type::Int:
            if (r.type == mel::Type::FloatArray)
                r.fa.push_back(static_cast<double>(item.i));
            else if (r.type == mel::Type::IntArray)
                r.ia.push_back(item.i);
            else
                r = mel::Value::ofIntArray({item.i});
            break;
        case mel::Type::Float:
            // Widening the int array first keeps its elements; the next test then finds a float
            // array and pushes onto it.
            if (r.type == mel::Type::IntArray)
                r = mel::Value::ofFloatArray(std::vector<double>(r.ia.begin(), r.ia.end()));
            if (r.type == mel::Type::FloatArray)
                r.fa.push_back(item.f);
            else
                r = mel::Value::ofFloatArray({item.f});
            break;
        // The callers pass ints, floats and strings, so what arrives here is a string.
        default:
            if (r.type == mel::Type::StringArray)
                r.sa.push_back(item.s);
            else
                r = mel::Value::ofStringArray({item.s});
            break;
    }
}

}  // namespace

void MPxCommand::clearResult() {
    currentResult() = mel::Value();
}
void MPxCommand::setResult(bool result) {
    currentResult() = mel::Value::ofInt(result ? 1 : 0);
}
void MPxCommand::setResult(int result) {
    currentResult() = mel::Value::ofInt(result);
}
void MPxCommand::setResult(double result) {
    currentResult() = mel::Value::ofFloat(result);
}
void MPxCommand::setResult(const char* result) {
    // Null becomes an empty string, because building a std::string from a null pointer is
    // undefined.
    currentResult() = mel::Value::ofString(result ? result : "");
}
void MPxCommand::setResult(const MString& result) {
    currentResult() = mel::Value::ofString(result.asChar());
}
void MPxCommand::setResult(const MIntArray& result) {
    std::vector<long long> v;
    for (unsigned int i = 0; i < result.length(); ++i) v.push_back(result[i]);
    currentResult() = mel::Value::ofIntArray(v);
}
void MPxCommand::setResult(const MDoubleArray& result) {
    std::vector<double> v;
    for (unsigned int i = 0; i < result.length(); ++i) v.push_back(result[i]);
    currentResult() = mel::Value::ofFloatArray(v);
}
void MPxCommand::setResult(const MStringArray& result) {
    std::vector<std::string> v;
    for (unsigned int i = 0; i < result.length(); ++i) v.push_back(result[i].asChar());
    currentResult() = mel::Value::ofStringArray(v);
}
void MPxCommand::appendToResult(bool result) {
    append(mel::Value::ofInt(result ? 1 : 0));
}
void MPxCommand::appendToResult(int result) {
    append(mel::Value::ofInt(result));
}
void MPxCommand::appendToResult(double result) {
    append(mel::Value::ofFloat(result));
}
void MPxCommand::appendToResult(const char* result) {
    append(mel::Value::ofString(result ? result : ""));
}
void MPxCommand::appendToResult(const MString& result) {
    append(mel::Value::ofString(result.asChar()));
}
bool MPxCommand::isCurrentResultArray() {
    return currentResult().isArray();
}
// A scalar and an array of the same kind give the same type; isCurrentResultArray tells them
// apart. A vector counts as kDouble.
MPxCommand::MResultType MPxCommand::currentResultType() {
    switch (currentResult().type) {
        case mel::Type::Int:
        case mel::Type::IntArray:
            return kLong;
        case mel::Type::Float:
        case mel::Type::FloatArray:
        case mel::Type::Vector:
            return kDouble;
        case mel::Type::String:
        case mel::Type::StringArray:
            return kString;
        default:
            return kNoArg;
    }
}
int MPxCommand::currentIntResult() {
    return static_cast<int>(currentResult().asInt());
}
double MPxCommand::currentDoubleResult() {
    return currentResult().asFloat();
}
MString MPxCommand::currentStringResult() {
    return currentResult().asString().c_str();
}

// ------------------------------------------------------------------------------------------------
// MPxToolCommand

MPxToolCommand::MPxToolCommand() = default;
MPxToolCommand::~MPxToolCommand() = default;

MStatus MPxToolCommand::doIt(const MArgList&) {
    return MS::kSuccess;
}

// Acts only on a tool command that a context made and that is still open. One run from MEL belongs
// to runCommand, and a finished one has already been handed over, so both are left alone and
// kSuccess is returned.
MStatus MPxToolCommand::cancel() {
    MPxCommand::Data& d = CommandAccess::data(*this);
    if (d.context && !d.finalized) {
        // The object lives on until the deferred delete runs; this mark stops a later cancel or
        // finalize from handing it over a second time.
        d.finalized = true;
        forgetToolCommand(d.context, this);
        // The context's code may still be running in this object.
        MPxToolCommand* self = this;
        deleteLater([self] { delete self; });
    }
    return MS::kSuccess;
}

// Passes only the command string. A class that wants its values in the step's name overrides this
// and gives doFinalize a longer list.
MStatus MPxToolCommand::finalize() {
    MArgList command;
    command.addArg(commandString());
    return doFinalize(command);
}

// Moves a tool command from its context to the undo queue. The words are joined by single spaces
// into the step's name, so "foo", "-x" and "2" become "foo -x 2". A second call gives kFailure, as
// the command would otherwise be recorded twice.
MStatus MPxToolCommand::doFinalize(MArgList& command) {
    MPxCommand::Data& d = CommandAccess::data(*this);
    // A tool command run from MEL enters the undo queue as any command does.
    if (!d.context) return MS::kSuccess;
    if (d.finalized) return MS::kFailure;
    d.finalized = true;
    // The context must let go before the undo queue takes the command, or its destructor would
    // delete an object the queue still holds.
    forgetToolCommand(d.context, this);
    std::string name;
    for (unsigned int i = 0; i < command.length(); ++i)
        name += (i ? " " : "") + std::string(command.asString(i).asChar());
    recordUndoStep(name, this);
    return MS::kSuccess;
}
