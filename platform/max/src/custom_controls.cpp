// Custom buttons found by window or by command id, with their checked, enabled and flyout states, and the
// frame manager's refresh of action buttons.
#include "host_state.h"

namespace maxsim::detail {

namespace {

// Looks the window up without inserting it, so a null answer is how the callers below learn that a
// window is not one of the session's buttons.
ButtonState* buttonState(HWND window) {
    auto it = state().buttons.find(window);
    return it == state().buttons.end() ? nullptr : &it->second;
}

// EnumChildWindows also visits nested descendants, so a button inside a toolbar is found when the
// search starts at the main window. With several matches the first one visited wins, because the
// callback stops the walk there.
HWND findById(HWND parent, int id) {
    struct Search {
        int id;
        HWND found;
    } search{id, nullptr};
    EnumChildWindows(
        parent,
        [](HWND child, LPARAM data) -> BOOL {
            auto* s = reinterpret_cast<Search*>(data);
            char cls[32] = "";
            GetClassNameA(child, cls, sizeof cls);
            // The id alone is not enough, since a child of another class may carry the same
            // number; the class must match too.
            if (GetWindowLongPtrA(child, GWLP_ID) == s->id && std::string(cls) == "CustButton") {
                s->found = child;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

}  // namespace

}  // namespace maxsim::detail

using namespace maxsim::detail;

// Each call allocates a new wrapper that holds only the window handle, while the state stays in
// the session. The caller passes the wrapper to ReleaseICustButton when done.
ICustButton* GetICustButton(HWND hCtrl) {
    if (!buttonState(hCtrl)) return nullptr;
    return new ICustButton(hCtrl);
}

void ReleaseICustButton(ICustButton* button) {
    delete button;
}

BOOL ICustButton::IsChecked() {
    ButtonState* s = buttonState(window_);
    return s && s->checked ? TRUE : FALSE;
}
void ICustButton::SetCheck(BOOL checked) {
    if (ButtonState* s = buttonState(window_)) s->checked = checked != FALSE;
}
BOOL ICustButton::IsEnabled() {
    return IsWindowEnabled(window_);
}
void ICustButton::Enable(BOOL onOff) {
    EnableWindow(window_, onOff);
}
int ICustButton::GetCurFlyOff() {
    ButtonState* s = buttonState(window_);
    // A window without button state reads as 0 here, the same as a fresh button; buttonFlyOff
    // answers -1 for it instead.
    return s ? s->flyOff : 0;
}
void ICustButton::SetCurFlyOff(int f, BOOL notify) {
    ButtonState* s = buttonState(window_);
    if (!s) return;
    s->flyOff = f;
    traceLine("  flyout of " + maxsim::windowName(window_) + " set to " + std::to_string(f) +
              (notify ? " with notification" : ""));
    // Only the zoom extents button reacts to a notification: f == 1 counts as "selected", every
    // other value as "all". Without notify just the stored index changes.
    if (notify && window_ == state().windows.zoomExtentsButton) {
        ++state().zoomExtents;
        traceLine(std::string("  zoom extents (") + (f == 1 ? "selected" : "all") + ")");
    }
}

ICustButton* CUIFrameMgr::GetICustButton(int id) {
    HWND h = findById(state().windows.main, id);
    return h ? ::GetICustButton(h) : nullptr;
}

// The refresh is only counted; macroButtonRefreshes reads the count back.
void CUIFrameMgr::SetMacroButtonStates(BOOL) {
    ++state().macroRefreshes;
}

CUIFrameMgr* GetCUIFrameMgr() {
    static CUIFrameMgr manager;
    return &manager;
}

namespace maxsim {

void setButtonChecked(HWND button, bool checked) {
    if (ButtonState* s = buttonState(button)) s->checked = checked;
}
void setButtonEnabled(HWND button, bool enabled) {
    EnableWindow(button, enabled);
}
int buttonFlyOff(HWND button) {
    ButtonState* s = buttonState(button);
    return s ? s->flyOff : -1;
}
int macroButtonRefreshes() {
    return state().macroRefreshes;
}

}  // namespace maxsim
