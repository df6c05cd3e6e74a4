// VorlundMax::Start: subclassing, the action callback, the toolbar controls, the options, the help popup,
// the frame-view script and the Navora menu.
#include "vorlundMax.h"

#include "actions/actionTable.h"
#include "frame/maxGlobals.h"
#include "navigation/windowHelpers.h"
#include "options/helpPopup.h"
#include "options/options.h"
#include "script/maxscriptFunctions.h"

#include <iMenuMan.h>

namespace {

const MenuContextId navoraMenuContext = 0x3683658C;

void findToolbarControls() {
    HWND main = coreInterface->GetMAXHWnd();
    selectionLockButton = findControl(main, 59231, "");
    angleSnapButton = findControl(main, 40074, "");
    zoomExtentsButton = findControl(main, 50016, "");
    viewNavPanel = zoomExtentsButton ? GetParent(GetParent(zoomExtentsButton)) : nullptr;
}

void addActionItem(IMenu* menu, ActionTable* table, int cmdId) {
    ActionItem* action = table ? table->GetAction(cmdId) : nullptr;
    if (!action) return;
    IMenuItem* item = GetIMenuItem();
    item->SetActionItem(action);
    menu->AddItem(item, -1);
}

DWORD buildNavoraMenu() {
    IMenuManager* menus = coreInterface->GetMenuManager();
    // The menu is built once, at the start that first registers the context; 3ds Max keeps it after that.
    if (!menus->RegisterMenuBarContext(navoraMenuContext, "Navora Menu Context")) return GUPRESULT_KEEP;
    IMenu* menu = GetIMenu();
    menu->SetTitle("Navora");
    menus->RegisterMenu(menu, 0);
    ActionTable* table = coreInterface->GetActionManager()->FindTable(vorlundActionTableId);
    addActionItem(menu, table, 8);
    IMenuItem* separator = GetIMenuItem();
    separator->ActAsSeparator();
    menu->AddItem(separator, -1);
    addActionItem(menu, table, 5);
    addActionItem(menu, table, 22);
    addActionItem(menu, table, 21);

    IMenu* bar = menus->GetMainMenuBar();
    IMenuItem* barItem = GetIMenuItem();
    barItem->SetSubMenu(menu);
    bar->AddItem(barItem, bar->NumItems() - 1);
    menus->UpdateMenuBar();
    return GUPRESULT_KEEP;
}

}  // namespace

DWORD VorlundMax::Start() {
    gupInstance = this;
    // 3ds Max asks for the action table before Start, which sets the release; read it here as well, so
    // that the viewport filter never depends on that order.
    maxRelease = static_cast<int>(Get3DSMAXVersion() >> 16);
    subclassMaxMainWindow();
    subclassViewportWindows();
    // Once active, the callback is 3ds Max's until it shuts down; one it refuses (the table was never
    // registered) is nobody's but ours.
    auto* callback = new aCallback(this);
    if (!coreInterface->GetActionManager()->ActivateActionTable(callback, vorlundActionTableId)) delete callback;
    findToolbarControls();
    loadOptions();
    if (readNavoraPopupFlag()) openHelpPopup(coreInterface->GetMAXHWnd());
    ExecuteStringScript(frameViewScript());
    return buildNavoraMenu();
}
