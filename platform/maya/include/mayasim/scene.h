// Driver API of the Maya stand-in's scene: building meshes and loading OBJ files for tests and
// benchmarks, resetting the scene, the model panels and their views: port sizes, what they recorded
// (refreshes, renders, drawn text) and pictures of what they show.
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
// MFnMesh::setPoint and setPoints calls that reached a mesh shape, counted per shape since the last
// reset; `mesh` names the shape or its transform.
struct PointWrites {
    int setPoint = 0;
    int setPoints = 0;
};
OPENMAYA_EXPORT PointWrites pointWrites(const std::string& mesh);
OPENMAYA_EXPORT void resetPointWrites();
// Intersection grids built since the host process started (MFnMesh's intersection accelerator): a
// test takes the difference around the queries it makes.
OPENMAYA_EXPORT unsigned long long intersectionGridBuilds();
// The cell entries (a triangle listed in a cell) of the grid built last, and its cells: what its
// memory grows with.
OPENMAYA_EXPORT unsigned long long lastIntersectionGridEntries();
OPENMAYA_EXPORT unsigned long long lastIntersectionGridCells();
// Ray queries (MFnMesh::allIntersections and closestIntersection calls) since the process started.
OPENMAYA_EXPORT unsigned long long intersectionQueries();
// How often the dependency-graph node (or the mesh shape) computed its output since it was made.
OPENMAYA_EXPORT unsigned long long computeCount(const std::string& node);
// Scene nodes released for good since the host process started: dead, with no undo step left that could
// bring them back, their meshes and attributes dropped. A test takes the difference around its commands.
OPENMAYA_EXPORT unsigned long long releasedNodeCount();
// While set, `delete -ch` runs and records its step but leaves every history in place, as a history
// that cannot be removed would (off at start).
OPENMAYA_EXPORT void setHistoryStaysOnDelete(bool stays);
// The active list as `ls -sl` prints it.
OPENMAYA_EXPORT std::vector<std::string> activeSelectionStrings();

// Views are named by their model panel, "modelPanel1" (top), "modelPanel2" (side), "modelPanel3"
// (front), "modelPanel4" (persp, active at start). Ports start at 640 x 480 and are at most
// kMaxViewPortWidth x kMaxViewPortHeight.
//
// With an application shell and OpenGL each view is a real window drawn by GL (see M3dView.h): it
// renders when the host is idle after a command changed the scene, the selection or a camera
// (pumpIdle), at once on M3dView::refresh and MEL `refresh`, and after a port-size change. In batch
// mode and without OpenGL the views have no windows and draw nothing; the rest works the same.
constexpr int kMaxViewPortWidth = 1280, kMaxViewPortHeight = 1024;
// Resizes the view's port (and windows) and renders it again. False for an unknown panel, a size out
// of 1 .. the maximum, or when the views would no longer fit on the screen side by side.
OPENMAYA_EXPORT bool setViewPortSize(const std::string& panel, int width, int height);
OPENMAYA_EXPORT bool setActiveView(const std::string& panel);
// A new model panel looking through persp, after the others in get3dView order: answers its name
// ("modelPanel5" ..., the lowest free number), or "" when its view would not fit on the screen.
OPENMAYA_EXPORT std::string addModelPanel();
// Deletes a model panel and its view (the last one stays); the others keep their order.
OPENMAYA_EXPORT bool deleteModelPanel(const std::string& panel);
struct ViewRecord {
    int refreshes = 0;        // every M3dView::refresh and MEL refresh that reached the view
    int forcedRefreshes = 0;  // those with force set
    int beginGLCalls = 0;
    int endGLCalls = 0;  // those that ended a beginGL
    int renders = 0;  // times the view was drawn (only views with a window draw)
    struct Text {
        std::string text;
        double x = 0, y = 0, z = 0;
        int position = 0;  // M3dView::TextPosition
    };
    std::vector<Text> texts;  // drawText calls, oldest first
};
OPENMAYA_EXPORT ViewRecord viewRecord(const std::string& panel);
OPENMAYA_EXPORT void clearViewRecords();

// Writes the front buffer of the ACTIVE view (what its window shows) as an RGB PNG, top row first,
// of the port's size. False, with the reason in `error`, when the view has no window or the file
// cannot be written. Mesa's llvmpipe reads front buffers back black after a swap: take pictures with
// GALLIUM_DRIVER=softpipe, on an X server where no other program's windows cover the views.
OPENMAYA_EXPORT bool savePng(const std::string& file, std::string* error = nullptr);
// The same for a named panel's view.
OPENMAYA_EXPORT bool savePanelPng(const std::string& panel, const std::string& file,
                                  std::string* error = nullptr);

}  // namespace mayasim
