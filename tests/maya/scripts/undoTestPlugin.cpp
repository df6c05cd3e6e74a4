// A plug-in for the bootstrap tests: "vlTestOp" is an undoable command that stands for a modelling
// operation, answering one history-node name per component argument (a word with a dot) ("fail" makes it
// fail).
#include <maya/MArgList.h>
#include <maya/MFnPlugin.h>
#include <maya/MPxCommand.h>
#include <maya/MStringArray.h>

namespace {

class TestOp : public MPxCommand {
  public:
    MStatus doIt(const MArgList& args) override {
        MStringArray nodes;
        for (unsigned int i = 0; i < args.length(); ++i) {
            MString arg = args.asString(i);
            if (arg == "fail") {
                displayError("vlTestOp failed");
                return MS::kFailure;
            }
            // Flags and their values stand for the operation's settings; components name nodes.
            if (arg.index('.') < 0) continue;
            MString node("node_");
            node += arg;
            nodes.append(node);
        }
        setResult(nodes);
        return MS::kSuccess;
    }
    MStatus undoIt() override { return MS::kSuccess; }
    MStatus redoIt() override { return MS::kSuccess; }
    bool isUndoable() const override { return true; }
    static void* creator() { return new TestOp; }
};

}  // namespace

PLUGIN_EXPORT MStatus initializePlugin(MObject obj) {
    MFnPlugin plugin(obj, "Test", "1.0", "Any");
    return plugin.registerCommand("vlTestOp", TestOp::creator);
}

PLUGIN_EXPORT MStatus uninitializePlugin(MObject obj) {
    MFnPlugin plugin(obj);
    return plugin.deregisterCommand("vlTestOp");
}
