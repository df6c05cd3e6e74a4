// The process-wide option table: 160 typed slots read by fixed index, their setters, and their
// persistence in the "ZEM_" optionVars.
#pragma once

#include <maya/MColor.h>
#include <maya/MString.h>

#include <cmath>
#include <cstdint>

enum zemOptionType : int32_t {
    kOptionInt = 0,  // also booleans: 0 false, anything else true
    kOptionString = 1,
    kOptionDouble = 2,
    kOptionColor = 3,  // four floats r, g, b, a
};

typedef void (*zemOptionCallback)();

// One slot. Every row carries all four kinds of value; only the pair that matches `type` is used.
struct zemOptionRow {
    zemOptionType type = kOptionInt;
    MString name;  // empty: the slot holds no option
    MString stringValue;
    int32_t intValue = 0;
    double doubleValue = 0.0;
    MColor colorValue;
    MString defaultString;
    int32_t defaultInt = 0;
    double defaultDouble = 0.0;
    MColor defaultColor;
    bool saved = false;                    // persists in optionVar "ZEM_" + name
    zemOptionCallback onChange = nullptr;  // run by the setters after they store a value
    // A numeric option's values (an integer, a double, each component of a colour), as set or loaded,
    // are held to this range; the rows give every numeric option its own (zemOptionRows.cpp).
    double minValue = -HUGE_VAL, maxValue = HUGE_VAL;
    // How many times a setter stored a value, the same one too: a value put in for a while (a held
    // key's) can tell whether someone chose the option since, even the same value.
    unsigned writes = 0;
};

constexpr int kOptionSlotCount = 160;

struct zemOptionTable {
    zemOptionRow slots[kOptionSlotCount];

    zemOptionRow& operator[](int index) { return slots[index]; }
    const zemOptionRow& operator[](int index) const { return slots[index]; }
};

// Builds the table on the first call (defaults, then saved values from the optionVars) and returns
// the same table afterwards. The table is never destroyed, so it outlives the library's unload.
zemOptionTable& buildOptionTable();

// The table, as built by the library's static initialiser.
extern zemOptionTable& gOptionTable;

// Reads; integer and double options are read as gOptionTable[slot].intValue / .doubleValue.
MString getOptionString(int slot);
MColor getOptionColor(int slot);

// The ordinary way to change an option: when the slot is of the setter's type, store the value (a
// number held to the row's range) and run the slot's callback; otherwise nothing happens.
void setOptionInt(int slot, int32_t value);
void setOptionString(int slot, const MString& value);
void setOptionDouble(int slot, double value);
void setOptionColor(int slot, const MColor& value);

// The slot whose name is exactly `name` (case-sensitive); false when none, or when `name` is empty.
bool findOptionIndex(const char* name, int& slot);

MString optionVarName(const zemOptionRow& row);

// Saved options only: back to the default, without the callback. False for any other slot.
bool resetOptionToDefault(int slot);

// A number as the row keeps it: held to the row's range (not a number counts as its low end), an
// integer row's as a whole number. Each component of a colour is held the same way.
double heldToRange(const zemOptionRow& row, double value);
MColor heldToRange(const zemOptionRow& row, const MColor& value);

// The row's optionVar into its current value (a number held to the row's range). False, with the
// value unchanged, for an unsaved row, a missing optionVar, or one that does not read back as the
// row's type.
bool loadOption(zemOptionRow& row);
void loadAllOptions();
// Back to the value the row would have at the next start: its optionVar, else its default.
bool revertOption(zemOptionRow& row);
void revertAllOptions();

// Writes the row's optionVar, or removes it when the value equals the default. With `melOut` the
// MEL is handed back instead of run. False for an unsaved row.
bool saveOption(zemOptionRow& row, MString* melOut = nullptr);
// Every saved row in one MEL command.
void saveAllOptions();
