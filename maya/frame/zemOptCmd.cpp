// zemOpt's syntax, its parser and its query, edit, toggle, save, revert and default forms.
#include "zemOptCmd.h"

#include <maya/MArgDatabase.h>
#include <maya/MDoubleArray.h>
#include <maya/MGlobal.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "zemOptionTable.h"

namespace {

MStatus fail(const char* message) {
    MGlobal::displayError(message);
    return MS::kFailure;
}

MStatus invalidName(const MString& name) {
    MGlobal::displayError("zemOpt: Invalid option name specified: " + name);
    return MS::kFailure;
}

// A bound of a range as the messages show it.
std::string boundText(double bound) {
    std::ostringstream text;
    text.precision(15);
    text << bound;
    return text.str();
}

std::string rangeText(const zemOptionRow& row) {
    if (row.maxValue >= DBL_MAX) return boundText(row.minValue) + " or more";
    return boundText(row.minValue) + " to " + boundText(row.maxValue);
}

// The edit value of a numeric option, read from its text: a value MEL's integer or a double cannot
// hold (an integer past 2147483647, a number past the doubles) is out of reach and answers an error
// with the option's range; so does the text of no number at all, as a missing value. A number outside
// the option's range is kept here: the table holds it, and doIt says so.
MStatus readNumber(const MArgDatabase& parsed, unsigned int index, const zemOptionRow& row, double& value) {
    MString text;
    if (parsed.getCommandArgument(index, text) != MS::kSuccess)
        return fail("zemOpt: Required arguments are missing.");
    // Read whole, so that a number past the doubles reads as infinite rather than as no number.
    const char* begin = text.asChar();
    char* end = nullptr;
    value = std::strtod(begin, &end);
    if (end == begin || *end != '\0') return fail("zemOpt: Required arguments are missing.");
    // A number with a fraction where an integer is read is truncated, as MEL does.
    if (row.type == kOptionInt) value = std::trunc(value);
    const bool reachable =
        std::isfinite(value) && (row.type != kOptionInt || (value >= INT32_MIN && value <= INT32_MAX));
    if (reachable) return MS::kSuccess;
    MGlobal::displayError(MString("zemOpt: The value ") + text + " is out of range for " + row.name +
                          ", which takes " + rangeText(row).c_str() + ".");
    return MS::kFailure;
}

}  // namespace

MStatus zemOptCmd::parseZemOptArgs(const MArgList& args) {
    MStatus status;
    MArgDatabase parsed(zemOptSyntax(), args, &status);
    if (!status) return status;

    optionIndex = -1;
    editMode = queryMode = saveFlag = revertFlag = defaultFlag = toggleFlag = false;
    if (parsed.isFlagSet("-s"))
        saveFlag = true;
    else if (parsed.isFlagSet("-r"))
        revertFlag = true;
    else if (parsed.isFlagSet("-d"))
        defaultFlag = true;
    toggleFlag = parsed.isFlagSet("-t");

    if (parsed.isQuery()) {
        if (saveFlag || revertFlag || defaultFlag || toggleFlag)
            return fail("zemOpt: The save, revert, toggle, and default flags cannot be used in query mode.");
        queryMode = true;
    } else if (parsed.isEdit()) {
        editMode = true;
    } else if (!toggleFlag) {
        if (!saveFlag && !revertFlag && !defaultFlag) return fail("zemOpt: A valid flag must be specified.");
        // -s, -r and -d without a name apply to every option.
        if (args.length() > 1) {
            optionName.clear();
            parsed.getCommandArgument(0, optionName);
            int slot = -1;
            if (!findOptionIndex(optionName.asChar(), slot)) return invalidName(optionName);
            optionIndex = slot;
        }
        return MS::kSuccess;
    }

    optionName.clear();
    parsed.getCommandArgument(0, optionName);
    int slot = -1;
    if (!findOptionIndex(optionName.asChar(), slot)) return invalidName(optionName);
    optionIndex = slot;
    const zemOptionRow& row = gOptionTable[slot];

    if (toggleFlag) {
        // Reported, but not a failure: the rest of the command still runs.
        if (row.type != kOptionInt)
            MGlobal::displayError("zemOpt: The toggle flag only works with int options");
        return MS::kSuccess;
    }
    if (!editMode) return MS::kSuccess;

    switch (row.type) {
        case kOptionInt: {
            double value = 0;
            if (MStatus read = readNumber(parsed, 1, row, value); !read) return read;
            intArg = static_cast<int32_t>(value);
            break;
        }
        case kOptionString:
            if (parsed.getCommandArgument(1, stringArg) != MS::kSuccess)
                return fail("zemOpt: Required arguments are missing.");
            break;
        case kOptionDouble:
            if (MStatus read = readNumber(parsed, 1, row, doubleArg); !read) return read;
            break;
        case kOptionColor: {
            double rgba[4];
            for (unsigned int i = 0; i < 4; ++i)
                if (parsed.getCommandArgument(i + 1, rgba[i]) != MS::kSuccess)
                    return fail("zemOpt: Required arguments are missing.");
            // A component too large for a double reads as infinite: out of range, like any above 1.
            for (double component : rgba)
                if (component < 0.0 || component > 1.0)
                    return fail("zemOpt: Color values must be between 0.0 and 1.0.");
            colorArg = MColor(static_cast<float>(rgba[0]), static_cast<float>(rgba[1]),
                              static_cast<float>(rgba[2]), static_cast<float>(rgba[3]));
            break;
        }
    }
    return MS::kSuccess;
}

