// A plug-in shell for the zemCtx tests: the test program links the plug-in's code itself and hands
// the registration in through these hooks, so that the host's commands reach the program's objects.
#include <maya/MFnPlugin.h>

extern "C" {
__attribute__((visibility("default"))) MStatus (*zemCtxTestRegister)(MObject) = nullptr;
__attribute__((visibility("default"))) MStatus (*zemCtxTestDeregister)(MObject) = nullptr;
}

PLUGIN_EXPORT MStatus initializePlugin(MObject obj) {
    return zemCtxTestRegister ? zemCtxTestRegister(obj) : MStatus(MS::kFailure);
}

PLUGIN_EXPORT MStatus uninitializePlugin(MObject obj) {
    return zemCtxTestDeregister ? zemCtxTestDeregister(obj) : MStatus(MS::kSuccess);
}
