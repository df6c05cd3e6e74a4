// Action tables: commands a plug-in offers for hotkeys, menus and toolbars, their items, the callback that
// runs them and the action manager that keeps every table of the session by id.
#pragma once

#include "max.h"
#include "maxicon.h"

#include <vector>

#pragma GCC visibility push(default)

// A table is built either from an array of these descriptions or, through the protected
// constructor and AppendOperation, from ready-made items. Commands are identified by number: the
// table answers queries by command id, and ActionCallback::ExecuteAction receives such an id. The
// manager ties a callback to a table when the table is activated, naming the table by its own id.
struct ActionDescription {
    int mCmdID;
    int mDescriptionResourceID;
    int mShortNameResourceID;
    int mCategoryResourceID;
};

// A derived item must supply its id, action, checked state and both texts; unless overridden, it
// counts as enabled and visible.
class ActionItem {
  public:
    virtual ~ActionItem() = default;
    virtual int GetId() = 0;
    virtual BOOL ExecuteAction() = 0;
    virtual BOOL IsChecked() = 0;
    virtual BOOL IsEnabled() { return TRUE; }
    virtual BOOL IsItemVisible() { return TRUE; }
    virtual void GetMenuText(TSTR& menuText) = 0;
    virtual void GetDescriptionText(TSTR& descText) = 0;
};

class ActionCallback {
  public:
    virtual ~ActionCallback() = default;
    virtual BOOL ExecuteAction(int id) = 0;
    virtual void* GetDynamicMenu(int id, HWND hwnd, void* m) { return nullptr; }
};

class ActionTable {
  public:
    // pOps points to numIds entries; the pointer carries no length, so the count must match the
    // array. The name is a non-const reference and needs a named TSTR, not a temporary.
    ActionTable(ActionTableId id, ActionContextId contextId, TSTR& name, HACCEL hDefaults, int numIds,
                ActionDescription* pOps, HINSTANCE hInst);
    virtual ~ActionTable();
    // Suits only a table made with new, and the caller must not touch the table afterwards. A
    // table stored otherwise has to override this.
    virtual void DeleteThis() { delete this; }
    virtual BOOL GetButtonText(int cmdId, TSTR& buttonText);
    virtual BOOL GetMenuText(int cmdId, TSTR& menuText);
    virtual BOOL GetDescriptionText(int cmdId, TSTR& descText);
    virtual BOOL IsChecked(int cmdId) { return FALSE; }
    virtual BOOL IsItemVisible(int cmdId) { return TRUE; }
    virtual BOOL IsEnabled(int cmdId) { return TRUE; }
    virtual MaxIcon* GetIcon(int cmdId) { return nullptr; }

    ActionTableId GetId() { return id_; }
    ActionContextId GetContextId() { return contextId_; }
    const MCHAR* GetName() { return name_.data(); }
    int Count() { return static_cast<int>(items_.size()); }
    // Takes a position from 0 to Count() - 1, unchecked, and not a command id: the first item is
    // [0] even if its id is 500.
    ActionItem* operator[](int index) { return items_[static_cast<size_t>(index)]; }
    ActionItem* GetAction(int cmdId);
    ActionCallback* GetCallback() { return callback_; }
    // Keeps just the pointer, so the callback must live as long as it can be reached through
    // GetCallback.
    void SetCallback(ActionCallback* callback) { callback_ = callback; }

  protected:
    // Tables that hold items of their own (the host's tables).
    ActionTable(ActionTableId id, ActionContextId contextId, const MCHAR* name);
    // The order of the calls sets each item's index.
    void AppendOperation(ActionItem* item) { items_.push_back(item); }

  private:
    ActionTableId id_;
    ActionContextId contextId_;
    TSTR name_;
    // Stays null in a table built by the protected constructor, which takes no module handle.
    HINSTANCE instance_ = nullptr;
    std::vector<ActionDescription> descriptions_;
    std::vector<ActionItem*> items_;
    ActionCallback* callback_ = nullptr;
    friend class ActionTableItem;
};

class IActionManager {
  public:
    BOOL RegisterActionContext(ActionContextId contextId, const MCHAR* pName);
    BOOL RegisterActionTable(ActionTable* pTable);
    ActionTable* FindTable(ActionTableId id);
    BOOL ActivateActionTable(ActionCallback* pCallback, ActionTableId id);
    BOOL DeactivateActionTable(ActionCallback* pCallback, ActionTableId id);
    int NumActionTables();
    ActionTable* GetTable(int i);
};

#pragma GCC visibility pop
