// Action tables and the action manager. A plug-in's table answers its texts from the plug-in's string
// table and runs its items through the callback activated for it; the host's own tables hold items that
// toggle their checked state when executed, which is all that plug-ins observe of 3ds Max's commands.
#include "host_state.h"

#include <map>
#include <set>

namespace maxsim::detail {

namespace {

// The buffer starts empty, so an id without a string gives "". LoadStringA cuts a text that
// doesn't fit, so at most 255 characters come back.
std::string loadText(HINSTANCE instance, int id) {
    char buffer[256] = "";
    LoadStringA(instance, static_cast<UINT>(id), buffer, sizeof buffer);
    return buffer;
}

// How the trace names an action: its table's name, its id and, when it has one, its name.
std::string actionLabel(const std::string& table, int id, const std::string& name) {
    // An action with a name reads "Main UI":40105 "Transform Gizmo Toggle", one without reads
    // "Track View":230.
    return "\"" + table + "\":" + std::to_string(id) + (name.empty() ? "" : " \"" + name + "\"");
}

// The label is built once, in the constructor, so the name passed when the item is first created
// is the one the trace shows from then on.
class ToggleItem : public ActionItem {
  public:
    ToggleItem(ActionTableId table, const std::string& tableName, int id, const std::string& name)
        : table_(table), id_(id), label_(actionLabel(tableName, id, name)) {}
    int GetId() override { return id_; }
    // Returns TRUE even when the action is stuck, so a caller learns whether the state switched
    // only by reading IsChecked afterwards.
    BOOL ExecuteAction() override {
        // Recorded before the stuck test, so that refused executions are counted too.
        state().executed.push_back({table_, id_});
        if (state().stuckActions.count({table_, id_})) {
            traceLine("  action " + label_ + " executed, stuck");
            return TRUE;
        }
        checked = !checked;
        // Toolbar buttons show the state of their action.
        if (table_ == 0 && id_ == 59231)
            maxsim::setButtonChecked(state().windows.selectionLockButton, checked);
        if (table_ == 0 && id_ == 40074) maxsim::setButtonChecked(state().windows.angleSnapButton, checked);
        traceLine("  action " + label_ + " executed, now " + (checked ? "checked" : "unchecked"));
        return TRUE;
    }
    BOOL IsChecked() override { return checked ? TRUE : FALSE; }
    void GetMenuText(TSTR& text) override { text = ("action " + std::to_string(id_)).c_str(); }
    void GetDescriptionText(TSTR& text) override { GetMenuText(text); }
    bool checked = false;

  private:
    ActionTableId table_;
    int id_;
    std::string label_;
};

// Keeps its items in a map by command id, so that the driver reaches the concrete ToggleItem and
// its checked field, which ActionItem doesn't offer. The table's id doubles as its context id.
class HostTable : public ActionTable {
  public:
    HostTable(ActionTableId id, const char* name) : ActionTable(id, id, name) {}
    // Finds the item or creates it unchecked, so it never returns null. The name counts only on
    // creation: item(40105) after the table is built returns the existing "Transform Gizmo Toggle"
    // and ignores the empty default.
    ToggleItem* item(int cmdId, const std::string& name = "") {
        auto it = toggles_.find(cmdId);
        if (it != toggles_.end()) return it->second;
        auto* t = new ToggleItem(GetId(), GetName(), cmdId, name);
        toggles_[cmdId] = t;
        AppendOperation(t);
        return t;
    }

  private:
    std::map<int, ToggleItem*> toggles_;
};

// Tables stay in the order they were registered. The pointers are raw: resetActionTables decides
// which of them are freed.
struct Registry {
    std::vector<ActionTable*> tables;
    std::map<ActionContextId, std::string> contexts;
};

// Allocated once and never deleted, so plug-in code that runs during static destruction can still
// reach it.
Registry& registry() {
    static auto* r = new Registry;
    return *r;
}

// The cast gives null when the id belongs to a plug-in's table, which keeps the driver functions
// built on this from changing a plug-in's items.
HostTable* hostTable(ActionTableId id) {
    for (ActionTable* t : registry().tables)
        if (t->GetId() == id) return dynamic_cast<HostTable*>(t);
    return nullptr;
}

}  // namespace

// An item of a plug-in's table: its state comes from the table, its execution goes to the callback.
class ActionTableItem : public ActionItem {
  public:
    // Keeps a copy of the description but only a pointer to the table. The table creates and
    // deletes its items, so the pointer holds as long as the item does.
    ActionTableItem(ActionTable* table, const ActionDescription& d) : table_(table), d_(d) {}
    int GetId() override { return d_.mCmdID; }
    BOOL ExecuteAction() override {
        // Looked up on each execution, since activation can set, replace or clear the callback at
        // any time. Without one the execution is still traced, and the result is FALSE.
        ActionCallback* callback = table_->GetCallback();
        TSTR name;
        table_->GetDescriptionText(d_.mCmdID, name);
        traceLine("  plug-in action " + actionLabel(table_->GetName(), d_.mCmdID, name.data()) +
                  (callback ? "" : " (no callback)"));
        return callback ? callback->ExecuteAction(d_.mCmdID) : FALSE;
    }
    BOOL IsChecked() override { return table_->IsChecked(d_.mCmdID); }
    BOOL IsEnabled() override { return table_->IsEnabled(d_.mCmdID); }
    BOOL IsItemVisible() override { return table_->IsItemVisible(d_.mCmdID); }
    void GetMenuText(TSTR& text) override { table_->GetMenuText(d_.mCmdID, text); }
    void GetDescriptionText(TSTR& text) override { table_->GetDescriptionText(d_.mCmdID, text); }

