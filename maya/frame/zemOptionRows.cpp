// The 148 options: name, type, default, whether the optionVar keeps it, and what runs when it changes.
#include "zemOptionRows.h"

#include "optionCallbacks.h"
#include "zemOptionTable.h"

namespace {

// Describes each option to the table by filling its row in place. The table is handed in by the
// caller, and each row goes through one of four typed helpers, which let named write the fields
// common to all types and then add the default of their own type. Rows are addressed by slot
// constant, so the order of the lines does not decide where an option lands. Value ranges are set
// by a separate call, needed just for the few options that have one. Current values are not
// touched here: the rows receive defaults, and the table's own functions load, reset and change
// the values.
constexpr bool kSaved = true;
// Options marked this way hold working state, such as the active handles or the current
// manipulator type, rather than lasting preferences.
constexpr bool kNotSaved = false;

// Writes what all option types share and returns the row by reference, so that the calling helper
// can set the matching default in the same statement. The range fields are left alone, so
// holdToRange may run before or after it.
zemOptionRow& named(zemOptionTable& table, int slot, const char* name, zemOptionType type, bool saved,
                    zemOptionCallback onChange) {
    // The slot is used as an index without a check here; callers pass zemOptionSlot constants.
    zemOptionRow& row = table[slot];
    row.name = name;
    // The type decides which value and default field of the row counts. zemOpt switches on it to
    // parse, query and edit, so it has to agree with the default the helper stores.
    row.type = type;
    row.saved = saved;
    // May be null, as it is for rows that need no reaction to a change.
    row.onChange = onChange;
    return row;
}

// The default and the saved flag convert into each other silently. Swapping them in a call still
// compiles: a default of 2 with kNotSaved would become a default of 0 that is saved.
void intOption(zemOptionTable& table, int slot, const char* name, int value, bool saved,
               zemOptionCallback cb) {
    named(table, slot, name, kOptionInt, saved, cb).defaultInt = value;
}

// Keeps the integer option's values, as set or loaded, within [low, high].
void holdToRange(zemOptionTable& table, int slot, int32_t low, int32_t high) {
    // Both ends are allowed values. Neither the order of the two nor the row's default is checked
    // against them, so a default has to be chosen inside its range.
    table[slot].minInt = low;
    table[slot].maxInt = high;
}

// Keeps the double option's values, as set or loaded, within [low, high].
void holdToRange(zemOptionTable& table, int slot, double low, double high) {
    // These bounds are separate from the integer pair, and the row's type is not checked. Called
    // with doubles for an integer option, this would leave minInt and maxInt as they were.
    table[slot].minDouble = low;
    table[slot].maxDouble = high;
}

void stringOption(zemOptionTable& table, int slot, const char* name, const char* value, bool saved,
                  zemOptionCallback cb) {
    named(table, slot, name, kOptionString, saved, cb).defaultString = value;
}

// A whole number typed here becomes a double, but the option still accepts fractions: zemOpt keeps
// 2.7 for a double option and truncates it to 2 for an integer one.
void doubleOption(zemOptionTable& table, int slot, const char* name, double value, bool saved,
                  zemOptionCallback cb) {
    named(table, slot, name, kOptionDouble, saved, cb).defaultDouble = value;
}

// Four components, alpha last. zemOpt refuses edits outside 0.0 to 1.0, but a default given here
// passes through no such test.
void colorOption(zemOptionTable& table, int slot, const char* name, const MColor& value, bool saved,
                 zemOptionCallback cb) {
    named(table, slot, name, kOptionColor, saved, cb).defaultColor = value;
}

}  // namespace

// The slot constant and the name come from one word, so they cannot disagree.
#define OPTION(name) zemOptionSlot::name, #name

