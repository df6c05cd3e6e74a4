// The rows of the "Window" and "Help" menus and the tool entries between them.
#include "zemCommandRows.h"

#include "rowHandlers.h"
#include "zemCommandMelTexts.h"

namespace zemRows {

// Appends the window toggles, the tool's own entries and the help items. The window rows pass
// VL_toggleWindow a window name and the command that goes with it; the two strings are equal for
// Preferences and Render Globals but not in general. Entering the tool is the one row here that
// calls a C++ handler, and the others run MEL.
void appendWindowAndHelpRows(std::vector<zemCommandRow>& rows) {
    // The first row names no menu, so its place comes from the rows appended before this section;
    // another section put in between would move Lock Selection. The "<" on the divider after
    // Render Last closes the Window rows, which puts the tool entries between that menu and Help.
    rows.insert(
        rows.end(),
        {
            item("lockSelTGL", "Lock Selection (Toggle)", "", "vL_tglLockSel"),
            item("graphEditorTGL", "Graph Editor (Toggle)", "<Window",
                 R"(VL_toggleWindow "graphEditor1Window" "GraphEditor")"),
            item("hypergraphTGL", "Hypergraph (Toggle)", "", kHypergraphTGLMel),
            item("hypershadeTGL", "Hypershade (Toggle)", "",
                 R"(VL_toggleWindow "hyperShadePanel1Window" "HypershadeWindow")"),
            item("outlinerTGL", "Outliner (Toggle)", "",
                 R"(VL_toggleWindow "outlinerPanel1Window" "OutlinerWindow")"),
            item("preferencesTGL", "Preferences (Toggle)", "",
                 R"(VL_toggleWindow "PreferencesWindow" "PreferencesWindow")"),
            item("timeConfigTGL", "Time Config (Toggle)", "", kTimeConfigTGLMel),
            item("visorTGL", "Visor (Toggle)", "", R"(VL_toggleWindow "visorPanel1Window" "VisorWindow")"),
            item("renderGlobalsTGL", "Render Globals (Toggle)", "",
                 R"(VL_toggleWindow "unifiedRenderGlobalsWindow" "unifiedRenderGlobalsWindow")"),
            item("renderLastTGL", "Render Last", "", "redoPreviousRender render"),
            divider("<"),
            imageHandlerItem("zemTool", "Enter ZEM Tool", "", "zem/ZEMCtx.xpm", onZemToolRow),
            item("togglePanel", "ZEM Panel (Toggle)", "", "vL_ToggleCommandPanel"),
            divider(),
            item("showOptions", "Show Options...", "", "vlPreferencesWnd"),
            divider(),
            item("showHelp", "ZEM Online Help", "Help", kShowHelpMel),
            divider(),
            item("checkForUpdate", "Check for Update...", "", "vL_checkUpdate -p"),
            item("reportIncident", "Report Incident...", "", "zemCtx -bug"),
            divider(),
            item("showHomepage", VORLUND_WEB_SITE, "", kShowHomepageMel),
            divider(),
            item("showAbout", "About ZEM", "", kShowAboutMel),
        });
}

}  // namespace zemRows
