// Pins every slot of the option table: name, type, default, saved flag and callback, so that no
// option can move, change its default or lose its persistence unnoticed.
#include <gtest/gtest.h>

#include "frame/optionCallbacks.h"
#include "frame/zemOptionRows.h"
#include "frame/zemOptionTable.h"

#include <cstdlib>
#include <map>
#include <set>
#include <sstream>
#include <string>

namespace {

// Holds a hand-written copy of the option table and compares it with the one fillOptionRows
// builds. The first test walks the expected rows, picks the default to compare by each row's type,
// resolves callback names to functions through a map, and notes the slots it has visited. It then
// requires that the slots left over are the listed empty ones and hold nothing. The second test
// checks that sample slot constants agree with the same positions. A deliberate change to the
// table therefore has to be repeated here.
enum Kind { I, S, D, C };

// One expected row. The default is kept as text so that a single array can describe options of
// four types; the test converts it according to the type.
struct Expected {
    // Position in the table, used directly as its index. The order of the rows in the array does
    // not matter to the checks, only this number does.
    int slot;
    // Compared exactly, including case. The optionVar name is this name behind a ZEM_ prefix, so
    // renaming an option would also cut it off from values stored under the old name.
    const char* name;
    // Selects which default member of the row is compared. The other default members of a used
    // slot are not looked at.
    Kind type;
    const char* defaultText;  // colours as "(r, g, b, a)"
    // Whether the option takes part in saving, loading, resetting and reverting. An option without
    // it, such as manipType, lives only in memory.
    bool saved;
    const char* callback;  // empty: none
};

// Slots missing from this list must appear in kEmptySlots. Moving an option to another slot fails
// twice: its old slot no longer matches its row, and its new slot holds an unexpected option.
const Expected kRows[] = {
    {0, "useSoftSel", I, "0", false, "onUseSoftSelChanged"},
    {1, "useTweak", I, "0", false, ""},
    {2, "manipType", S, "move", false, "onManipTypeChanged"},
    {3, "highlightBackfacing", I, "1", true, ""},
    {4, "softSelFalloff", D, "1.0", true, "onSoftSelFalloffChanged"},
    {5, "useColorMarquee", I, "0", true, ""},
    {6, "rightClickUndo", I, "1", true, ""},
    {7, "shiftCtrlCopy", I, "1", true, ""},
    {8, "shiftCtrlExtrude", I, "2", true, ""},
    {9, "extrudeLocalSpace", I, "1", true, ""},
    {10, "autoloadTextures", I, "1", true, ""},
    {11, "customViewMM", I, "1", true, ""},
    {12, "resetManipOnToolSwitch", I, "0", true, ""},
    {13, "resetManipOnSelChange", I, "0", true, ""},
    {14, "selType", S, "", false, ""},
    {15, "specialSelType", S, "shell", false, ""},
    {16, "useSpecialSelType", I, "0", false, ""},
    {17, "angleTolerance", D, "0.0", false, ""},
    {18, "manipPickRange", D, "12.0", true, ""},
    {19, "softSelPointSize", D, "6.0", true, ""},
    {20, "softSelRedrawAll", I, "0", true, ""},
    {21, "manipSize", D, "60.0", true, ""},
    {22, "connectColor", C, "(1, 0, 0, 1)", true, ""},
    {23, "hiliteColorAdd", C, "(0, 1, 0, 1)", true, ""},
    {24, "hiliteColorSymmetry", C, "(0, 0, 1, 1)", true, ""},
    {25, "hiliteColorSubtract", C, "(1, 1, 0, 1)", true, ""},
    {26, "paintColorAdd", C, "(0, 1, 0, 1)", true, ""},
    {27, "paintColorSubtract", C, "(1, 1, 0, 1)", true, ""},
    {28, "selClickSlop", I, "4", true, ""},
    {29, "transClickSlop", I, "3", true, ""},
    {30, "selItemsMax", I, "200", false, ""},
    {31, "manipCoordSpace", S, "world", false, "onManipCoordSpaceChanged"},
    {32, "slide", I, "0", false, ""},
    {33, "localSpaceGroupsMove", I, "0", true, "onManipCoordSpaceChanged"},
    {34, "localSpaceGroupsRotate", I, "1", true, "onManipCoordSpaceChanged"},
    {35, "localSpaceGroupsScale", I, "1", true, "onManipCoordSpaceChanged"},
    {36, "tweakDeadSpaceRange", I, "120", true, ""},
    {37, "selectDeadSpaceRange", I, "4", true, ""},
    {38, "manipHideDrag", I, "0", true, ""},
    {39, "manipMBtnIgnoresHilite", I, "0", true, ""},
    {40, "setPointsThresh", I, "5", false, ""},
    {41, "useZemOnSelModeChange", I, "1", true, ""},
    {42, "softSelFalloffType", I, "0", false, "onSoftSelFalloffChanged"},
    {43, "softSelHilites", I, "1", false, ""},
    {44, "softSelDistanceType", I, "1", false, "onSoftSelDistanceTypeChanged"},
    {45, "loopRingStopIntersect", I, "1", false, ""},
    {46, "weldSrcColor", C, "(0, 0, 1, 1)", true, ""},
    {47, "previewLoopRing", I, "0", true, ""},
    {49, "useSelTransformKeys", I, "1", true, ""},
    {50, "selSimTolerance", D, "0.001", true, ""},
    {51, "useSnapKeys", I, "1", true, "onUseSnapKeysChanged"},
    {52, "activeMoveHandle", I, "7", false, "onActiveHandleChanged"},
    {53, "activeRotateHandle", I, "7", false, "onActiveHandleChanged"},
    {54, "activeScaleHandle", I, "7", false, "onActiveHandleChanged"},
    {55, "activePivotHandle", I, "7", false, "onActiveHandleChanged"},
    {56, "useManipSizeKeys", I, "1", true, "onUseManipSizeKeysChanged"},
    {57, "updatePrompt", I, "1", true, ""},
    {58, "updateCheck", I, "1", true, ""},
    {59, "paintAveragingSamples", I, "3", true, ""},
    {60, "mBtnClearSel", I, "0", true, ""},
    {61, "useSpecialEdgePaint", I, "1", true, ""},
    {62, "specialEdgePaintThresh", I, "2", true, ""},
    {63, "hideManipOnShift", I, "0", true, ""},
    {64, "hideManipOnCtrl", I, "1", true, ""},
    {65, "hideManipOnShiftCtrl", I, "1", true, ""},
    {66, "prohibitNegativeScale", I, "1", true, ""},
    {67, "scaleUnitMultiplier", D, "1.0", true, ""},
    {68, "softSelInnerColor", C, "(1, 0, 0, 1)", true, ""},
    {69, "softSelOuterColor", C, "(1, 0.71, 1, 1)", true, ""},
    {70, "manipPlaneHandleType", S, "circle", true, ""},
    {71, "useToolEditKeys", I, "1", true, "onUseToolEditKeysChanged"},
    {72, "useTabPressCmd", I, "1", true, ""},
    {73, "tabPressCmd", S, "vL_paintPress; zemCtx -e -hm true", true, ""},
    {74, "useTabReleaseCmd", I, "1", true, ""},
    {75, "tabReleaseCmd", S, "vL_paintRelease; zemCtx -e -hm false", true, ""},
    {76, "useTabShiftPressCmd", I, "0", true, ""},
    {77, "tabShiftPressCmd", S, "", true, ""},
    {78, "useTabShiftReleaseCmd", I, "0", true, ""},
    {79, "tabShiftReleaseCmd", S, "", true, ""},
    {80, "useTabCtrlPressCmd", I, "1", true, ""},
    {81, "tabCtrlPressCmd", S, "zemCtx -e -mcm 2", true, ""},
    {82, "useTabCtrlReleaseCmd", I, "0", true, ""},
    {83, "tabCtrlReleaseCmd", S, "", true, ""},
    {84, "useTabShiftCtrlPressCmd", I, "0", true, ""},
    {85, "tabShiftCtrlPressCmd", S, "", true, ""},
    {86, "useTabShiftCtrlReleaseCmd", I, "0", true, ""},
    {87, "tabShiftCtrlReleaseCmd", S, "", true, ""},
    {88, "hybridPaintMarquee", I, "0", true, ""},
    {89, "invertedCursors", I, "1", true, ""},
    {90, "tweakFishingLineColor", C, "(1, 0, 0, 1)", true, ""},
    {91, "tweakFishingLine", I, "0", true, ""},
    {92, "disableConstOnSTypeChange", I, "1", true, ""},
    {93, "manipCenterCustomTranslate", I, "0", true, ""},
    {94, "useBrushResizeKeys", I, "1", true, "onUseBrushResizeKeysChanged"},
    {95, "paintReplaceNoMods", I, "1", true, ""},
    {96, "setSafeFrameOverscan", I, "1", true, ""},
    {97, "safeFrameOverscan", D, "1.3", true, ""},
    {99, "safeFrameCustomColor", C, "(0, 0, 0, 1)", true, ""},
    {100, "safeFrameTransparency", I, "85", true, ""},
    {101, "planeHandleOffset", I, "100", true, ""},
    {102, "quaDrawStripSize", I, "20", true, ""},
    {103, "quaDrawMmbWeld", I, "1", true, ""},
    {104, "quaDrawUseUndoSteps", I, "1", true, ""},
    {105, "quaDrawUndoSteps", I, "1", true, ""},
    {106, "shiftSlide", I, "0", true, ""},
    {107, "slideType", S, "edge", false, "onSlideTypeChanged"},
    {108, "useZemOnXformToolChange", I, "1", true, ""},
    {109, "hudShowMode", I, "0", true, ""},
    {110, "hudShowCoordSpace", I, "1", true, ""},
    {111, "hudShowSoftSel", I, "0", true, ""},
    {112, "freeRotate", I, "1", true, ""},
    {113, "refreshActiveOnly", I, "1", true, ""},
    {114, "showDynamicHUD", I, "1", true, ""},
    {115, "dynamicHUDColor", C, "(1, 1, 0, 1)", true, ""},
    {116, "showCapsLock", I, "1", true, ""},
    {117, "capsLockColor", C, "(1, 1, 0, 1)", true, ""},
    {118, "activeManipColor", C, "(1, 1, 0, 1)", true, ""},
    {119, "skipQuaDrawWarning", I, "0", true, ""},
    {120, "useCompModeCustCmd", I, "0", true, ""},
    {121, "compModeCustCmd", S, "", true, ""},
    {122, "panelDock", I, "1", true, ""},
    {123, "showOpenGlWarnings", I, "0", true, ""},
    {124, "stickyKeyTime", I, "100", true, ""},
    {125, "tumblePivotOnSelChange", I, "0", true, ""},
    {126, "doSculpt", I, "0", false, ""},
    {127, "useMultiInWeld", I, "0", true, ""},
    {128, "specialLocalThresh", I, "500", true, ""},
    {129, "numAvgForStraighten", I, "5", true, ""},
    {130, "hiliteTransparency", D, "100.0", true, ""},
    {131, "resetZemOnViewSet", I, "0", true, ""},
    {132, "quadDrawCheckPoints", I, "6", true, ""},
    {133, "alwaysExtrudeMove", I, "0", true, ""},
    {134, "bridgeCurveType", S, "blend", true, ""},
    {135, "symMode", S, "topo", true, ""},
    {140, "connectCurLmbMap", S, "segments", true, ""},
    {141, "bridgeCurLmbMap", S, "divisions", true, ""},
    {142, "connectCuMLmbMap", S, "slide", true, ""},
    {143, "bridgeCurMmbMap", S, "offset", true, ""},
    {144, "useClickDrag", I, "0", true, ""},
    {146, "extrudeFaceCurLmbMap", S, "localz", true, ""},
    {148, "extrudeFaceCurMmbMap", S, "localz", true, ""},
    {150, "polyBevelCurLmbMap", S, "offset", true, ""},
    {152, "polyBevelCurMmbMap", S, "segments", true, ""},
    {154, "extrudeVertexCurLmbMap", S, "width", true, ""},
    {156, "extrudeVertexCurMmbMap", S, "width", true, ""},
    {157, "cutSnapAngle", I, "10", true, ""},
    {158, "cutSmoothingAngle", I, "180", true, ""},
    {159, "selectOption", S, "", false, ""},
};

// Gaps in the numbering, kept so that the options after them hold their positions:
// safeFrameCustomColor stays at 99 although 98 is empty. Filling a gap means taking its number out
// of this set, adding a row above and raising the expected count of 148.
const std::set<int> kEmptySlots = {48, 98, 136, 137, 138, 139, 145, 147, 149, 151, 153, 155};

// Turns the callback text of a row into the function to compare with. Several rows may share an
// entry: slots 4 and 42 both use onSoftSelFalloffChanged, and slots 52 to 55 all use
// onActiveHandleChanged. A callback used in a row for the first time has to be added here too.
const std::map<std::string, zemOptionCallback> kCallbacks = {
    {"onUseSoftSelChanged", onUseSoftSelChanged},
    {"onManipTypeChanged", onManipTypeChanged},
    {"onSoftSelFalloffChanged", onSoftSelFalloffChanged},
    {"onManipCoordSpaceChanged", onManipCoordSpaceChanged},
    {"onSoftSelDistanceTypeChanged", onSoftSelDistanceTypeChanged},
    {"onActiveHandleChanged", onActiveHandleChanged},
    {"onUseToolEditKeysChanged", onUseToolEditKeysChanged},
    {"onUseBrushResizeKeysChanged", onUseBrushResizeKeysChanged},
    {"onUseSnapKeysChanged", onUseSnapKeysChanged},
    {"onUseManipSizeKeysChanged", onUseManipSizeKeysChanged},
    {"onSlideTypeChanged", onSlideTypeChanged},
};

// Reads a colour such as "(1, 0.71, 1, 1)": the first and last characters are dropped, commas
// become spaces, and the stream then yields four numbers. The text must have both brackets and all
// four components, alpha included.
MColor parseColor(const std::string& text) {
    std::string numbers = text.substr(1, text.size() - 2);
    for (char& c : numbers)
        if (c == ',') c = ' ';
    std::istringstream in(numbers);
    // Read as float, the precision of the colour's components, so that 0.71 rounds to the same
    // value as a float literal and the exact comparison with the row's default holds.
    float r, g, b, a;
    in >> r >> g >> b >> a;
    return MColor(r, g, b, a);
}

}  // namespace

