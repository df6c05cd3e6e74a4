// The plug-in's action table (id and context 0x737D5FB8) and the callback that carries out its actions.
#pragma once

#include <actiontable.h>
#include <gup.h>

const ActionTableId vorlundActionTableId = 0x737D5FB8;

class VorlundActionTable : public ActionTable {
  public:
    VorlundActionTable(TSTR& name, int rowCount);
    BOOL IsChecked(int cmdId) override;
    BOOL IsItemVisible(int cmdId) override;
    BOOL IsEnabled(int cmdId) override { return TRUE; }
    MaxIcon* GetIcon(int cmdId) override;
};

class aCallback : public ActionCallback {
  public:
    explicit aCallback(GUP* plugin) : plugin_(plugin) {}
    BOOL ExecuteAction(int cmdId) override;

  private:
    GUP* plugin_;
};

// The table, built at the first request for the release of that moment (16 rows below release 7000, 20
// from it); every request sets maxRelease and registers the table's context.
ActionTable* vorlundActionTable();
