// What the host's input, tools and selection read and ask of the model views: which view a window
// belongs to, where it sits on the screen, and when the views render.
#pragma once

#include <windows.h>

#include <string>

namespace mel {
class Interpreter;
}

namespace mayasim {
namespace detail {

struct SceneNode;

// Views are numbered 0 .. viewCount() - 1 in the order M3dView::get3dView uses.
int viewCount();
int activeViewIndex();
void setActiveViewIndex(int index);
// A model panel's name ("modelPanel4") or the name of its camera's transform or shape ("persp",
// "perspShape"); -1 when no view matches.
int findViewIndex(const std::string& panelOrCamera);
std::string viewPanelName(int index);
// The view's "ModelView" window (its drawing window is that window's first child); null when the
// host has no application shell (batch).
HWND viewWindow(int index);
// The view whose "ModelView" window or drawing window this is; -1 for any other window.
int viewIndexOfWindow(HWND window);
bool viewPortSize(int index, int& width, int& height);
// Resizes the port (and the view's windows), then renders the view again (and the views the new
// layout moved). False for a size out of 1 .. kMaxPortWidth x kMaxPortHeight (display.h) or when the
// views would no longer fit on the screen side by side.
bool resizeView(int index, int width, int height);

// A command changed the scene, the selection or a camera: the views render at the next idle.
void noteSceneChanged();
// The mesh shape's points or faces changed: the views rebuild its GL buffers before drawing it again.
void noteMeshChanged(const SceneNode* shape);
// Renders every view that needs it (called when Maya is idle).
void renderPendingViews();

// The host's start and stop: the views' windows and GL contexts are made once the application shell
// and the display exist, and released before they go.
void openViewWindows();
void closeViewWindows();
// MEL `refresh` and `modelEditor` (views/view_commands.cpp).
void registerViewCommands(mel::Interpreter& in);

}  // namespace detail
}  // namespace mayasim
