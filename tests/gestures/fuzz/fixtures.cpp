/*
 * Holds the table of start scenes and turns one into the script lines that build and frame it. It
 * also reads back the checker's probe output, which tells where that scene's components lie on
 * screen. The two halves meet in the camera names: sceneLines opens views by them, and readProbe
 * files points under them after cameraOfPanel has translated the panel name.
 */
#include "fixtures.h"

#include <sstream>

namespace gesturefuzz {

// The table is built on the first call and lives until the program ends, so references to its
// entries and the pointers findFixture returns stay valid.
const std::vector<Fixture>& fixtures() {
    static const std::vector<Fixture> all = {
        {"plane", {"pPlane1"}, "top", "", "", {"mel polyPlane -w 4 -h 4 -sx 4 -sy 4"}},
        {"planeSym", {"pPlane1"}, "top", "pPlane1", "pPlane1.e[15]", {"mel polyPlane -w 4 -h 4 -sx 4 -sy 4"}},
        {"cube", {"pCube1"}, "persp", "", "", {"mel polyCube -w 2 -h 2 -d 2"}},
        {"cylinder", {"pCylinder1"}, "persp", "", "", {"mel polyCylinder -r 1 -h 2 -sx 8 -sy 2"}},
        // One U-shaped face, 6 x 6 with a gap 2 wide and 4 deep, made from a 3 x 3 plane's corners.
        {"notch",
         {"pPlane1"},
         "top",
         "",
         "",
         {"mel polyPlane -w 6 -h 6 -sx 3 -sy 3",
          "mel polyAppendVertex -a 12 -a 0 -a 1 -a 9 -a 10 -a 2 -a 3 -a 15 pPlane1; polyDelFacet "
          "pPlane1.f[0:8]"}},
        {"overlap",
         {"pPlane1", "pCube1"},
         "persp",
         "",
         "",
         {"mel polyPlane -w 4 -h 4 -sx 4 -sy 4", "mel polyCube -w 2 -h 2 -d 2; move -r 1 0.5 1 pCube1"}},
        // Two pieces of one mesh, a face's width apart: a 3 x 1 plane without its middle face.
        {"pieces",
         {"pPlane1"},
         "top",
         "",
         "",
         {"mel polyPlane -w 12 -h 4 -sx 3 -sy 1; polyDelFacet pPlane1.f[1]"},
         true},
    };
    return all;
}

const Fixture* findFixture(const std::string& name) {
    for (const Fixture& f : fixtures())
        if (f.name == name) return &f;
    return nullptr;
}

std::vector<std::string> sceneLines(const Fixture& fixture) {
    std::vector<std::string> lines = {"mel undoInfo -l 1000"};
    lines.insert(lines.end(), fixture.build.begin(), fixture.build.end());
    std::string all;
    // Each name brings its own leading space, so the list can be glued straight onto "select -r".
    for (const std::string& m : fixture.meshes) all += " " + m;
    for (const char* view : {"top", "front", "side", "persp"}) {
        // The start view is held back for last, so it ends up active, and only its line clears the
        // selection that the framing needs.
        if (view == fixture.startView) continue;
        lines.push_back(std::string("view ") + view + " 400 400");
        lines.push_back("mel select -r" + all + "; FrameSelected");
    }
    lines.push_back("view " + fixture.startView + " 400 400");
    lines.push_back("mel select -r" + all + "; FrameSelected; select -cl");
    return lines;
}

// Panel 2 is the side view and panel 3 the front, unlike the order in sceneLines. An unknown panel
// keeps its own name as the key.
std::string cameraOfPanel(const std::string& panel) {
    if (panel == "modelPanel1") return "top";
    if (panel == "modelPanel2") return "side";
    if (panel == "modelPanel3") return "front";
    if (panel == "modelPanel4") return "persp";
    return panel;
}

Probe readProbe(const std::string& output) {
    Probe probe;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string tag;
        words >> tag;
        if (tag == "probe-mesh") {
            std::string mesh;
            MeshCounts c;
            // Counts are stored only when the whole line parses, so a cut-off line adds no mesh.
            if (words >> mesh >> c.vertices >> c.edges >> c.faces) probe.meshes[mesh] = c;
        } else if (tag == "probe") {
            std::string panel;
            ScreenPoint p;
            // Width and height go straight into the probe, so one port size serves all views and
            // the last line read sets it.
            if (words >> panel >> probe.width >> probe.height >> p.mesh >> p.kind >> p.index >> p.x >> p.y)
                probe.byView[cameraOfPanel(panel)].push_back(p);
        }
    }
    return probe;
}

}  // namespace gesturefuzz
