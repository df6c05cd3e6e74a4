// The action table's rows, texts, icons and states. The table is built once per session of 3ds Max:
// 3ds Max may ask for it more than once and keeps what it got.
#include "actionTable.h"

#include "frame/maxGlobals.h"
#include "options/options.h"
#include "resources/resource.h"

namespace {

// Gives 3ds Max the plug-in's commands and answers its questions about them by command number. The
// order of the rows matters: the constructor passes a row count, and a count of 16 takes the rows
// up to command 18 and leaves out 2, 3, 4 and 6. Check states are not stored here but read from
// shared variables at each question. The numbers must match those that aCallback::ExecuteAction
// handles.
ActionDescription rows[] = {
    {1, IDS_SELECTION_LOCK, IDS_STICKY_SHORT, IDS_CLASS_NAME},
    {5, IDS_SHOW_OPTIONS, IDS_OPTIONS_SHORT, IDS_CLASS_NAME},
    {21, IDS_ABOUT, IDS_ABOUT_SHORT, IDS_CLASS_NAME},
    {22, IDS_HELP, IDS_HELP_SHORT, IDS_CLASS_NAME},
    {7, IDS_TIME_SCRUBBER, IDS_STICKY_SHORT, IDS_CLASS_NAME},
    {8, IDS_MAYA_STYLE, IDS_MAYA_STYLE_SHORT, IDS_CLASS_NAME},
    {10, IDS_PIXEL_NUDGE_UP, IDS_PIXEL_NUDGE_UP, IDS_CLASS_NAME},
    {11, IDS_PIXEL_NUDGE_DOWN, IDS_PIXEL_NUDGE_DOWN, IDS_CLASS_NAME},
    {12, IDS_PIXEL_NUDGE_LEFT, IDS_PIXEL_NUDGE_LEFT, IDS_CLASS_NAME},
    {13, IDS_PIXEL_NUDGE_RIGHT, IDS_PIXEL_NUDGE_RIGHT, IDS_CLASS_NAME},
    {14, IDS_CENTER_PIVOT, IDS_CENTER_PIVOT, IDS_CLASS_NAME},
    {15, IDS_FRAME_SELECTED, IDS_FRAME_SELECTED, IDS_CLASS_NAME},
    {16, IDS_FRAME_ALL, IDS_FRAME_ALL, IDS_CLASS_NAME},
    {19, IDS_RESET_VIEWS, IDS_RESET_VIEWS, IDS_CLASS_NAME},
    {17, IDS_PREVIOUS_KEY, IDS_PREVIOUS_KEY, IDS_CLASS_NAME},
    {18, IDS_NEXT_KEY, IDS_NEXT_KEY, IDS_CLASS_NAME},
    {2, IDS_SNAP_POINTS, IDS_STICKY_SHORT, IDS_CLASS_NAME},
    {3, IDS_SNAP_CURVES, IDS_STICKY_SHORT, IDS_CLASS_NAME},
    {4, IDS_SNAP_GRIDS, IDS_STICKY_SHORT, IDS_CLASS_NAME},
    {6, IDS_SNAP_ANGLES, IDS_STICKY_SHORT, IDS_CLASS_NAME},
};

// Commands without a pair here, such as the sticky ones, get no icon.
const struct {
    int cmdId, icon;
} icons[] = {{5, 16}, {8, 15}, {14, 18}, {15, 4}, {16, 3}, {19, 5}, {17, 2}, {18, 1}};

}  // namespace

VorlundActionTable::VorlundActionTable(TSTR& name, int rowCount)
    : ActionTable(vorlundActionTableId, vorlundActionTableId, name, nullptr, rowCount, rows, hInstance) {}

BOOL VorlundActionTable::IsChecked(int cmdId) {
    switch (cmdId) {
        case 5:
            return optionsSheet != nullptr;
        case 8:
            return useMayaStyle != 0;
        case 22:
            return helpPopup != nullptr;
        default:
            return FALSE;
    }
}

// Hides the sticky commands, which ExecuteAction refuses while the cursor is on a toolbar button.
BOOL VorlundActionTable::IsItemVisible(int cmdId) {
    switch (cmdId) {
        case 1:
        case 2:
        case 3:
        case 4:
        case 6:
        case 7:
            return FALSE;
        default:
            return TRUE;
    }
}

// Each match makes a new icon object. Command 14 gives icon 18; command 1 runs off the end of the
// list and gives null.
MaxIcon* VorlundActionTable::GetIcon(int cmdId) {
    for (const auto& i : icons)
        if (i.cmdId == cmdId) return new MaxBmpFileIcon("Vorlund", i.icon);
    return nullptr;
}

ActionTable* vorlundActionTable() {
    static VorlundActionTable* table = nullptr;
    // The release is the high word, so 0x1B580000 gives 7000. It must be set before the row count
    // is chosen below.
    maxRelease = static_cast<int>(Get3DSMAXVersion() >> 16);
    const char* text = loadResString(IDS_CLASS_NAME);
    // A string that cannot be loaded becomes an empty name, so TSTR is not built from null.
    TSTR name(text ? text : "");
    // Rows 17 to 20, the sticky snaps, need release 7000.
    if (!table) table = new VorlundActionTable(name, maxRelease < 7000 ? 16 : 20);
    GetCOREInterface()->GetActionManager()->RegisterActionContext(vorlundActionTableId, name.data());
    return table;
}
