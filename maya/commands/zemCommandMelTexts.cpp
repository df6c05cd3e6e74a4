// The longer MEL texts of the command-table rows, kept as the rows run them (tabs included).
#include "zemCommandMelTexts.h"

// Holds the scripts that command-table rows hand to the MEL interpreter as single strings. The
// compiler joins adjacent literals with nothing between them, so a space at a break must stand
// inside the quotes. The joined text has no line breaks, so a MEL // comment would swallow the
// rest of its script. The view toggles keep no state here: they read a setting back from Maya and
// write its opposite. Including the header matters, as its extern declarations give these const
// arrays the external linkage that the row files link against.
const char kCreateCameraFromViewMel[] =
    "string $curPanel = `getPanel -wf`; if(`getPanel -typeOf $curPanel` == \"modelPanel\") { string $camera "
    "= `modelPanel -q -cam $curPanel`; string $newCameras[] = `duplicate $camera`; string $newCamera = "
    "$newCameras[0]; showHidden $newCamera; lookThroughModelPanel $newCamera $curPanel; }";

// The panel with focus decides the branch: a model panel has its own grid flag flipped, the UV
// panel goes through its own toggle and redraw procedures, and another panel's grid is left alone.
const char kViewGridTGLMel[] =
    "string $curPanel = `getPanel -wf`; print $curPanel; if(`getPanel -typeOf $curPanel` == \"modelPanel\") "
    "{ \tint $has_Grid = `modelEditor -q -grid $curPanel`; \tif($has_Grid) { \t\tmodelEditor -e -grid 0 "
    "$curPanel; \t} else { \t\tmodelEditor -e -grid 1 $curPanel; \t} } else if($curPanel == "
    "\"polyTexturePlacementPanel1\") { \ttextureWindowToggleGrid "
    "(\"polyTexturePlacementPanel1\",\"textureWindow\" ); "
    "\ttxtWndUpdateEditor(\"polyTexturePlacementPanel1\", \"textureWindow\", \"null\", 101); }";

// The option is flipped first and then read back for the grid command, so the two agree: a stored
// 1 becomes 0, and grid -toggle gets 0.
const char kGridAllTGLMel[] =
    "optionVar -intValue showGrid (!`optionVar -query showGrid`); grid -toggle (`optionVar -query "
    "showGrid`);";

// The state is read from the focused panel, so panels toggle independently: a 1 read there is
// written back as 0.
const char kViewJointsTGLMel[] =
    "string $curPanel = `getPanel -wf`; int $jointSts = `modelEditor -q -joints $curPanel`; modelEditor -e "
    "-joints (!$jointSts) $curPanel;";

const char kViewLightsTGLMel[] =
    "string $curPanel = `getPanel -wf`; int $lightSts = `modelEditor -q -lights $curPanel`; modelEditor -e "
    "-lights (!$lightSts) $curPanel;";

// The loop sets every model panel to smooth shading with wireframe on shaded, whichever way the
// toggle goes. The on/off state is the global displayPref value: "none" becomes "full", and
// anything else becomes "none". The outer braces keep the variables out of MEL's global scope.
const char kEdgedFacesTGLMel[] =
    "{ \tstring $obj; \tstring $panels[] = `getPanel -all`; \tstring $panel;  \tfor ($panel in $panels) { "
    "\t\tstring $panelType = `getPanel -typeOf $panel`; \t\tif($panelType ==  \"modelPanel\") "
    "\t\t\tmodelEditor -e -displayAppearance \"smoothShaded\" -wos 1 $panel; \t} \tif(`displayPref -q -wsa` "
    "== \"none\") { \t\tdisplayPref -wsa \"full\"; \t} else { \t\tdisplayPref -wsa \"none\"; \t} }";

// The type test comes first because modelEditor can answer only for a model panel; with another
// panel in focus nothing changes.
const char kViewXrayTGLMel[] =
    "string $curPanel = `getPanel -wf`; string $panelType = `getPanel -typeOf $curPanel`; if($panelType == "
    "\"modelPanel\") { $curXraySetting = `modelEditor -q -xray $curPanel`; modelEditor -e -xray "
    "(!$curXraySetting) $curPanel; }";

// Both branches name the same window; only the command passed with it depends on which one this
// Maya has.
const char kHypergraphTGLMel[] =
    "if(`exists HypergraphHierarchyWindow`) { VL_toggleWindow \"hyperGraphPanel1Window\" "
    "\"HypergraphHierarchyWindow\"; } else { VL_toggleWindow \"hyperGraphPanel1Window\" "
    "\"HypergraphWindow\"; }";

// A visible preferences window is toggled only if its Timeline page is selected; on another page
// it is switched to Timeline instead. setParent lets prefIndex be found inside that window, and
// the label must match exactly, its four leading spaces included.
const char kTimeConfigTGLMel[] =
    "if(VL_isWindowVis(\"PreferencesWindow\")) { setParent \"PreferencesWindow\"; string $selectItems[] = "
    "`textScrollList -q -selectItem prefIndex`; if($selectItems[0] == \"    Timeline\") { VL_toggleWindow "
    "\"PreferencesWindow\" \"PreferencesWindow\"; } else { preferencesWnd \"timeline\"; } } else { "
    "VL_toggleWindow \"PreferencesWindow\" \"PreferencesWindow\"; preferencesWnd \"timeline\"; }";

// The URL macro must expand to a string literal, since it is joined to its neighbours at compile
// time.
const char kShowHelpMel[] = "system(\"Load " VORLUND_HELP_URL "\")";

const char kShowHomepageMel[] = "system(\"Load " VORLUND_HOMEPAGE_URL "\")";

// The C text "\\n" is MEL's own line-break escape inside the message string.
const char kShowAboutMel[] =
    "confirmDialog -title \"Vorlund ZEM\" -message \"Vorlund ZEM\\nVersion 1.5.1.3\" -button \"Close\"";
