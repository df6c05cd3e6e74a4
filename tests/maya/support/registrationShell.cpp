// A plug-in that lends its plug-in object to a program that links the plug-in's code itself (a test
// or benchmark): the program stores its registration functions in these hooks, found with dlsym, and
// then loads the shell as Maya loads a plug-in, so the host's commands reach the program's objects.
#include <maya/MFnPlugin.h>

extern "C" {
__attribute__((visibility("default"))) MStatus (*shellRegister)(MObject) = nullptr;
__attribute__((visibility("default"))) MStatus (*shellDeregister)(MObject) = nullptr;
}

PLUGIN_EXPORT MStatus initializePlugin(MObject obj) {
    return shellRegister ? shellRegister(obj) : MStatus(MS::kFailure);
}

PLUGIN_EXPORT MStatus uninitializePlugin(MObject obj) {
    return shellDeregister ? shellDeregister(obj) : MStatus(MS::kSuccess);
}
