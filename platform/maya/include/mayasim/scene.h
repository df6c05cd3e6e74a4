// Driver API of the Maya stand-in's scene: building meshes and loading OBJ files for tests and
// benchmarks, resetting the scene, and reading what the 3D views recorded (refreshes, drawn text).
#pragma once

#include <string>
#include <vector>

#include <maya/MTypes.h>

namespace mayasim {

// A mesh under a new transform ("polySurface1" ... when name is empty, else name, numbered when
// taken; a name ending in '#' is always numbered) from 3 coordinates per vertex and a face list; edges
// numbered face by face. Answers the transform's name, or "" when the faces do not fit the points.
OPENMAYA_EXPORT std::string createMesh(const std::vector<double>& xyz, const std::vector<int>& counts,
                                       const std::vector<int>& connects, const std::string& name = "");
// Loads a Wavefront OBJ file as one mesh; false with the reason in `error`.
OPENMAYA_EXPORT bool importObj(const std::string& path, std::string* transformName = nullptr,
                               std::string* error = nullptr);
// Deletes everything but the start-up cameras and clears the active and hilite lists.
OPENMAYA_EXPORT void resetScene();
// The active list as `ls -sl` prints it.
OPENMAYA_EXPORT std::vector<std::string> activeSelectionStrings();

// Views are named by their model panel, "modelPanel1" .. "modelPanel4". Ports start at 640 x 480.
OPENMAYA_EXPORT bool setViewPortSize(const std::string& panel, int width, int height);
OPENMAYA_EXPORT bool setActiveView(const std::string& panel);
struct ViewRecord {
    int refreshes = 0;        // every M3dView::refresh that reached the view
    int forcedRefreshes = 0;  // those with force set
    int beginGLCalls = 0;
    struct Text {
        std::string text;
        double x = 0, y = 0, z = 0;
        int position = 0;  // M3dView::TextPosition
    };
    std::vector<Text> texts;  // drawText calls, oldest first
};
OPENMAYA_EXPORT ViewRecord viewRecord(const std::string& panel);
// The active view's front buffer as an RGB PNG; false with the reason in `error`.
OPENMAYA_EXPORT bool savePng(const std::string& file, std::string* error = nullptr);
OPENMAYA_EXPORT void clearViewRecords();

}  // namespace mayasim
