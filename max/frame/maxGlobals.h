// The module variables that every part of VorlundMax shares: handles found at start, sticky and gesture
// state, and the sheet and popup windows. All of them live on 3ds Max's UI thread and need no lock.
#pragma once

#include <gup.h>
#include <max.h>
#include <windows.h>

extern HINSTANCE hInstance;
extern Interface* coreInterface;
extern GUP* gupInstance;
extern int maxRelease;

extern HWND selectionLockButton;
extern HWND angleSnapButton;
extern HWND zoomExtentsButton;
extern HWND viewNavPanel;

extern int stickySnapId;
extern int nudgeActive;
extern int nudgeMacroRecorderState;
extern int nudgeGizmoHidden;
extern DWORD nudgeStartTick;
extern int timeScrubState;
extern int selectionLockBits;

extern HWND optionsSheet;
extern int optionsPageOpen;
extern HWND helpPopup;

// Text `id` of the library's string table in a shared buffer of 256 characters, or null; a caller that
// keeps the text copies it before the next call.
const char* loadResString(int id);

// The load-time entry, as a Windows loader would call it.
BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved);
