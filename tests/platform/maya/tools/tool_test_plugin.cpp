// A plug-in the tool tests load: one selection tool context that sets its help string and cursor when
// it becomes current, and a flag that gives it Maya's standard arrow again.
#include <windows.h>

#include <maya/MCursor.h>
#include <maya/MFnPlugin.h>
#include <maya/MPxContextCommand.h>
#include <maya/MPxSelectionContext.h>

namespace {

class Context : public MPxSelectionContext {
  public:
    // Not current yet: nothing is shown.
    Context() { setCursor(MCursor(LoadCursorA(nullptr, IDC_WAIT))); }
    void toolOnSetup(MEvent&) override {
        setHelpString("Drag to try the tool");
        setCursor(MCursor(LoadCursorA(nullptr, IDC_CROSS)));
    }
};

// ttContext: -defaultArrow (edit) sets the context's cursor to MCursor::defaultCursor.
class ContextCmd : public MPxContextCommand {
  public:
    static void* creator() { return new ContextCmd; }
    MPxContext* makeObj() override { return context_ = new Context; }
    MStatus appendSyntax() override {
        MSyntax s = syntax();
        return s.addFlag("-da", "-defaultArrow");
    }
    MStatus doEditFlags() override {
        if (parser().isFlagSet("-da")) context_->setCursor(MCursor::defaultCursor);
        return MS::kSuccess;
    }

  private:
    Context* context_ = nullptr;
};

}  // namespace

PLUGIN_EXPORT MStatus initializePlugin(MObject obj) {
    MFnPlugin plugin(obj, "Test Vendor", "1.0", "Any");
    return plugin.registerContextCommand("ttContext", ContextCmd::creator);
}

PLUGIN_EXPORT MStatus uninitializePlugin(MObject obj) {
    MFnPlugin plugin(obj);
    return plugin.deregisterContextCommand("ttContext");
}
