// The rows of the "File" and top-level "Selection" menus, and the press/release rows that only
// hotkeys reach.
#include "zemCommandRows.h"

#include "rowHandlers.h"

namespace zemRows {

// Appends the recent-file and selection items, followed by the rows that hotkeys reach in press
// and release pairs. A row's name is what vL_DoCmd looks up, so renaming one breaks callers that
// still pass the old name. Item rows carry MEL for the interpreter, while handler and hotkey rows
// carry a function that is called directly, after which vL_DoCmd reports success whatever the
// handler did. The press and release handlers share state outside the table, such as the mask of
// held snap keys, so the two rows of a pair belong together.
void appendFileAndHotkeyRows(std::vector<zemCommandRow>& rows) {
    // Order carries meaning here: a menu path stands on the first row of its menu, and the rows
    // after it leave the path empty, so loadRecentFile2 depends on following loadRecentFile1. A
    // row moved above "<Selection" would land among the File items. Select All and Select Invert
    // share vL_selAll; the first clears the selection beforehand, so that inverting nothing yields
    // everything. The snap rows show why both halves of a pair are needed: curveSnapPress sets bit
    // 1 in the mask and curveSnapRelease clears it. The two manipulator-size rows have no release,
    // as they act once and hold nothing.
    rows.insert(
        rows.end(),
        {
            item("loadRecentFile1", "Load Last File 1", "<<File", "vL_loadRecentFile(1)"),
            item("loadRecentFile2", "Load Last File 2", "", "vL_loadRecentFile(2)"),
            item("loadRecentFile3", "Load Last File 3", "", "vL_loadRecentFile(3)"),
            item("loadRecentFile4", "Load Last File 4", "", "vL_loadRecentFile(4)"),
            item("selectAll", "Select All", "<Selection", "select -cl; vL_selAll"),
            item("selectInvert", "Select Invert", "", "vL_selAll"),
            handlerItem("selectSimilar", "Select Similar", "", selectSimilarHandler),
            hotkey("softSelStickyPress", "Soft Selection Falloff Sticky (Press)", onSoftSelStickyPress),
            hotkey("softSelStickyRelease", "Soft Selection Falloff Sticky (Release)", onSoftSelStickyRelease),
            hotkey("curveSnapPress", "Curve Snap (Press)", onCurveSnapPress),
            hotkey("curveSnapRelease", "Curve Snap (Release)", onCurveSnapRelease),
            hotkey("gridSnapPress", "Grid Snap (Press)", onGridSnapPress),
            hotkey("gridSnapRelease", "Grid Snap (Release)", onGridSnapRelease),
            hotkey("pointSnapPress", "Point Snap (Press)", onPointSnapPress),
            hotkey("pointSnapRelease", "Point Snap (Release)", onPointSnapRelease),
            hotkey("paintPress", "Paint Select Tool (Press)", onPaintPress),
            hotkey("paintRelease", "Paint Select Tool (Release)", onPaintRelease),
            hotkey("selectPress", "Select Tool (Press)", onSelectPress),
            hotkey("selectRelease", "Select Tool (Release)", onSelectRelease),
            hotkey("movePress", "Move Tool (Press)", onMovePress),
            hotkey("moveRelease", "Move Tool (Release)", onMoveRelease),
            hotkey("rotatePress", "Rotate Tool (Press)", onRotatePress),
            hotkey("rotateRelease", "Rotate Tool (Release)", onRotateRelease),
            hotkey("scalePress", "Scale Snap (Press)", onScalePress),
            hotkey("scaleRelease", "Scale Snap (Release)", onScaleRelease),
            hotkey("targetWeldPress", "Target Weld (Press)", onTargetWeldPress),
            hotkey("targetWeldRelease", "Target Weld (Release)", onTargetWeldRelease),
            hotkey("bevelPress", "Bevel (Press)", onBevelPress),
            hotkey("bevelRelease", "Bevel (Release)", onBevelRelease),
            hotkey("bridgePress", "Bridge (Press)", onBridgePress),
            hotkey("bridgeRelease", "Bridge (Release)", onBridgeRelease),
            hotkey("connectPress", "Connect (Press)", onConnectPress),
            hotkey("connectRelease", "Connect (Release)", onConnectRelease),
            hotkey("extrudePress", "Extrude (Press)", onExtrudePress),
            hotkey("extrudeRelease", "Extrude (Release)", onExtrudeRelease),
            hotkey("extrudeBevelPress", "Extrude/Bevel (Press)", onExtrudeBevelPress),
            hotkey("extrudeBevelRelease", "Extrude/Bevel (Release)", onExtrudeBevelRelease),
            hotkey("multiCutPress", "Multi-Cut (Press)", onMultiCutPress),
            hotkey("multiCutRelease", "Multi-Cut (Release)", onMultiCutRelease),
            hotkey("tweakPress", "Tweak (Press)", onTweakPress),
            hotkey("tweakRelease", "Tweak (Release)", onTweakRelease),
            hotkey("quadDrawPress", "Quad Draw (Press)", onQuadDrawPress),
            hotkey("quadDrawRelease", "Quad Draw (Release)", onQuadDrawRelease),
            hotkey("increaseManipSize", "Increase Manipulator Size", onIncreaseManipSize),
            hotkey("decreaseManipSize", "Decrease Manipulator Size", onDecreaseManipSize),
        });
}

}  // namespace zemRows
