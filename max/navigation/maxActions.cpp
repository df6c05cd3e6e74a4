// Lookups of 3ds Max's actions by table and id, the command-mode test and the Move button's state.
#include "maxActions.h"

#include <custcont.h>
#include <max.h>

namespace {

// Finds 3ds Max actions by table and id and reads, runs or sets them; an unknown table or id
// counts as unchecked and does nothing when run. Two further helpers report on the Move button and
// the current command mode.
ActionItem* findAction(ActionTableId table, int id) {
    ActionTable* t = GetCOREInterface()->GetActionManager()->FindTable(table);
    return t ? t->GetAction(id) : nullptr;
}

}  // namespace

bool maxActionChecked(ActionTableId table, int id) {
    ActionItem* item = findAction(table, id);
    return item && item->IsChecked();
}

void executeMaxAction(ActionTableId table, int id) {
    if (ActionItem* item = findAction(table, id)) item->ExecuteAction();
}

void setMaxAction(ActionTableId table, int id, bool on) {
    ActionItem* item = findAction(table, id);
    // Running an action toggles it, so it runs only when its state differs from the wanted one.
    if (item && (item->IsChecked() != 0) != on) item->ExecuteAction();
}

// Checks before each run and once more after the last, so 3 attempts mean at most 3 runs and 4
// checks. A missing action reads as unchecked: driving it to false succeeds at once, to true
// fails.
bool driveMaxAction(ActionTableId table, int id, bool checked, int attempts, DWORD pauseMs) {
    for (int i = 0; i < attempts; ++i) {
        if (maxActionChecked(table, id) == checked) return true;
        executeMaxAction(table, id);
        if (pauseMs) Sleep(pauseMs);
    }
    return maxActionChecked(table, id) == checked;
}

int moveButtonEnabled() {
    ICustButton* button = GetCUIFrameMgr()->GetICustButton(50027);
    // With -1 for a missing button, callers that test for 1 or for 0 both see no match.
    if (!button) return -1;
    int enabled = button->IsEnabled() ? 1 : 0;
    ReleaseICustButton(button);
    return enabled;
}

bool commandModeTakesModifiers() {
    Interface* core = GetCOREInterface();
    CommandMode* mode = core->GetCommandMode();
    if (!mode) return false;
    int id = mode->ID();
    if (id == 66510 || id == 69632 || id == 69633) return false;
    // Mode 5 passes at object level; mode 100 passes only at a sub-object level.
    return (id >= 1 && id <= 12) || core->GetSubObjectLevel() != 0;
}