MStatus zemOptCmd::doIt(const MArgList& args) {
    MStatus status = parseZemOptArgs(args);
    if (!status) return status;

    if (toggleFlag) {
        if (gOptionTable[optionIndex].type == kOptionInt)
            setOptionInt(optionIndex, gOptionTable[optionIndex].intValue == 0 ? 1 : 0);
    } else if (queryMode) {
        const zemOptionRow& row = gOptionTable[optionIndex];
        switch (row.type) {
            case kOptionInt:
                setResult(static_cast<int>(row.intValue));
                break;
            case kOptionString:
                setResult(row.stringValue);
                break;
            case kOptionDouble:
                setResult(row.doubleValue);
                break;
            case kOptionColor: {
                MDoubleArray rgba;
                for (unsigned int i = 0; i < 4; ++i) rgba.append(row.colorValue[i]);
                setResult(rgba);
                break;
            }
        }
    } else if (editMode) {
        const zemOptionRow& row = gOptionTable[optionIndex];
        // A value outside the option's range is held to it, and the script editor says so.
        auto sayWhenHeld = [&](double given) {
            const double held = heldToRange(row, given);
            if (held == given) return;
            MGlobal::displayWarning(MString("zemOpt: ") + row.name + " takes " + rangeText(row).c_str() +
                                    ": " + boundText(given).c_str() + " is held to " +
                                    boundText(held).c_str() + ".");
        };
        switch (row.type) {
            case kOptionInt:
                sayWhenHeld(intArg);
                setOptionInt(optionIndex, intArg);
                break;
            case kOptionString:
                setOptionString(optionIndex, stringArg);
                break;
            case kOptionDouble:
                sayWhenHeld(doubleArg);
                setOptionDouble(optionIndex, doubleArg);
                break;
            case kOptionColor:
                setOptionColor(optionIndex, colorArg);
                break;
        }
    }

    if (queryMode) return MS::kSuccess;
    if (saveFlag) {
        if (optionIndex < 0)
            saveAllOptions();
        else
            saveOption(gOptionTable[optionIndex]);
    } else if (revertFlag) {
        if (optionIndex < 0)
            revertAllOptions();
        else
            revertOption(gOptionTable[optionIndex]);
    } else if (defaultFlag) {
        if (optionIndex < 0) {
            for (int slot = 0; slot < kOptionSlotCount; ++slot) resetOptionToDefault(slot);
        } else {
            resetOptionToDefault(optionIndex);
        }
    }
    return MS::kSuccess;
}

void* zemOptCmdCreator() {
    return new zemOptCmd;
}

MSyntax zemOptSyntax() {
    MSyntax syntax;
    syntax.enableEdit();
    syntax.enableQuery();
    syntax.addFlag("-s", "-save");
    syntax.addFlag("-r", "-revert");
    syntax.addFlag("-d", "-default");
    syntax.addFlag("-t", "-toggle");
    // The option name and up to four value parts; the rest are accepted and ignored.
    for (int i = 0; i < 10; ++i) syntax.addArg(MSyntax::kString);
    return syntax;
}
