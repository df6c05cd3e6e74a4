// The primitives, registered at library load, and the vL_frameView definition.
#include "maxscriptFunctions.h"

#include "frame/maxGlobals.h"
#include "navigation/windowHelpers.h"

#include <custcont.h>

#include <cstring>

namespace {

// Provides three MAXScript primitives and the source text of a function, vL_frameView, that is
// built on them. The Primitive objects register the names as they are constructed. When the script
// function runs, it asks the two focus tests whether a Track View or track bar window is in front;
// if so it frames keys, otherwise it calls vL_zoomExtents. The focus tests compare only the start
// of the foreground window's title, so whatever follows the prefix does not matter.
bool foregroundTitleStartsWith(const char* prefix) {
    HWND window = GetForegroundWindow();
    if (!window) return false;
    char title[512] = "";
    GetWindowTextA(window, title, sizeof title);
    return strncmp(title, prefix, strlen(prefix)) == 0;
}

Primitive trackviewIsFocused("trackview_isFocused", trackview_isFocused_cf);
Primitive trackbarIsFocused("trackbar_isFocused", trackbar_isFocused_cf);
Primitive zoomExtents("vL_zoomExtents", vL_zoomExtents_cf);

}  // namespace

Value* trackview_isFocused_cf(Value**, int) {
    return foregroundTitleStartsWith("Track View") ? &true_value : &false_value;
}

Value* trackbar_isFocused_cf(Value**, int) {
    return foregroundTitleStartsWith("Trackbar") ? &true_value : &false_value;
}

// Any argument asks for the selection's extents; its value is not looked at.
Value* vL_zoomExtents_cf(Value**, int count) {
    // The early exits return true as well, so a script cannot tell from the result whether a zoom
    // took place.
    if (!IsWindow(viewNavPanel)) return &true_value;
    zoomExtentsButton = findControl(viewNavPanel, 50016, "");
    // In script terms, vL_zoomExtents 1 wants flyoff 1 and vL_zoomExtents() wants flyoff 0.
    const int wanted = count > 0 ? 1 : 0;
    if (!zoomExtentsButton) return &true_value;
    ICustButton* button = GetICustButton(zoomExtentsButton);
    if (!button) return &true_value;
    if (button->GetCurFlyOff() == wanted)
        coreInterface->ViewportZoomExtents(FALSE, FALSE);
    else
        button->SetCurFlyOff(wanted, TRUE);
    // GetICustButton hands out an interface that must be given back; both branches meet here.
    ReleaseICustButton(button);
    return &true_value;
}

// The animation range is narrowed to the keys while the two Track View actions frame them, and restored
// whichever way the actions end.
const char* frameViewScript() {
    // Returns only the text; the function exists once MAXScript has run it. With #selected and no
    // selected key it calls itself with #all, and #all without keys does nothing, so the recursion
    // ends there. A lone key at 4800 gives equal ends, which are widened to 4799 and 4801 so that
    // the range has a length. A track on which numKeys fails counts as having no keys.
    return "fn vL_frameView selType =\n"
           "(\n"
           "\tif (trackview_isFocused() or trackbar_isFocused()) then\n"
           "\t(\n"
           "\t\tlocal keyTimes = #()\n"
           "\t\tlocal keyCount = 0\n"
           "\t\tfor a = 1 to trackviews.current.numSelTracks() do\n"
           "\t\t(\n"
           "\t\t\tlocal thisTrack = trackviews.current.getSelected(a)\n"
           "\t\t\tif thisTrack == undefined do continue\n"
           "\t\t\tkeyCount = try (numKeys thisTrack) catch (0)\n"
           "\t\t\tfor key = 1 to keyCount do\n"
           "\t\t\t(\n"
           "\t\t\t\tif selType == #selected and not (isKeySelected thisTrack key) do continue\n"
           "\t\t\t\tappend keyTimes ((integer) (getKeyTime thisTrack key))\n"
           "\t\t\t)\n"
           "\t\t)\n"
           "\t\tif keyTimes.count == 0 then\n"
           "\t\t(\n"
           "\t\t\tif selType == #selected do vL_frameView(#all)\n"
           "\t\t)\n"
           "\t\telse\n"
           "\t\t(\n"
           "\t\t\tlocal maxtime = amax keytimes\n"
           "\t\t\tlocal mintime = amin keytimes\n"
           "\t\t\tif maxtime == mintime do (mintime -= 1; maxtime += 1)\n"
           "\t\t\tlocal origRange = animationRange\n"
           "\t\t\ttry\n"
           "\t\t\t(\n"
           "\t\t\t\tanimationRange = interval mintime maxtime\n"
           "\t\t\t\tactionMan.executeAction 1 \"1040\"\n"
           "\t\t\t\tactionMan.executeAction 1 \"2180\"\n"
           "\t\t\t)\n"
           "\t\t\tcatch\n"
           "\t\t\t(\n"
           "\t\t\t\tanimationRange = origRange\n"
           "\t\t\t\tthrow()\n"
           "\t\t\t)\n"
           "\t\t\tanimationRange = origRange\n"
           "\t\t)\n"
           "\t)\n"
           "\telse\n"
           "\t(\n"
           "\t\tif selType == #selected then vL_zoomExtents 1 else vL_zoomExtents()\n"
           "\t)\n"
           ")\n";
}
