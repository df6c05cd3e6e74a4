// The option table's setters, name lookup, reset, and its persistence: the exact optionVar MEL, values
// that come back unchanged through the preferences file, and hand-edited values that do not fit.
#include "optionsTestSupport.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "frame/zemOptionRows.h"

namespace S = zemOptionSlot;

using options_Table = OptionsHostTest;

// Drives the global option table through its setters, lookup, reset, save, load and revert,
// against a simulated Maya that keeps optionVars, a preferences file and a log of executed MEL.
// Values written straight into a row bypass the setter, which lets a test prepare a state without
// running a callback or holding the number to its range. Saving turns rows into MEL, and loading
// reads the optionVars back into rows. Tests that repeat cases restore the defaults between them,
// because the table is shared.
TEST_F(options_Table, SettersStoreOnlyValuesOfTheSlotsTypeAndThenRunItsCallback) {
    {
        // Counts the callback runs of this one slot. Each counter sits in a block of its own, so
        // it is gone before the next one is made.
        CallbackCounter runs(S::selClickSlop);
        setOptionString(S::selClickSlop, "9");
        setOptionDouble(S::selClickSlop, 9.0);
        setOptionColor(S::selClickSlop, MColor(1, 1, 1, 1));
        // Three setters of the wrong type leave the default 4 in place and are not converted, not
        // even the "9" or the 9.0. A refused value does not run the callback either.
        EXPECT_EQ(gOptionTable[S::selClickSlop].intValue, 4);
        EXPECT_EQ(runs.count(), 0);
        setOptionInt(S::selClickSlop, 9);
        EXPECT_EQ(gOptionTable[S::selClickSlop].intValue, 9);
        EXPECT_EQ(runs.count(), 1);
    }
    {
        CallbackCounter runs(S::manipType);
        setOptionInt(S::manipType, 3);
        EXPECT_EQ(getOptionString(S::manipType), "move");
        setOptionString(S::manipType, "rotate");
        EXPECT_EQ(getOptionString(S::manipType), "rotate");
        // The same value again still runs the callback: writers rely on it to re-apply a mode.
        setOptionString(S::manipType, "rotate");
        // Two runs come from the two "rotate" calls; the refused integer before them adds none.
        EXPECT_EQ(runs.count(), 2);
    }
    {
        CallbackCounter runs(S::manipSize);
        setOptionDouble(S::manipSize, 80.5);
        setOptionColor(S::connectColor, MColor(0.5F, 0.25F, 0, 1));
        EXPECT_EQ(gOptionTable[S::manipSize].doubleValue, 80.5);
        EXPECT_EQ(getOptionColor(S::connectColor), MColor(0.5F, 0.25F, 0, 1));
        // Setting connectColor does not count, as the counter watches manipSize only.
        EXPECT_EQ(runs.count(), 1);
    }
}

TEST_F(options_Table, FindsOptionsByTheirExactName) {
    // The lookup is exact: a different case or a trailing space is a miss, and a null name is
    // reported as not found instead of being read.
    const struct {
        const char* name;
        int slot;  // -1: not found
    } cases[] = {
        {"useSoftSel", 0},
        {"selectOption", 159},
        {"connectCuMLmbMap", 142},
        {"useZemOnSelModeChange", 41},
        {"connectCurMmbMap", -1},
        {"UseSoftSel", -1},
        {"useSoftSel ", -1},
        {"", -1},
        {nullptr, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name ? c.name : "(null)");
        // The value -7 is neither a slot nor the -1 of the case table, so it shows that a failed
        // lookup leaves the output alone. Callers must test the return value before they use the
        // slot.
        int slot = -7;
        EXPECT_EQ(findOptionIndex(c.name, slot), c.slot >= 0);
        EXPECT_EQ(slot, c.slot >= 0 ? c.slot : -7);
    }
    EXPECT_EQ(optionVarName(gOptionTable[S::useZemOnXformToolChange]), "ZEM_useZemOnXformToolChange");
}

TEST_F(options_Table, ResetTouchesSavedOptionsOnlyAndRunsNoCallback) {
    CallbackCounter runs(S::selClickSlop);
    // Written directly, since going through the setter would run the callback and spoil the count
    // of 0 expected at the end.
    gOptionTable[S::selClickSlop].intValue = 11;
    gOptionTable[S::manipType].stringValue = "scale";
    EXPECT_TRUE(resetOptionToDefault(S::selClickSlop));
    // An unsaved option is refused and keeps its current value: manipType stays "scale" and does
    // not go back to "move". Slot 48 is empty and is refused in the same way.
    EXPECT_FALSE(resetOptionToDefault(S::manipType));
    EXPECT_FALSE(resetOptionToDefault(48));
    EXPECT_EQ(gOptionTable[S::selClickSlop].intValue, 4);
    EXPECT_EQ(getOptionString(S::manipType), "scale");
    EXPECT_EQ(runs.count(), 0);
}