  private:
    ActionTable* table_;
    ActionDescription d_;
};

void resetActionTables() {
    Registry& r = registry();
    // A plug-in's tables are its own and outlive the session (plug-ins may still point at them); the
    // host's tables, and the callbacks still active when the session ends, are the host's to free.
    std::set<ActionCallback*> callbacks;
    for (ActionTable* t : r.tables) {
        // Callbacks are gathered in a set because one callback may be active on several tables and
        // must be deleted only once.
        if (ActionCallback* callback = t->GetCallback()) callbacks.insert(callback);
        // Plug-in tables live on after this, so they must not keep a pointer to a callback that is
        // deleted below.
        t->SetCallback(nullptr);
        if (dynamic_cast<HostTable*>(t)) delete t;
    }
    for (ActionCallback* callback : callbacks) delete callback;
    // A plug-in table that outlives the session is unknown to the manager from here on, until it
    // is registered again. A second call right after finds nothing to do.
    r.tables.clear();
    r.contexts.clear();
}

// The actions plug-ins are known to look up, named where what they do is known here; the transform gizmo
// (40105) starts shown.
void buildHostActionTables() {
    // Expects an emptied registry: it adds its tables without checking for ids already in use, and
    // lookups return the first match.
    struct Table {
        ActionTableId id;
        const char* name;
        std::vector<std::pair<int, const char*>> items;
    };
    std::vector<Table> tables = {
        {0,
         "Main UI",
         {{40072, "Snaps Toggle"},
          {40074, "Angle Snap Toggle"},
          {40105, "Transform Gizmo Toggle"},
          {59231, "Selection Lock Toggle"}}},
        {1,
         "Track View",
         {{230, ""}, {380, ""}, {480, ""}, {2020, ""}, {2030, ""}, {2040, ""}, {40328, "Move Keys"}}},
        {0x4B0F747F, "Snaps", {{50067, "Grid"}, {50069, ""}, {50073, "Points"}, {50075, "Curves"}}},
        {0x7BD55E42,
         "Unwrap UVW",
         {{40007, ""}, {40008, ""}, {40009, ""}, {40020, "Move"}, {40033, ""}, {40034, ""}, {40087, ""}}}};
    for (const Table& t : tables) {
        auto* table = new HostTable(t.id, t.name);
        for (const auto& [id, name] : t.items) table->item(id, name);
        registry().tables.push_back(table);
    }
    // Sets the field directly, so that the starting state leaves no execution in the trace or the
    // count.
    hostTable(0)->item(40105)->checked = true;
}

// Null only when no host table has this id. An action id that the table lacks is created on the
// spot, unchecked.
ActionItem* hostAction(ActionTableId table, int id) {
    HostTable* t = hostTable(table);
    return t ? t->item(id) : nullptr;
}

}  // namespace maxsim::detail

using namespace maxsim::detail;

// Copies each entry of pOps and makes one item for it, in the same order. The items point back to
// this object, so it must stay at its address while they live.
ActionTable::ActionTable(ActionTableId id, ActionContextId contextId, TSTR& name, HACCEL, int numIds,
                         ActionDescription* pOps, HINSTANCE hInst)
    : id_(id), contextId_(contextId), name_(name), instance_(hInst) {
    for (int i = 0; i < numIds; ++i) {
        descriptions_.push_back(pOps[i]);
        items_.push_back(new ActionTableItem(this, pOps[i]));
    }
}

// Leaves the descriptions empty, so the text lookups below find nothing for such a table; its
// items answer their own texts.
ActionTable::ActionTable(ActionTableId id, ActionContextId contextId, const MCHAR* name)
    : id_(id), contextId_(contextId), name_(name) {}

