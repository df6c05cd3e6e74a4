// Alt navigation: each press and release sequence of the press rules P0-P9 and release rules R1-R11, over
// each window kind, maps to the messages the plug-in sends, the gesture flags and the command-mode stack.
#include "maxSession.h"

#include "navigation/navigationState.h"
#include "options/options.h"

namespace {

// Plays sequences of mouse presses and releases with Alt held and compares everything the plug-in
// does in response. Each row of the case table names a window, the events, the expected messages,
// which events are swallowed, and the state after the last one. The single parameterized test sets
// the options and the command-mode stack from the row, feeds the events through mouse(), and then
// compares. New behaviour is covered by adding a row, not a test.
enum Target { Perspective, Top, User, Camera, UvEditor, TrackViewKeys, TrackBar, Schematic, Toolbar };

// Expected values of the plug-in's globals after the last event. The buttons field adds up the
// Windows mouse-key bits: left 1, right 2, middle 16. Right and then middle held gives 2 + 16 =
// 18, and left with right gives 3.
struct Flags {
    int orbiting, zooming, panning, navBlocked, buttons;
};

// Rows are filled by position, and the defaults at the end let most of them stop after the stack.
// A row that changes a late option must also spell out those before it, as "P8 off" does to reach
// altLeftOn. A new field therefore belongs at the end, with a default.
struct NavCase {
    const char* name;
    Target target;
    std::vector<UINT> events;  // with Alt held, each at client point (100, 100)
    // Message and wParam pairs in the order sent, for the whole sequence and not per event. The
    // window is left out because it must be the target.
    std::vector<std::pair<UINT, WPARAM>> sent;
    // One entry per event: true when the plug-in kept the event from 3ds Max. A swallowed event
    // need not send anything, as a blocked orbit shows.
    std::vector<bool> swallowed;
    Flags after;
    std::vector<int> stack;
    bool altRightZoomOn = true;
    bool lockOrtho = true;
    bool lockUser = false;
    bool altLeftOn = true;
    std::vector<int> startStack = {CID_OBJMOVE};
};

// GoogleTest prints a parameter through this operator, so a failing case shows its name instead of
// raw bytes.
std::ostream& operator<<(std::ostream& out, const NavCase& c) {
    return out << c.name;
}

const UINT LD = WM_LBUTTONDOWN, LU = WM_LBUTTONUP, MD = WM_MBUTTONDOWN, MU = WM_MBUTTONUP,
           RD = WM_RBUTTONDOWN, RU = WM_RBUTTONUP;
// The button bits are zero here too, so a row ending in this state also proves that no button is
// still remembered.
const Flags idle{0, 0, 0, 0, 0};

// A change of gesture ends the running drag before it starts the next. In "P1 then R3" the middle
// press starts a pan with a Ctrl left press (buttons 16). The left press ends it with a left
// release and starts a zoom with a new left press (17). The middle release ends that zoom and
// sends a middle press for the orbit (1). View modes sit on the stack only while panning or
// zooming in a viewport, so the orbit leaves {1}.
const NavCase cases[] = {
    // Viewports: orbit is 3ds Max's Alt + middle drag; pan and zoom are left drags in a view mode.
    {"P8 orbit in perspective", Perspective, {LD}, {{MD, 0}}, {true}, {1, 0, 0, 0, 1}, {1}},
    {"P8 then R9 ends the orbit", Perspective, {LD, LU}, {{MD, 0}, {MU, 0}}, {true, true}, idle, {1}},
    {"P8 locked in an orthographic view", Top, {LD}, {}, {true}, {0, 0, 0, 1, 1}, {1}},
    {"P8 then R9 clears the block", Top, {LD, LU}, {}, {true, true}, idle, {1}},
    {"P8 orthographic view unlocked", Top, {LD}, {{MD, 0}}, {true}, {1, 0, 0, 0, 1}, {1}, true, false},
    {"P8 in a User view", User, {LD}, {{MD, 0}}, {true}, {1, 0, 0, 0, 1}, {1}},
    {"P8 User view locked", User, {LD}, {}, {true}, {0, 0, 0, 1, 1}, {1}, true, true, true},
    {"P8 off passes the press on", Perspective, {LD}, {}, {false}, idle, {1}, true, true, false, false},
    {"P9 pan in a viewport", Top, {MD}, {{LD, MK_CONTROL}}, {true}, {0, 0, 1, 0, 16}, {1, CID_PANVIEW}},
    {"P9 then R8 ends the pan", Top, {MD, MU}, {{LD, MK_CONTROL}, {LU, 0}}, {true, true}, idle, {1}},
    {"P5 zoom in a viewport", Top, {RD}, {{LD, MK_CONTROL}}, {true}, {0, 1, 0, 0, 2}, {1, CID_ZOOMVIEW}},
    {"P5 then R7 ends the zoom", Perspective, {RD, RU}, {{LD, MK_CONTROL}, {LU, 0}}, {true, true}, idle, {1}},
    {"P5 needs Alt + right zooming", Perspective, {RD}, {}, {false}, idle, {1}, false},
    {"P1 pan, then left: zoom",
     Perspective,
     {MD, LD},
     {{LD, MK_CONTROL}, {LU, 0}, {LD, 0}},
     {true, true},
     {0, 1, 0, 0, 17},
     {1, CID_ZOOMVIEW}},
    {"P1 then R3: middle released, orbit",
     Perspective,
     {MD, LD, MU},
     {{LD, MK_CONTROL}, {LU, 0}, {LD, 0}, {LU, 0}, {MD, 0}},
     {true, true, true},
     {1, 0, 0, 0, 1},
     {1}},
    {"P2 pan, then right: zoom",
     Perspective,
     {MD, RD},
     {{LD, MK_CONTROL}, {LU, 0}, {LD, 0}},
     {true, true},
     {0, 1, 0, 0, 18},
     {1, CID_ZOOMVIEW}},
    {"P2 then R10: middle released, still zoom",
     Perspective,
     {MD, RD, MU},
     {{LD, MK_CONTROL}, {LU, 0}, {LD, 0}},
     {true, true, true},
     {0, 1, 0, 0, 2},
     {1, CID_ZOOMVIEW}},
    {"P2 then R6: right released, pan again",
     Perspective,
     {MD, RD, RU},
     {{LD, MK_CONTROL}, {LU, 0}, {LD, 0}, {LU, 0}, {LD, 0}},
     {true, true, true},
     {0, 0, 1, 0, 16},
     {1, CID_PANVIEW}},
    {"P3 orbit, then middle: zoom",
     Perspective,
     {LD, MD},
     {{MD, 0}, {MU, 0}, {LD, MK_CONTROL}},
     {true, true},
     {0, 1, 0, 0, 17},
     {1, CID_ZOOMVIEW}},
    {"P3 then R5: left released, pan",
     Perspective,
     {LD, MD, LU},
     {{MD, 0}, {MU, 0}, {LD, MK_CONTROL}, {LU, 0}, {LD, 0}},
     {true, true, true},
     {0, 0, 1, 0, 16},
     {1, CID_PANVIEW}},
    {"P4 orbit, then right: zoom",
     Perspective,
     {LD, RD},
     {{MD, 0}, {MU, 0}, {LD, MK_CONTROL}},
     {true, true},
     {0, 1, 0, 0, 3},
     {1, CID_ZOOMVIEW}},
    {"P4 then R10 and R7: left released keeps the zoom, right ends it",
     Perspective,
     {LD, RD, LU, RU},
     {{MD, 0}, {MU, 0}, {LD, MK_CONTROL}, {LU, 0}},
     {true, true, true, true},
     idle,
     {1}},
    {"P4 then R4: right released, orbit again",
     Perspective,
     {LD, RD, RU},
     {{MD, 0}, {MU, 0}, {LD, MK_CONTROL}, {LU, 0}, {MD, 0}},
     {true, true, true},
     {1, 0, 0, 0, 1},
     {1}},
    {"P4 from a blocked orbit zooms",
     Top,
     {LD, RD},
     {{MU, 0}, {LD, MK_CONTROL}},
     {true, true},
     {0, 1, 0, 0, 3},
     {1, CID_ZOOMVIEW}},
    {"P6 zoom, then middle: pan",
     Perspective,
     {RD, MD},
     {{LD, MK_CONTROL}, {LU, 0}, {LD, 0}},
     {true, true},
     {0, 0, 1, 0, 18},
     {1, CID_PANVIEW}},
    {"P6 then R2: middle released, zoom again",
     Perspective,
     {RD, MD, MU},
     {{LD, MK_CONTROL}, {LU, 0}, {LD, 0}, {LU, 0}, {LD, 0}},
     {true, true, true},
     {0, 1, 0, 0, 2},
     {1, CID_ZOOMVIEW}},
    {"P7 zoom, then left: orbit",
     Perspective,
     {RD, LD},
     {{LD, MK_CONTROL}, {LU, 0}, {MD, 0}},
     {true, true},
     {1, 0, 0, 0, 3},
     {1}},
    {"P7 then R1: left released, zoom again",
     Perspective,
     {RD, LD, LU},
     {{LD, MK_CONTROL}, {LU, 0}, {MD, 0}, {MU, 0}, {LD, MK_CONTROL}},
     {true, true, true},
     {0, 1, 0, 0, 2},
     {1, CID_ZOOMVIEW}},
    {"P7 in an orthographic view blocks",
     Top,
     {RD, LD},
     {{LD, MK_CONTROL}, {LU, 0}, {LU, 0}},
     {true, true},
     {0, 0, 0, 1, 3},
     {1}},
    {"R11 a stray right release during an orbit",
     Perspective,
     {LD, RU},
     {{MD, 0}},
     {true, true},
     {1, 0, 0, 0, 1},
     {1}},
    {"P0 command mode 65743 makes a middle click",
     Perspective,
     {LD},
     {{MD, 0}, {MU, 0}},
     {true},
     idle,
     {1, 65743},
     true,
     true,
     false,
     true,
     {1, 65743}},
    // A camera viewport refuses every Alt drag.
    {"camera: left blocked", Camera, {LD, LU}, {}, {true, true}, idle, {1}},
    {"camera: middle blocked", Camera, {MD}, {}, {true}, {0, 0, 0, 1, 16}, {1}},
    {"camera: right blocked, R7 clears", Camera, {RD, RU}, {}, {true, true}, idle, {1}},
    // Editors and the track bar: no orbit, native middle-drag pan, Ctrl + middle-drag zoom.
    {"UV editor: left passes on without a trace", UvEditor, {LD}, {}, {false}, idle, {1}},
    {"UV editor: middle pans natively", UvEditor, {MD, MU}, {}, {false, false}, idle, {1}},
    {"UV editor: right zooms with Ctrl + middle",
     UvEditor,
     {RD, RU},
     {{MD, MK_CONTROL}, {MU, MK_CONTROL}},
     {true, true},
     idle,
     {1}},
    {"Track View: pan, then left: zoom",
     TrackViewKeys,
     {MD, LD},
     {{MU, 0}, {MD, MK_CONTROL}},
     {false, true},
     {0, 1, 0, 0, 17},
     {1}},
    {"Track View: zoom, then middle: pan",
     TrackViewKeys,
     {RD, MD},
     {{MD, MK_CONTROL}, {MU, 0}, {MD, 0}},
     {true, true},
     {0, 0, 1, 0, 18},
     {1}},
    {"track bar: zoom, then left ends the zoom drag",
     TrackBar,
     {RD, LD},
     {{MD, MK_CONTROL}, {MU, MK_CONTROL}},
     {true, true},
     {0, 0, 0, 0, 3},
     {1}},
    {"schematic view: pan, then right: zoom",
     Schematic,
     {MD, RD},
     {{MU, 0}, {MD, MK_CONTROL}},
     {false, true},
     {0, 1, 0, 0, 18},
     {1}},
    {"toolbar: nothing", Toolbar, {LD, MD, RD}, {}, {false, false, false}, idle, {1}},
};

// MaxSession already brings the GoogleTest base class, so only the parameter interface is added.
// TestWithParam would bring in that base a second time.
class AltNavigation : public MaxSession, public ::testing::WithParamInterface<NavCase> {
  protected:
    HWND targetWindow(Target t) {
        // There is no default label, so a compiler can warn when a new Target has no case here.
        switch (t) {
            case Perspective:
                return w().viewports[0];
            case Top:
                return w().viewports[1];
            // User and Camera share one window. What it shows is decided by config.cameraView,
            // which the test sets before the session starts.
            case User:
            case Camera:
                return w().viewports[3];
            case UvEditor:
                return w().uvView;
            case TrackViewKeys:
                return w().trackViewKeys;
            case TrackBar:
                return w().trackBar;
            case Schematic:
                return w().schematicGraph;
            case Toolbar:
                return w().mainToolbar;
        }
        return nullptr;
    }
};

TEST_P(AltNavigation, SendsTheMessagesAndKeepsTheState) {
    const NavCase& c = GetParam();
    // Has to precede start(), which builds the session from this configuration.
    config.cameraView = c.target == Camera;
    start();
    // All four options are written for every case, because they are globals and an earlier case
    // may have left other values in them.
    altRightZoom = c.altRightZoomOn;
    lockArcRotateOrtho = c.lockOrtho;
    lockArcRotateUser = c.lockUser;
    altLeftArcRotate = c.altLeftOn;
    maxsim::setCommandModeStack(c.startStack);
    HWND window = targetWindow(c.target);
    // Alt goes down before the first event and stays down, so these rows cover changes of button
    // only, not a release of Alt.
    holdAlt(true);
    std::vector<bool> swallowed;
    for (UINT message : c.events) swallowed.push_back(mouse(message, window, 100, 100));

    std::vector<Sent> expected;
    // Adding the target window to each pair makes a correct message sent to the wrong window fail
    // as well.
    for (auto [message, wParam] : c.sent) expected.push_back({window, message, wParam});
    EXPECT_EQ(sentByPlugin(), expected);
    // 3ds Max starts its drag where the message says: every press and release lands where the user's did.
    for (const maxsim::Message& m : maxsim::messages()) {
        // The record also holds the user's own events, and only the messages the plug-in sent are
        // of interest here.
        if (m.fromInput) continue;
        EXPECT_EQ(std::make_pair(static_cast<short>(LOWORD(m.lParam)), static_cast<short>(HIWORD(m.lParam))),
                  std::make_pair(short{100}, short{100}))
            << maxsim::messageName(m.message);
    }
    // Comparing vectors compares their lengths too, so a row with a missing or surplus flag fails
    // even if the others match.
    EXPECT_EQ(swallowed, c.swallowed);
    // The state is read only once, after the last event. Intermediate states are covered by
    // shorter rows: the P2 row stops where its R10 and R6 rows go on.
    EXPECT_EQ(orbiting, c.after.orbiting);
    EXPECT_EQ(zooming, c.after.zooming);
    EXPECT_EQ(panning, c.after.panning);
    EXPECT_EQ(navBlocked, c.after.navBlocked);
    // Remembering a button is separate from swallowing its press. In Track View the middle press
    // is passed on yet counts in the 17, while a left press in the UV editor is passed on and
    // leaves 0.
    EXPECT_EQ(gestureButtons, c.after.buttons);
    EXPECT_EQ(maxsim::commandModeStack(), c.stack);
}

// The generated test names end in the row's index, so a row inserted in the middle renumbers those
// after it and changes what a filter by index selects.
INSTANTIATE_TEST_SUITE_P(max_Alt, AltNavigation, ::testing::ValuesIn(cases));

}  // namespace
