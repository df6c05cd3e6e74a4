// A plug-in shell for the benchmark: the program links the plug-in's code itself and hands the
// registration in through these hooks, so that the host's undo queue holds the program's commands.
#include <maya/MFnPlugin.h>

extern "C" {
__attribute__((visibility("default"))) MStatus (*toolUndoRegister)(MObject) = nullptr;
__attribute__((visibility("default"))) MStatus (*toolUndoDeregister)(MObject) = nullptr;
}

PLUGIN_EXPORT MStatus initializePlugin(MObject obj) {
    return toolUndoRegister ? toolUndoRegister(obj) : MStatus(MS::kFailure);
}

PLUGIN_EXPORT MStatus uninitializePlugin(MObject obj) {
    return toolUndoDeregister ? toolUndoDeregister(obj) : MStatus(MS::kSuccess);
}
