// The host's core: the one MEL interpreter, the script-editor output, the stack of running command
// invocations, the MEL logs, the idle queue and the host options. Everything is built on first use,
// so a plug-in's static initialisers may run MEL while the library is still being loaded.
#pragma once

#include <functional>
#include <string>

#include <maya/MStatus.h>
#include <mayasim/host.h>
#include <mel/interpreter.h>

namespace mayasim {
namespace detail {

mel::Interpreter& interp();

// ---- script-editor output
enum class LineKind { History, Print, Info, Warning, Error, Result };
void show(LineKind kind, const std::string& text);
// A line of the host itself (what an input script plays, cursor changes): printed like the script
// editor's lines but never handed to the plug-in's output callbacks.
void showHostLine(const std::string& text);

// ---- command invocations: each running plug-in command has a result slot and knows whether it
// showed an error.
struct Invocation {
    mel::Value result;
    bool errorShown = false;
};
class InvocationScope {
  public:
    InvocationScope();
    ~InvocationScope();
    Invocation& frame() { return frame_; }

  private:
    Invocation frame_;
};
// The result slot of the innermost running command (a scratch slot when none runs).
mel::Value& currentResult();

// ---- whether commands run now may enter the undo queue (innermost MEL execution decides)
class UndoEnabledScope {
  public:
    explicit UndoEnabledScope(bool enabled);
    ~UndoEnabledScope();
};
bool undoEnabledHere();

// ---- running MEL
MStatus runMel(const std::string& text, mel::Value* result, bool display, bool undo);
// Logs a text the plug-in ran through MGlobal ("exec: ", "idle: ", "source: ").
void logMel(const std::string& prefix, const std::string& text);
void logExec(const std::string& text, bool display, bool undo, bool idle);
void postIdle(const std::string& text, bool display);

// Objects that must not be deleted while a call into them may still be on the stack (a tool
// command that finalizes itself) are deleted once the host is back at top level.
void deleteLater(std::function<void()> deleter);
void flushDeferredDeletes();

// ---- options and state
const HostOptions& hostOptions();
bool hostStarted();
// False, with the reason in `error`, when the options' MEL log cannot be opened for writing; the host
// then counts as started without a log file.
bool setHostStarted(bool started, const HostOptions& options, std::string* error = nullptr);
// Loads the optionVars from `path` unless they were loaded from it already.
void usePrefsFile(const std::string& path);
std::string defaultPrefsDir();

// ---- built-in MEL commands of each module, registered when the interpreter is built
void registerUndoCommands(mel::Interpreter& in);
void registerPluginCommands(mel::Interpreter& in);
void registerContextCommands(mel::Interpreter& in);
void registerHostCommands(mel::Interpreter& in);
void registerInputCommands(mel::Interpreter& in);

}  // namespace detail
}  // namespace mayasim