TEST_F(options_Table, SaveWritesTheOptionVarOfItsTypeOrRemovesADefault) {
    gOptionTable[S::selClickSlop].intValue = -7;
    gOptionTable[S::softSelFalloff].doubleValue = 2.5;
    gOptionTable[S::softSelOuterColor].colorValue = MColor(0.25F, 0.5F, 1.0F, 0.75F);
    // Holds a quote, a backslash, a newline, a tab and a carriage return. Each must be escaped in
    // the MEL text, or the string literal would end early or read back differently.
    gOptionTable[S::tabPressCmd].stringValue = "print \"a\\b\";\n\tvL_paintPress;\r";
    // A colour starts with -fv, which replaces whatever the variable held, and appends the other
    // three components with -fva. Appending all four would leave old components in front. The last
    // two options are at their defaults and give a removal.
    const struct {
        int slot;
        const char* mel;
    } cases[] = {
        {S::selClickSlop, "optionVar -iv ZEM_selClickSlop -7"},
        {S::softSelFalloff, "optionVar -fv ZEM_softSelFalloff 2.5"},
        {S::softSelOuterColor,
         "optionVar -fv ZEM_softSelOuterColor 0.25 -fva ZEM_softSelOuterColor 0.5 -fva ZEM_softSelOuterColor "
         "1 "
         "-fva ZEM_softSelOuterColor 0.75"},
        {S::tabPressCmd, "optionVar -sv ZEM_tabPressCmd \"print \\\"a\\\\b\\\";\\n\\tvL_paintPress;\\r\""},
        {S::manipSize, "optionVar -rm ZEM_manipSize"},
        {S::connectColor, "optionVar -rm ZEM_connectColor"},
    };
    for (const auto& c : cases) {
        MString mel;
        EXPECT_TRUE(saveOption(gOptionTable[c.slot], &mel));
        EXPECT_EQ(mel, c.mel);
    }
    EXPECT_TRUE(mayasim::execLog().empty()) << "with an out string nothing runs";

    // A refused save must not touch the caller's string, so text gathered from several options is
    // not disturbed by an unsaved or empty slot.
    MString untouched = "untouched";
    EXPECT_FALSE(saveOption(gOptionTable[S::manipType], &untouched));
    EXPECT_FALSE(saveOption(gOptionTable[48], &untouched));
    EXPECT_EQ(untouched, "untouched");

    mel("optionVar -iv ZEM_manipSize 3");
    // manipSize is at its default, so the save has to delete the stale 3; if it merely skipped
    // defaults, the next load would bring the 3 back.
    EXPECT_TRUE(saveOption(gOptionTable[S::manipSize]));
    EXPECT_EQ(optionVar("ZEM_manipSize"), nullptr);
    ASSERT_EQ(mayasim::execLog().size(), 1U);
    EXPECT_FALSE(mayasim::execLog()[0].display);
    // Run without undo, so that saving preferences does not become a step the user can undo.
    EXPECT_FALSE(mayasim::execLog()[0].undo);
}

TEST_F(options_Table, SavedValuesComeBackUnchangedThroughThePreferencesFile) {
    // Includes a comment marker and a backslash directly before a line break, two places where a
    // MEL string or the preferences file could be misread.
    const MString tricky = "vL_paintPress;\n\tzemCtx -e -hm \"true\"; // C:\\temp\\\r\nend";
    gOptionTable[S::selClickSlop].intValue = 12;
    gOptionTable[S::tabPressCmd].stringValue = tricky;
    gOptionTable[S::tabShiftPressCmd].stringValue = "";  // at its default: removed
    // Far below the smallest float, so it would come back as 0 if it passed through single
    // precision or a fixed number of decimals.
    gOptionTable[S::selSimTolerance].doubleValue = 1e-300;
    // The sum is 0.30000000000000004 and not 0.3; it needs 17 significant digits to survive the
    // trip through text.
    gOptionTable[S::scaleUnitMultiplier].doubleValue = 0.1 + 0.2;
    gOptionTable[S::softSelInnerColor].colorValue = MColor(0.71F, 0.1F, 1.0F / 3.0F, 0.0F);
    saveAllOptions();
    ASSERT_TRUE(mayasim::savePrefs());

    // Clearing the variables forces the values to come from the file, and restoring the defaults
    // empties the rows of them. Without either step the checks could pass on values left in
    // memory.
    mayasim::interpreter().optionVars().clear();
    ASSERT_TRUE(mayasim::interpreter().optionVars().load(mayasim::prefsFile()));
    restoreDefaults();
    loadAllOptions();

    EXPECT_EQ(gOptionTable[S::selClickSlop].intValue, 12);
    EXPECT_EQ(getOptionString(S::tabPressCmd), tricky);
    EXPECT_EQ(gOptionTable[S::selSimTolerance].doubleValue, 1e-300);
    EXPECT_EQ(gOptionTable[S::scaleUnitMultiplier].doubleValue, 0.1 + 0.2);
    EXPECT_EQ(getOptionColor(S::softSelInnerColor), MColor(0.71F, 0.1F, 1.0F / 3.0F, 0.0F));
    EXPECT_EQ(optionVar("ZEM_tabShiftPressCmd"), nullptr);
    const mel::Value* color = optionVar("ZEM_softSelInnerColor");
    ASSERT_NE(color, nullptr);
    EXPECT_EQ(color->fa.size(), 4U);
}

