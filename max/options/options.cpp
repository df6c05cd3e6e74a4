// Reading and writing the options file. Stored files mark an option off with an empty value; any other
// text, "0" included, reads as on, and installations rely on that.
#include "options.h"

#include "frame/maxGlobals.h"

#include <custcont.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// Keeps the navigation options as plain global ints and moves them to and from the ini file. The
// optionKeys table ties each key name to its variable and default, so loading, saving and
// resetting loop over the same rows. Loading and resetting also refresh the macro buttons, while
// saving touches only the file. The sheet's position and the popup flag bypass the table and are
// read and written on demand.
int useMayaStyle = 1;
int altRightZoom = 1;
int slowZooming = 1;
int altLeftArcRotate = 1;
int lockArcRotateOrtho = 1;
int lockArcRotateUser = 0;
int focusViewports = 1;
int mClickXForms = 1;
int hideMClickXForms = 0;
int useShiftClone = 1;
int customSelectionCursors = 1;

namespace {

const char* const section = "main";

struct OptionKey {
    const char* name;
    int* value;
    bool defaultOn;
};

// The file's key order.
const OptionKey optionKeys[] = {
    {"altRightZoom", &altRightZoom, true},
    {"mClickXForms", &mClickXForms, true},
    {"hideMClickXForms", &hideMClickXForms, false},
    {"useShiftClone", &useShiftClone, true},
    {"focusViewports", &focusViewports, true},
    {"lockArcRotateOrtho", &lockArcRotateOrtho, true},
    {"lockArcRotateUser", &lockArcRotateUser, false},
    {"slowZooming", &slowZooming, true},
    {"altLeftArcRotate", &altLeftArcRotate, true},
    {"customSelectionCursors", &customSelectionCursors, true},
    {"useMayaStyle", &useMayaStyle, true},
};

void refreshActionButtons() {
    GetCUIFrameMgr()->SetMacroButtonStates(FALSE);
}

}  // namespace

void getIniPath(char* buffer) {
    const char* folder = coreInterface ? coreInterface->GetDir(APP_PLUGCFG_DIR) : "";
    if (!folder) folder = "";
    size_t length = strlen(folder);
    const char* separator = (length > 0 && folder[length - 1] != '\\') ? "\\" : "";
    snprintf(buffer, iniPathSize, "%s%sVorlund.ini", folder, separator);
}

void loadOptions() {
    char path[iniPathSize];
    getIniPath(path);
    for (const OptionKey& key : optionKeys) {
        char text[16];
        // The default applies only when the key is missing; a key stored empty comes back empty
        // and reads as off, even for an option that is on by default.
        GetPrivateProfileStringA(section, key.name, key.defaultOn ? "1" : "", text, sizeof text, path);
        *key.value = text[0] != '\0';
    }
    refreshActionButtons();
}

void saveOptions() {
    char path[iniPathSize];
    getIniPath(path);
    // Off is written as an empty string, not as a null pointer, which would delete the key and let
    // the default return.
    for (const OptionKey& key : optionKeys)
        WritePrivateProfileStringA(section, key.name, *key.value ? "1" : "", path);
}

void resetOptionsToDefaults() {
    for (const OptionKey& key : optionKeys) *key.value = key.defaultOn;
    refreshActionButtons();
}

namespace {

// atoi's reading (leading blanks, a sign, digits, anything after ignored, no digits giving 0), but a value
// past the range of int stops at its end, so that a far-off position stays far off.
LONG readEdge(const char* key, LONG fallback, const char* path) {
    char defaultText[16], text[128];
    // The fallback goes in as text, so a missing key takes the same parsing path as a stored one.
    snprintf(defaultText, sizeof defaultText, "%i", static_cast<int>(fallback));
    GetPrivateProfileStringA(section, key, defaultText, text, sizeof text, path);
    // The wider type leaves room to notice the excess: 3000000000 is read whole and then becomes
    // 2147483647.
    long long value = strtoll(text, nullptr, 10);
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<LONG>(value);
}

}  // namespace

void loadOptionsWindowPos(POINT& position) {
    char path[iniPathSize];
    getIniPath(path);
    position.y = readEdge("top", defaultOptionsWindowPos.y, path);
    position.x = readEdge("left", defaultOptionsWindowPos.x, path);
}

void saveOptionsWindowPos(const RECT& rect) {
    char path[iniPathSize];
    getIniPath(path);
    char text[32];
    snprintf(text, sizeof text, "%i", static_cast<int>(rect.top));
    WritePrivateProfileStringA(section, "top", text, path);
    snprintf(text, sizeof text, "%i", static_cast<int>(rect.left));
    WritePrivateProfileStringA(section, "left", text, path);
}

bool readNavoraPopupFlag() {
    char path[iniPathSize];
    getIniPath(path);
    char text[8];
    // A missing key reads as on, so the popup counts as wanted until the flag is written off.
    GetPrivateProfileStringA(section, "navoraPopup", "1", text, sizeof text, path);
    return text[0] != '\0';
}

void writeNavoraPopupFlag(bool show) {
    char path[iniPathSize];
    getIniPath(path);
    WritePrivateProfileStringA(section, "navoraPopup", show ? "1" : "", path);
}