ActionTable::~ActionTable() {
    for (ActionItem* item : items_) delete item;
}

// Returns the first match, so of two items with the same command id the later one can't be reached
// here.
ActionItem* ActionTable::GetAction(int cmdId) {
    for (ActionItem* item : items_)
        if (item->GetId() == cmdId) return item;
    return nullptr;
}

// An unknown command id returns FALSE and leaves buttonText as it was. A known id whose string is
// absent returns TRUE with an empty text.
BOOL ActionTable::GetButtonText(int cmdId, TSTR& buttonText) {
    for (const ActionDescription& d : descriptions_) {
        if (d.mCmdID != cmdId) continue;
        buttonText = loadText(instance_, d.mShortNameResourceID).c_str();
        return TRUE;
    }
    return FALSE;
}

// Menus show the description: of the two string ids used here, the short name serves only the
// button text.
BOOL ActionTable::GetMenuText(int cmdId, TSTR& menuText) {
    return GetDescriptionText(cmdId, menuText);
}

BOOL ActionTable::GetDescriptionText(int cmdId, TSTR& descText) {
    for (const ActionDescription& d : descriptions_) {
        if (d.mCmdID != cmdId) continue;
        descText = loadText(instance_, d.mDescriptionResourceID).c_str();
        return TRUE;
    }
    return FALSE;
}

// The first registration wins: a repeated id returns FALSE and keeps the earlier name. A null name
// is stored as an empty one.
BOOL IActionManager::RegisterActionContext(ActionContextId contextId, const MCHAR* pName) {
    auto& contexts = registry().contexts;
    if (contexts.count(contextId)) return FALSE;
    contexts[contextId] = pName ? pName : "";
    traceLine("  action context " + hex(contextId) + " \"" + contexts[contextId] + "\" registered");
    return TRUE;
}

// Refuses null and an id already in the list, host tables included, since FindTable could never
// return the second one. The table stays the plug-in's own and must outlive its registration.
BOOL IActionManager::RegisterActionTable(ActionTable* pTable) {
    if (!pTable || FindTable(pTable->GetId())) return FALSE;
    registry().tables.push_back(pTable);
    return TRUE;
}

ActionTable* IActionManager::FindTable(ActionTableId id) {
    for (ActionTable* t : registry().tables)
        if (t->GetId() == id) return t;
    return nullptr;
}

// A callback still active when the session ends is deleted by resetActionTables, so it must come
// from new and must not be freed by the plug-in while it is active.
BOOL IActionManager::ActivateActionTable(ActionCallback* pCallback, ActionTableId id) {
    ActionTable* t = FindTable(id);
    if (!t) return FALSE;
    t->SetCallback(pCallback);
    traceLine("  action table \"" + std::string(t->GetName()) + "\" activated");
    return TRUE;
}

// Clears whatever callback is active, whichever one is passed. It isn't deleted here, and
// resetActionTables no longer sees it, so freeing it falls to the caller.
BOOL IActionManager::DeactivateActionTable(ActionCallback*, ActionTableId id) {
    ActionTable* t = FindTable(id);
    if (!t) return FALSE;
    t->SetCallback(nullptr);
    return TRUE;
}

int IActionManager::NumActionTables() {
    return static_cast<int>(registry().tables.size());
}

// An index out of range gives null. The four host tables come first, so the first table registered
// after startHost has index 4.
ActionTable* IActionManager::GetTable(int i) {
    auto& tables = registry().tables;
    return i >= 0 && i < static_cast<int>(tables.size()) ? tables[static_cast<size_t>(i)] : nullptr;
}

IActionManager* Interface::GetActionManager() {
    static IActionManager manager;
    return &manager;
}

namespace maxsim {

// False also covers a table that is absent or a plug-in's. Asking about an unknown id of a host
// table creates that item, unchecked.
bool actionChecked(ActionTableId table, int id) {
    ActionItem* item = hostAction(table, id);
    return item && item->IsChecked();
}

// Writes the state without executing the action: nothing is traced or counted, and a stuck action
// changes too.
void setActionChecked(ActionTableId table, int id, bool checked) {
    if (HostTable* t = hostTable(table)) t->item(id)->checked = checked;
}

std::vector<std::pair<ActionTableId, int>> executedActions() {
    return state().executed;
}

// The mark is kept by table and id, so it can be set before the item exists. It belongs to the
// session state and is gone after startHost.
void setActionStuck(ActionTableId table, int id, bool stuck) {
    if (stuck)
        state().stuckActions.insert({table, id});
    else
        state().stuckActions.erase({table, id});
}

}  // namespace maxsim