TEST_F(options_Table, OnlySavedOptionsLoadAndAValueOfTheWrongKindKeepsTheDefault) {
    // A value has to fit as a whole: 2.5 is not cut to 2 for an integer, an array does not stand
    // in for a single value, and a colour needs exactly four numbers, so one, three or five are
    // refused.
    const struct {
        const char* mel;
        int slot;
    } ignored[] = {
        {"optionVar -sv ZEM_manipType rotate", S::manipType},  // not a saved option
        {"optionVar -iv ZEM_useSoftSel 1", S::useSoftSel},
        {"optionVar -sv ZEM_selClickSlop \"x\"", S::selClickSlop},
        {"optionVar -fv ZEM_selClickSlop 2.5", S::selClickSlop},
        {"optionVar -iva ZEM_selClickSlop 1 -iva ZEM_selClickSlop 2", S::selClickSlop},
        {"optionVar -sv ZEM_softSelFalloff \"wide\"", S::softSelFalloff},
        {"optionVar -fva ZEM_softSelFalloff 1 -fva ZEM_softSelFalloff 2", S::softSelFalloff},
        {"optionVar -sva ZEM_symMode a -sva ZEM_symMode b", S::symMode},
        {"optionVar -fv ZEM_connectColor 0 -fva ZEM_connectColor 1 -fva ZEM_connectColor 0", S::connectColor},
        {"optionVar -fv ZEM_connectColor 0 -fva ZEM_connectColor 1 -fva ZEM_connectColor 0 -fva "
         "ZEM_connectColor 1 "
         "-fva ZEM_connectColor 1",
         S::connectColor},
        {"optionVar -fv ZEM_connectColor 0.5", S::connectColor},
        {"optionVar -sva ZEM_connectColor a -sva ZEM_connectColor b -sva ZEM_connectColor c -sva "
         "ZEM_connectColor d",
         S::connectColor},
    };
    for (const auto& c : ignored) {
        SCOPED_TRACE(c.mel);
        // Several cases use the same variable, so both the variables and the rows are put back
        // before each one.
        mayasim::interpreter().optionVars().clear();
        restoreDefaults();
        mel(c.mel);
        EXPECT_FALSE(loadOption(gOptionTable[c.slot]));
        zemOptionRow& row = gOptionTable[c.slot];
        // All four value members are compared, so a load that refuses the value but writes it into
        // a member of another type is caught too.
        EXPECT_EQ(row.intValue, row.defaultInt);
        EXPECT_EQ(row.stringValue, row.defaultString);
        EXPECT_EQ(row.doubleValue, row.defaultDouble);
        EXPECT_EQ(row.colorValue, row.defaultColor);
    }

    // Values that read back as the option's type do load.
    mayasim::interpreter().optionVars().clear();
    // An integer widens to a double, the text "8" reads as a number, and four integers make a
    // colour.
    mel("optionVar -iv ZEM_softSelFalloff 3");
    mel("optionVar -sv ZEM_selClickSlop \"8\"");
    mel("optionVar -iv ZEM_connectColor 0 -iva ZEM_connectColor 1 -iva ZEM_connectColor 1 -iva "
        "ZEM_connectColor 0");
    EXPECT_TRUE(loadOption(gOptionTable[S::softSelFalloff]));
    EXPECT_TRUE(loadOption(gOptionTable[S::selClickSlop]));
    EXPECT_TRUE(loadOption(gOptionTable[S::connectColor]));
    EXPECT_EQ(gOptionTable[S::softSelFalloff].doubleValue, 3.0);
    EXPECT_EQ(gOptionTable[S::selClickSlop].intValue, 8);
    EXPECT_EQ(getOptionColor(S::connectColor), MColor(0, 1, 1, 0));
}

