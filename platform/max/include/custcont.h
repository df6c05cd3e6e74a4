// 3ds Max's custom controls: toolbar buttons with check and flyout states, and the frame manager that
// finds them by command id.
#pragma once

#include "max.h"

#pragma GCC visibility push(default)

class ICustButton {
  public:
    BOOL IsChecked();
    void SetCheck(BOOL checked);
    BOOL IsEnabled();
    void Enable(BOOL onOff = TRUE);
    int GetCurFlyOff();
    // With notify, the button acts as if the user picked that flyout item.
    void SetCurFlyOff(int f, BOOL notify = FALSE);
    HWND GetHwnd() { return window_; }

    explicit ICustButton(HWND window) : window_(window) {}

  private:
    HWND window_;
};

// Null unless the window is a custom button ("CustButton").
ICustButton* GetICustButton(HWND hCtrl);
void ReleaseICustButton(ICustButton* button);

class CUIFrameMgr {
  public:
    ICustButton* GetICustButton(int id);
    // Refreshes the checked states of action buttons from their actions.
    void SetMacroButtonStates(BOOL force);
};

CUIFrameMgr* GetCUIFrameMgr();

#pragma GCC visibility pop
