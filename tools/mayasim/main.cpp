// mayasim: a stand-in Maya session. It starts the host, loads the plug-in the way Maya does, runs the
// given MEL commands and scripts in order, then quits, printing what Maya's script editor and dialogs
// would show.
#include <mayasim/host.h>
#include <mayasim/input.h>
#include <mel/interpreter.h>
#include <win32sim/driver.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>

#include "options.h"

using mayasim_tool::Options;
using mayasim_tool::Step;

namespace {

void printIndented(const std::string& label, const std::string& text) {
    // Dialog texts use Windows line ends; show one line per line.
    std::istringstream in(text);
    std::string line;
    bool first = true;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::cout << "  " << (first ? label : std::string(label.size(), ' ')) << line << "\n";
        first = false;
    }
    if (first) std::cout << "  " << label << "\n";
}

void showDialogsAndMessageBoxes() {
    win32sim::onMessageBox([](const win32sim::MessageBoxRecord& box) {
        std::cout << "MessageBox: " << box.caption << ": " << box.text << std::endl;
    });
    win32sim::onDialogClosed([](const win32sim::DialogRecord& dialog) {
        std::cout << "Dialog " << dialog.dialogId << ": " << dialog.title << "\n";
        for (const auto& control : dialog.controls)
            if (!control.text.empty()) printIndented("[" + std::to_string(control.id) + "] ", control.text);
        std::cout.flush();
    });
    win32sim::onShellExecute([](const win32sim::ShellExecuteRecord& shell) {
        std::cout << "ShellExecute: " << shell.verb << " " << shell.file << std::endl;
    });
}

void showCursorChanges() {
    win32sim::onSetCursor([](const std::string& name) {
        static std::string shown;
        if (name == shown) return;
        shown = name;
        std::cout << "cursor: " << name << std::endl;
    });
}

void printMenu(const mel::MenuItem& item, int depth) {
    std::string indent(static_cast<size_t>(depth) * 2, ' ');
    if (item.divider) {
        std::cout << indent << "----\n";
    } else {
        std::cout << indent << item.label;
        if (item.hasCheckBox) std::cout << (item.checked ? " [x]" : " [ ]");
        if (item.subMenu || item.isMenu) std::cout << " >";
        std::cout << "\n";
    }
    for (const auto& child : item.children) printMenu(*child, depth + 1);
}

void showMenu(const std::string& name) {
    const mel::MenuItem* menu = mayasim::interpreter().findMenuItem(name);
    std::cout << "Menu " << name << ":\n";
    if (menu)
        printMenu(*menu, 1);
    else
        std::cout << "  (none)\n";
}

void showRunTimeCommands(const std::string& category) {
    std::cout << "Runtime commands in category " << category << ":\n";
    for (const auto& [name, cmd] : mayasim::interpreter().runTimeCommands())
        if (cmd.category == category) std::cout << "  " << name << "  \"" << cmd.annotation << "\"\n";
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    std::string error;
    if (!mayasim_tool::parseOptions(argc, argv, options, error)) {
        std::cerr << "mayasim: " << error << "\n" << mayasim_tool::usageText();
        return 2;
    }
    if (options.plugin.empty()) options.plugin = MAYASIM_DEFAULT_PLUGIN;
    setenv("VORLUND_BASE_PATH", (options.base.empty() ? MAYASIM_DEFAULT_BASE : options.base.c_str()), 1);

    // llvmpipe reads back a black front buffer after a swap; softpipe keeps the picture.
    setenv("GALLIUM_DRIVER", "softpipe", 0);
    showDialogsAndMessageBoxes();
    showCursorChanges();
    for (const auto& name : options.withoutModules) win32sim::removeLoadedModule(name);

    mayasim::HostOptions host;
    host.prefsDir = options.prefs;
    host.melLogFile = options.melLog;
    host.batch = options.batch;
    if (!mayasim::startHost(host)) {
        std::cerr << "mayasim: the host could not start\n";
        return 1;
    }

    bool ok = mayasim::loadPlugin(options.plugin);
    mayasim::pumpIdle();
    for (const Step& step : options.steps) {
        if (step.kind == Step::Input) {
            std::cout.flush();
            std::string error;
            if (!mayasim::playInputFile(step.text, &error)) {
                std::cerr << error << "\n";
                ok = false;
                break;  // a bad line stops the session
            }
            ok = mayasim::allCommandsSucceeded() && ok;
            continue;
        }
        // Echoed as the script editor's history shows what was entered, so each result follows its command.
        std::cout << (step.kind == Step::Command ? step.text : "source \"" + step.text + "\";") << std::endl;
        bool stepOk = step.kind == Step::Command ? mayasim::executeUserCommand(step.text)
                                                 : mayasim::sourceUserScript(step.text);
        ok = stepOk && ok;
        mayasim::pumpIdle();
    }
    for (const auto& name : options.menusToShow) showMenu(name);
    for (const auto& category : options.runTimeCategoriesToShow) showRunTimeCommands(category);

    mayasim::fireEvent("quitApplication");
    mayasim::pumpIdle();
    // Options the session set are lost when the save fails, so that fails the session.
    std::string saveError;
    if (!mayasim::savePrefs(&saveError)) {
        std::cout << "// Error: " << saveError << std::endl;
        ok = false;
    }
    std::cout.flush();
    mayasim::stopHost();
    return ok ? 0 : 1;
}
