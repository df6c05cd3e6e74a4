// Maya's undo queue: steps of undoable commands, undo and redo, chunks and the undoInfo state.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

class MPxCommand;

namespace mayasim {
namespace detail {

constexpr int kDefaultUndoLength = 50;

// Takes ownership of `cmd`: it becomes a step named `name` (or joins the open chunk), or is
// deleted when undo is off.
void recordUndoStep(const std::string& name, MPxCommand* cmd);
// A step of the stand-in's own MEL whose undo and redo are the two given changes.
void recordUndoableChange(const std::string& name, std::function<void()> undo, std::function<void()> redo);
// Called once, and then forgotten, before the next step is recorded: a drag that makes its step only at
// its release (the move tool's) records what it moved so far first, so that a command run in the middle
// of it finds its own points and undoes to them. Empty to forget it.
void setBeforeNextStep(std::function<void()> hook);
// Called once, and then forgotten, right before an undo or redo takes its step back or brings it again
// (not when there is none): a drag whose points are not in the queue puts them back first, so that
// the step finds the scene as it left it and keeps no offset of the drag's for its redo. Empty to
// forget it.
void setBeforeReplay(std::function<void()> hook);
// One undoable MGlobal::executeCommand is one step named by its text: what it records between the
// two calls is grouped (a single step keeps its own name). Groups nest inside chunks and each other.
void openCommandGroup(const std::string& text);
void closeCommandGroup();
bool undoStateOn();
// Deletes every step (commands are deleted when the host is back at top level).
void flushUndoQueue();
// A new session's queue: empty, undo on, finite, no chunk open, its length from the preferences.
void beginUndoSession();
// Reads the queue length from the optionVar undoLength.
void applyUndoPrefs();
std::vector<std::string> undoNames();
size_t undoPosition();
std::vector<unsigned long long> undoIds();

// The undo steps of MEL that an MDGModifier runs (commandToExecute): kept by the modifier instead of
// the queue (which keeps what it could redo), and replayed by the modifier's undoIt and doIt.
struct CapturedUndo;
std::shared_ptr<CapturedUndo> captureUndo(const std::function<void()>& run);
bool replayCaptured(CapturedUndo& captured, bool undo);

}  // namespace detail
}  // namespace mayasim
