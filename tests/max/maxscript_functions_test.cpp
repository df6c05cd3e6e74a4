// The MAXScript primitives and the vL_frameView definition.
#include "maxSession.h"

#include "script/maxscriptFunctions.h"

namespace {

using max_MaxScriptFunctions = MaxSession;

// One window is renamed for each case, so only its title can decide. The match is on the beginning
// and on exact case: "Trackbar keys" counts, "TrackBar" does not, and "Track Vie" is one letter
// short.
TEST_F(max_MaxScriptFunctions, FocusTestsCompareTheStartOfTheForegroundTitle) {
    start();
    struct TitleCase {
        const char* title;
        bool trackView, trackBar;
    } cases[] = {{"Track View - Curve Editor", true, false},
                 {"Track View", true, false},
                 {"Track Vie", false, false},
                 {"Trackbar", false, true},
                 {"TrackBar", false, false},
                 {"Trackbar keys", false, true},
                 {"Untitled - 3ds Max", false, false}};
    for (const TitleCase& c : cases) {
        SetWindowTextA(w().trackView, c.title);
        SetForegroundWindow(w().trackView);
        // The primitives answer with the shared true and false objects, so comparing addresses is
        // enough.
        EXPECT_EQ(trackview_isFocused_cf(nullptr, 0) == &true_value, c.trackView) << c.title;
        EXPECT_EQ(trackbar_isFocused_cf(nullptr, 0) == &true_value, c.trackBar) << c.title;
    }
    // With no foreground window there is no title to read, and the answer must be false.
    win32sim::setForegroundWindow(nullptr);
    EXPECT_EQ(trackview_isFocused_cf(nullptr, 0), &false_value);
}

TEST_F(max_MaxScriptFunctions, ScriptsReachThePrimitivesByName) {
    start();
    SetWindowTextA(w().trackView, "Track View - Dope Sheet");
    SetForegroundWindow(w().trackView);
    plugin.gup->ExecuteStringScript("trackview_isFocused()");
    std::vector<std::string> trace = maxsim::trace();
    // The trace line holds the name, argument count and result, so it appears only if the script
    // engine found the primitive and it recognised the title.
    EXPECT_NE(
        std::find(trace.begin(), trace.end(), "  primitive trackview_isFocused with 0 argument(s) -> true"),
        trace.end());
}

// The argument count alone picks the item: none selects 0, one or more select 1, whatever was
// selected before. The row {1, 0, 0, 1} starts on item 1 and must go back to 0.
TEST_F(max_MaxScriptFunctions, ZoomExtentsPicksTheFlyoutItemByArgumentCount) {
    start();
    HWND button = w().zoomExtentsButton;
    Value* arg = &undefined;
    struct ZoomCase {
        int startFlyOff, count, endFlyOff, zooms;
    } cases[] = {{0, 0, 0, 1}, {0, 1, 1, 1}, {1, 1, 1, 1}, {1, 0, 0, 1}, {0, 2, 1, 1}};
    for (const ZoomCase& c : cases) {
        ICustButton* b = GetICustButton(button);
        b->SetCurFlyOff(c.startFlyOff, FALSE);
        ReleaseICustButton(b);
        // The count keeps growing within the session, so each case compares the difference.
        int before = maxsim::zoomExtentsCount();
        EXPECT_EQ(vL_zoomExtents_cf(&arg, c.count), &true_value);
        EXPECT_EQ(maxsim::buttonFlyOff(button), c.endFlyOff);
        EXPECT_EQ(maxsim::zoomExtentsCount() - before, c.zooms);
    }
    // "vL_zoomExtents 0" is a call with an argument: the selection's extents.
    plugin.gup->ExecuteStringScript("vL_zoomExtents 0");
    EXPECT_EQ(maxsim::buttonFlyOff(button), 1);
}

TEST_F(max_MaxScriptFunctions, ZoomExtentsWithoutItsButtonOnlyAnswersTrue) {
    start();
    win32sim::destroyWindow(w().zoomExtentsButton);
    int before = maxsim::zoomExtentsCount();
    EXPECT_EQ(vL_zoomExtents_cf(nullptr, 0), &true_value);
    EXPECT_EQ(zoomExtentsButton, nullptr);
    // Removes the parent panel as well, so the search for the button fails one level earlier. The
    // count at the end covers both calls.
    win32sim::destroyWindow(w().viewNavPanel);
    EXPECT_EQ(vL_zoomExtents_cf(nullptr, 0), &true_value);
    EXPECT_EQ(maxsim::zoomExtentsCount(), before);
}

TEST_F(max_MaxScriptFunctions, StartDefinesFrameViewWhichRestoresTheAnimationRangeOnEveryPath) {
    start();
    std::string script = frameViewScript();
    // rfind from position 0 can match only at the very start, so this is a prefix test.
    ASSERT_EQ(script.rfind("fn vL_frameView selType", 0), 0u);
    // Each search begins at the previous hit, which fixes the order: narrow the range, restore it
    // on an error, rethrow, restore it after success.
    size_t narrowed = script.find("animationRange = interval mintime maxtime");
    size_t restoreOnError = script.find("animationRange = origRange", narrowed);
    size_t rethrow = script.find("throw()", restoreOnError);
    size_t restoreAfter = script.find("animationRange = origRange", rethrow);
    EXPECT_NE(narrowed, std::string::npos);
    EXPECT_NE(restoreOnError, std::string::npos);
    EXPECT_NE(rethrow, std::string::npos);
    EXPECT_NE(restoreAfter, std::string::npos);
    // The try must open after origRange is saved and before the range is narrowed; otherwise an
    // error could leave the narrowed range behind.
    EXPECT_LT(script.find("try\n", script.find("origRange")), narrowed);
    maxsim::startHost(config);
    plugin = maxsim::startPlugin(LibClassDesc(0));
    // The definition has to be the first script the plug-in runs when it starts.
    EXPECT_EQ(maxsim::scripts().front(), script);
}

}  // namespace
