// The command table as users know it: every row's name, label, menu path, kind, image and action,
// written out independently of the plug-in's own row helpers.
#pragma once

#include <vector>

enum ExpectedKind { Item, Direct, CheckBox, Hotkey, Divider };

struct ExpectedRow {
    int position;  // from 1
    const char* name;
    const char* label;
    const char* path;
    ExpectedKind kind;
    const char* image;
    const char* action;  // the MEL text, or "handler:" and the handler's name
};

const std::vector<ExpectedRow>& expectedCommandRows();
