// A plug-in that lends its plug-in object to the test program: its initializePlugin calls the function
// the test stored in toolCarrierRegister, so the tool the test program links is registered with Maya
// as a loaded plug-in's would be.
#include <maya/MObject.h>
#include <maya/MStatus.h>

extern "C" {

__attribute__((visibility("default"))) MStatus (*toolCarrierRegister)(MObject& plugin) = nullptr;

__attribute__((visibility("default"))) MStatus initializePlugin(MObject obj) {
    return toolCarrierRegister ? toolCarrierRegister(obj) : MStatus(MS::kFailure);
}

__attribute__((visibility("default"))) MStatus uninitializePlugin(MObject) {
    return MS::kSuccess;
}
}
