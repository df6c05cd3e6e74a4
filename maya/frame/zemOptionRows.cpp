// The 148 options: name, type, default, whether the optionVar keeps it, what runs when it changes, and
// the range a numeric option is held to.
#include "zemOptionRows.h"

#include <cfloat>
#include <cstdint>

#include "optionCallbacks.h"
#include "zemOptionTable.h"

namespace {

constexpr bool kSaved = true;
constexpr bool kNotSaved = false;

zemOptionRow& named(zemOptionTable& table, int slot, const char* name, zemOptionType type, bool saved,
                    zemOptionCallback onChange) {
    zemOptionRow& row = table[slot];
    row.name = name;
    row.type = type;
    row.saved = saved;
    row.onChange = onChange;
    return row;
}

// The values a numeric option takes: the range its drag, its field or its use implies. An option
// set or loaded with a value outside it is held to it (zemOptionTable.cpp).
struct ValueRange {
    double low, high;
};

constexpr ValueRange kChoice(int first, int last) {
    return {static_cast<double>(first), static_cast<double>(last)};
}
// An integer read as on (not 0) or off: every integer has a meaning.
constexpr ValueRange kFlag{INT32_MIN, INT32_MAX};
constexpr ValueRange kCount{0, INT32_MAX};
constexpr ValueRange kPositiveCount{1, INT32_MAX};
// View pixels: a slop, a pick radius or a distance. No view is wider than the largest.
constexpr ValueRange kPixels{0, kMaxOptionPixels};
// Sizes in pixels: a pick square, a point or a handle of no size would pick or show nothing.
constexpr ValueRange kPixelSize{1, kMaxOptionPixels};
// The step in pixels between the samples of a paint stroke.
constexpr ValueRange kPixelStep{1, kMaxOptionPixels};
constexpr ValueRange kPercent{0, 100};
constexpr ValueRange kDegrees{0, 180};
// The strip width the Quad Draw size drag gives (a width below 4 pixels builds quads too thin to see).
constexpr ValueRange kStripSize{4, 200};
// The nearest candidates the Quad Draw preview keeps.
constexpr ValueRange kCheckPoints{4, 1000};
// Rounds of ten averaging iterations: past a hundred a straighten runs for minutes and changes nothing.
constexpr ValueRange kAveragingRounds{0, 100};
// The soft-selection radius a drag gives: at least 0.01, and any finite size.
constexpr ValueRange kFalloffRadius{0.01, DBL_MAX};
constexpr ValueRange kTolerance{0, DBL_MAX};
// A factor on a length: zero or negative would give no length, and a hundred times either way no usable
// one (a scale drag would jump or crawl).
constexpr ValueRange kFactor{0.01, 100};

zemOptionRow& ranged(zemOptionRow& row, const ValueRange& range) {
    row.minValue = range.low;
    row.maxValue = range.high;
    return row;
}

void intOption(zemOptionTable& table, int slot, const char* name, int value, bool saved, zemOptionCallback cb,
               const ValueRange& range) {
    ranged(named(table, slot, name, kOptionInt, saved, cb), range).defaultInt = value;
}

void stringOption(zemOptionTable& table, int slot, const char* name, const char* value, bool saved,
                  zemOptionCallback cb) {
    named(table, slot, name, kOptionString, saved, cb).defaultString = value;
}

void doubleOption(zemOptionTable& table, int slot, const char* name, double value, bool saved,
                  zemOptionCallback cb, const ValueRange& range) {
    ranged(named(table, slot, name, kOptionDouble, saved, cb), range).defaultDouble = value;
}

// Every component from 0 to 1, as zemOpt takes them.
void colorOption(zemOptionTable& table, int slot, const char* name, const MColor& value, bool saved,
                 zemOptionCallback cb) {
    ranged(named(table, slot, name, kOptionColor, saved, cb), {0.0, 1.0}).defaultColor = value;
}

}  // namespace

// The slot constant and the name come from one word, so they cannot disagree.
#define OPTION(name) zemOptionSlot::name, #name