TEST_F(options_Table, SaveAllRunsOneMelTextThatRemovesEveryDefault) {
    mel("optionVar -iv ZEM_selClickSlop 9");
    saveAllOptions();
    ASSERT_EQ(mayasim::execLog().size(), 1U);
    const std::string text = mayasim::execLog()[0].text;
    size_t removes = 0;
    // Searching on from at + 1 moves past the match just counted, so each removal counts once.
    for (size_t at = text.find("optionVar -rm ZEM_"); at != std::string::npos;
         at = text.find("optionVar -rm ZEM_", at + 1))
        ++removes;
    // Of the 148 options 22 are not saved, which leaves 126. Adding a saved option or changing a
    // saved flag changes this number.
    EXPECT_EQ(removes, 126U);
    EXPECT_EQ(text.find("ZEM_manipType"), std::string::npos);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // Slots 0 to 2 are unsaved, so the text opens with slots 3 and 4.
    EXPECT_EQ(text.rfind("optionVar -rm ZEM_highlightBackfacing;optionVar -rm ZEM_softSelFalloff;", 0), 0U);
    // Slot 158 is the last saved option, as 159 is not saved. The text ends in a semicolon, so
    // each removal is a finished statement.
    const std::string last = "optionVar -rm ZEM_cutSmoothingAngle;";
    EXPECT_EQ(text.substr(text.size() - last.size()), last);
    EXPECT_EQ(optionVar("ZEM_selClickSlop"), nullptr);
}

TEST_F(options_Table, RevertBringsBackTheSavedValueOrTheDefaultAndRunsNoCallback) {
    CallbackCounter runs(S::softSelFalloff);
    gOptionTable[S::softSelFalloff].doubleValue = 4.0;
    saveOption(gOptionTable[S::softSelFalloff]);
    gOptionTable[S::softSelFalloff].doubleValue = 7.0;
    // The row goes from 7 back to the stored 4, not to the default 1, so the optionVar takes
    // precedence.
    EXPECT_TRUE(revertOption(gOptionTable[S::softSelFalloff]));
    EXPECT_EQ(gOptionTable[S::softSelFalloff].doubleValue, 4.0);

    // Saved at its default the option has no optionVar; reverting still undoes the later change.
    gOptionTable[S::softSelFalloff].doubleValue = 1.0;
    saveOption(gOptionTable[S::softSelFalloff]);
    gOptionTable[S::softSelFalloff].doubleValue = 7.0;
    // There is no variable to read this time, so a plain load would leave the 7 in place.
    // Reverting has to set the default first or fall back to it.
    revertAllOptions();
    EXPECT_EQ(gOptionTable[S::softSelFalloff].doubleValue, 1.0);
    EXPECT_EQ(runs.count(), 0);

    gOptionTable[S::manipType].stringValue = "scale";
    // An unsaved option has no stored value to return to, so it is refused and "scale" stays.
    EXPECT_FALSE(revertOption(gOptionTable[S::manipType]));
    EXPECT_EQ(getOptionString(S::manipType), "scale");
}

// Every numeric option carries a range, and its default lies in it; a flag takes every integer (any
// value but 0 is on), and a colour's components go from 0 to 1.
TEST_F(options_Table, EveryNumericOptionHasARangeThatHoldsItsDefault) {
    for (int slot = 0; slot < kOptionSlotCount; ++slot) {
        const zemOptionRow& row = gOptionTable[slot];
        // Empty slots and text options have no range to check. The name test is needed because an
        // empty slot has the integer type.
        if (row.name.length() == 0 || row.type == kOptionString) continue;
        SCOPED_TRACE(row.name.asChar());
        EXPECT_LE(row.minValue, row.maxValue);
        EXPECT_TRUE(std::isfinite(row.minValue) && std::isfinite(row.maxValue));
        switch (row.type) {
            case kOptionInt:
                // Limits must fit in 32 bits, so that a number held to them can be stored in the
                // row's integer.
                EXPECT_GE(row.minValue, INT32_MIN);
                EXPECT_LE(row.maxValue, INT32_MAX);
                EXPECT_GE(row.defaultInt, row.minValue);
                EXPECT_LE(row.defaultInt, row.maxValue);
                break;
            case kOptionDouble:
                EXPECT_GE(row.defaultDouble, row.minValue);
                EXPECT_LE(row.defaultDouble, row.maxValue);
                break;
            case kOptionColor:
                EXPECT_EQ(row.minValue, 0.0);
                EXPECT_EQ(row.maxValue, 1.0);
                break;
            default:
                break;
        }
    }
}

