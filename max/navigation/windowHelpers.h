// Telling 3ds Max's windows apart, finding toolbar controls, focusing the viewport under the cursor for
// hotkeys, and choosing the navigation and selection cursors.
#pragma once

#include <windows.h>

enum WindowKind {
    kindOther = 0,
    kindViewport = 1,
    kindCameraViewport = 2,
    kindUvEditor = 3,
    kindSchematic = 4,
    kindTrackView = 5,
    kindTrackBar = 7,
};

int classifyWindow(HWND window);  // null: the window under the cursor
bool isPerspectiveViewport(HWND window);
bool isUserViewport(HWND window);

// The recursive control search: set these, set *result to null, then enumerate the parent's children with
// findControlByIdAndText and a pointer to the result.
extern int searchControlId;
extern char searchControlText[128];
BOOL CALLBACK findControlByIdAndText(HWND child, LPARAM result);
HWND findControl(HWND parent, int id, const char* text);  // the search above in one call; null when absent

extern HWND viewPanel;
extern WNDPROC previousMainWndProc;
extern HWND lastFocusedViewport;
void subclassMaxMainWindow();
LRESULT CALLBACK mainWindowSubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

HCURSOR chooseNavigationCursor();  // null: no cursor of the plug-in's
HCURSOR loadPluginCursor(int id);
