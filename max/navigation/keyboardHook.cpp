// The keyboard hook. Letting go of Alt in the middle of a gesture must not end it for 3ds Max, which
// would otherwise stop its Alt + middle orbit: the release is swallowed and Alt pressed again
// synthetically, to be released when the gesture ends.
#include "keyboardHook.h"

#include "navigation/navigationState.h"
#include "navigation/syntheticInput.h"
#include "options/options.h"

LRESULT CALLBACK keyboardHookProc(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION && useMayaStyle) {
        const bool release = (static_cast<DWORD>(lParam) & 0x80000000u) != 0;
        if (release && wParam == VK_MENU && (orbiting || zooming || panning)) {
            sendKeyInput(inputAltDown);
            altRepressed = 1;
            return 1;
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}
