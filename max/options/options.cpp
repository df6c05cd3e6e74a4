// Reading and writing the options file. Stored files mark an option off with an empty value; any other
// text, "0" included, reads as on, and installations rely on that.
#include "options.h"

#include "frame/maxGlobals.h"

#include <custcont.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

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
        GetPrivateProfileStringA(section, key.name, key.defaultOn ? "1" : "", text, sizeof text, path);
        *key.value = text[0] != '\0';
    }
    refreshActionButtons();
}

void saveOptions() {
    char path[iniPathSize];
    getIniPath(path);
    for (const OptionKey& key : optionKeys)
        WritePrivateProfileStringA(section, key.name, *key.value ? "1" : "", path);
}

void resetOptionsToDefaults() {
    for (const OptionKey& key : optionKeys) *key.value = key.defaultOn;
    refreshActionButtons();
}

void loadOptionsWindowPos(POINT& position) {
    char path[iniPathSize];
    getIniPath(path);
    char text[128];
    GetPrivateProfileStringA(section, "top", "200", text, sizeof text, path);
    position.y = atoi(text);
    GetPrivateProfileStringA(section, "left", "200", text, sizeof text, path);
    position.x = atoi(text);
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
    GetPrivateProfileStringA(section, "navoraPopup", "1", text, sizeof text, path);
    return text[0] != '\0';
}

void writeNavoraPopupFlag(bool show) {
    char path[iniPathSize];
    getIniPath(path);
    WritePrivateProfileStringA(section, "navoraPopup", show ? "1" : "", path);
}
