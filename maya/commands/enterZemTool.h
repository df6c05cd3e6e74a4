// Entering the ZEM tool from wherever the user is, so that "invokeLastAction" leads back there.
#pragma once

// Whether the ZEM tool is the current Maya tool: by the name vL_contextChanged last stored, or, since
// that name follows Maya's tool changes only on idle, by the tool's context being up.
bool zemToolIsCurrent();

// False, doing nothing, when the ZEM tool is already the current tool; otherwise stores the way back
// to the current tool as Maya's last action, makes the ZEM tool current and answers true.
bool enterZemTool();
