// A small plug-in the host tests load: an argument-echoing command, an undoable counter command, a
// tool context with its tool command, and an uninitializePlugin that refuses unless allowed.
#include <maya/MArgDatabase.h>
#include <maya/MEventMessage.h>
#include <maya/MFnPlugin.h>
#include <maya/MGlobal.h>
#include <maya/MPxCommand.h>
#include <maya/MPxContext.h>
#include <maya/MPxContextCommand.h>
#include <maya/MPxToolCommand.h>

#include <string>
#include <vector>

namespace {

// Set while the library is being loaded, before initializePlugin: the host must take MEL this early.
struct StaticInit {
    StaticInit() { MGlobal::executeCommand("optionVar -iv htStaticInit 1"); }
} staticInit;

std::vector<int> gCounter;  // what htPush pushed and htPop... took back
std::string gLog;           // what the tool context went through

bool optionVarSet(const char* name) {
    int value = 0;
    MGlobal::executeCommand(MString("optionVar -q ") + name, value);
    return value != 0;
}

// htEcho: parses its arguments and answers what it found, or fails when the parser did.
class EchoCmd : public MPxCommand {
  public:
    static void* creator() { return new EchoCmd; }
    static MSyntax newSyntax() {
        MSyntax s;
        s.enableQuery();
        s.enableEdit();
        s.addFlag("-s", "-string", MSyntax::kString);
        s.addFlag("-i", "-int", MSyntax::kLong);
        s.addFlag("-b", "-bool", MSyntax::kBoolean);
        s.addFlag("-p", "-pos", MSyntax::kDouble, MSyntax::kDouble, MSyntax::kDouble);
        s.addFlag("-m", "-multi", MSyntax::kString);
        s.makeFlagMultiUse("-m");
        s.addArg(MSyntax::kString);
        s.setObjectType(MSyntax::kStringObjects, 0, 2);
        return s;
    }
    MStatus doIt(const MArgList& args) override {
        MStatus status;
        MArgDatabase db(syntax(), args, &status);
        if (!status) return status;
        MString r = db.isQuery() ? "q" : db.isEdit() ? "e" : "c";
        MString s;
        int i = 0;
        bool b = false;
        double x = 0, y = 0, z = 0;
        if (db.getFlagArgument("-s", 0, s)) r += MString(" s=") + s;
        if (db.getFlagArgument("-i", 0, i)) r += MString(" i=") + i;
        if (db.getFlagArgument("-b", 0, b)) r += MString(" b=") + (b ? "1" : "0");
        if (db.isFlagSet("-p")) {
            r += " p";
            if (db.getFlagArgument("-p", 0, x) && db.getFlagArgument("-p", 1, y) &&
                db.getFlagArgument("-p", 2, z))
                r += MString("=") + x + "," + y + "," + z;
        }
        for (unsigned int u = 0; u < db.numberOfFlagUses("-m"); ++u) {
            MArgList list;
            db.getFlagArgumentList("-m", u, list);
            r += MString(" m=") + list.asString(0);
        }
        MString arg;
        if (db.getCommandArgument(0, arg)) r += MString(" arg=") + arg;
        MStringArray objects;
        db.getObjects(objects);
        for (unsigned int u = 0; u < objects.length(); ++u) r += MString(" obj=") + objects[u];
        setResult(r);
        return MS::kSuccess;
    }
};

// htPush <n>: undoable; pushes n, undo pops it, redo pushes it again.
class PushCmd : public MPxCommand {
  public:
    static void* creator() { return new PushCmd; }
    MStatus doIt(const MArgList& args) override {
        MStatus status;
        value_ = args.asInt(0, &status);
        if (!status) {
            displayError("htPush: an integer is needed.");
            return MS::kFailure;
        }
        return redoIt();
    }
    MStatus redoIt() override {
        gCounter.push_back(value_);
        return MS::kSuccess;
    }
    MStatus undoIt() override {
        gCounter.pop_back();
        return MS::kSuccess;
    }
    bool isUndoable() const override { return true; }

