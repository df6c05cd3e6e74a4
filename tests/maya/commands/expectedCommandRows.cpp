// The expected rows of the command table, in order.
#include "expectedCommandRows.h"

namespace {

// MEL text of row 13. It acts only when the panel with focus is a model panel, since other panels
// have no camera to query. duplicate returns an array of names, and element 0 is the new camera.
// The copy inherits the hidden state of a camera such as Maya's default ones, hence showHidden
// before the panel is switched to it. The adjacent literals join without a separator, so the blank
// that ends a piece is part of the text, which the table test compares character by character.
const char kCreateCameraFromView[] =
    "string $curPanel = `getPanel -wf`; if(`getPanel -typeOf $curPanel` == \"modelPanel\") { string $camera "
    "= `modelPanel -q -cam $curPanel`; string $newCameras[] = `duplicate $camera`; string $newCamera = "
    "$newCameras[0]; showHidden $newCamera; lookThroughModelPanel $newCamera $curPanel; }";
// MEL text of row 17, which switches the grid of the focused panel alone. A model panel is
// recognised by its type, and its -grid flag is read and set to the opposite. The UV editor is
// recognised by its panel name instead, and there the toggle is followed by a call to its update
// procedure. With focus in another panel, only the print of the panel name takes place. The \t
// escapes are real tabs in the expected text, so tidying the layout here would make the comparison
// with the table fail.
const char kViewGridTGL[] =
    "string $curPanel = `getPanel -wf`; print $curPanel; if(`getPanel -typeOf $curPanel` == \"modelPanel\") "
    "{ \tint $has_Grid = `modelEditor -q -grid $curPanel`; \tif($has_Grid) { \t\tmodelEditor -e -grid 0 "
    "$curPanel; \t} else { \t\tmodelEditor -e -grid 1 $curPanel; \t} } else if($curPanel == "
    "\"polyTexturePlacementPanel1\") { \ttextureWindowToggleGrid "
    "(\"polyTexturePlacementPanel1\",\"textureWindow\" ); "
    "\ttxtWndUpdateEditor(\"polyTexturePlacementPanel1\", \"textureWindow\", \"null\", 101); }";
// MEL text of row 18. The order of the two statements matters: the first stores the negated option
// variable, the second reads the new value and applies it. With showGrid at 1, the first stores 0
// and the grid command then receives 0, so the grid goes off; the next run stores 1 and turns it
// on. The state lives in the option variable and not in a panel, unlike the per-panel switch of
// row 17.
const char kGridAllTGL[] =
    "optionVar -intValue showGrid (!`optionVar -query showGrid`); grid -toggle (`optionVar -query "
    "showGrid`);";
// MEL text of row 19. The flag is read from the focused panel and written back negated, so 1
// becomes 0 and 0 becomes 1. The text does not ask for the panel's type, as rows 17 and 23 do; it
// relies on the focus being in a panel that modelEditor can query.
const char kViewJointsTGL[] =
    "string $curPanel = `getPanel -wf`; int $jointSts = `modelEditor -q -joints $curPanel`; modelEditor -e "
    "-joints (!$jointSts) $curPanel;";
// MEL text of row 20, with the same steps and the same reliance on the focused panel as the joints
// text. The -lights flag governs whether light objects are drawn in the view; default lighting has
// its own row, 24.
const char kViewLightsTGL[] =
    "string $curPanel = `getPanel -wf`; int $lightSts = `modelEditor -q -lights $curPanel`; modelEditor -e "
    "-lights (!$lightSts) $curPanel;";
// MEL text of row 21. The loop sets every model panel to smooth shading with wireframe on shaded
// switched on, and it does so on each run. What actually alternates is the global display
// preference -wsa, which covers wireframe on active shaded objects: "none" becomes "full", and
// another value becomes "none". The outer braces keep the variables local to the block, so they do
// not become global MEL variables that could clash in type with later scripts. Tabs and double
// blanks belong to the compared text.
const char kEdgedFacesTGL[] =
    "{ \tstring $obj; \tstring $panels[] = `getPanel -all`; \tstring $panel;  \tfor ($panel in $panels) { "
    "\t\tstring $panelType = `getPanel -typeOf $panel`; \t\tif($panelType ==  \"modelPanel\") "
    "\t\t\tmodelEditor -e -displayAppearance \"smoothShaded\" -wos 1 $panel; \t} \tif(`displayPref -q -wsa` "
    "== \"none\") { \t\tdisplayPref -wsa \"full\"; \t} else { \t\tdisplayPref -wsa \"none\"; \t} }";
// MEL text of row 23. As in the grid text, the panel type is asked first, so nothing happens while
// the focus is outside a model panel. $curXraySetting is declared without a type, and MEL takes
// the type from the value assigned to it; the negated value then goes back to the same panel. Only
// that panel changes, so two model panels can have different X-ray settings.
const char kViewXrayTGL[] =
    "string $curPanel = `getPanel -wf`; string $panelType = `getPanel -typeOf $curPanel`; if($panelType == "
    "\"modelPanel\") { $curXraySetting = `modelEditor -q -xray $curPanel`; modelEditor -e -xray "
    "(!$curXraySetting) $curPanel; }";
// MEL text of row 144. Both branches name the same window and differ only in the command passed
// along with it: HypergraphHierarchyWindow if the session knows it, HypergraphWindow if not. The
// exists test is needed because the command travels as a string, so a missing one would not show
// up until that string is run. The other window rows, such as 143, pass a single fixed pair.
const char kHypergraphTGL[] =
    "if(`exists HypergraphHierarchyWindow`) { VL_toggleWindow \"hyperGraphPanel1Window\" "
    "\"HypergraphHierarchyWindow\"; } else { VL_toggleWindow \"hyperGraphPanel1Window\" "
    "\"HypergraphWindow\"; }";
// MEL text of row 148, with three cases. If the preferences window shows its Timeline page, the
// window is passed to VL_toggleWindow; if it shows another page, it only changes to Timeline; if
// it is not visible, VL_toggleWindow is called first and the page is chosen afterwards. setParent
// comes before the query so that the short control name prefIndex is looked up inside that window.
// The four blanks before Timeline are part of the list entry and must stay, or the first case
// would never match.
const char kTimeConfigTGL[] =
    "if(VL_isWindowVis(\"PreferencesWindow\")) { setParent \"PreferencesWindow\"; string $selectItems[] = "
    "`textScrollList -q -selectItem prefIndex`; if($selectItems[0] == \"    Timeline\") { VL_toggleWindow "
    "\"PreferencesWindow\" \"PreferencesWindow\"; } else { preferencesWnd \"timeline\"; } } else { "
    "VL_toggleWindow \"PreferencesWindow\" \"PreferencesWindow\"; preferencesWnd \"timeline\"; }";

// MEL text of row 158. The host comes from a macro that must expand to a string literal, because
// the compiler joins the pieces; a const char* variable would not compile here. The blanks around
// the macro name are needed too, since a name directly after a closing quote is read as a literal
// suffix. The page name carries its own version number, separate from the one in the About text.
const char kHelpMel[] = "system(\"Load http://" VORLUND_WEB_HOST "/zem_help_1.5\")";
// MEL text of row 163, put together in the same way from the host macro. That row's label also
// comes from a macro, so neither text is spelled out here.
const char kHomepageMel[] = "system(\"Load http://" VORLUND_WEB_HOST "/\")";
// MEL text of row 165. The doubled backslash leaves a backslash and an n in the string, which MEL
// itself turns into a line break when it parses the message; a single one would put a raw line
// break inside the MEL string literal and no longer equal the table's text. The version is written
// out, so a new version number in the table's row has to be entered here as well.
const char kAboutMel[] =
    "confirmDialog -title \"Vorlund ZEM\" -message \"Vorlund ZEM\\nVersion 1.5.1.3\" -button \"Close\"";

}  // namespace