// A number outside its option's range is held to it, whichever way it comes: a setter (a drag, MEL
// through zemOpt) or the preferences file. A pick radius of 2147483647 once made the ring search run
// until its radius overflowed; a strip of 1 pixel built quads of no area, and a pick square of no size
// picked every handle.
TEST_F(options_Table, NumbersAreHeldToTheirRangeWhenSetOrLoaded) {
    // Values are doubles so that one table serves both numeric types. Cases inside the range, such
    // as 250 or 7.5, show that a number that fits is passed through unchanged.
    const struct {
        int slot;
        double value, held;
    } cases[] = {
        {S::selectDeadSpaceRange, 2147483647, kMaxDeadSpaceRange},
        {S::tweakDeadSpaceRange, 100000, kMaxDeadSpaceRange},
        {S::selectDeadSpaceRange, 250, 250},
        {S::tweakDeadSpaceRange, -1, 0},
        {S::selectDeadSpaceRange, -2147483647.0 - 1, 0},
        {S::quaDrawStripSize, 1, 4},
        {S::quaDrawStripSize, 0, 4},
        {S::quaDrawStripSize, -5, 4},
        {S::quaDrawStripSize, 100000, 200},
        {S::quaDrawStripSize, 30, 30},
        {S::shiftSlide, -1, 0},
        {S::cutSmoothingAngle, 720, 180},
        {S::manipPickRange, 0, 1},
        {S::manipPickRange, -5, 1},
        {S::manipPickRange, 1e308, kMaxOptionPixels},
        {S::manipPickRange, 7.5, 7.5},
        {S::selSimTolerance, -1, 0},
        {S::selSimTolerance, 0.25, 0.25},
        {S::softSelFalloff, 0, 0.01},
        {S::hiliteTransparency, 250, 100},
    };
    for (const auto& c : cases) {
        zemOptionRow& row = gOptionTable[c.slot];
        const std::string var = optionVarName(row).asChar();
        SCOPED_TRACE(var + " " + std::to_string(c.value));
        CallbackCounter runs(c.slot);
        if (row.type == kOptionInt) {
            setOptionInt(c.slot, static_cast<int32_t>(c.value));
            EXPECT_EQ(row.intValue, c.held);
        } else {
            setOptionDouble(c.slot, c.value);
            EXPECT_EQ(row.doubleValue, c.held);
        }
        // Holding the number does not suppress the callback: it runs once, as for a value that
        // fits.
        EXPECT_EQ(runs.count(), 1);
        // Puts the row back before the load half; otherwise the held number left by the setter
        // would satisfy the last check even if loading did nothing.
        restoreDefaults();
        char text[64];
        // Seventeen significant digits reproduce the double exactly and still print whole numbers
        // such as 2147483647 without a decimal point, as -iv needs.
        std::snprintf(text, sizeof text, "%.17g", c.value);
        mel("optionVar -" + std::string(row.type == kOptionInt ? "iv " : "fv ") + var + " " + text);
        // Out of range is not the same as the wrong kind: the load succeeds and stores the nearest
        // limit, so a stored pick range of -5 becomes 1 and not the default 12.
        EXPECT_TRUE(loadOption(row));
        EXPECT_EQ(row.type == kOptionInt ? row.intValue : row.doubleValue, c.held);
        restoreDefaults();
    }
    // Flags take any integer.
    setOptionInt(S::previewLoopRing, -7);
    // A flag is not reduced to 0 or 1, so code that reads one should test for non-zero instead of
    // comparing with 1.
    EXPECT_EQ(gOptionTable[S::previewLoopRing].intValue, -7);
    restoreDefaults();

    // A colour's components, set or loaded, from 0 to 1 (an optionVar may hold 2, -1 or 1e308).
    setOptionColor(S::connectColor, MColor(2, -1, 0.5F, 1e30F));
    EXPECT_EQ(getOptionColor(S::connectColor), MColor(1, 0, 0.5F, 1));
    restoreDefaults();
    mel("optionVar -fv ZEM_connectColor 2 -fva ZEM_connectColor -1 -fva ZEM_connectColor 1e308 -fva "
        "ZEM_connectColor 0.25");
    EXPECT_TRUE(loadOption(gOptionTable[S::connectColor]));
    // The stored 1e308 does not fit in a float, so it has to be held to 1 while still a double,
    // before it becomes a colour component.
    EXPECT_EQ(getOptionColor(S::connectColor), MColor(1, 0, 1, 0.25F));
}
