// The option table: its build at library load, the typed setters, and the optionVar MEL that keeps
// saved options from one session to the next.
#include "zemOptionTable.h"

#include <maya/MDoubleArray.h>
#include <maya/MGlobal.h>

#include <cmath>

#include "context/zemManipContext.h"
#include "melText.h"
#include "zemOptionRows.h"

namespace {

void copyDefault(zemOptionRow& row) {
    switch (row.type) {
        case kOptionInt:
            row.intValue = row.defaultInt;
            break;
        case kOptionString:
            row.stringValue = row.defaultString;
            break;
        case kOptionDouble:
            row.doubleValue = row.defaultDouble;
            break;
        case kOptionColor:
            row.colorValue = row.defaultColor;
            break;
    }
}

bool knownType(const zemOptionRow& row) {
    return row.type >= kOptionInt && row.type <= kOptionColor;
}

bool atDefault(const zemOptionRow& row) {
    switch (row.type) {
        case kOptionInt:
            return row.intValue == row.defaultInt;
        case kOptionString:
            return row.stringValue == row.defaultString;
        case kOptionDouble:
            return row.doubleValue == row.defaultDouble;  // a NaN never equals
        case kOptionColor:
            return row.colorValue == row.defaultColor;
    }
    return false;
}

MStatus runQuietly(const MString& mel) {
    return MGlobal::executeCommand(mel, false, false);
}

// A scalar optionVar as text; arrays do not read back as a scalar option.
bool queryText(const MString& query, MString& text) {
    return MGlobal::executeCommand(query, text, false, false) == MS::kSuccess;
}

template <typename Value>
void setChecked(int slot, zemOptionType type, Value zemOptionRow::*field, const Value& value) {
    zemOptionRow& row = gOptionTable[slot];
    if (row.type != type) return;
    // An option that takes effect on the tool (the soft selection, the mode, the frame) ends a gesture
    // running meanwhile first, as its release would: the gesture is applied once, from its own start.
    if (row.onChange && currentManipContext) currentManipContext->endDragForOutsideChange();
    row.*field = value;
    ++row.writes;
    if (row.onChange) row.onChange();
}

}  // namespace

double heldToRange(const zemOptionRow& row, double value) {
    const double held = !(value >= row.minValue) ? row.minValue : value > row.maxValue ? row.maxValue : value;
    return row.type == kOptionInt ? std::trunc(held) : held;
}

MColor heldToRange(const zemOptionRow& row, const MColor& value) {
    MColor held;
    for (int i = 0; i < 4; ++i) held[i] = static_cast<float>(heldToRange(row, static_cast<double>(value[i])));
    return held;
}

zemOptionTable& buildOptionTable() {
    // Built on first use, so a reader in any static initialiser finds it; never freed, so it stays
    // valid through the library's and the process's shutdown.
    static zemOptionTable* const table = [] {
        auto* built = new zemOptionTable;
        fillOptionRows(*built);
        for (zemOptionRow& row : built->slots) copyDefault(row);
        for (zemOptionRow& row : built->slots) loadOption(row);
        return built;
    }();
    return *table;
}

// Built while the library loads, so the saved values are in place before initializePlugin runs.
zemOptionTable& gOptionTable = buildOptionTable();

MString getOptionString(int slot) {
    return gOptionTable[slot].stringValue;
}

MColor getOptionColor(int slot) {
    return gOptionTable[slot].colorValue;
}

void setOptionInt(int slot, int32_t value) {
    const int32_t held = static_cast<int32_t>(heldToRange(gOptionTable[slot], static_cast<double>(value)));
    setChecked(slot, kOptionInt, &zemOptionRow::intValue, held);
}

void setOptionString(int slot, const MString& value) {
    setChecked(slot, kOptionString, &zemOptionRow::stringValue, value);
}

void setOptionDouble(int slot, double value) {
    setChecked(slot, kOptionDouble, &zemOptionRow::doubleValue, heldToRange(gOptionTable[slot], value));
}

void setOptionColor(int slot, const MColor& value) {
    setChecked(slot, kOptionColor, &zemOptionRow::colorValue, heldToRange(gOptionTable[slot], value));
}

