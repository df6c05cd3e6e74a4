// The undo queue and the MEL commands undoInfo, undo and redo.
#include "undo.h"

#include <maya/MArgParser.h>
#include <maya/MPxCommand.h>
#include <maya/MSyntax.h>

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "call_args.h"
#include "core.h"
#include "messages.h"
#include "scene/scene.h"

namespace mayasim {
namespace detail {

namespace {

std::function<void()>& beforeReplay() {
    static std::function<void()> hook;
    return hook;
}

struct Step {
    std::string name;
    std::vector<MPxCommand*> cmds;  // in the order they ran
    // Nodes this step took out whole while it ran (forwards or back): only a step that took a node out
    // can put it back.
    std::vector<SceneNode*> holds;
    unsigned long long id = 0;  // given when the step enters the queue, never given again
};

struct UndoQueue {
    std::vector<Step> steps;
    size_t index = 0;  // steps before it can be undone, from it on redone
    bool on = true;
    bool infinite = false;
    int length = kDefaultUndoLength;
    unsigned long long lastId = 0;
    bool replaying = false;  // commands run by undoIt/redoIt do not make steps of their own
    int chunkDepth = 0;
    Step chunk;
    std::string chunkName;
    bool chunkIsGroup = false;  // the outermost chunk is a command group
    std::string innerChunkName;  // the first named chunk opened inside a group
    std::vector<Step>* capture = nullptr;  // an MDGModifier's MEL runs: its steps go there
};

UndoQueue& queue() {
    static UndoQueue* q = new UndoQueue;
    return *q;
}

// How many steps of the queue hold each node.
std::unordered_map<const SceneNode*, int>& holdCounts() {
    static auto* counts = new std::unordered_map<const SceneNode*, int>;
    return *counts;
}

void hold(Step& step, const std::vector<SceneNode*>& nodes) {
    for (SceneNode* n : nodes)
        if (std::find(step.holds.begin(), step.holds.end(), n) == step.holds.end()) {
            step.holds.push_back(n);
            ++holdCounts()[n];
        }
}

// A step leaving the queue: a dead node it alone held can never come back, and lets go of its meshes
// now rather than at the next flush.
void discard(Step& step) {
    for (MPxCommand* cmd : step.cmds) deleteLater([cmd] { delete cmd; });
    step.cmds.clear();
    auto& counts = holdCounts();
    for (SceneNode* n : step.holds) {
        auto it = counts.find(n);
        if (it == counts.end() || --it->second > 0) continue;
        counts.erase(it);
        releaseDeadSubtree(n, [&counts](const SceneNode* below) { return counts.count(below) > 0; });
    }
    step.holds.clear();
}

void trim() {
    UndoQueue& q = queue();
    if (q.infinite) return;
    size_t limit = q.length < 0 ? 0 : static_cast<size_t>(q.length);
    while (q.steps.size() > limit) {
        discard(q.steps.front());
        q.steps.erase(q.steps.begin());
        if (q.index > 0) --q.index;
    }
}

void pushStep(Step step) {
    UndoQueue& q = queue();
    // Held before the steps cut off let go: the new step may have taken out a node they held.
    hold(step, takeDetachedNodes());
    if (q.capture) {
        q.capture->push_back(std::move(step));
        return;
    }
    // A new step ends what could be redone.
    for (size_t i = q.index; i < q.steps.size(); ++i) discard(q.steps[i]);
    q.steps.resize(q.index);
    step.id = ++q.lastId;
    q.steps.push_back(std::move(step));
    q.index = q.steps.size();
    trim();
}

void closeChunk() {
    UndoQueue& q = queue();
    if (q.chunkDepth == 0) return;
    if (--q.chunkDepth > 0) return;
    Step s = std::move(q.chunk);
    q.chunk = Step();
    // A group takes the name of a chunk its MEL opened, else a single step keeps its own.
    if (q.chunkIsGroup && !q.innerChunkName.empty())
        s.name = q.innerChunkName;
    else if (!q.chunkName.empty() && !(q.chunkIsGroup && s.cmds.size() == 1))
        s.name = q.chunkName;
    q.chunkName.clear();
    q.innerChunkName.clear();
    q.chunkIsGroup = false;
    if (!s.cmds.empty()) pushStep(std::move(s));
}

bool replay(bool undo) {
    UndoQueue& q = queue();
    if (undo ? q.index == 0 : q.index >= q.steps.size()) {
        show(LineKind::Warning,
             undo ? "There are no more commands to undo." : "There are no more commands to redo.");
        return true;
    }
    if (std::function<void()> hook = std::exchange(beforeReplay(), nullptr)) hook();
    // Copies: a command's undoIt may flush the queue.
    const size_t at = undo ? q.index - 1 : q.index;
    const Step& step = q.steps[at];
    std::vector<MPxCommand*> cmds = step.cmds;
    std::string name = step.name;
    if (undo)
        --q.index;
    else
        ++q.index;
    bool ok = true;
    q.replaying = true;
    {
        UndoEnabledScope scope(false);
        if (undo) {
            for (auto it = cmds.rbegin(); it != cmds.rend(); ++it) ok = (*it)->undoIt() && ok;
        } else {
            for (MPxCommand* cmd : cmds) ok = cmd->redoIt() && ok;
        }
    }
    q.replaying = false;
    // What the replay took out, this step can put back (unless a command flushed the queue meanwhile).
    if (at < q.steps.size() && q.steps[at].cmds == cmds)
        hold(q.steps[at], takeDetachedNodes());
    if (!ok) {
        show(LineKind::Error, std::string(undo ? "Undo" : "Redo") + " failed: " + name);
        return false;
    }
    show(LineKind::Info, std::string(undo ? "// Undo: " : "// Redo: ") + name);
    fireEventCallbacks(undo ? "Undo" : "Redo");
    return true;
}

MSyntax undoInfoSyntax() {
    MSyntax s;
    s.enableQuery();
    s.addFlag("-st", "-state", MSyntax::kBoolean);
    s.addFlag("-swf", "-stateWithoutFlush", MSyntax::kBoolean);
    s.addFlag("-l", "-length", MSyntax::kLong);
    s.addFlag("-in", "-infinity", MSyntax::kBoolean);
    s.addFlag("-un", "-undoName");
    s.addFlag("-rn", "-redoName");
    s.addFlag("-ock", "-openChunk");
    s.addFlag("-cck", "-closeChunk");
    s.addFlag("-cn", "-chunkName", MSyntax::kString);
    s.addFlag("-fl", "-flush");
    s.addFlag("-pq", "-printQueue");
    return s;
}

bool undoInfoQuery(const MArgParser& p, mel::Value& result) {
    UndoQueue& q = queue();
    if (p.isFlagSet("-st") || p.isFlagSet("-swf"))
        result = mel::Value::ofInt(q.on);
    else if (p.isFlagSet("-l"))
        result = mel::Value::ofInt(q.length);
    else if (p.isFlagSet("-in"))
        result = mel::Value::ofInt(q.infinite);
    else if (p.isFlagSet("-un"))
        result = mel::Value::ofString(q.index > 0 ? q.steps[q.index - 1].name : "");
    else if (p.isFlagSet("-rn"))
        result = mel::Value::ofString(q.index < q.steps.size() ? q.steps[q.index].name : "");
    else if (p.isFlagSet("-pq"))
        // One line per step, oldest first; the steps from the marked one on can be redone.
        for (size_t i = 0; i < q.steps.size(); ++i)
            show(LineKind::Info, "# " + std::to_string(i) + ": " + q.steps[i].name +
                                     (i == q.index ? "  <- redo from here" : ""));
    else
        result = mel::Value::ofInt(static_cast<long long>(q.index));  // the steps that can be undone
    return true;
}

bool undoInfoEdit(const MArgParser& p) {
    UndoQueue& q = queue();
    bool b = false;
    int n = 0;
    if (p.getFlagArgument("-st", 0, b)) {
        if (!b) flushUndoQueue();
        q.on = b;
    }
    if (p.getFlagArgument("-swf", 0, b)) q.on = b;
    if (p.getFlagArgument("-l", 0, n)) {
        if (n < 0) {
            show(LineKind::Error, "undoInfo: The queue length must not be negative.");
            return false;
        }
        q.length = n;
        trim();
    }
    if (p.getFlagArgument("-in", 0, b)) {
        q.infinite = b;
        trim();
    }
    if (p.isFlagSet("-fl")) flushUndoQueue();
    MString name;
    if (p.isFlagSet("-ock")) {
        if (q.chunkDepth++ == 0 && p.getFlagArgument("-cn", 0, name))
            q.chunkName = name.asChar();
        else if (q.chunkIsGroup && q.innerChunkName.empty() && p.getFlagArgument("-cn", 0, name))
            q.innerChunkName = name.asChar();
    }
    if (p.isFlagSet("-cck")) closeChunk();
    return true;
}

}  // namespace

std::function<void()>& beforeNextStep() {
    static std::function<void()> hook;
    return hook;
}

void setBeforeNextStep(std::function<void()> hook) {
    beforeNextStep() = std::move(hook);
}

void setBeforeReplay(std::function<void()> hook) {
    beforeReplay() = std::move(hook);
}

void recordUndoStep(const std::string& name, MPxCommand* cmd) {
    UndoQueue& q = queue();
    if (!q.on || q.replaying) {
        deleteLater([cmd] { delete cmd; });
        return;
    }
    if (std::function<void()> hook = std::exchange(beforeNextStep(), nullptr)) hook();
    if (q.chunkDepth > 0) {
        if (q.chunk.cmds.empty()) q.chunk.name = name;
        q.chunk.cmds.push_back(cmd);
        return;
    }
    pushStep(Step{name, {cmd}, {}});
}

void openCommandGroup(const std::string& text) {
    UndoQueue& q = queue();
    if (q.chunkDepth++ == 0) {
        q.chunkName = text;
        q.chunkIsGroup = true;
    }
}

void closeCommandGroup() {
    closeChunk();
}

bool undoStateOn() {
    return queue().on;
}

void flushUndoQueue() {
    UndoQueue& q = queue();
    for (Step& s : q.steps) discard(s);
    q.steps.clear();
    q.index = 0;
    discard(q.chunk);
    holdCounts().clear();
    // No step is left that could bring a deleted node back.
    detail::releaseDeadNodes();
}

void beginUndoSession() {
    flushUndoQueue();
    UndoQueue& q = queue();
    q.on = true;
    q.infinite = false;
    q.chunkDepth = 0;
    q.chunkName.clear();
    q.chunkIsGroup = false;
    q.innerChunkName.clear();
    applyUndoPrefs();
}

void applyUndoPrefs() {
    const mel::Value* v = interp().optionVars().get("undoLength");
    queue().length = v ? static_cast<int>(v->asInt()) : kDefaultUndoLength;
    trim();
}

std::vector<std::string> undoNames() {
    std::vector<std::string> names;
    for (const Step& s : queue().steps) names.push_back(s.name);
    return names;
}

size_t undoPosition() {
    return queue().index;
}

struct CapturedUndo {
    std::vector<Step> steps;
    ~CapturedUndo() {
        for (Step& s : steps) discard(s);
    }
};

std::shared_ptr<CapturedUndo> captureUndo(const std::function<void()>& run) {
    UndoQueue& q = queue();
    auto captured = std::make_shared<CapturedUndo>();
    // A chunk open around the modifier is not the modifier's: its commands' steps are.
    std::vector<Step>* outerCapture = q.capture;
    const int depth = q.chunkDepth;
    Step chunk = std::move(q.chunk);
    const std::string chunkName = q.chunkName, innerChunkName = q.innerChunkName;
    const bool chunkIsGroup = q.chunkIsGroup;
    q.chunk = Step();
    q.chunkDepth = 0;
    q.chunkName.clear();
    q.innerChunkName.clear();
    q.chunkIsGroup = false;
    q.capture = &captured->steps;
    run();
    q.capture = outerCapture;
    q.chunk = std::move(chunk);
    q.chunkDepth = depth;
    q.chunkName = chunkName;
    q.innerChunkName = innerChunkName;
    q.chunkIsGroup = chunkIsGroup;
    return captured;
}

bool replayCaptured(CapturedUndo& captured, bool undo) {
    UndoQueue& q = queue();
    bool ok = true;
    const bool replaying = q.replaying;
    q.replaying = true;
    auto replayStep = [&](Step& step) {
        std::vector<MPxCommand*> cmds = step.cmds;
        {
            UndoEnabledScope scope(false);
            if (undo)
                for (auto it = cmds.rbegin(); it != cmds.rend(); ++it) ok = (*it)->undoIt() && ok;
            else
                for (MPxCommand* cmd : cmds) ok = cmd->redoIt() && ok;
        }
        hold(step, takeDetachedNodes());
    };
    if (undo)
        for (auto it = captured.steps.rbegin(); it != captured.steps.rend(); ++it) replayStep(*it);
    else
        for (Step& step : captured.steps) replayStep(step);
    q.replaying = replaying;
    return ok;
}

std::vector<unsigned long long> undoIds() {
    std::vector<unsigned long long> ids;
    for (const Step& s : queue().steps) ids.push_back(s.id);
    return ids;
}

void registerUndoCommands(mel::Interpreter& in) {
    in.registerCommand("undoInfo", [](mel::Interpreter&, const mel::Call& call, mel::Value& result) {
        // Never destroyed: plug-in destructors may still run MEL at exit.
        static const MSyntax& syntax = *new MSyntax(undoInfoSyntax());
        MStatus status;
        MArgParser p(syntax, argListFromCall(call), &status);
        if (!status) return false;
        return p.isQuery() ? undoInfoQuery(p, result) : undoInfoEdit(p);
    });
    in.registerCommand("undo", [](mel::Interpreter&, const mel::Call&, mel::Value&) { return replay(true); });
    in.registerCommand("redo",
                       [](mel::Interpreter&, const mel::Call&, mel::Value&) { return replay(false); });
}

namespace {

class ChangeStep : public MPxCommand {
  public:
    ChangeStep(std::function<void()> undo, std::function<void()> redo)
        : undo_(std::move(undo)), redo_(std::move(redo)) {}
    MStatus undoIt() override {
        undo_();
        return MS::kSuccess;
    }
    MStatus redoIt() override {
        redo_();
        return MS::kSuccess;
    }
    bool isUndoable() const override { return true; }

  private:
    std::function<void()> undo_, redo_;
};

}  // namespace

void recordUndoableChange(const std::string& name, std::function<void()> undo, std::function<void()> redo) {
    recordUndoStep(name, new ChangeStep(std::move(undo), std::move(redo)));
}

}  // namespace detail

std::vector<std::string> undoStepNames() {
    return detail::undoNames();
}
size_t undoIndex() {
    return detail::undoPosition();
}
std::vector<unsigned long long> undoStepIds() {
    return detail::undoIds();
}

}  // namespace mayasim
