// Mouse messages reaching a model view. One gesture runs at a time: the button that starts it owns
// it until that button goes up; other buttons pressed meanwhile reach the hooks but not the tool.
#include "view_input.h"

#include <maya/MEvent.h>
#include <maya/MPxContext.h>

#include "../core.h"
#include "../event_access.h"
#include "../registry.h"
#include "../view_access.h"
#include "camera_navigation.h"
#include "panels.h"

namespace mayasim {
namespace detail {

namespace {

// Routes the mouse messages of a model view to camera navigation or to the current tool context.
// modelViewWindowProc() finds the view and dispatches to press(), drag() and release(), which
// share one ViewInput record. press() chooses the gesture and stores its button, drag() and
// release() act only for that button, and release() sets the gesture back to None. Points go
// through viewPixel() first, so tools and navigation both see y growing upwards.
enum class Gesture { None, Context, Navigation, Ignored };

struct ViewInput {
    Gesture gesture = Gesture::None;
    UINT button = 0;  // MK_* flag of the button that owns the gesture
    // Kept from the press so that the drag and release events of a gesture name the same button.
    MEvent::MouseButtonType eventButton = MEvent::kLeftMouse;
    bool doubleClick = false;
};

// One record serves all views, so a gesture begun in one view also blocks presses in the others.
ViewInput& input() {
    static ViewInput v;
    return v;
}

// Windows sends the second press of a double click as a DBLCLK message in place of the DOWN one,
// so both must map to the same flag.
UINT buttonFlagOfDown(UINT message) {
    switch (message) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            return MK_LBUTTON;
        case WM_MBUTTONDOWN:
        case WM_MBUTTONDBLCLK:
            return MK_MBUTTON;
        case WM_RBUTTONDOWN:
        case WM_RBUTTONDBLCLK:
            return MK_RBUTTON;
        default:
            return 0;
    }
}

UINT buttonFlagOfUp(UINT message) {
    switch (message) {
        case WM_LBUTTONUP:
            return MK_LBUTTON;
        case WM_MBUTTONUP:
            return MK_MBUTTON;
        case WM_RBUTTONUP:
            return MK_RBUTTON;
        default:
            return 0;
    }
}

// Client coordinates (y down) to view pixels (y up).
void viewPixel(int view, LPARAM lParam, short& x, short& y) {
    int width = 0, height = 0;
    viewPortSize(view, width, height);
    // The word is read as signed because a position left of the client area is negative: 0xFFFF
    // means -1, not 65535.
    x = static_cast<short>(static_cast<short>(LOWORD(lParam)));
    // With a height of 100, client y 0 becomes 99 and client y 99 becomes 0; the -1 keeps the
    // result within 0..99.
    y = static_cast<short>(height - 1 - static_cast<short>(HIWORD(lParam)));
}

MEvent eventAt(int view, LPARAM lParam, WPARAM wParam) {
    short x, y;
    viewPixel(view, lParam, x, y);
    MEvent event;
    event.setPosition(x, y);
    // The button comes from the shared record, so press() must set eventButton before it builds
    // its event.
    EventAccess::setButton(event, input().eventButton);
    event.setModifiers((wParam & MK_SHIFT ? unsigned(MEvent::shiftKey) : 0u) |
                       (wParam & MK_CONTROL ? unsigned(MEvent::controlKey) : 0u));
    return event;
}

void press(int view, UINT message, WPARAM wParam, LPARAM lParam) {
    ViewInput& in = input();
    UINT button = buttonFlagOfDown(message);
    if (in.gesture != Gesture::None) return;  // a second button during a drag
    setActiveViewIndex(view);
    SetFocus(viewFocusWindow(view));
    in.button = button;
    short x, y;
    viewPixel(view, lParam, x, y);
    // Mouse messages carry no flag for Alt, so its state is asked for; a negative result means the
    // key is down. This test comes before the right-button one, so Alt with the right button
    // dollies instead of being ignored.
    if (GetKeyState(VK_MENU) < 0) {
        in.gesture = Gesture::Navigation;
        beginNavigation(view,
                        button == MK_LBUTTON   ? NavigationKind::Tumble
                        : button == MK_MBUTTON ? NavigationKind::Track
                                               : NavigationKind::Dolly,
                        x, y);
        return;
    }
    // Marking menus are not modelled: a right press goes no further than the hooks.
    if (button == MK_RBUTTON) {
        // Ignored still owns the button: until the right button goes up, a left or middle press
        // starts nothing.
        in.gesture = Gesture::Ignored;
        return;
    }
    in.gesture = Gesture::Context;
    in.eventButton = button == MK_LBUTTON ? MEvent::kLeftMouse : MEvent::kMiddleMouse;
    // Only the left button reports double clicks to tools; a middle one arrives as a plain press.
    // The flag is set just before doPress() and cleared just after it.
    in.doubleClick = message == WM_LBUTTONDBLCLK;
    if (MPxContext* context = currentContextObject()) {
        MEvent event = eventAt(view, lParam, wParam);
        context->doPress(event);  // kFailure is a normal answer: the drag and release still come
    }
    in.doubleClick = false;
    // Runs after the callback has returned, whether or not there was a context to call.
    flushDeferredDeletes();
}

void drag(int view, WPARAM wParam, LPARAM lParam) {
    ViewInput& in = input();
    // A move's wParam lists the buttons held down; without the owner's flag the move is not part
    // of the gesture.
    if (in.gesture == Gesture::None || !(wParam & in.button)) return;
    if (in.gesture == Gesture::Navigation) {
        short x, y;
        viewPixel(view, lParam, x, y);
        continueNavigation(x, y);
    } else if (in.gesture == Gesture::Context) {
        if (MPxContext* context = currentContextObject()) {
            MEvent event = eventAt(view, lParam, wParam);
            context->doDrag(event);
        }
        flushDeferredDeletes();
    }
}

void release(int view, UINT message, WPARAM wParam, LPARAM lParam) {
    ViewInput& in = input();
    if (in.gesture == Gesture::None || buttonFlagOfUp(message) != in.button) return;
    Gesture gesture = in.gesture;
    // The gesture ends before the tool hears of the release, so the local copy is what still tells
    // which kind it was.
    in.gesture = Gesture::None;
    if (gesture == Gesture::Navigation) {
        endNavigation();
    } else if (gesture == Gesture::Context) {
        if (MPxContext* context = currentContextObject()) {
            MEvent event = eventAt(view, lParam, wParam);
            context->doRelease(event);
        }
        flushDeferredDeletes();
    }
    in.button = 0;
}

}  // namespace

LRESULT CALLBACK modelViewWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    int view = viewIndexOfWindow(window);
    // A window that is not a known view gets the default handling.
    if (view < 0) return DefWindowProcA(window, message, wParam, lParam);
    switch (message) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
        case WM_MBUTTONDOWN:
        case WM_MBUTTONDBLCLK:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONDBLCLK:
            press(view, message, wParam, lParam);
            return 0;
        case WM_MOUSEMOVE:
            drag(view, wParam, lParam);
            return 0;
        case WM_LBUTTONUP:
        case WM_MBUTTONUP:
        case WM_RBUTTONUP:
            release(view, message, wParam, lParam);
            return 0;
        default:
            return DefWindowProcA(window, message, wParam, lParam);
    }
}

bool pressIsDoubleClick() {
    return input().doubleClick;
}

void resetViewInput() {
    // Dropping the record alone would leave a camera move open, so navigation is ended as well,
    // whatever the gesture was.
    input() = ViewInput();
    endNavigation();
}

}  // namespace detail
}  // namespace mayasim
