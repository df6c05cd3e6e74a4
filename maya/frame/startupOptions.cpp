// Start-up's option reads through the options' optionVars.
#include "startupOptions.h"

#include <maya/MGlobal.h>

int optionUpdateCheck() {
    int exists = 0;
    MGlobal::executeCommand("optionVar -ex ZEM_updateCheck", exists, false, false);
    if (!exists) return 1;
    int value = 1;
    MGlobal::executeCommand("optionVar -q ZEM_updateCheck", value, false, false);
    return value;
}