// Gives the tests their reference for the table, written out by hand and not derived from
// zemCommandTable, so a change to the table shows up as a difference. The values of a row are
// position, name, label, menu path, kind, image and action. The action is either MEL text or
// "handler:" followed by a function name, and it is empty for dividers. Order is part of the
// contract: the table test compares index by index, and the menu test finds position n at index n
// - 1.
const std::vector<ExpectedRow>& expectedCommandRows() {
    // A path is relative to the menu that the rows before it have reached. An empty path stays
    // there, a name opens a submenu, each leading "<" climbs one level, and ">" separates nested
    // names. Row 27, "<Edit Poly>Selection", leaves View Display and opens two levels; row 28
    // opens Selection Types inside them; the "<" of row 31 returns to Selection. Row 97, "<<File",
    // climbs from Quad Draw through Edit Poly to the top. Hotkey rows leave the place unchanged,
    // so row 142 still lands in Selection, which row 101 opened.
    static const std::vector<ExpectedRow> rows = {
        {1, "objectHideTGL", "Hide (Toggle)", "Object Display", Item, "", "vL_tglObjHide"},
        {2, "objectTemplateTGL", "Freeze (Toggle)", "", Item, "", "vL_tglObjTemplate"},
        {3, "objectXrayTGL", "See-Through (Toggle)", "", Item, "", "vL_XRayObjTgl"},
        {4, "objectBackfaceTGL", "Backface Cull (Toggle)", "", Item, "", "vL_tglBackfaceCull"},
        {5, "objectEdgesOnlyTGL", "Triangles (Toggle)", "", Item, "", "vL_tglEdgesOnly"},
        {6, "viewBack", "Back", "<View Display", Item, "", "vL_viewChange(\"back\", \"-b\");"},
        {7, "viewBottom", "Bottom", "", Item, "", "vL_viewChange(\"bottom\", \"-bo\");"},
        {8, "viewFront", "Front", "", Item, "", "vL_viewChange(\"front\", \"\");"},
        {9, "viewLeft", "Left", "", Item, "", "vL_viewChange(\"left\", \"-ls\");"},
        {10, "viewPersp", "Perspective", "", Item, "", "vL_viewChange(\"persp\", \"\");"},
        {11, "viewRight", "Right", "", Item, "", "vL_viewChange(\"side\", \"\");"},
        {12, "viewTop", "Top", "", Item, "", "vL_viewChange(\"top\", \"\");"},
        {13, "createCameraFromView", "Create New Camera from View", "", Item, "", kCreateCameraFromView},
        {14, "cycleCustomCameras", "Cycle through Custom Cameras", "", Item, "", "vL_cycleCustomCams"},
        {15, "cameraToPoly", "Align Camera to Polygon", "", Item, "", "zemCtx -cameraToPoly"},
        {16, "", "", "", Divider, "", ""},
        {17, "viewGridTGL", "Grid (Toggle)", "", Item, "", kViewGridTGL},
        {18, "gridAllTGL", "All Grids (Toggle)", "", Item, "", kGridAllTGL},
        {19, "viewJointsTGL", "Joints (Toggle)", "", Item, "", kViewJointsTGL},
        {20, "viewLightsTGL", "Lights (Toggle)", "", Item, "", kViewLightsTGL},
        {21, "edgedFacesTGL", "Wireframe on Shaded (Toggle)", "", Item, "", kEdgedFacesTGL},
        {22, "wireframeSmoothTGL", "Wireframe / Shaded (Toggle)", "", Item, "", "vL_tglSmoothWire"},
        {23, "viewXrayTGL", "X-Ray (Toggle)", "", Item, "", kViewXrayTGL},
        {24, "defLightTGL", "Default Lighting (Toggle)", "", Item, "", "vL_tglDefaultLighting"},
        {25, "disableTexturesTGL", "Display Textures (Toggle)", "", Item, "", "vL_tglTextures"},
        {26, "safeFrameTGL", "Safe Frame (Toggle)", "", Item, "", "vL_tglSafeFrame"},
        {27, "selectTool", "ZEM Select Tool", "<Edit Poly>Selection", Item, "",
         "zemOpt -e manipType select; vL_updateCommandPanel;"},
        {28, "selectModeMarquee", "Marquee", "Selection Types", Item, "",
         "zemOpt -e selectOption \"\"; vL_updateCommandPanel;"},
        {29, "selectModeRaycast", "Raycast", "", Item, "",
         "zemOpt -e selectOption raycast; vL_updateCommandPanel;"},
        {30, "selectModeHybrid", "Hybrid Raycast/Marquee", "", Item, "",
         "zemOpt -e selectOption hybrid; vL_updateCommandPanel;"},
        {31, "", "", "<", Divider, "", ""},
        {32, "modeObj", "Object Mode", "", Item, "zem/objectOff.xpm",
         "vL_toggleSelectionMode(\"object\", 0, 1)"},
        {33, "modeVert", "Vertex Mode", "", Item, "zem/vertexOff.xpm",
         "if(vL_toggleSelectionMode(\"vertex\", 0, 1)) { zemCtx -res vertex; }"},
        {34, "modeEdge", "Edge Mode", "", Item, "zem/edgeOff.xpm",
         "if(vL_toggleSelectionMode(\"edge\", 0, 1)) { zemCtx -res edge; }"},
        {35, "modePoly", "Face Mode", "", Item, "zem/polygonOff.xpm",
         "if(vL_toggleSelectionMode(\"face\", 0, 1)) { zemCtx -res face; }"},
        {36, "modeUV", "UV Mode", "", Item, "zem/uvOff.xpm",
         "if(vL_toggleSelectionMode(\"uv\", 0, 1)) { zemCtx -res uv; }"},
        {37, "modeMulti", "Multi-Component Mode", "", Item, "", "vL_toggleSelectionMode(\"multi\", 0, 1)"},
        {38, "", "", "", Divider, "", ""},
        {39, "modeAngle", "Angle Face Mode (Toggle)", "", Item, "", "vL_toggleSpecialSelType \"angle\";"},
        {40, "modeBorder", "Border Edge Mode (Toggle)", "", Item, "zem/borderOff.xpm",
         "vL_toggleSpecialSelType \"border\";"},
        {41, "modeElement", "Element Face Mode (Toggle)", "", Item, "zem/elementOff.xpm",
         "vL_toggleSpecialSelType \"shell\";"},
        {42, "", "", "", Divider, "", ""},
        {43, "convertSelectionToVertex", "Convert to Vertex", "", Item, "",
         "vL_toggleSelectionMode(\"vertex\", 1, 1)"},
        {44, "convertSelectionToEdge", "Convert to Edge", "", Item, "",
         "vL_toggleSelectionMode(\"edge\", 1, 1)"},
        {45, "convertSelectionToFace", "Convert to Face", "", Item, "",
         "vL_toggleSelectionMode(\"face\", 1, 1)"},
        {46, "convertSelectionToUV", "Convert to UV", "", Item, "", "vL_toggleSelectionMode(\"uv\", 1, 1)"},
        {47, "", "", "", Divider, "", ""},
        {48, "shrinkSelection", "Shrink", "", Item, "",
         "select `ls -sl`;ShrinkPolygonSelectionRegion;select `ls -sl`;"},
        {49, "growSelection", "Grow", "", Item, "",
         "select `ls -sl`;GrowPolygonSelectionRegion;select `ls -sl`;"},
        {50, "", "", "<", Divider, "", ""},
        {51, "enableSymmetry", "Enable Symmetry", "Symmetry", Item, "", "zemCtx -sym"},
        {52, "symmetrize", "Symmetrize", "", Item, "", "zemCtx -ses"},
        {53, "", "", "<", Divider, "", ""},
        {54, "moveTweakTool", "ZEM Move", "", Item, "", "zemOpt -e manipType move; vL_updateCommandPanel;"},
        {55, "rotateTweakTool", "ZEM Rotate", "", Item, "",
         "zemOpt -e manipType rotate; vL_updateCommandPanel;"},
        {56, "scaleTweakTool", "ZEM Scale", "", Item, "",
         "zemOpt -e manipType scale; vL_updateCommandPanel;"},
        {57, "coordSpaceWorld", "World", "Coordinate Space", Item, "",
         "zemOpt -e manipCoordSpace world; vL_updateCommandPanel;"},
        {58, "coordSpaceObject", "Object", "", Item, "",
         "zemOpt -e manipCoordSpace object; vL_updateCommandPanel;"},
        {59, "coordSpaceLocal", "Local", "", Item, "",
         "zemOpt -e manipCoordSpace local; vL_updateCommandPanel;"},
        {60, "coordSpaceCustom", "Custom", "", Item, "",
         "zemOpt -e manipCoordSpace custom; vL_updateCommandPanel;"},
        {61, "activeHandleX", "X", "<Active Axis Handle", Item, "",
         "vL_setActiveHandle 1; vL_updateCommandPanel;"},
        {62, "activeHandleY", "Y", "", Item, "", "vL_setActiveHandle 2; vL_updateCommandPanel;"},
        {63, "activeHandleZ", "Z", "", Item, "", "vL_setActiveHandle 3; vL_updateCommandPanel;"},
        {64, "activeHandleXY", "XY", "", Item, "", "vL_setActiveHandle 4; vL_updateCommandPanel;"},
        {65, "activeHandleYZ", "YZ", "", Item, "", "vL_setActiveHandle 5; vL_updateCommandPanel;"},
        {66, "activeHandleXZ", "XZ", "", Item, "", "vL_setActiveHandle 6; vL_updateCommandPanel;"},
        {67, "activeHandleXYZ", "XYZ", "", Item, "", "vL_setActiveHandle 7; vL_updateCommandPanel;"},
        {68, "", "", "<", Divider, "", ""},
        {69, "customPivotTool", "Custom Pivot Tool", "", Item, "", "handler:onCustomPivotTool"},
        {70, "", "", "", Divider, "", ""},
        {71, "enableSurfaceSlide", "Enable Surface Slide", "Surface Slide", Item, "",
         "zemOpt -t slide; vL_updateCommandPanel;"},
        {72, "", "", "", Divider, "", ""},
        {73, "setSlideSurface", "Make the Selection the Sliding Surface Constraint", "", Item, "",
         "vL_setSlideMeshFromSel"},
        {74, "shrinkWrap", "Shrinkwrap Selection to Sliding Surface Constraint", "", Item, "", "zemCtx -swp"},
        {75, "", "", "<", Divider, "", ""},
        {76, "vertLockSelected", "Lock Selected", "Vertex Locking", Item, "",
         "zemCtx -ls; vL_updateCommandPanel();"},
        {77, "vertSelectLocked", "Select Locked", "", Item, "", "zemCtx -sl; vL_updateCommandPanel();"},
        {78, "vertUnlockAll", "Unlock All", "", Item, "", "zemCtx -ua; vL_updateCommandPanel();"},
        {79, "", "", "<", Divider, "", ""},
        {80, "softSelToolTGL", "Enable Soft Selection", "", CheckBox, "", "handler:onSoftSelToolToggle"},
        {81, "softSelFalloffTypeBubble", "Bubble", "Soft Selection Falloff Type", Item, "",
         "zemOpt -e softSelFalloffType 0; zemOpt -e useSoftSel 1; vL_updateCommandPanel();"},
        {82, "softSelFalloffTypePinch", "Pinch", "", Item, "",
         "zemOpt -e softSelFalloffType 1; zemOpt -e useSoftSel 1; vL_updateCommandPanel();"},
        {83, "softSelFalloffTypeLinear", "Linear", "", Item, "",
         "zemOpt -e softSelFalloffType 2; zemOpt -e useSoftSel 1; vL_updateCommandPanel();"},
        {84, "softSelDistanceTypeFaces", "Along Faces", "<Soft Selection Distance Type", Item, "",
         "zemOpt -e softSelDistanceType 1; zemOpt -e useSoftSel 1; vL_updateCommandPanel();"},
        {85, "softSelDistanceTypeEdges", "Along Edges", "", Item, "",
         "zemOpt -e softSelDistanceType 2; zemOpt -e useSoftSel 1; vL_updateCommandPanel();"},
        {86, "softSelDistanceTypeSpherical", "Spherical", "", Item, "",
         "zemOpt -e softSelDistanceType 3; zemOpt -e useSoftSel 1; vL_updateCommandPanel();"},
        {87, "", "", "<", Divider, "", ""},
        {88, "bevelTool", "Bevel Tool", "", Direct, "", "zemOpt -e manipType bevel; vL_updateCommandPanel;"},
        {89, "bridgeTool", "Bridge Tool", "", Direct, "",
         "zemOpt -e manipType bridge; vL_updateCommandPanel;"},
        {90, "connectTool", "Connect Tool", "", Direct, "",
         "zemOpt -e manipType connect; vL_updateCommandPanel;"},
        {91, "extrudeTool", "Extrude Tool", "", Direct, "",
         "zemOpt -e manipType extrude; vL_updateCommandPanel;"},
        {92, "multiCutTool", "Multi-Cut Tool", "", Direct, "",
         "zemOpt -e manipType cut; vL_updateCommandPanel;"},
        {93, "targetWeldTool", "Target Weld Tool", "", Direct, "",
         "zemOpt -e manipType weld; vL_updateCommandPanel;"},
        {94, "quadDrawTool", "Quad Draw Tool", "Quad Draw", Direct, "",
         "zemOpt -e manipType quadraw; vL_updateCommandPanel;"},
        {95, "", "", "", Divider, "", ""},
        {96, "quadDrawClearDots", "Clear Dots", "", Item, "", "zemCtx -qcd"},
        {97, "loadRecentFile1", "Load Last File 1", "<<File", Item, "", "vL_loadRecentFile(1)"},
        {98, "loadRecentFile2", "Load Last File 2", "", Item, "", "vL_loadRecentFile(2)"},
        {99, "loadRecentFile3", "Load Last File 3", "", Item, "", "vL_loadRecentFile(3)"},
        {100, "loadRecentFile4", "Load Last File 4", "", Item, "", "vL_loadRecentFile(4)"},
        {101, "selectAll", "Select All", "<Selection", Item, "", "select -cl; vL_selAll"},
        {102, "selectInvert", "Select Invert", "", Item, "", "vL_selAll"},
        {103, "selectSimilar", "Select Similar", "", Item, "", "handler:selectSimilarHandler"},
        {104, "softSelStickyPress", "Soft Selection Falloff Sticky (Press)", "", Hotkey, "",
         "handler:onSoftSelStickyPress"},
        {105, "softSelStickyRelease", "Soft Selection Falloff Sticky (Release)", "", Hotkey, "",
         "handler:onSoftSelStickyRelease"},
        {106, "curveSnapPress", "Curve Snap (Press)", "", Hotkey, "", "handler:onCurveSnapPress"},
        {107, "curveSnapRelease", "Curve Snap (Release)", "", Hotkey, "", "handler:onCurveSnapRelease"},
        {108, "gridSnapPress", "Grid Snap (Press)", "", Hotkey, "", "handler:onGridSnapPress"},
        {109, "gridSnapRelease", "Grid Snap (Release)", "", Hotkey, "", "handler:onGridSnapRelease"},
        {110, "pointSnapPress", "Point Snap (Press)", "", Hotkey, "", "handler:onPointSnapPress"},
        {111, "pointSnapRelease", "Point Snap (Release)", "", Hotkey, "", "handler:onPointSnapRelease"},
        {112, "paintPress", "Paint Select Tool (Press)", "", Hotkey, "", "handler:onPaintPress"},
        {113, "paintRelease", "Paint Select Tool (Release)", "", Hotkey, "", "handler:onPaintRelease"},
        {114, "selectPress", "Select Tool (Press)", "", Hotkey, "", "handler:onSelectPress"},
        {115, "selectRelease", "Select Tool (Release)", "", Hotkey, "", "handler:onSelectRelease"},
        {116, "movePress", "Move Tool (Press)", "", Hotkey, "", "handler:onMovePress"},
        {117, "moveRelease", "Move Tool (Release)", "", Hotkey, "", "handler:onMoveRelease"},
        {118, "rotatePress", "Rotate Tool (Press)", "", Hotkey, "", "handler:onRotatePress"},
        {119, "rotateRelease", "Rotate Tool (Release)", "", Hotkey, "", "handler:onRotateRelease"},
        {120, "scalePress", "Scale Snap (Press)", "", Hotkey, "", "handler:onScalePress"},
        {121, "scaleRelease", "Scale Snap (Release)", "", Hotkey, "", "handler:onScaleRelease"},
        {122, "targetWeldPress", "Target Weld (Press)", "", Hotkey, "", "handler:onTargetWeldPress"},
        {123, "targetWeldRelease", "Target Weld (Release)", "", Hotkey, "", "handler:onTargetWeldRelease"},
        {124, "bevelPress", "Bevel (Press)", "", Hotkey, "", "handler:onBevelPress"},
        {125, "bevelRelease", "Bevel (Release)", "", Hotkey, "", "handler:onBevelRelease"},
        {126, "bridgePress", "Bridge (Press)", "", Hotkey, "", "handler:onBridgePress"},
        {127, "bridgeRelease", "Bridge (Release)", "", Hotkey, "", "handler:onBridgeRelease"},
        {128, "connectPress", "Connect (Press)", "", Hotkey, "", "handler:onConnectPress"},
        {129, "connectRelease", "Connect (Release)", "", Hotkey, "", "handler:onConnectRelease"},
        {130, "extrudePress", "Extrude (Press)", "", Hotkey, "", "handler:onExtrudePress"},
        {131, "extrudeRelease", "Extrude (Release)", "", Hotkey, "", "handler:onExtrudeRelease"},
        {132, "extrudeBevelPress", "Extrude/Bevel (Press)", "", Hotkey, "", "handler:onExtrudeBevelPress"},
        {133, "extrudeBevelRelease", "Extrude/Bevel (Release)", "", Hotkey, "",
         "handler:onExtrudeBevelRelease"},
        {134, "multiCutPress", "Multi-Cut (Press)", "", Hotkey, "", "handler:onMultiCutPress"},
        {135, "multiCutRelease", "Multi-Cut (Release)", "", Hotkey, "", "handler:onMultiCutRelease"},
        {136, "tweakPress", "Tweak (Press)", "", Hotkey, "", "handler:onTweakPress"},
        {137, "tweakRelease", "Tweak (Release)", "", Hotkey, "", "handler:onTweakRelease"},
        {138, "quadDrawPress", "Quad Draw (Press)", "", Hotkey, "", "handler:onQuadDrawPress"},
        {139, "quadDrawRelease", "Quad Draw (Release)", "", Hotkey, "", "handler:onQuadDrawRelease"},
        {140, "increaseManipSize", "Increase Manipulator Size", "", Hotkey, "",
         "handler:onIncreaseManipSize"},
        {141, "decreaseManipSize", "Decrease Manipulator Size", "", Hotkey, "",
         "handler:onDecreaseManipSize"},
        {142, "lockSelTGL", "Lock Selection (Toggle)", "", Item, "", "vL_tglLockSel"},
        {143, "graphEditorTGL", "Graph Editor (Toggle)", "<Window", Item, "",
         "VL_toggleWindow \"graphEditor1Window\" \"GraphEditor\""},
        {144, "hypergraphTGL", "Hypergraph (Toggle)", "", Item, "", kHypergraphTGL},
        {145, "hypershadeTGL", "Hypershade (Toggle)", "", Item, "",
         "VL_toggleWindow \"hyperShadePanel1Window\" \"HypershadeWindow\""},
        {146, "outlinerTGL", "Outliner (Toggle)", "", Item, "",
         "VL_toggleWindow \"outlinerPanel1Window\" \"OutlinerWindow\""},
        {147, "preferencesTGL", "Preferences (Toggle)", "", Item, "",
         "VL_toggleWindow \"PreferencesWindow\" \"PreferencesWindow\""},
        {148, "timeConfigTGL", "Time Config (Toggle)", "", Item, "", kTimeConfigTGL},
        {149, "visorTGL", "Visor (Toggle)", "", Item, "",
         "VL_toggleWindow \"visorPanel1Window\" \"VisorWindow\""},
        {150, "renderGlobalsTGL", "Render Globals (Toggle)", "", Item, "",
         "VL_toggleWindow \"unifiedRenderGlobalsWindow\" \"unifiedRenderGlobalsWindow\""},
        {151, "renderLastTGL", "Render Last", "", Item, "", "redoPreviousRender render"},
        {152, "", "", "<", Divider, "", ""},
        {153, "zemTool", "Enter ZEM Tool", "", Item, "zem/ZEMCtx.xpm", "handler:onZemToolRow"},
        {154, "togglePanel", "ZEM Panel (Toggle)", "", Item, "", "vL_ToggleCommandPanel"},
        {155, "", "", "", Divider, "", ""},
        {156, "showOptions", "Show Options...", "", Item, "", "vlPreferencesWnd"},
        {157, "", "", "", Divider, "", ""},
        {158, "showHelp", "ZEM Online Help", "Help", Item, "", kHelpMel},
        {159, "", "", "", Divider, "", ""},
        {160, "checkForUpdate", "Check for Update...", "", Item, "", "vL_checkUpdate -p"},
        {161, "reportIncident", "Report Incident...", "", Item, "", "zemCtx -bug"},
        {162, "", "", "", Divider, "", ""},
        {163, "showHomepage", VORLUND_WEB_SITE, "", Item, "", kHomepageMel},
        {164, "", "", "", Divider, "", ""},
        {165, "showAbout", "About ZEM", "", Item, "", kAboutMel},
    };
    // The vector is static, so the reference stays valid after the call and the rows are built
    // only once. Adding or removing a row touches more than this list: later positions shift, the
    // ranges in the menu test's kMenuTree follow them, and the fixed counts of 165 rows, 20
    // dividers, 38 hotkeys, 7 direct rows and 42 handlers must agree. A new handler also needs an
    // entry in handlersByName(). The lookup of the empty name expects the first divider at index
    // 15, so inserting a row before it moves that index as well.
    return rows;
}
