// The four functions through which 3ds Max finds the plug-in.
#include "frame/classDesc.h"
#include "frame/maxGlobals.h"
#include "resources/resource.h"

#include <string>

extern "C" {

// Tells 3ds Max what the library holds: a description, the number of classes, their descriptors
// and the SDK version it was built with. The count and the index test in LibClassDesc must agree.
__attribute__((visibility("default"))) const MCHAR* LibDescription() {
    static std::string text;
    const char* loaded = loadResString(IDS_LIB_DESCRIPTION);
    text = loaded ? loaded : "";
    return text.c_str();
}

__attribute__((visibility("default"))) int LibNumberClasses() {
    return 1;
}

__attribute__((visibility("default"))) ClassDesc* LibClassDesc(int i) {
    return i == 0 ? vorlundMaxClassDesc() : nullptr;
}

__attribute__((visibility("default"))) ULONG LibVersion() {
    return VERSION_3DSMAX;
}

}  // extern "C"
