// Entering the ZEM tool from wherever the user is, so that "invokeLastAction" leads back there.
#pragma once

// Whether the ZEM tool is the current Maya tool, as Maya has it now (not the name vL_contextChanged
// last stored, which follows Maya's tool changes only on idle).
bool zemToolIsCurrent();

// False, doing nothing, when the ZEM tool is already the current tool; otherwise stores the way back
// to the current tool as Maya's last action, makes the ZEM tool current and answers true.
bool enterZemTool();