void fillOptionRows(zemOptionTable& table) {
    intOption(table, OPTION(useSoftSel), 0, kNotSaved, onUseSoftSelChanged, kFlag);
    intOption(table, OPTION(useTweak), 0, kNotSaved, nullptr, kFlag);
    stringOption(table, OPTION(manipType), "move", kNotSaved, onManipTypeChanged);
    intOption(table, OPTION(highlightBackfacing), 1, kSaved, nullptr, kFlag);
    doubleOption(table, OPTION(softSelFalloff), 1.0, kSaved, onSoftSelFalloffChanged, kFalloffRadius);
    intOption(table, OPTION(useColorMarquee), 0, kSaved, nullptr, kFlag);
    intOption(table, OPTION(rightClickUndo), 1, kSaved, nullptr, kFlag);
    intOption(table, OPTION(shiftCtrlCopy), 1, kSaved, nullptr, kFlag);
    intOption(table, OPTION(shiftCtrlExtrude), 2, kSaved, nullptr, kChoice(0, 2));
    intOption(table, OPTION(extrudeLocalSpace), 1, kSaved, nullptr, kFlag);
    intOption(table, OPTION(autoloadTextures), 1, kSaved, nullptr, kFlag);
    intOption(table, OPTION(customViewMM), 1, kSaved, nullptr, kFlag);
    intOption(table, OPTION(resetManipOnToolSwitch), 0, kSaved, nullptr, kFlag);
    intOption(table, OPTION(resetManipOnSelChange), 0, kSaved, nullptr, kFlag);
    stringOption(table, OPTION(selType), "", kNotSaved, nullptr);
    stringOption(table, OPTION(specialSelType), "shell", kNotSaved, nullptr);
    intOption(table, OPTION(useSpecialSelType), 0, kNotSaved, nullptr, kFlag);
    doubleOption(table, OPTION(angleTolerance), 0.0, kNotSaved, nullptr, kDegrees);
    doubleOption(table, OPTION(manipPickRange), 12.0, kSaved, nullptr, kPixelSize);
    doubleOption(table, OPTION(softSelPointSize), 6.0, kSaved, nullptr, kPixelSize);
    intOption(table, OPTION(softSelRedrawAll), 0, kSaved, nullptr, kFlag);
    doubleOption(table, OPTION(manipSize), 60.0, kSaved, nullptr, kPixelSize);
    colorOption(table, OPTION(connectColor), MColor(1.0F, 0.0F, 0.0F, 1.0F), kSaved, nullptr);
    colorOption(table, OPTION(hiliteColorAdd), MColor(0.0F, 1.0F, 0.0F, 1.0F), kSaved, nullptr);
    colorOption(table, OPTION(hiliteColorSymmetry), MColor(0.0F, 0.0F, 1.0F, 1.0F), kSaved, nullptr);
    colorOption(table, OPTION(hiliteColorSubtract), MColor(1.0F, 1.0F, 0.0F, 1.0F), kSaved, nullptr);
    colorOption(table, OPTION(paintColorAdd), MColor(0.0F, 1.0F, 0.0F, 1.0F), kSaved, nullptr);
    colorOption(table, OPTION(paintColorSubtract), MColor(1.0F, 1.0F, 0.0F, 1.0F), kSaved, nullptr);
    intOption(table, OPTION(selClickSlop), 4, kSaved, nullptr, kPixels);
    intOption(table, OPTION(transClickSlop), 3, kSaved, nullptr, kPixels);
    intOption(table, OPTION(selItemsMax), 200, kNotSaved, nullptr, kPositiveCount);
    stringOption(table, OPTION(manipCoordSpace), "world", kNotSaved, onManipCoordSpaceChanged);
    intOption(table, OPTION(slide), 0, kNotSaved, nullptr, kFlag);
    intOption(table, OPTION(localSpaceGroupsMove), 0, kSaved, onManipCoordSpaceChanged, kFlag);
    intOption(table, OPTION(localSpaceGroupsRotate), 1, kSaved, onManipCoordSpaceChanged, kFlag);
    intOption(table, OPTION(localSpaceGroupsScale), 1, kSaved, onManipCoordSpaceChanged, kFlag);
    intOption(table, OPTION(tweakDeadSpaceRange), 120, kSaved, nullptr, kPixels);
    intOption(table, OPTION(selectDeadSpaceRange), 4, kSaved, nullptr, kPixels);
    intOption(table, OPTION(manipHideDrag), 0, kSaved, nullptr, kFlag);
    intOption(table, OPTION(manipMBtnIgnoresHilite), 0, kSaved, nullptr, kFlag);
    intOption(table, OPTION(setPointsThresh), 5, kNotSaved, nullptr, kCount);
    intOption(table, OPTION(useZemOnSelModeChange), 1, kSaved, nullptr, kFlag);
    intOption(table, OPTION(softSelFalloffType), 0, kNotSaved, onSoftSelFalloffChanged, kChoice(0, 2));
    intOption(table, OPTION(softSelHilites), 1, kNotSaved, nullptr, kFlag);
    intOption(table, OPTION(softSelDistanceType), 1, kNotSaved, onSoftSelDistanceTypeChanged, kChoice(1, 3));
    intOption(table, OPTION(loopRingStopIntersect), 1, kNotSaved, nullptr, kFlag);
    colorOption(table, OPTION(weldSrcColor), MColor(0.0F, 0.0F, 1.0F, 1.0F), kSaved, nullptr);
    intOption(table, OPTION(previewLoopRing), 0, kSaved, nullptr, kFlag);
    intOption(table, OPTION(useSelTransformKeys), 1, kSaved, nullptr, kFlag);
    doubleOption(table, OPTION(selSimTolerance), 0.001, kSaved, nullptr, kTolerance);
    intOption(table, OPTION(useSnapKeys), 1, kSaved, onUseSnapKeysChanged, kFlag);
    intOption(table, OPTION(activeMoveHandle), 7, kNotSaved, onActiveHandleChanged, kChoice(0, 7));
    intOption(table, OPTION(activeRotateHandle), 7, kNotSaved, onActiveHandleChanged, kChoice(0, 7));
    intOption(table, OPTION(activeScaleHandle), 7, kNotSaved, onActiveHandleChanged, kChoice(0, 7));
    intOption(table, OPTION(activePivotHandle), 7, kNotSaved, onActiveHandleChanged, kChoice(0, 10));
    intOption(table, OPTION(useManipSizeKeys), 1, kSaved, onUseManipSizeKeysChanged, kFlag);
    intOption(table, OPTION(updatePrompt), 1, kSaved, nullptr, kFlag);
    intOption(table, OPTION(updateCheck), 1, kSaved, nullptr, kFlag);
    intOption(table, OPTION(paintAveragingSamples), 3, kSaved, nullptr, kPixelStep);
    intOption(table, OPTION(mBtnClearSel), 0, kSaved, nullptr, kFlag);
    intOption(table, OPTION(useSpecialEdgePaint), 1, kSaved, nullptr, kFlag);
    intOption(table, OPTION(specialEdgePaintThresh), 2, kSaved, nullptr, kPixels);
    intOption(table, OPTION(hideManipOnShift), 0, kSaved, nullptr, kFlag);
    intOption(table, OPTION(hideManipOnCtrl), 1, kSaved, nullptr, kFlag);
    intOption(table, OPTION(hideManipOnShiftCtrl), 1, kSaved, nullptr, kFlag);
    intOption(table, OPTION(prohibitNegativeScale), 1, kSaved, nullptr, kFlag);
    doubleOption(table, OPTION(scaleUnitMultiplier), 1.0, kSaved, nullptr, kFactor);
    colorOption(table, OPTION(softSelInnerColor), MColor(1.0F, 0.0F, 0.0F, 1.0F), kSaved, nullptr);
    colorOption(table, OPTION(softSelOuterColor), MColor(1.0F, 0.71F, 1.0F, 1.0F), kSaved, nullptr);
    stringOption(table, OPTION(manipPlaneHandleType), "circle", kSaved, nullptr);
    intOption(table, OPTION(useToolEditKeys), 1, kSaved, onUseToolEditKeysChanged, kFlag);
    intOption(table, OPTION(useTabPressCmd), 1, kSaved, nullptr, kFlag);
    stringOption(table, OPTION(tabPressCmd), "vL_paintPress; zemCtx -e -hm true", kSaved, nullptr);
    intOption(table, OPTION(useTabReleaseCmd), 1, kSaved, nullptr, kFlag);
    stringOption(table, OPTION(tabReleaseCmd), "vL_paintRelease; zemCtx -e -hm false", kSaved, nullptr);
    intOption(table, OPTION(useTabShiftPressCmd), 0, kSaved, nullptr, kFlag);
    stringOption(table, OPTION(tabShiftPressCmd), "", kSaved, nullptr);
    intOption(table, OPTION(useTabShiftReleaseCmd), 0, kSaved, nullptr, kFlag);
    stringOption(table, OPTION(tabShiftReleaseCmd), "", kSaved, nullptr);
    intOption(table, OPTION(useTabCtrlPressCmd), 1, kSaved, nullptr, kFlag);
    stringOption(table, OPTION(tabCtrlPressCmd), "zemCtx -e -mcm 2", kSaved, nullptr);
    intOption(table, OPTION(useTabCtrlReleaseCmd), 0, kSaved, nullptr, kFlag);
    stringOption(table, OPTION(tabCtrlReleaseCmd), "", kSaved, nullptr);
    intOption(table, OPTION(useTabShiftCtrlPressCmd), 0, kSaved, nullptr, kFlag);
    stringOption(table, OPTION(tabShiftCtrlPressCmd), "", kSaved, nullptr);
    intOption(table, OPTION(useTabShiftCtrlReleaseCmd), 0, kSaved, nullptr, kFlag);
    stringOption(table, OPTION(tabShiftCtrlReleaseCmd), "", kSaved, nullptr);
    intOption(table, OPTION(hybridPaintMarquee), 0, kSaved, nullptr, kFlag);
    intOption(table, OPTION(invertedCursors), 1, kSaved, nullptr, kFlag);
    colorOption(table, OPTION(tweakFishingLineColor), MColor(1.0F, 0.0F, 0.0F, 1.0F), kSaved, nullptr);
    intOption(table, OPTION(tweakFishingLine), 0, kSaved, nullptr, kFlag);
    intOption(table, OPTION(disableConstOnSTypeChange), 1, kSaved, nullptr, kFlag);
    intOption(table, OPTION(manipCenterCustomTranslate), 0, kSaved, nullptr, kFlag);
    intOption(table, OPTION(useBrushResizeKeys), 1, kSaved, onUseBrushResizeKeysChanged, kFlag);
    intOption(table, OPTION(paintReplaceNoMods), 1, kSaved, nullptr, kFlag);
    intOption(table, OPTION(setSafeFrameOverscan), 1, kSaved, nullptr, kFlag);
    doubleOption(table, OPTION(safeFrameOverscan), 1.3, kSaved, nullptr, kFactor);
    colorOption(table, OPTION(safeFrameCustomColor), MColor(0.0F, 0.0F, 0.0F, 1.0F), kSaved, nullptr);
    intOption(table, OPTION(safeFrameTransparency), 85, kSaved, nullptr, kPercent);
    intOption(table, OPTION(planeHandleOffset), 100, kSaved, nullptr, kPercent);
    intOption(table, OPTION(quaDrawStripSize), 20, kSaved, nullptr, kStripSize);
    intOption(table, OPTION(quaDrawMmbWeld), 1, kSaved, nullptr, kFlag);
    intOption(table, OPTION(quaDrawUseUndoSteps), 1, kSaved, nullptr, kFlag);
    intOption(table, OPTION(quaDrawUndoSteps), 1, kSaved, nullptr, kPositiveCount);
    intOption(table, OPTION(shiftSlide), 0, kSaved, nullptr, kChoice(0, 2));
    stringOption(table, OPTION(slideType), "edge", kNotSaved, onSlideTypeChanged);
    intOption(table, OPTION(useZemOnXformToolChange), 1, kSaved, nullptr, kFlag);
    intOption(table, OPTION(hudShowMode), 0, kSaved, nullptr, kFlag);
    intOption(table, OPTION(hudShowCoordSpace), 1, kSaved, nullptr, kFlag);
    intOption(table, OPTION(hudShowSoftSel), 0, kSaved, nullptr, kFlag);
    intOption(table, OPTION(freeRotate), 1, kSaved, nullptr, kFlag);
    intOption(table, OPTION(refreshActiveOnly), 1, kSaved, nullptr, kFlag);
    intOption(table, OPTION(showDynamicHUD), 1, kSaved, nullptr, kFlag);
    colorOption(table, OPTION(dynamicHUDColor), MColor(1.0F, 1.0F, 0.0F, 1.0F), kSaved, nullptr);
    intOption(table, OPTION(showCapsLock), 1, kSaved, nullptr, kFlag);
    colorOption(table, OPTION(capsLockColor), MColor(1.0F, 1.0F, 0.0F, 1.0F), kSaved, nullptr);
    colorOption(table, OPTION(activeManipColor), MColor(1.0F, 1.0F, 0.0F, 1.0F), kSaved, nullptr);
    intOption(table, OPTION(skipQuaDrawWarning), 0, kSaved, nullptr, kFlag);
    intOption(table, OPTION(useCompModeCustCmd), 0, kSaved, nullptr, kFlag);
    stringOption(table, OPTION(compModeCustCmd), "", kSaved, nullptr);
    intOption(table, OPTION(panelDock), 1, kSaved, nullptr, kFlag);
    intOption(table, OPTION(showOpenGlWarnings), 0, kSaved, nullptr, kFlag);
    intOption(table, OPTION(stickyKeyTime), 100, kSaved, nullptr, kCount);
    intOption(table, OPTION(tumblePivotOnSelChange), 0, kSaved, nullptr, kFlag);
    intOption(table, OPTION(doSculpt), 0, kNotSaved, nullptr, kFlag);
    intOption(table, OPTION(useMultiInWeld), 0, kSaved, nullptr, kFlag);
    intOption(table, OPTION(specialLocalThresh), 500, kSaved, nullptr, kCount);
    intOption(table, OPTION(numAvgForStraighten), 5, kSaved, nullptr, kAveragingRounds);
    doubleOption(table, OPTION(hiliteTransparency), 100.0, kSaved, nullptr, kPercent);
    intOption(table, OPTION(resetZemOnViewSet), 0, kSaved, nullptr, kFlag);
    intOption(table, OPTION(quadDrawCheckPoints), 6, kSaved, nullptr, kCheckPoints);
    intOption(table, OPTION(alwaysExtrudeMove), 0, kSaved, nullptr, kFlag);
    stringOption(table, OPTION(bridgeCurveType), "blend", kSaved, nullptr);
    stringOption(table, OPTION(symMode), "topo", kSaved, nullptr);
    stringOption(table, OPTION(connectCurLmbMap), "segments", kSaved, nullptr);
    stringOption(table, OPTION(bridgeCurLmbMap), "divisions", kSaved, nullptr);
    stringOption(table, OPTION(connectCuMLmbMap), "slide", kSaved, nullptr);
    stringOption(table, OPTION(bridgeCurMmbMap), "offset", kSaved, nullptr);
    intOption(table, OPTION(useClickDrag), 0, kSaved, nullptr, kFlag);
    stringOption(table, OPTION(extrudeFaceCurLmbMap), "localz", kSaved, nullptr);
    stringOption(table, OPTION(extrudeFaceCurMmbMap), "localz", kSaved, nullptr);
    stringOption(table, OPTION(polyBevelCurLmbMap), "offset", kSaved, nullptr);
    stringOption(table, OPTION(polyBevelCurMmbMap), "segments", kSaved, nullptr);
    stringOption(table, OPTION(extrudeVertexCurLmbMap), "width", kSaved, nullptr);
    stringOption(table, OPTION(extrudeVertexCurMmbMap), "width", kSaved, nullptr);
    intOption(table, OPTION(cutSnapAngle), 10, kSaved, nullptr, kPercent);
    intOption(table, OPTION(cutSmoothingAngle), 180, kSaved, nullptr, kDegrees);
    stringOption(table, OPTION(selectOption), "", kNotSaved, nullptr);
}

#undef OPTION
