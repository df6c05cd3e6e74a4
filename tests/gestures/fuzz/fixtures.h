// The small scenes a sequence starts from, and where their components show in each view (read once per
// fixture from a mayasim session: the checker's -probe), so that most steps hit something.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace gesturefuzz {

struct Fixture {
    std::string name;
    std::vector<std::string> meshes;  // transform names
    std::string startView;            // camera name: top, side, front or persp
    std::string mirrorMesh;           // symmetric across x = 0 with symmetry on ("" for none)
    std::string seamEdge;             // the edge symmetry is built from ("pPlane1.e[15]")
    std::vector<std::string> build;   // MEL lines that make the meshes
    bool rare = false;                // chosen for a tenth of the seeds only, by a draw of its own
};

const std::vector<Fixture>& fixtures();
const Fixture* findFixture(const std::string& name);

// The lines that build the fixture and frame it in every view (400 x 400 ports), the start view active.
std::vector<std::string> sceneLines(const Fixture& fixture);

struct ScreenPoint {
    std::string mesh;
    char kind = 'v';  // v, e or f
    int index = 0;
    int x = 0, y = 0;
};
struct MeshCounts {
    int vertices = 0, edges = 0, faces = 0;
};
struct Probe {
    std::map<std::string, std::vector<ScreenPoint>> byView;  // camera name -> points in its port
    std::map<std::string, MeshCounts> meshes;
    int width = 400, height = 400;
};
// Reads the checker's "probe" lines (other lines are skipped).
Probe readProbe(const std::string& output);
// The camera name of a model panel, as the stand-in numbers them.
std::string cameraOfPanel(const std::string& panel);

}  // namespace gesturefuzz
