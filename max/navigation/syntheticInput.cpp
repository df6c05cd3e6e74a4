// Synthetic input records, filled once at load.
#include "syntheticInput.h"

#include "navigation/navigationState.h"

KEYBDINPUT inputAltDown;
KEYBDINPUT inputAltUp;
KEYBDINPUT inputCtrlDown;
KEYBDINPUT inputCtrlUp;
MOUSEINPUT inputLeftDown;

void initSyntheticInputs() {
    // Read once, so every record carries the extra information current at this call, not that of
    // the message being handled later.
    ULONG_PTR extra = static_cast<ULONG_PTR>(GetMessageExtraInfo());
    inputAltDown = KEYBDINPUT{VK_MENU, 0, 0, 0, extra};
    inputAltUp = KEYBDINPUT{VK_MENU, 0, KEYEVENTF_KEYUP, 0, extra};
    inputCtrlDown = KEYBDINPUT{VK_CONTROL, 0, 0, 0, extra};
    inputCtrlUp = KEYBDINPUT{VK_CONTROL, 0, KEYEVENTF_KEYUP, 0, extra};
    inputLeftDown = MOUSEINPUT{0, 0, 0, MOUSEEVENTF_LEFTDOWN, 0, extra};
}

void sendKeyInput(const KEYBDINPUT& key) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki = key;
    SendInput(1, &input, sizeof input);
}

void releaseSyntheticAlt() {
    // The gesture ends call this unconditionally; without the flag, an Alt release would be sent
    // while the user may still hold the real key.
    if (!altRepressed) return;
    sendKeyInput(inputAltUp);
    altRepressed = 0;
}