TEST(options_Rows, EverySlotHoldsItsOption) {
    // A fresh table, so values that a preferences file loaded cannot hide a wrong default.
    static zemOptionTable table;
    // Only the defaults and the descriptive members are compared below, so no optionVar has to be
    // loaded or removed first.
    fillOptionRows(table);
    std::set<int> seen;
    for (const Expected& e : kRows) {
        // Adds the slot and name to each failure message, since the checks below share the same
        // source lines for every row.
        SCOPED_TRACE(std::to_string(e.slot) + " " + e.name);
        seen.insert(e.slot);
        const zemOptionRow& row = table[e.slot];
        EXPECT_STREQ(row.name.asChar(), e.name);
        EXPECT_EQ(row.saved, e.saved);
        // The cast pairs the two enums by number, so Kind must list its values in the same order
        // as zemOptionType. ASSERT is used because a wrong type would make the switch compare a
        // default that the option does not use; it ends the test at the first such row.
        ASSERT_EQ(row.type, static_cast<zemOptionType>(e.type));
        switch (e.type) {
            case I:
                EXPECT_EQ(row.defaultInt, std::atoi(e.defaultText));
                break;
            case S:
                EXPECT_STREQ(row.defaultString.asChar(), e.defaultText);
                break;
            case D:
                // Exact equality works here because strtod and the compiler both round text such
                // as 0.001 to the nearest double.
                EXPECT_EQ(row.defaultDouble, std::strtod(e.defaultText, nullptr));
                break;
            case C:
                EXPECT_EQ(row.defaultColor, parseColor(e.defaultText));
                break;
        }
        // A row without a callback must hold null, so a callback attached to the wrong option is
        // caught as well as a lost one.
        if (*e.callback == '\0') {
            EXPECT_EQ(row.onChange, nullptr);
        } else {
            // Stops at a name that is not in the map, which would otherwise make at() throw on the
            // next line without saying which entry is absent.
            ASSERT_EQ(kCallbacks.count(e.callback), 1U);
            EXPECT_EQ(row.onChange, kCallbacks.at(e.callback));
        }
    }
    // Slots 0 to 159 are 160 positions, and 160 less the 12 empty ones is 148. As a set counts a
    // repeated slot once, a row given the number of another would also bring this below 148.
    EXPECT_EQ(seen.size(), 148U);

    for (int slot = 0; slot < kOptionSlotCount; ++slot) {
        if (seen.count(slot)) continue;
        SCOPED_TRACE(slot);
        // Catches an option added to the table without a row in this test: its slot was not
        // visited, and it is not a known gap either.
        EXPECT_EQ(kEmptySlots.count(slot), 1U);
        const zemOptionRow& row = table[slot];
        EXPECT_EQ(row.name.length(), 0U);
        // An unused slot reads as an integer option with zero defaults, so code that loops over
        // the table has to recognise it by its zero-length name and not by its type.
        EXPECT_EQ(row.type, kOptionInt);
        EXPECT_FALSE(row.saved);
        EXPECT_EQ(row.onChange, nullptr);
        EXPECT_EQ(row.defaultInt, 0);
        EXPECT_EQ(row.defaultDouble, 0.0);
        EXPECT_EQ(row.defaultString.length(), 0U);
    }
}

TEST(options_Rows, SlotConstantsNameTheirOptions) {
    // A sample across the table; the constants are made from the same word as the names.
    EXPECT_EQ(zemOptionSlot::useSoftSel, 0);
    EXPECT_EQ(zemOptionSlot::manipType, 2);
    EXPECT_EQ(zemOptionSlot::softSelFalloff, 4);
    // The samples lie on both sides of the gaps: 58 comes after empty slot 48, 107 after 98, 142
    // after 136 to 139, and 159 after the last one, 155. A constant list that skipped a gap would
    // shift the numbers behind it and fail here.
    EXPECT_EQ(zemOptionSlot::updateCheck, 58);
    EXPECT_EQ(zemOptionSlot::slideType, 107);
    EXPECT_EQ(zemOptionSlot::connectCuMLmbMap, 142);
    EXPECT_EQ(zemOptionSlot::selectOption, 159);
}
