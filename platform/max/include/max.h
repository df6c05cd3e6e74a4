// The core of the 3ds Max SDK as plug-ins see it: the core interface with its viewports, command modes,
// snaps, coordinate systems, redraws and folders, and the types around it.
#pragma once

#include "maxtypes.h"
#include "strclass.h"
#include "hold.h"
#include "plugapi.h"

// Directories of GetDir.
#define APP_PLUGCFG_DIR 9

// View types of ViewExp::GetViewType.
#define VIEW_LEFT 0
#define VIEW_RIGHT 1
#define VIEW_TOP 2
#define VIEW_BOTTOM 3
#define VIEW_FRONT 4
#define VIEW_BACK 5
#define VIEW_ISO_USER 6
#define VIEW_PERSP_USER 7
#define VIEW_CAMERA 8

// Standard command modes (PushStdCommandMode) and command-mode ids.
#define CID_OBJMOVE 1
#define CID_OBJROTATE 2
#define CID_OBJSCALE 3
#define CID_OBJSELECT 6
#define CID_ZOOMVIEW 200
#define CID_PANVIEW 202

// Reference coordinate systems and axis constraints.
#define COORDS_HYBRID 0
#define COORDS_SCREEN 1
#define COORDS_WORLD 2
#define AXIS_X 3
#define AXIS_Y 4

#define REDRAW_NORMAL 1

#pragma GCC visibility push(default)

// Declared here first, so that their visibility is the exported one.
class IActionManager;
class IMenuManager;

class GraphicsWindow {
  public:
    int isPerspectiveView();

  private:
    friend class ViewExp;
    GraphicsWindow() = default;
    int viewport_ = 0;
};

// One viewport: its window, what it looks through and its projection.
class ViewExp {
  public:
    HWND GetHWnd();
    INode* GetViewCamera();
    GraphicsWindow* getGW();
    int GetViewType();
    BOOL IsPerspView();

    explicit ViewExp(int index) : index_(index) { gw_.viewport_ = index; }

  private:
    int index_;
    GraphicsWindow gw_;
};

class CommandMode {
  public:
    virtual ~CommandMode() = default;
    virtual int Class() { return 0; }
    virtual int ID() = 0;
};

class Interface {
  public:
    HWND GetMAXHWnd();
    ViewExp* GetActiveViewport();
    void ReleaseViewport(ViewExp* vpt);
    ViewExp* GetViewport(HWND hwnd);
    void SetActiveViewport(HWND hwnd);
    void ViewportZoomExtents(BOOL doAll, BOOL skipPersp = FALSE);

    void PushStdCommandMode(int cid);
    void PopCommandMode();
    CommandMode* GetCommandMode();
    int GetCommandStackSize();

    int GetSubObjectLevel();
    int GetSelNodeCount();
    BOOL GetSnapState();
    int GetRefCoordSys();
    void SetRefCoordSys(int coordSys);
    int GetAxisConstraints();
    void SetAxisConstraints(int constraint);

    void DisableSceneRedraw();
    void EnableSceneRedraw();
    int RedrawViews(TimeValue t, DWORD vpFlags = REDRAW_NORMAL, void* change = nullptr);
    void ForceCompleteRedraw(BOOL doDisabled = TRUE);
    TimeValue GetTime();

    const MCHAR* GetDir(int which);
    void RegisterDlgWnd(HWND hDlg);
    int UnRegisterDlgWnd(HWND hDlg);

    IActionManager* GetActionManager();
    IMenuManager* GetMenuManager();
};

Interface* GetCOREInterface();

#pragma GCC visibility pop
