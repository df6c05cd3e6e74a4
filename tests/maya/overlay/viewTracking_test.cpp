// Tracking the view under the cursor: the search only when the drawing window or its rectangle
// changed, the erase of the highlight from a view the cursor left, the saved image dropped outside,
// the cursor in view pixels, device contexts given back, and the subclassed window procedure.
#include <maya/MSelectionList.h>
#include <mayasim/host.h>
#include <mayasim/scene.h>
#include <win32sim/driver.h>

#include <functional>
#include <string>
#include <vector>

#include "overlay/redrawManager.h"
#include "overlay/viewServices.h"
#include "overlayTestSupport.h"

namespace {

// The "ModelView" window of a panel's view (the drawing window's parent).
HWND modelViewOf(const char* panel) {
    M3dView v;
    if (!M3dView::getM3dViewFromModelPanel(panel, v)) return nullptr;
    // trackViewUnderCursor is given the outer "ModelView" window, as the mouse hook would see it,
    // while M3dView::window() is the drawing child inside it.
    return GetParent(v.window());
}

// Adds to the base fixture a cube, rendered views and a window that belongs to no view, so that
// cursor moves can be played by calling trackViewUnderCursor directly. The helpers are public and
// mostly static because the lambdas in kTrackCases call them from outside the class. Coordinates
// given to moveOver are window pixels counted from the top.
class ViewTracking : public overlaytest::OverlayTest {
  public:
    void SetUp() override {
        OverlayTest::SetUp();
        ASSERT_TRUE(mayasim::executeUserCommand("polyCube -w 8 -h 8 -d 8"));
        // Has to come before the renders: it puts the callbacks on the panels through which a
        // render feeds the view records.
        watchModelPanels();
        for (const char* panel : {"modelPanel1", "modelPanel4"}) render(panel);
        mayasim::clearViewRecords();
        otherWindow = win32sim::createWindow({"Outliner", "Outliner", nullptr, 0, nullptr, {0, 0, 50, 50}});
    }
    static void moveOver(const char* panel, int x = 20, int y = 30) {
        trackViewUnderCursor(modelViewOf(panel), x, y);
    }
    void moveOutside() const { trackViewUnderCursor(otherWindow, 5, 5); }
    // A component under the cursor, as the picker leaves it.
    static void hilite() {
        // Fills in the current hit by hand, vertex 0 of the cube, without running the picker. The
        // mesh must exist, which is why SetUp makes the cube first.
        MSelectionList list;
        list.add("pCubeShape1");
        hiliteRedraw* h = getHiliteRedraw();
        list.getDagPath(0, h->current.meshPath);
        h->current.valid = true;
        h->current.kind = 541;
        h->current.index = 0;
    }
    static bool tracks(const char* panel) {
        M3dView v;
        M3dView::getM3dViewFromModelPanel(panel, v);
        // Compares device contexts because each lookup yields a separate M3dView object. The flag
        // is tested as well, since trackedView can still hold a view when nothing is tracked.
        return redrawManager().viewTracked &&
               redrawManager().trackedView.deviceContext() == v.deviceContext();
    }
    HWND otherWindow = nullptr;
};

// One path of the cursor, split in two: "before" builds up the state, and the view records are
// cleared before "last", so the expected swaps and refreshes are those of the final move alone.
struct TrackCase {
    const char* name;
    std::function<void(ViewTracking&)> before;  // the moves and state before the last move
    std::function<void(ViewTracking&)> last;
    const char* trackedAfter;  // null: none
    bool hiliteCleared;
    const char* erasedBySwap;     // the view the saved image went back to, or null
    const char* erasedByRefresh;  // the view refreshed instead, or null
    bool savedImageKept;
};
void PrintTo(const TrackCase& c, std::ostream* os) {
    *os << c.name;
}

// The panel must already be tracked, because redrawOverlay saves the image of the tracked view.
// The check guards the cases that rely on a saved image against passing without one.
void saveImageOf(const char* panel) {
    redrawOverlay(nullptr, true, false);
    M3dView v;
    M3dView::getM3dViewFromModelPanel(panel, v);
    EXPECT_EQ(redrawManager().savedImageDC, v.deviceContext());
}

// Leaving a view with a highlight erases it in one of two ways: the saved image is put back if
// there is one, otherwise the view is refreshed. The saved image survives the move that leaves the
// view, and a further move outside drops it. Without a highlight there is nothing to erase, so
// neither way is taken.
const TrackCase kTrackCases[] = {
    {"MovingWithinAViewKeepsIt",
     [](ViewTracking&) {
         ViewTracking::moveOver("modelPanel4");
         ViewTracking::hilite();
         saveImageOf("modelPanel4");
     },
     [](ViewTracking&) { ViewTracking::moveOver("modelPanel4", 100, 50); }, "modelPanel4", false, nullptr,
     nullptr, true},
    {"ViewToViewPutsTheSavedImageBackIntoTheFirst",
     [](ViewTracking&) {
         ViewTracking::moveOver("modelPanel4");
         ViewTracking::hilite();
         saveImageOf("modelPanel4");
     },
     [](ViewTracking&) { ViewTracking::moveOver("modelPanel1"); }, "modelPanel1", true, "modelPanel4",
     nullptr, true},
    {"ViewToViewWithoutASavedImageRefreshesTheFirst",
     [](ViewTracking&) {
         ViewTracking::moveOver("modelPanel4");
         ViewTracking::hilite();
     },
     [](ViewTracking&) { ViewTracking::moveOver("modelPanel1"); }, "modelPanel1", true, nullptr,
     "modelPanel4", false},
    {"LeavingOntoAnotherWindowErasesAndTracksNothing",
     [](ViewTracking&) {
         ViewTracking::moveOver("modelPanel4");
         ViewTracking::hilite();
         saveImageOf("modelPanel4");
     },
     [](ViewTracking& t) { t.moveOutside(); }, nullptr, true, "modelPanel4", nullptr, true},
    {"LeavingWithNothingHilitedErasesNothing",
     [](ViewTracking&) {
         ViewTracking::moveOver("modelPanel4");
         saveImageOf("modelPanel4");
     },
     [](ViewTracking& t) { t.moveOutside(); }, nullptr, false, nullptr, nullptr, true},
    {"MovingOnOutsideDropsTheSavedImage",
     [](ViewTracking& t) {
         ViewTracking::moveOver("modelPanel4");
         saveImageOf("modelPanel4");
         t.moveOutside();
     },
     [](ViewTracking& t) { t.moveOutside(); }, nullptr, false, nullptr, nullptr, false},
};

class overlay_Tracking : public ViewTracking, public ::testing::WithParamInterface<TrackCase> {};

TEST_P(overlay_Tracking, FollowsTheCursorAndErasesTheViewItLeft) {
    const TrackCase& c = GetParam();
    c.before(*this);
    // Read after "before" and ahead of the last move, because that move may clear the highlight.
    const bool hilitedBefore = hasHilite(getHiliteRedraw());
    mayasim::clearViewRecords();
    c.last(*this);

    if (c.trackedAfter) {
        EXPECT_TRUE(tracks(c.trackedAfter));
    } else {
        EXPECT_FALSE(redrawManager().viewTracked);
    }
    // Covers cases that had no highlight at all: in LeavingWithNothingHilitedErasesNothing
    // hiliteCleared is false, yet the result must be false since nothing was hilited before.
    EXPECT_EQ(hasHilite(getHiliteRedraw()), hilitedBefore && !c.hiliteCleared);
    for (const char* panel : {"modelPanel1", "modelPanel4"}) {
        const mayasim::ViewRecord r = mayasim::viewRecord(panel);
        const bool swapped = c.erasedBySwap && std::string(c.erasedBySwap) == panel;
        const bool refreshed = c.erasedByRefresh && std::string(c.erasedByRefresh) == panel;
        // Putting the image back takes exactly one beginGL and endGL pair in the view that was
        // left. The view entered gets none, so tracking alone must not open it.
        EXPECT_EQ(r.beginGLCalls, swapped ? 1 : 0) << panel;
        EXPECT_EQ(r.endGLCalls, r.beginGLCalls) << panel;
        EXPECT_EQ(r.forcedRefreshes, refreshed ? 1 : 0) << panel;
    }
    // The saved image's device context doubles as the sign that an image is held; null means it
    // was dropped.
    EXPECT_EQ(redrawManager().savedImageDC != nullptr, c.savedImageKept);
}

INSTANTIATE_TEST_SUITE_P(Cases, overlay_Tracking, ::testing::ValuesIn(kTrackCases),
                         [](const ::testing::TestParamInfo<TrackCase>& info) { return info.param.name; });

TEST_F(ViewTracking, TheCursorIsInViewPixelsFromTheBottom) {
    ASSERT_TRUE(mayasim::setViewPortSize("modelPanel4", 400, 300));
    moveOver("modelPanel4", 25, 40);
    EXPECT_TRUE(tracks("modelPanel4"));
    EXPECT_EQ(redrawManager().cursorX, 25);
    // Window rows count from the top and view rows from the bottom, so row 40 of 300 becomes 259.
    // Without the -1, row 0 would give 300, one above the top row.
    EXPECT_EQ(redrawManager().cursorY, 300 - 1 - 40);
    M3dView v;
    ASSERT_TRUE(M3dView::getM3dViewFromModelPanel("modelPanel4", v));
    // The move names the outer window, but the drawing child is what gets remembered.
    EXPECT_EQ(redrawManager().trackedWindow, v.window());
}

TEST_F(ViewTracking, ViewsAreSearchedOnlyWhenTheDrawingWindowOrItsRectangleChanged) {
    moveOver("modelPanel4");
    ASSERT_TRUE(tracks("modelPanel4"));
    // Were the views searched again, the tracked view would be found anew.
    M3dView top;
    ASSERT_TRUE(M3dView::getM3dViewFromModelPanel("modelPanel1", top));
    // Plants the wrong view as a marker. The window and its rectangle are unchanged, so the next
    // move must leave the marker alone; finding modelPanel4 there would mean a needless search.
    redrawManager().trackedView = top;
    moveOver("modelPanel4", 60, 60);
    EXPECT_TRUE(tracks("modelPanel1"));
    // A new size changes the rectangle, which forces the search that replaces the marker. The
    // cursor row then uses the new height: 400 - 1 - 60 = 339.
    ASSERT_TRUE(mayasim::setViewPortSize("modelPanel4", 500, 400));
    moveOver("modelPanel4", 60, 60);
    EXPECT_TRUE(tracks("modelPanel4"));
    EXPECT_EQ(redrawManager().cursorY, 400 - 1 - 60);
}

TEST_F(ViewTracking, AModelViewWindowThatIsNoMayaViewTracksNothingAndKeepsNoDeviceContext) {
    // A "ModelView" window whose drawing child is no GL window: every move borrows a common context.
    HWND frame = win32sim::createWindow({"ModelView", "ModelView", nullptr, 0, nullptr, {0, 0, 100, 100}});
    win32sim::createWindow({"Drawing", "", frame, 0, nullptr, {0, 0, 100, 100}});
    // Device contexts borrowed with GetDC must be given back, so the number outstanding is
    // compared before and after the loop.
    const int before = win32sim::outstandingDeviceContexts();
    // Alternating between the two windows makes the drawing window change on every move, so each
    // one searches. A context kept on even one kind of move would leave 50 outstanding at the end.
    for (int i = 0; i < 50; ++i) {
        trackViewUnderCursor(frame, i, i);
        EXPECT_FALSE(redrawManager().viewTracked);
        moveOver("modelPanel4", i, i);
        EXPECT_TRUE(tracks("modelPanel4"));
    }
    EXPECT_EQ(win32sim::outstandingDeviceContexts(), before);
}

TEST_F(ViewTracking, TheViewWindowIsSubclassedOnceAndPassesMessagesOn) {
    HWND frame = modelViewOf("modelPanel4");
    // Must be read before the first move over this view, because that move replaces the procedure.
    const LONG_PTR original = GetWindowLongPtrA(frame, GWLP_WNDPROC);
    moveOver("modelPanel4");
    moveOver("modelPanel1");
    moveOver("modelPanel4");
    // Three moves over two views: coming back to modelPanel4 adds no second entry. If it did,
    // overlayWindowProc would be stored as its own previous procedure and would call itself
    // without end.
    ASSERT_EQ(redrawManager().subclassedWindows.size(), 2u);
    EXPECT_EQ(GetWindowLongPtrA(frame, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(overlayWindowProc));
    // Entry 0 belongs to modelPanel4 since it was entered first; its stored procedure is where
    // messages are passed on to.
    EXPECT_EQ(reinterpret_cast<LONG_PTR>(redrawManager().subclassedWindows[0].previous), original);
    // Without the tool WM_SETCURSOR, like everything else, reaches the view's own procedure.
    EXPECT_EQ(SendMessageA(frame, WM_SETCURSOR, reinterpret_cast<WPARAM>(frame), 0),
              CallWindowProcA(reinterpret_cast<WNDPROC>(original), frame, WM_SETCURSOR,
                              reinterpret_cast<WPARAM>(frame), 0));
    EXPECT_TRUE(win32sim::dialogs().empty());
}

TEST_F(ViewTracking, AWindowThatWasNeverSubclassedIsReportedOnce) {
    // Called directly, as otherWindow has no entry in subclassedWindows and so no previous
    // procedure to pass the message to. The result is then 0.
    EXPECT_EQ(overlayWindowProc(otherWindow, WM_MOVE, 0, 0), 0);
    EXPECT_EQ(overlayWindowProc(otherWindow, WM_MOVE, 0, 0), 0);
    // Both calls fail in the same way, but a procedure can run for every message of a window, so a
    // dialog for each would flood the user. The base SetUp cleared the dialogs and the report
    // flag, which makes the count start from zero.
    ASSERT_EQ(win32sim::dialogs().size(), 1u);
    EXPECT_EQ(gIncidentInfo["File"], "redraw:562");
}

}  // namespace
