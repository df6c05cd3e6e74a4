// The scene the symmetry scripts start from.
#pragma once

#include <string>

namespace symmetrytest {

// The 4 x 4 plane in a top view of 400 pixels, faces selectable, Ctrl+Z and Shift+Z bound to undo and
// redo, then `hotkeys` (MEL lines binding a test's own keys), and the tool in `mode` with the plane
// hilited. The scripts that need symmetry switch it on from the seam edge e[15] after it.
inline std::string planeScene(const std::string& mode, const std::string& hotkeys = "") {
    return "mel undoInfo -l 1000\n"
           "mel polyPlane -w 4 -h 4 -sx 4 -sy 4\n"
           "view top 400 400\n"
           "mel select -r pPlane1; FrameSelected; select -cl\n"
           "mel selectMode -component; selectType -facet true; zemOpt -e selType face\n"
           "mel hotkey -k \"z\" -ctl -n \"undo\"; hotkey -k \"Z\" -n \"redo\"\n" +
           hotkeys + "mel setToolTo zemCtx1\nidle\nmel zemOpt -e manipType " + mode + "\nidle\nmel hilite pPlane1\n";
}

// The plane's scene in the move mode and edge selection, symmetry on from e[15], the undo queue emptied.
inline std::string symmetricEdgePlaneScene() {
    return planeScene("move") +
           "mel selectType -edge true; zemOpt -e selType edge\n"
           "mel select -r pPlane1.e[15]; zemCtx -sym; select -cl\nmel undoInfo -fl\nidle\n";
}

}  // namespace symmetrytest

// The undo and redo keys the scene binds, as input-script lines.
#define SYMMETRY_CTRL_Z "key z down ctrl\nkey z up ctrl\n"
#define SYMMETRY_SHIFT_Z "key Z down shift\nkey Z up shift\n"