bool findOptionIndex(const char* name, int& slot) {
    if (!name || !*name) return false;
    for (int i = 0; i < kOptionSlotCount; ++i) {
        if (gOptionTable[i].name == name) {
            slot = i;
            return true;
        }
    }
    return false;
}

MString optionVarName(const zemOptionRow& row) {
    return "ZEM_" + row.name;
}

bool resetOptionToDefault(int slot) {
    zemOptionRow& row = gOptionTable[slot];
    if (!row.saved || !knownType(row)) return false;
    copyDefault(row);
    return true;
}

bool loadOption(zemOptionRow& row) {
    if (!row.saved) return false;
    const MString var = optionVarName(row);
    int exists = 0;
    MGlobal::executeCommand("optionVar -ex " + var, exists, false, false);
    if (!exists) return false;

    // A value edited by hand may be of another kind than the option: then the option keeps its value.
    const MString query = "optionVar -q " + var;
    MString text;
    switch (row.type) {
        case kOptionInt:
            if (!queryText(query, text) || !text.isInt()) return false;
            row.intValue = static_cast<int32_t>(heldToRange(row, static_cast<double>(text.asInt())));
            return true;
        case kOptionString:
            if (!queryText(query, text)) return false;
            row.stringValue = text;
            return true;
        case kOptionDouble: {
            // The text tells whether it is a number; the number itself is read at full precision.
            double value = 0.0;
            if (!queryText(query, text) || !text.isDouble()) return false;
            if (MGlobal::executeCommand(query, value, false, false) != MS::kSuccess) return false;
            row.doubleValue = heldToRange(row, value);
            return true;
        }
        case kOptionColor: {
            MDoubleArray values;
            if (MGlobal::executeCommand(query, values, false, false) != MS::kSuccess) return false;
            if (values.length() != 4) return false;
            // Held before narrowing: a component too large for a float would read as infinite.
            row.colorValue = MColor(static_cast<float>(heldToRange(row, values[0])),
                                    static_cast<float>(heldToRange(row, values[1])),
                                    static_cast<float>(heldToRange(row, values[2])),
                                    static_cast<float>(heldToRange(row, values[3])));
            return true;
        }
    }
    return false;
}

void loadAllOptions() {
    for (zemOptionRow& row : gOptionTable.slots) loadOption(row);
}

bool revertOption(zemOptionRow& row) {
    // A saved value equal to the default has no optionVar, so the default is what comes back then.
    if (!row.saved || !knownType(row)) return false;
    copyDefault(row);
    loadOption(row);
    return true;
}

void revertAllOptions() {
    for (zemOptionRow& row : gOptionTable.slots) revertOption(row);
}

bool saveOption(zemOptionRow& row, MString* melOut) {
    if (!row.saved || !knownType(row)) return false;
    const MString var = optionVarName(row);
    MString mel;
    if (atDefault(row)) {
        mel = "optionVar -rm " + var;
    } else {
        switch (row.type) {
            case kOptionInt:
                mel = "optionVar -iv " + var + " " + static_cast<double>(row.intValue);
                break;
            case kOptionString:
                // Line breaks and tabs are escaped too, so a multi-line command survives as it is.
                mel = "optionVar -sv " + var + " \"" + melStringBody(row.stringValue.asChar()).c_str() + "\"";
                break;
            case kOptionDouble:
                mel = "optionVar -fv " + var + " " + row.doubleValue;
                break;
            case kOptionColor: {
                const MColor& c = row.colorValue;
                mel = "optionVar -fv " + var + " " + static_cast<double>(c.r) + " -fva " + var + " " +
                      static_cast<double>(c.g) + " -fva " + var + " " + static_cast<double>(c.b) + " -fva " +
                      var + " " + static_cast<double>(c.a);
                break;
            }
        }
    }
    if (melOut)
        *melOut = mel;
    else
        runQuietly(mel);
    return true;
}

void saveAllOptions() {
    MString text;
    for (zemOptionRow& row : gOptionTable.slots) {
        MString mel;
        if (!saveOption(row, &mel)) continue;
        text += mel;
        text += ";";
    }
    if (text.length() != 0) runQuietly(text);
}
