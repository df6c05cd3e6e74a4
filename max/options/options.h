// The eleven navigation options and their file "Vorlund.ini" (section "main") in 3ds Max's plug-in
// configuration folder, with the options sheet's position and the help popup's start-up flag.
#pragma once

#include <windows.h>

extern int useMayaStyle;
extern int altRightZoom;
extern int slowZooming;
extern int altLeftArcRotate;
extern int lockArcRotateOrtho;
extern int lockArcRotateUser;
extern int focusViewports;
extern int mClickXForms;
extern int hideMClickXForms;
extern int useShiftClone;
extern int customSelectionCursors;

const int iniPathSize = 1024;
void getIniPath(char* buffer);  // iniPathSize characters

void loadOptions();  // a missing file or key gives the default
void saveOptions();
void resetOptionsToDefaults();  // writes nothing
// Where the sheet opens when the file holds no position it can use.
const POINT defaultOptionsWindowPos = {200, 200};
void loadOptionsWindowPos(POINT& position);  // a number beyond int reads as the nearest int
void saveOptionsWindowPos(const RECT& rect);
bool readNavoraPopupFlag();
void writeNavoraPopupFlag(bool show);
