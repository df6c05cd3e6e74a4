// Driver API of the Win32 stand-in: what tests and host drivers use to set up the machine, inject input,
// script the user's answers and read back what the plug-in showed. Never included by plug-in code.
#pragma once

#include <windows.h>
#include <d3d9.h>

#include <functional>
#include <string>
#include <vector>

#pragma GCC visibility push(default)
namespace win32sim {

// ---- Modules -----------------------------------------------------------------------------------------
// GetModuleHandleA finds these names (case-insensitive, ".dll" implied when a name has no extension).
// The list starts as {"MayaRes.dll"}. A module without a real shared object has no resources.
void addLoadedModule(const std::string& name, const std::string& path = "");
bool removeLoadedModule(const std::string& name);
std::vector<std::string> loadedModules();
void resetLoadedModules();

// ---- Machine -----------------------------------------------------------------------------------------
struct Machine {
    DWORD majorVersion = 6, minorVersion = 1, buildNumber = 7601, platformId = VER_PLATFORM_WIN32_NT;
    std::string servicePack = "Service Pack 1";
    WORD servicePackMajor = 1, servicePackMinor = 0;
    WORD suiteMask = VER_SUITE_SINGLEUSERTS;
    BYTE productType = VER_NT_WORKSTATION;
    DWORD versionQueryError = 0;  // non-zero: GetVersionExA fails with this error code

    WORD processorArchitecture = PROCESSOR_ARCHITECTURE_AMD64;
    DWORD processorCount = 1;
    WORD processorLevel = 6;
    WORD processorRevision = 0;  // model in the high byte, stepping in the low byte

