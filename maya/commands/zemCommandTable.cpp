// The rows of the command table, in menu order.
#include "zemCommandTable.h"

namespace {

zemCommandRow item(const char* name, const char* label, const char* path, const char* mel,
                   const char* image = "") {
    return {name, path, label, mel, nullptr, false, true, image, false, false};
}

// A menu item that calls vL_DoCmd itself; such rows get no runtime command.
zemCommandRow directItem(const char* name, const char* label, const char* path, const char* mel) {
    return {name, path, label, mel, nullptr, false, true, "", false, true};
}

zemCommandRow divider(const char* path = "") {
    return {"", path, "", "", nullptr, false, true, "", true, false};
}

const char kCreateCameraFromView[] =
    "string $curPanel = `getPanel -wf`; "
    "if(`getPanel -typeOf $curPanel` == \"modelPanel\") { "
    "string $camera = `modelPanel -q -cam $curPanel`; "
    "string $newCameras[] = `duplicate $camera`; "
    "string $newCamera = $newCameras[0]; "
    "showHidden $newCamera; "
    "lookThroughModelPanel $newCamera $curPanel; }";

}  // namespace

const std::vector<zemCommandRow> zemCommandTable = {
    item("objectHideTGL", "Hide (Toggle)", "Object Display", "vL_tglObjHide"),
    item("objectTemplateTGL", "Freeze (Toggle)", "", "vL_tglObjTemplate"),
    item("objectXrayTGL", "See-Through (Toggle)", "", "vL_XRayObjTgl"),
    item("objectBackfaceTGL", "Backface Cull (Toggle)", "", "vL_tglBackfaceCull"),
    item("objectEdgesOnlyTGL", "Triangles (Toggle)", "", "vL_tglEdgesOnly"),
    item("viewBack", "Back", "<View Display", "vL_viewChange(\"back\", \"-b\");"),
    item("viewBottom", "Bottom", "", "vL_viewChange(\"bottom\", \"-bo\");"),
    item("viewFront", "Front", "", "vL_viewChange(\"front\", \"\");"),
    item("viewLeft", "Left", "", "vL_viewChange(\"left\", \"-ls\");"),
    item("viewPersp", "Perspective", "", "vL_viewChange(\"persp\", \"\");"),
    item("viewRight", "Right", "", "vL_viewChange(\"side\", \"\");"),
    item("viewTop", "Top", "", "vL_viewChange(\"top\", \"\");"),
    item("createCameraFromView", "Create New Camera from View", "", kCreateCameraFromView),
    item("cycleCustomCameras", "Cycle through Custom Cameras", "", "vL_cycleCustomCams"),
    item("cameraToPoly", "Align Camera to Polygon", "", "zemCtx -cameraToPoly"),
    divider(),

    item("selectTool", "ZEM Select Tool", "<Edit Poly>Selection",
         "zemOpt -e manipType select; vL_updateCommandPanel;"),
    item("selectModeMarquee", "Marquee", "Selection Types",
         "zemOpt -e selectOption \"\"; vL_updateCommandPanel;"),
    item("selectModeRaycast", "Raycast", "", "zemOpt -e selectOption raycast; vL_updateCommandPanel;"),
    item("selectModeHybrid", "Hybrid Raycast/Marquee", "",
         "zemOpt -e selectOption hybrid; vL_updateCommandPanel;"),
    divider("<"),
    item("modeObj", "Object Mode", "", "vL_toggleSelectionMode(\"object\", 0, 1)", "zem/objectOff.xpm"),
    item("modeVert", "Vertex Mode", "",
         "if(vL_toggleSelectionMode(\"vertex\", 0, 1)) { zemCtx -res vertex; }", "zem/vertexOff.xpm"),
    item("modeEdge", "Edge Mode", "", "if(vL_toggleSelectionMode(\"edge\", 0, 1)) { zemCtx -res edge; }",
         "zem/edgeOff.xpm"),
    item("modePoly", "Face Mode", "", "if(vL_toggleSelectionMode(\"face\", 0, 1)) { zemCtx -res face; }",
         "zem/polygonOff.xpm"),
    item("modeUV", "UV Mode", "", "if(vL_toggleSelectionMode(\"uv\", 0, 1)) { zemCtx -res uv; }",
         "zem/uvOff.xpm"),
    item("modeMulti", "Multi-Component Mode", "", "vL_toggleSelectionMode(\"multi\", 0, 1)"),

    divider("<"),
    item("enableSymmetry", "Enable Symmetry", "Symmetry", "zemCtx -sym"),
    item("symmetrize", "Symmetrize", "", "zemCtx -ses"),
    divider("<"),
    item("moveTweakTool", "ZEM Move", "", "zemOpt -e manipType move; vL_updateCommandPanel;"),
    item("rotateTweakTool", "ZEM Rotate", "", "zemOpt -e manipType rotate; vL_updateCommandPanel;"),
    item("scaleTweakTool", "ZEM Scale", "", "zemOpt -e manipType scale; vL_updateCommandPanel;"),

    directItem("bevelTool", "Bevel Tool", "", "zemOpt -e manipType bevel; vL_updateCommandPanel;"),
    directItem("bridgeTool", "Bridge Tool", "", "zemOpt -e manipType bridge; vL_updateCommandPanel;"),
    directItem("connectTool", "Connect Tool", "", "zemOpt -e manipType connect; vL_updateCommandPanel;"),
    directItem("extrudeTool", "Extrude Tool", "", "zemOpt -e manipType extrude; vL_updateCommandPanel;"),
    directItem("multiCutTool", "Multi-Cut Tool", "", "zemOpt -e manipType cut; vL_updateCommandPanel;"),
    directItem("targetWeldTool", "Target Weld Tool", "", "zemOpt -e manipType weld; vL_updateCommandPanel;"),
    directItem("quadDrawTool", "Quad Draw Tool", "Quad Draw",
               "zemOpt -e manipType quadraw; vL_updateCommandPanel;"),
    divider(),
    item("quadDrawClearDots", "Clear Dots", "", "zemCtx -qcd"),
    item("loadRecentFile1", "Load Last File 1", "<<File", "vL_loadRecentFile(1)"),
    item("loadRecentFile2", "Load Last File 2", "", "vL_loadRecentFile(2)"),
    item("loadRecentFile3", "Load Last File 3", "", "vL_loadRecentFile(3)"),
    item("loadRecentFile4", "Load Last File 4", "", "vL_loadRecentFile(4)"),
};
