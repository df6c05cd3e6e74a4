// Building the ZEM menu and the runtime commands from a command table.
#pragma once

#include "zemCommandTable.h"

#include <vector>

// Creates the "ZEMMenu" under Maya's main window and walks the rows in order with one current menu
// parent. Every MEL text is executed without display or undo, and a failing one is skipped.
void buildZemMenu(const std::vector<zemCommandRow>& rows);
