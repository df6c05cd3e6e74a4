// Wavefront OBJ reader.
#include "obj_import.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "scene.h"

namespace mayasim {
namespace detail {

SceneNode* importObj(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "Cannot open file " + path;
        return nullptr;
    }
    std::vector<Vec3> points;
    std::vector<int> counts, connects;
    std::string name, line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        std::istringstream ls(line);
        std::string tag;
        if (!(ls >> tag)) continue;
        if (tag == "v") {
            Vec3 p;
            ls >> p.x >> p.y >> p.z;
            points.push_back(p);
        } else if (tag == "f") {
            std::string word;
            int n = 0;
            while (ls >> word) {
                long idx = std::strtol(word.c_str(), nullptr, 10);
                long resolved = idx < 0 ? static_cast<long>(points.size()) + idx : idx - 1;
                if (idx == 0 || resolved < 0 || resolved >= static_cast<long>(points.size())) {
                    error = path + ":" + std::to_string(lineNo) + ": vertex index out of range";
                    return nullptr;
                }
                connects.push_back(static_cast<int>(resolved));
                ++n;
            }
            if (n < 3) {
                error = path + ":" + std::to_string(lineNo) + ": a face needs at least 3 vertices";
                return nullptr;
            }
            counts.push_back(n);
        } else if ((tag == "o" || tag == "g") && name.empty()) {
            ls >> name;
        }
    }
    MeshData built;
    if (!setMeshFaces(built, points, counts, connects)) {
        error = path + ": the faces do not make a mesh";
        return nullptr;
    }
    SceneNode* t = createMeshTransform(name.empty() ? "polySurface#" : name);
    *shapeOf(t)->mesh = std::move(built);
    meshChanged(shapeOf(t), true);
    return t;
}

}  // namespace detail
}  // namespace mayasim
