// Shorthands for the kinds of command-table rows, and the table's sections in menu order.
#pragma once

#include "zemCommandTable.h"

#include <vector>

namespace zemRows {

using Handler = void (*)();

zemCommandRow item(const char* name, const char* label, const char* path, const char* mel);
zemCommandRow imageItem(const char* name, const char* label, const char* path, const char* image,
                        const char* mel);
zemCommandRow handlerItem(const char* name, const char* label, const char* path, Handler handler);
zemCommandRow imageHandlerItem(const char* name, const char* label, const char* path, const char* image,
                               Handler handler);
zemCommandRow checkBoxItem(const char* name, const char* label, const char* path, Handler handler);
// A menu item that calls vL_DoCmd itself; such rows get no runtime command.
zemCommandRow directItem(const char* name, const char* label, const char* path, const char* mel);
// A press or release row: a runtime command for a hotkey, no menu item.
zemCommandRow hotkey(const char* name, const char* label, Handler handler);
zemCommandRow divider(const char* path = "");

// The sections, each appending its rows in order.
void appendViewRows(std::vector<zemCommandRow>& rows);
void appendEditPolyRows(std::vector<zemCommandRow>& rows);
void appendFileAndHotkeyRows(std::vector<zemCommandRow>& rows);
void appendWindowAndHelpRows(std::vector<zemCommandRow>& rows);

}  // namespace zemRows