  private:
    int value_ = 0;
};

// htRenamedPush <n>: htPush that sets its command string, as a plug-in names its undo steps.
class RenamedPushCmd : public PushCmd {
  public:
    static void* creator() { return new RenamedPushCmd; }
    MStatus doIt(const MArgList& args) override {
        setCommandString("htPushStep");
        return PushCmd::doIt(args);
    }
};

// htState: the counter's values; with "-log", what the tool context went through.
class StateCmd : public MPxCommand {
  public:
    static void* creator() { return new StateCmd; }
    MStatus doIt(const MArgList& args) override {
        if (args.length() > 0 && args.asString(0) == "-log") {
            setResult(MString(gLog.c_str()));
            return MS::kSuccess;
        }
        MIntArray values;
        for (int v : gCounter) values.append(v);
        setResult(values);
        return MS::kSuccess;
    }
};

// htFail: fails without saying why.
class FailCmd : public MPxCommand {
  public:
    static void* creator() { return new FailCmd; }
    MStatus doIt(const MArgList&) override { return MS::kFailure; }
};

// htTool: the tool command; a finalized one adds its value to the counter, undo takes it back.
class ToolCmd : public MPxToolCommand {
  public:
    static void* creator() { return new ToolCmd; }
    static MSyntax newSyntax() {
        MSyntax s;
        s.addFlag("-v", "-value", MSyntax::kLong);
        return s;
    }
    ToolCmd() { setCommandString("htTool"); }
    ~ToolCmd() override { gLog += "~tool;"; }
    MStatus doIt(const MArgList& args) override {
        MStatus status;
        MArgDatabase db(syntax(), args, &status);
        if (!status) return status;
        db.getFlagArgument("-v", 0, value_);
        return redoIt();
    }
    MStatus redoIt() override {
        gCounter.push_back(value_);
        return MS::kSuccess;
    }
    MStatus undoIt() override {
        gCounter.pop_back();
        return MS::kSuccess;
    }
    bool isUndoable() const override { return true; }
    MStatus finalize() override {
        MArgList command;
        command.addArg(commandString());
        command.addArg(MString("-v"));
        command.addArg(value_);
        return doFinalize(command);
    }
    int value_ = 0;
};

class Context : public MPxContext {
  public:
    Context() { setTitleString("Test Tool"); }
    void toolOnSetup(MEvent&) override { gLog += "on;"; }
    void toolOffCleanup() override {
        gLog += "off;";
        MPxContext::toolOffCleanup();
    }
    // A finished edit carried by a tool command, as a release would make it.
    void edit(int value, bool keep) {
        auto* cmd = static_cast<ToolCmd*>(newToolCommand());
        cmd->value_ = value;
        if (!keep) {
            cmd->cancel();
            return;
        }
        cmd->redoIt();
        cmd->finalize();
    }
    int value = 0;
};

// htContext: -value sets or answers the context's value; -edit n / -cancel n make a tool command.
class ContextCmd : public MPxContextCommand {
  public:
    static void* creator() { return new ContextCmd; }
    MPxContext* makeObj() override { return context_ = new Context; }
    MStatus appendSyntax() override {
        MSyntax s = syntax();
        s.addFlag("-val", "-value", MSyntax::kLong);
        s.addFlag("-ed", "-editStep", MSyntax::kLong);
        s.addFlag("-cn", "-cancelStep", MSyntax::kLong);
        return MS::kSuccess;
    }
    MStatus doEditFlags() override {
        MArgParser p = parser();
        int v = 0;
        if (p.getFlagArgument("-val", 0, v)) context_->value = v;
        if (p.getFlagArgument("-ed", 0, v)) context_->edit(v, true);
        if (p.getFlagArgument("-cn", 0, v)) context_->edit(v, false);
        return MS::kSuccess;
    }
    MStatus doQueryFlags() override {
        if (parser().isFlagSet("-val")) setResult(context_->value);
        return MS::kSuccess;
    }

  private:
    Context* context_ = nullptr;
};

void onQuit(void*) {
    MGlobal::executeCommand("optionVar -iv htQuitSeen 1");
}

}  // namespace

PLUGIN_EXPORT MStatus initializePlugin(MObject obj) {
    MFnPlugin plugin(obj, "Test Vendor", "1.0", "Any");
    MStatus s = plugin.registerCommand("htEcho", EchoCmd::creator, EchoCmd::newSyntax);
    if (!s) return s;
    plugin.registerCommand("htPush", PushCmd::creator);
    plugin.registerCommand("htRenamedPush", RenamedPushCmd::creator);
    plugin.registerCommand("htState", StateCmd::creator);
    plugin.registerCommand("htFail", FailCmd::creator);
    MEventMessage::addEventCallback("quitApplication", onQuit);
    if (optionVarSet("htFailInit")) return MS::kFailure;
    return plugin.registerContextCommand("htContext", ContextCmd::creator, "htTool", ToolCmd::creator,
                                         ToolCmd::newSyntax);
}

PLUGIN_EXPORT MStatus uninitializePlugin(MObject obj) {
    if (!optionVarSet("htAllowUnload")) {
        MGlobal::displayError("htPlugin: unloading is refused.");
        return MS::kFailure;
    }
    MFnPlugin plugin(obj);
    plugin.deregisterCommand("htEcho");
    return MS::kSuccess;
}