// Needs a row for each slot below kOptionSlotCount, because zemOpt -d without a name resets all of
// them in a loop. A new option therefore needs both its slot constant and a line here. Since
// OPTION makes the name from the constant, renaming the constant also changes the name that
// scripts must pass to zemOpt.
void fillOptionRows(zemOptionTable& table) {
    intOption(table, OPTION(useSoftSel), 0, kNotSaved, onUseSoftSelChanged);
    // With no callback, nothing is told of a change, so code that depends on such an option has to
    // read the row when it needs the value, as vL_checkUpdate does with updatePrompt.
    intOption(table, OPTION(useTweak), 0, kNotSaved, nullptr);
    // zemOpt hands a string on without comparing it with a list of accepted words, so code that
    // reads a string option must cope with a word it does not know.
    stringOption(table, OPTION(manipType), "move", kNotSaved, onManipTypeChanged);
    intOption(table, OPTION(highlightBackfacing), 1, kSaved, nullptr);
    doubleOption(table, OPTION(softSelFalloff), 1.0, kSaved, onSoftSelFalloffChanged);
    intOption(table, OPTION(useColorMarquee), 0, kSaved, nullptr);
    intOption(table, OPTION(rightClickUndo), 1, kSaved, nullptr);
    intOption(table, OPTION(shiftCtrlCopy), 1, kSaved, nullptr);
    // An integer with more than two settings does not survive a toggle: zemOpt -t turns 2 into 0
    // and then 0 into 1, and never returns to 2.
    intOption(table, OPTION(shiftCtrlExtrude), 2, kSaved, nullptr);
    intOption(table, OPTION(extrudeLocalSpace), 1, kSaved, nullptr);
    intOption(table, OPTION(autoloadTextures), 1, kSaved, nullptr);
    intOption(table, OPTION(customViewMM), 1, kSaved, nullptr);
    intOption(table, OPTION(resetManipOnToolSwitch), 0, kSaved, nullptr);
    intOption(table, OPTION(resetManipOnSelChange), 0, kSaved, nullptr);
    stringOption(table, OPTION(selType), "", kNotSaved, nullptr);
    stringOption(table, OPTION(specialSelType), "shell", kNotSaved, nullptr);
    intOption(table, OPTION(useSpecialSelType), 0, kNotSaved, nullptr);
    doubleOption(table, OPTION(angleTolerance), 0.0, kNotSaved, nullptr);
    doubleOption(table, OPTION(manipPickRange), 12.0, kSaved, nullptr);
    doubleOption(table, OPTION(softSelPointSize), 6.0, kSaved, nullptr);
    intOption(table, OPTION(softSelRedrawAll), 0, kSaved, nullptr);
    doubleOption(table, OPTION(manipSize), 60.0, kSaved, nullptr);
    colorOption(table, OPTION(connectColor), MColor(1.0F, 0.0F, 0.0F, 1.0F), kSaved, nullptr);
    colorOption(table, OPTION(hiliteColorAdd), MColor(0.0F, 1.0F, 0.0F, 1.0F), kSaved, nullptr);
    colorOption(table, OPTION(hiliteColorSymmetry), MColor(0.0F, 0.0F, 1.0F, 1.0F), kSaved, nullptr);
    colorOption(table, OPTION(hiliteColorSubtract), MColor(1.0F, 1.0F, 0.0F, 1.0F), kSaved, nullptr);
    colorOption(table, OPTION(paintColorAdd), MColor(0.0F, 1.0F, 0.0F, 1.0F), kSaved, nullptr);
    colorOption(table, OPTION(paintColorSubtract), MColor(1.0F, 1.0F, 0.0F, 1.0F), kSaved, nullptr);
    intOption(table, OPTION(selClickSlop), 4, kSaved, nullptr);
    intOption(table, OPTION(transClickSlop), 3, kSaved, nullptr);
    intOption(table, OPTION(selItemsMax), 200, kNotSaved, nullptr);
    stringOption(table, OPTION(manipCoordSpace), "world", kNotSaved, onManipCoordSpaceChanged);
    intOption(table, OPTION(slide), 0, kNotSaved, nullptr);
    // The three group switches share the callback of manipCoordSpace, so changing one of them
    // triggers the same update as changing the space itself.
    intOption(table, OPTION(localSpaceGroupsMove), 0, kSaved, onManipCoordSpaceChanged);
    intOption(table, OPTION(localSpaceGroupsRotate), 1, kSaved, onManipCoordSpaceChanged);
    intOption(table, OPTION(localSpaceGroupsScale), 1, kSaved, onManipCoordSpaceChanged);
    intOption(table, OPTION(tweakDeadSpaceRange), 120, kSaved, nullptr);
    intOption(table, OPTION(selectDeadSpaceRange), 4, kSaved, nullptr);
    // The literal 0 is an integer, which selects the integer overload. An edit to -5 is held to 0,
    // and zemOpt warns about it.
    holdToRange(table, zemOptionSlot::tweakDeadSpaceRange, 0, kMaxDeadSpaceRange);
    holdToRange(table, zemOptionSlot::selectDeadSpaceRange, 0, kMaxDeadSpaceRange);
    intOption(table, OPTION(manipHideDrag), 0, kSaved, nullptr);
    intOption(table, OPTION(manipMBtnIgnoresHilite), 0, kSaved, nullptr);
    intOption(table, OPTION(setPointsThresh), 5, kNotSaved, nullptr);
    intOption(table, OPTION(useZemOnSelModeChange), 1, kSaved, nullptr);
    // Shares its callback with softSelFalloff, so that function must cope with a change to either.
    // The falloff is saved while its type is not.
    intOption(table, OPTION(softSelFalloffType), 0, kNotSaved, onSoftSelFalloffChanged);
    intOption(table, OPTION(softSelHilites), 1, kNotSaved, nullptr);
    intOption(table, OPTION(softSelDistanceType), 1, kNotSaved, onSoftSelDistanceTypeChanged);
    intOption(table, OPTION(loopRingStopIntersect), 1, kNotSaved, nullptr);
    colorOption(table, OPTION(weldSrcColor), MColor(0.0F, 0.0F, 1.0F, 1.0F), kSaved, nullptr);
    intOption(table, OPTION(previewLoopRing), 0, kSaved, nullptr);
    intOption(table, OPTION(useSelTransformKeys), 1, kSaved, nullptr);
    doubleOption(table, OPTION(selSimTolerance), 0.001, kSaved, nullptr);
    // The lower bound has to be written 0.0: a plain 0 beside HUGE_VAL would fit each overload in
    // one argument only, and the call would be ambiguous. HUGE_VAL leaves the upper side open.
    holdToRange(table, zemOptionSlot::selSimTolerance, 0.0, HUGE_VAL);  // below 0 nothing would match
    intOption(table, OPTION(useSnapKeys), 1, kSaved, onUseSnapKeysChanged);
    // The four handle options share one callback, which therefore runs whichever tool's handle was
    // changed.
    intOption(table, OPTION(activeMoveHandle), 7, kNotSaved, onActiveHandleChanged);
    intOption(table, OPTION(activeRotateHandle), 7, kNotSaved, onActiveHandleChanged);
    intOption(table, OPTION(activeScaleHandle), 7, kNotSaved, onActiveHandleChanged);
    intOption(table, OPTION(activePivotHandle), 7, kNotSaved, onActiveHandleChanged);
    intOption(table, OPTION(useManipSizeKeys), 1, kSaved, onUseManipSizeKeysChanged);
    // At 0 a quiet vL_checkUpdate shows no dialog for a newer version, though the request has
    // already been made by then. With an argument the command ignores this option.
    intOption(table, OPTION(updatePrompt), 1, kSaved, nullptr);
    intOption(table, OPTION(updateCheck), 1, kSaved, nullptr);
    intOption(table, OPTION(paintAveragingSamples), 3, kSaved, nullptr);
    intOption(table, OPTION(mBtnClearSel), 0, kSaved, nullptr);
    intOption(table, OPTION(useSpecialEdgePaint), 1, kSaved, nullptr);
    intOption(table, OPTION(specialEdgePaintThresh), 2, kSaved, nullptr);
    intOption(table, OPTION(hideManipOnShift), 0, kSaved, nullptr);
    intOption(table, OPTION(hideManipOnCtrl), 1, kSaved, nullptr);
    intOption(table, OPTION(hideManipOnShiftCtrl), 1, kSaved, nullptr);
    intOption(table, OPTION(prohibitNegativeScale), 1, kSaved, nullptr);
    doubleOption(table, OPTION(scaleUnitMultiplier), 1.0, kSaved, nullptr);
    colorOption(table, OPTION(softSelInnerColor), MColor(1.0F, 0.0F, 0.0F, 1.0F), kSaved, nullptr);
    // Components are stored as floats, so a query that returns doubles gives about 0.70999998 for
    // the green 0.71. Scripts should compare colours with a tolerance.
    colorOption(table, OPTION(softSelOuterColor), MColor(1.0F, 0.71F, 1.0F, 1.0F), kSaved, nullptr);
    stringOption(table, OPTION(manipPlaneHandleType), "circle", kSaved, nullptr);
    intOption(table, OPTION(useToolEditKeys), 1, kSaved, onUseToolEditKeysChanged);
    // Each Tab command is a pair: an integer switch and the MEL text. They are separate options,
    // so switching a command off leaves its text in place for later.
    intOption(table, OPTION(useTabPressCmd), 1, kSaved, nullptr);
    stringOption(table, OPTION(tabPressCmd), "vL_paintPress; zemCtx -e -hm true", kSaved, nullptr);
    intOption(table, OPTION(useTabReleaseCmd), 1, kSaved, nullptr);
    // Undoes the press command by setting -hm back to false. Whoever changes one of the two texts
    // should change the other, or the state set on press outlasts the key.
    stringOption(table, OPTION(tabReleaseCmd), "vL_paintRelease; zemCtx -e -hm false", kSaved, nullptr);
    intOption(table, OPTION(useTabShiftPressCmd), 0, kSaved, nullptr);
    stringOption(table, OPTION(tabShiftPressCmd), "", kSaved, nullptr);
    intOption(table, OPTION(useTabShiftReleaseCmd), 0, kSaved, nullptr);
    stringOption(table, OPTION(tabShiftReleaseCmd), "", kSaved, nullptr);
    intOption(table, OPTION(useTabCtrlPressCmd), 1, kSaved, nullptr);
    stringOption(table, OPTION(tabCtrlPressCmd), "zemCtx -e -mcm 2", kSaved, nullptr);
    intOption(table, OPTION(useTabCtrlReleaseCmd), 0, kSaved, nullptr);
    stringOption(table, OPTION(tabCtrlReleaseCmd), "", kSaved, nullptr);
    intOption(table, OPTION(useTabShiftCtrlPressCmd), 0, kSaved, nullptr);
    stringOption(table, OPTION(tabShiftCtrlPressCmd), "", kSaved, nullptr);
    intOption(table, OPTION(useTabShiftCtrlReleaseCmd), 0, kSaved, nullptr);
    stringOption(table, OPTION(tabShiftCtrlReleaseCmd), "", kSaved, nullptr);
    intOption(table, OPTION(hybridPaintMarquee), 0, kSaved, nullptr);
    intOption(table, OPTION(invertedCursors), 1, kSaved, nullptr);
    colorOption(table, OPTION(tweakFishingLineColor), MColor(1.0F, 0.0F, 0.0F, 1.0F), kSaved, nullptr);
    intOption(table, OPTION(tweakFishingLine), 0, kSaved, nullptr);
    intOption(table, OPTION(disableConstOnSTypeChange), 1, kSaved, nullptr);
    intOption(table, OPTION(manipCenterCustomTranslate), 0, kSaved, nullptr);
    intOption(table, OPTION(useBrushResizeKeys), 1, kSaved, onUseBrushResizeKeysChanged);
    intOption(table, OPTION(paintReplaceNoMods), 1, kSaved, nullptr);
    intOption(table, OPTION(setSafeFrameOverscan), 1, kSaved, nullptr);
    doubleOption(table, OPTION(safeFrameOverscan), 1.3, kSaved, nullptr);
    colorOption(table, OPTION(safeFrameCustomColor), MColor(0.0F, 0.0F, 0.0F, 1.0F), kSaved, nullptr);
    intOption(table, OPTION(safeFrameTransparency), 85, kSaved, nullptr);
    intOption(table, OPTION(planeHandleOffset), 100, kSaved, nullptr);
    intOption(table, OPTION(quaDrawStripSize), 20, kSaved, nullptr);
    intOption(table, OPTION(quaDrawMmbWeld), 1, kSaved, nullptr);
    intOption(table, OPTION(quaDrawUseUndoSteps), 1, kSaved, nullptr);
    intOption(table, OPTION(quaDrawUndoSteps), 1, kSaved, nullptr);
    intOption(table, OPTION(shiftSlide), 0, kSaved, nullptr);
    stringOption(table, OPTION(slideType), "edge", kNotSaved, onSlideTypeChanged);
    intOption(table, OPTION(useZemOnXformToolChange), 1, kSaved, nullptr);
    intOption(table, OPTION(hudShowMode), 0, kSaved, nullptr);
    intOption(table, OPTION(hudShowCoordSpace), 1, kSaved, nullptr);
    intOption(table, OPTION(hudShowSoftSel), 0, kSaved, nullptr);
    intOption(table, OPTION(freeRotate), 1, kSaved, nullptr);
    intOption(table, OPTION(refreshActiveOnly), 1, kSaved, nullptr);
    intOption(table, OPTION(showDynamicHUD), 1, kSaved, nullptr);
    colorOption(table, OPTION(dynamicHUDColor), MColor(1.0F, 1.0F, 0.0F, 1.0F), kSaved, nullptr);
    intOption(table, OPTION(showCapsLock), 1, kSaved, nullptr);
    colorOption(table, OPTION(capsLockColor), MColor(1.0F, 1.0F, 0.0F, 1.0F), kSaved, nullptr);
    colorOption(table, OPTION(activeManipColor), MColor(1.0F, 1.0F, 0.0F, 1.0F), kSaved, nullptr);
    intOption(table, OPTION(skipQuaDrawWarning), 0, kSaved, nullptr);
    // The same pairing of switch and MEL text as for the Tab commands.
    intOption(table, OPTION(useCompModeCustCmd), 0, kSaved, nullptr);
    stringOption(table, OPTION(compModeCustCmd), "", kSaved, nullptr);
    intOption(table, OPTION(panelDock), 1, kSaved, nullptr);
    intOption(table, OPTION(showOpenGlWarnings), 0, kSaved, nullptr);
    intOption(table, OPTION(stickyKeyTime), 100, kSaved, nullptr);
    intOption(table, OPTION(tumblePivotOnSelChange), 0, kSaved, nullptr);
    intOption(table, OPTION(doSculpt), 0, kNotSaved, nullptr);
    intOption(table, OPTION(useMultiInWeld), 0, kSaved, nullptr);
    intOption(table, OPTION(specialLocalThresh), 500, kSaved, nullptr);
    intOption(table, OPTION(numAvgForStraighten), 5, kSaved, nullptr);
    // A double, unlike safeFrameTransparency: an edit to 42.5 is kept here but becomes 42 there.
    doubleOption(table, OPTION(hiliteTransparency), 100.0, kSaved, nullptr);
    intOption(table, OPTION(resetZemOnViewSet), 0, kSaved, nullptr);
    intOption(table, OPTION(quadDrawCheckPoints), 6, kSaved, nullptr);
    intOption(table, OPTION(alwaysExtrudeMove), 0, kSaved, nullptr);
    stringOption(table, OPTION(bridgeCurveType), "blend", kSaved, nullptr);
    stringOption(table, OPTION(symMode), "topo", kSaved, nullptr);
    stringOption(table, OPTION(connectCurLmbMap), "segments", kSaved, nullptr);
    stringOption(table, OPTION(bridgeCurLmbMap), "divisions", kSaved, nullptr);
    stringOption(table, OPTION(connectCuMLmbMap), "slide", kSaved, nullptr);
    stringOption(table, OPTION(bridgeCurMmbMap), "offset", kSaved, nullptr);
    intOption(table, OPTION(useClickDrag), 0, kSaved, nullptr);
    stringOption(table, OPTION(extrudeFaceCurLmbMap), "localz", kSaved, nullptr);
    stringOption(table, OPTION(extrudeFaceCurMmbMap), "localz", kSaved, nullptr);
    stringOption(table, OPTION(polyBevelCurLmbMap), "offset", kSaved, nullptr);
    stringOption(table, OPTION(polyBevelCurMmbMap), "segments", kSaved, nullptr);
    stringOption(table, OPTION(extrudeVertexCurLmbMap), "width", kSaved, nullptr);
    stringOption(table, OPTION(extrudeVertexCurMmbMap), "width", kSaved, nullptr);
    intOption(table, OPTION(cutSnapAngle), 10, kSaved, nullptr);
    intOption(table, OPTION(cutSmoothingAngle), 180, kSaved, nullptr);
    stringOption(table, OPTION(selectOption), "", kNotSaved, nullptr);
}

#undef OPTION
