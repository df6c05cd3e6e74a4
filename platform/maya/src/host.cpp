// The driver API's host life cycle: start and stop, the application shell window, the user's own
// MEL and the preferences file.
#include <mayasim/host.h>

#include <maya/M3dView.h>
#include <win32sim/driver.h>

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "core.h"
#include "display.h"
#include "input/input_internal.h"
#include "registry.h"
#include "scene/scene.h"
#include "scene/scene_commands.h"
#include "undo.h"
#include "view_access.h"

namespace mayasim {
namespace detail {

namespace {

HWND& shellWindow() {
    static HWND shell = nullptr;
    return shell;
}

bool makeDirectories(const std::string& path) {
    for (size_t pos = 1; pos <= path.size(); ++pos) {
        if (pos != path.size() && path[pos] != '/') continue;
        std::string dir = path.substr(0, pos);
        if (mkdir(dir.c_str(), 0755) != 0 && errno != EEXIST) return false;
    }
    return true;
}

}  // namespace

void registerHostCommands(mel::Interpreter& in) {
    // The quit handler of a plug-in saves Maya's preferences through this runtime command.
    in.registerCommand("SavePreferences", [](mel::Interpreter&, const mel::Call&, mel::Value&) {
        std::string error;
        if (mayasim::savePrefs(&error)) return true;
        show(LineKind::Error, "SavePreferences: " + error);
        return false;
    });
    registerViewCommands(in);
}

}  // namespace detail

bool startHost(const HostOptions& options) {
    using namespace detail;
    if (hostStarted()) stopHost();
    mel::Interpreter& in = interp();
    std::string logError;
    if (!setHostStarted(true, options, &logError)) {
        show(LineKind::Error, logError);
        setHostStarted(false, HostOptions());
        return false;
    }
    // Each start begins with Maya's empty scene (the start-up cameras only).
    resetScene();
    // No step of an earlier session may act on this one's scene, and undo is on as at Maya's start.
    beginUndoSession();
    resetSnapSettings();
    resetSelectConstraints();
    resetSelectMode();
    resetViews();
    resetInputPlayer();
    std::string dir = options.prefsDir.empty() ? defaultPrefsDir() : options.prefsDir;
    usePrefsFile(dir + "/userPrefs.mel");
    if (options.openGL) {
        std::string error;
        if (!openDisplay(error)) {
            show(LineKind::Error, "The host could not open its display: " + error);
            setHostStarted(false, HostOptions());
            return false;
        }
    }
    if (!options.batch) {
        win32sim::WindowSpec spec;
        spec.className = "MayaWindow";
        spec.title = "Maya";
        // The shell covers the X screen from its origin, so that the views' windows inside it sit at
        // the same screen positions as their X windows (views/view_state.h).
        spec.rect = {0, 0, kScreenWidth, kScreenHeight};
        shellWindow() = win32sim::createWindow(spec);
    }
    openViewWindows();
    in.setGlobal("$gMainWindow", mel::Value::ofString(options.batch ? "" : "MayaWindow"));
    return true;
}

void stopHost() {
    using namespace detail;
    // Tool contexts live as long as Maya's session: the next start makes its own again.
    destroyContextInstances();
    closeViewWindows();
    if (shellWindow()) win32sim::destroyWindow(shellWindow());
    shellWindow() = nullptr;
    // The menus of the main window and the views' pop-ups close with them.
    interp().deleteMenus();
    closeDisplay();
    setHostStarted(false, HostOptions());
}

bool executeUserCommand(const std::string& mel, mel::Value* result) {
    mel::Value value;
    bool ok = detail::runMel(mel, &value, false, true);
    if (ok && value.type != mel::Type::None) detail::show(detail::LineKind::Result, value.asString());
    if (result) *result = std::move(value);
    return ok;
}

bool sourceUserScript(const std::string& file) {
    bool ok;
    {
        detail::UndoEnabledScope undo(true);
        ok = detail::interp().sourceFile(file);
    }
    detail::flushDeferredDeletes();
    return ok;
}

bool savePrefs(std::string* error) {
    const std::string file = prefsFile();
    const size_t slash = file.rfind('/');
    errno = 0;
    const bool saved = (slash == std::string::npos || detail::makeDirectories(file.substr(0, slash))) &&
                       detail::interp().optionVars().save(file);
    if (!saved && error)
        *error =
            "Cannot save the preferences to " + file + ": " + (errno ? std::strerror(errno) : "write failed");
    return saved;
}

}  // namespace mayasim

MNativeWindowHdl M3dView::applicationShell(MStatus* ReturnStatus) {
    HWND shell = mayasim::detail::shellWindow();
    if (ReturnStatus) *ReturnStatus = shell ? MS::kSuccess : MS::kFailure;
    return shell;
}
