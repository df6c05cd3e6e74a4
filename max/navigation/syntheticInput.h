// The prepared key and mouse inputs the hooks send through SendInput.
#pragma once

#include <windows.h>

extern KEYBDINPUT inputAltDown;
extern KEYBDINPUT inputAltUp;
extern KEYBDINPUT inputCtrlDown;
extern KEYBDINPUT inputCtrlUp;
extern MOUSEINPUT inputLeftDown;

void initSyntheticInputs();
void sendKeyInput(const KEYBDINPUT& key);
void releaseSyntheticAlt();  // the Alt press the keyboard hook added during a gesture