    ULONGLONG totalPhys = 0, availPhys = 0, totalPageFile = 0, availPageFile = 0;
    ULONGLONG totalVirtual = 0x7FFFFFE0000ULL, availVirtual = 0x7FFFFFE0000ULL;
};
Machine realMachine();  // the defaults, with processors and memory read from this machine
Machine machine();      // what the API answers now
void setMachine(const Machine& m);

// GetTickCount follows the real monotonic clock until a test switches to the manual clock.
void useManualClock(DWORD startTicks);
void advanceClock(DWORD milliseconds);
void useRealClock();

// Strings given to OutputDebugStringA, in order.
std::vector<std::string> debugOutput();
void clearDebugOutput();

// ---- Network -----------------------------------------------------------------------------------------
// WinINet connects to `address` (a numeric address or another name) when asked for the host `name`, and
// to `actualPort` when asked for `port`: tests point the plug-in's fixed host and ports at a loopback
// server. Names in the reserved domains .example, .invalid and .test never resolve otherwise.
void mapHost(const std::string& name, const std::string& address);
void mapPort(unsigned short port, unsigned short actualPort);
void clearNetworkMappings();

// ---- Registry ----------------------------------------------------------------------------------------
// Wow64_32 is the view a 32-bit program sees (KEY_WOW64_32KEY): under HKEY_LOCAL_MACHINE\Software it is the
// Wow6432Node branch. Everything else is shared by both views, as on Windows.
enum class RegistryView { Native, Wow64_32 };
void setRegistryString(HKEY root, const std::string& keyPath, const std::string& valueName,
                       const std::string& value, RegistryView view = RegistryView::Native);
void setRegistryValue(HKEY root, const std::string& keyPath, const std::string& valueName, DWORD type,
                      const std::vector<BYTE>& data, RegistryView view = RegistryView::Native);
void createRegistryKey(HKEY root, const std::string& keyPath, RegistryView view = RegistryView::Native);
void clearRegistry();

// ---- Windows -----------------------------------------------------------------------------------------
struct WindowSpec {
    std::string className;
    std::string title;
    HWND parent = nullptr;
    int controlId = 0;
    WNDPROC proc = nullptr;    // null: DefWindowProcA behaviour
    RECT rect = {0, 0, 0, 0};  // relative to the parent's client area (to the screen for a top-level window)
    bool transparent = false;  // answers HTTRANSPARENT: WindowFromPoint finds the window below it
};
HWND createWindow(const WindowSpec& spec);
bool destroyWindow(HWND window);        // with its children, without WM_DESTROY (DestroyWindow sends it)
void setFocus(HWND window);             // what GetFocus answers
void setForegroundWindow(HWND window);  // what GetForegroundWindow answers

// ---- Cursors -----------------------------------------------------------------------------------------
// A cursor loaded from a module is named "<module file>#<id>", a system one "IDC_ARROW" ...; null "none".
// The cursor position is GetCursorPos/SetCursorPos; injected mouse input moves it to the event point.
std::string cursorName(HCURSOR cursor);
std::vector<std::string> cursorsSet();  // names of the cursors given to SetCursor, in order
void clearCursorsSet();
void onSetCursor(std::function<void(const std::string&)> observer);

// ---- Posted messages and synthetic input -------------------------------------------------------------
// PostMessageA and SendInput queue their work; it is delivered (SendInput's input through the hooks, as
// injected input) when the outermost injected message or user action of the driver is done, or here.
void runQueued();
std::vector<INPUT> sentInputs();  // every record given to SendInput, in order
void clearSentInputs();
void onSendInput(std::function<void(const INPUT&)> observer);

// ---- Profile files -----------------------------------------------------------------------------------
struct ProfileWrite {
    std::string path, section, key, value;  // path as on Linux; an empty key deleted the section
};
std::vector<ProfileWrite> profileWrites();
void clearProfileWrites();
void onProfileWrite(std::function<void(const ProfileWrite&)> observer);

// ---- Acting on open windows as the user --------------------------------------------------------------
// Clicks an enabled control of a dialog, property sheet or page: an automatic check box toggles, then its
// parent gets WM_COMMAND with BN_CLICKED. False when there is no such enabled control.
bool clickDialogControl(HWND dialog, int controlId);
void chooseMenuCommand(HWND window, int commandId);  // WM_COMMAND from a menu item
void closeWindow(HWND window);                       // WM_CLOSE, as the close box sends it
bool sheetChanged(HWND sheet);                       // a page sent PSM_CHANGED

struct MenuItemRecord {
    int depth;  // 0 for items of the bar, 1 inside a popup ...
    std::string text;
    int id;
    bool popup, separator;
};
std::vector<MenuItemRecord> menuItems(HMENU menu);

// The bytes of a resource that FindResourceA found, as its module holds them.
std::string resourceBytes(HRSRC resource);

// ---- Message boxes, dialogs, shell -------------------------------------------------------------------
struct MessageBoxRecord {
    HWND owner;
    std::string caption, text;
    UINT type;
    int answer;
};
// Answers are used in order, one per message box; without one a box answers its default button.
void pushMessageBoxAnswer(int answer);
std::vector<MessageBoxRecord> messageBoxes();
void clearMessageBoxes();
void onMessageBox(std::function<void(const MessageBoxRecord&)> observer);

struct DialogControlRecord {
    int id;
    std::string className, text;  // text as the control held it when the dialog ended
};
struct DialogRecord {
    int dialogId;              // 0 when the template is named by a string
    std::string templateName;  // that string
    std::string module;        // file name of the module holding the template
    HWND owner;
    std::string title;
    std::vector<DialogControlRecord> controls;
    std::vector<int> commands;  // WM_COMMAND ids sent from the script, in order
    bool closeSent;             // the script ran out while the dialog was open, so WM_CLOSE was sent
    bool forcedEnd;             // the procedure ignored WM_CLOSE and the dialog was ended with 0
    INT_PTR result;
};
// Each opening of dialog `dialogId` takes the next script queued for it (none: no commands).
void scriptDialog(int dialogId, const std::vector<int>& commandIds);
void clearDialogScripts();
std::vector<DialogRecord> dialogs();
void clearDialogs();
void onDialogClosed(std::function<void(const DialogRecord&)> observer);

struct ShellExecuteRecord {
    HWND owner;
    std::string verb, file, parameters, directory;
    INT show;
};
void setShellExecuteResult(INT_PTR result);  // what ShellExecuteA answers; 42 by default
std::vector<ShellExecuteRecord> shellExecutes();
void clearShellExecutes();
void onShellExecute(std::function<void(const ShellExecuteRecord&)> observer);

// ---- Hooks and input ---------------------------------------------------------------------------------
struct HookRecord {
    HHOOK handle;
    int idHook;
    HOOKPROC proc;
    HINSTANCE module;
    DWORD threadId;  // 0 for a global hook
};
std::vector<HookRecord> installedHooks();

// Input is handled on the calling thread: its thread hooks and the global hooks see it, newest first.
// Each answers true when a hook swallowed the message; otherwise the message is sent to the target (mouse)
// or focus (keys) window's procedure, if it has one.
bool injectMouse(UINT message, POINT screenPoint, HWND window, UINT hitTestCode = HTCLIENT);
bool injectKey(int virtualKey, bool down, WORD repeatCount = 1);
void injectIdle();  // WH_FOREGROUNDIDLE

// Stages of one injected mouse or key message: its hooks run, then (unless swallowed) it is delivered, then
// it is done. Hosts use this to tell the input itself from what hooks sent meanwhile.
enum class InputStage { Hooks, Delivery, Done };
void onInputStage(std::function<void(InputStage stage, UINT message, bool swallowed)> observer);

// Physical key and button state behind GetKeyState and GetAsyncKeyState.
void setKeyState(int virtualKey, bool down, bool toggled = false);
void clearKeyState();
void setSystemMetric(int index, int value);

// ---- GDI, WGL and monitors ---------------------------------------------------------------------------
// A host that draws a window with GLX registers it: the window then owns one device context (what
// GetDCEx answers for it, and what SwapBuffers and wglMakeCurrent take), bound to that X drawable.
// `display` is the host's Display*. Unregister before the drawable goes.
HDC registerGLWindow(HWND window, void* display, unsigned long drawable);
void unregisterGLWindow(HWND window);
// A GLX context becomes an HGLRC: wglGetCurrentContext answers it while the context is current.
HGLRC registerGLContext(void* glxContext);
void unregisterGLContext(HGLRC context);
// Common device contexts taken by GetDC or GetDCEx and not yet given back with ReleaseDC.
int outstandingDeviceContexts();
// The monitors EnumDisplayMonitors lists, in screen coordinates; an empty list goes back to the
// default: one monitor covering the X screen of the registered display (else the screen metrics).
void setMonitors(const std::vector<RECT>& monitors);

// ---- Direct3D 9 --------------------------------------------------------------------------------------
struct D3dAdapter {
    std::string description, driver, deviceName = "\\\\.\\DISPLAY1";
    LONGLONG driverVersion = 0;  // see makeDriverVersion
    DWORD vendorId = 0, deviceId = 0, subSysId = 0, revision = 0;
    UINT width = 1024, height = 768, refreshRate = 60;
    D3DFORMAT format = D3DFMT_X8R8G8B8;
    bool identifierFails = false;   // GetAdapterIdentifier answers D3DERR_INVALIDCALL
    bool displayModeFails = false;  // GetAdapterDisplayMode answers D3DERR_NOTAVAILABLE
};
LONGLONG makeDriverVersion(WORD product, WORD version, WORD subVersion, WORD build);
// An empty list makes Direct3DCreate9 answer null.
void setD3dAdapters(const std::vector<D3dAdapter>& adapters);
// Back to the default: one adapter described from the GL context current when Direct3DCreate9 is called.
void useDefaultD3dAdapters();
std::vector<D3dAdapter> d3dAdapters();  // the list Direct3DCreate9 would take now

}  // namespace win32sim
#pragma GCC visibility pop
