// The rows of the "Object Display" and "View Display" menus.
#include "zemCommandRows.h"

#include "zemCommandMelTexts.h"

namespace zemRows {

// Appends the object-display toggles, then the camera views and the viewport toggles, to the
// shared row list. All of them are MEL rows without a C++ handler, so vL_DoCmd runs them with
// command echo off and passes a script's failure on to its caller. Short calls are written in
// place, while longer scripts come from the MEL text constants.
void appendViewRows(std::vector<zemCommandRow>& rows) {
    // Inserting at the end keeps the rows of earlier sections in front, but may reallocate the
    // vector, so pointers into it do not survive the call. "Object Display" and "<View Display"
    // stand only on the first row of their menus, and the empty paths below rely on that order.
    // The raw literals let MEL's quotes stand unescaped. The right view asks for "side" because
    // that is the name of Maya's default camera for it.
    rows.insert(rows.end(),
                {
                    item("objectHideTGL", "Hide (Toggle)", "Object Display", "vL_tglObjHide"),
                    item("objectTemplateTGL", "Freeze (Toggle)", "", "vL_tglObjTemplate"),
                    item("objectXrayTGL", "See-Through (Toggle)", "", "vL_XRayObjTgl"),
                    item("objectBackfaceTGL", "Backface Cull (Toggle)", "", "vL_tglBackfaceCull"),
                    item("objectEdgesOnlyTGL", "Triangles (Toggle)", "", "vL_tglEdgesOnly"),
                    item("viewBack", "Back", "<View Display", R"(vL_viewChange("back", "-b");)"),
                    item("viewBottom", "Bottom", "", R"(vL_viewChange("bottom", "-bo");)"),
                    item("viewFront", "Front", "", R"(vL_viewChange("front", "");)"),
                    item("viewLeft", "Left", "", R"(vL_viewChange("left", "-ls");)"),
                    item("viewPersp", "Perspective", "", R"(vL_viewChange("persp", "");)"),
                    item("viewRight", "Right", "", R"(vL_viewChange("side", "");)"),
                    item("viewTop", "Top", "", R"(vL_viewChange("top", "");)"),
                    item("createCameraFromView", "Create New Camera from View", "", kCreateCameraFromViewMel),
                    item("cycleCustomCameras", "Cycle through Custom Cameras", "", "vL_cycleCustomCams"),
                    item("cameraToPoly", "Align Camera to Polygon", "", "zemCtx -cameraToPoly"),
                    divider(),
                    item("viewGridTGL", "Grid (Toggle)", "", kViewGridTGLMel),
                    item("gridAllTGL", "All Grids (Toggle)", "", kGridAllTGLMel),
                    item("viewJointsTGL", "Joints (Toggle)", "", kViewJointsTGLMel),
                    item("viewLightsTGL", "Lights (Toggle)", "", kViewLightsTGLMel),
                    item("edgedFacesTGL", "Wireframe on Shaded (Toggle)", "", kEdgedFacesTGLMel),
                    item("wireframeSmoothTGL", "Wireframe / Shaded (Toggle)", "", "vL_tglSmoothWire"),
                    item("viewXrayTGL", "X-Ray (Toggle)", "", kViewXrayTGLMel),
                    item("defLightTGL", "Default Lighting (Toggle)", "", "vL_tglDefaultLighting"),
                    item("disableTexturesTGL", "Display Textures (Toggle)", "", "vL_tglTextures"),
                    item("safeFrameTGL", "Safe Frame (Toggle)", "", "vL_tglSafeFrame"),
                });
}

}  // namespace zemRows
