// mayasim: a stand-in Maya session. It starts the host, loads the plug-in the way Maya does, runs the
// given MEL commands and scripts in order, then quits, printing what Maya's script editor and dialogs
// would show.
#include <mayasim/host.h>
#include <mayasim/input.h>
#include <mel/interpreter.h>
#include <win32sim/driver.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <vector>

#include "options.h"

using mayasim_tool::Options;
using mayasim_tool::Step;

namespace {

// Everything mayasim prints goes through here. Input-script lines that printed nothing share one line,
// each with its "> ", while the line stays short: each output still follows the line that caused it,
// and a stroke of presses and drags does not take a screen.
class Printer {
  public:
    void line(const std::string& text) {
        if (text.rfind("> ", 0) == 0) {
            if (!pending_.empty() && pending_.size() + text.size() + 2 <= kWidth) {
                pending_ += "  " + text;
                return;
            }
            flush();
            pending_ = text;
            return;
        }
        flush();
        std::cout << text << std::endl;
    }
    void flush() {
        if (!pending_.empty()) std::cout << pending_ << "\n";
        pending_.clear();
        std::cout.flush();
    }

  private:
    static constexpr size_t kWidth = 110;
    std::string pending_;
};

Printer& out() {
    static Printer printer;
    return printer;
}

// --short-lists: long listings as their first lines and a count.
bool shortLists = false;
const size_t kShortListLength = 5;

void printIndented(const std::string& label, const std::string& text) {
    // Dialog texts use Windows line ends; show one line per line.
    std::istringstream in(text);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    const size_t shown = shortLists && lines.size() > kShortListLength + 1 ? kShortListLength : lines.size();
    for (size_t i = 0; i < shown; ++i)
        out().line("  " + (i ? std::string(label.size(), ' ') : label) + lines[i]);
    if (shown < lines.size())
        out().line("  " + std::string(label.size(), ' ') + "... and " + std::to_string(lines.size() - shown) +
                   " more lines");
    if (lines.empty()) out().line("  " + label);
}

void showDialogsAndMessageBoxes() {
    win32sim::onMessageBox([](const win32sim::MessageBoxRecord& box) {
        out().line("MessageBox: " + box.caption + ": " + box.text);
    });
    win32sim::onDialogClosed([](const win32sim::DialogRecord& dialog) {
        out().line("Dialog " + std::to_string(dialog.dialogId) + ": " + dialog.title);
        for (const auto& control : dialog.controls)
            if (!control.text.empty()) printIndented("[" + std::to_string(control.id) + "] ", control.text);
    });
    win32sim::onShellExecute([](const win32sim::ShellExecuteRecord& shell) {
        out().line("ShellExecute: " + shell.verb + " " + shell.file);
    });
}

// The items under a menu entry, dividers not counted.
int countItems(const mel::MenuItem& item) {
    int count = 0;
    for (const auto& child : item.children) count += (child->divider ? 0 : 1) + countItems(*child);
    return count;
}

// The tree down to `lastDepth`; a submenu there shows how many items it holds instead.
void printMenu(const mel::MenuItem& item, int depth, int lastDepth) {
    std::string text(static_cast<size_t>(depth) * 2, ' ');
    if (item.divider) {
        text += "----";
    } else {
        text += item.label;
        if (item.hasCheckBox) text += item.checked ? " [x]" : " [ ]";
        if (item.subMenu || item.isMenu) text += " >";
        if (depth == lastDepth && !item.children.empty())
            text += " (" + std::to_string(countItems(item)) + " items)";
    }
    out().line(text);
    if (depth == lastDepth) return;
    for (const auto& child : item.children) printMenu(*child, depth + 1, lastDepth);
}

void showMenu(const std::string& name) {
    const mel::MenuItem* menu = mayasim::interpreter().findMenuItem(name);
    out().line("Menu " + name + ":");
    if (menu)
        printMenu(*menu, 1, shortLists ? 2 : -1);
    else
        out().line("  (none)");
}

void showRunTimeCommands(const std::string& category) {
    std::vector<std::string> shown;
    for (const auto& [name, cmd] : mayasim::interpreter().runTimeCommands())
        if (cmd.category == category) shown.push_back("  " + name + "  \"" + cmd.annotation + "\"");
    const size_t listed = shortLists ? std::min(shown.size(), kShortListLength) : shown.size();
    out().line("Runtime commands in category " + category + ": " + std::to_string(shown.size()));
    for (size_t i = 0; i < listed; ++i) out().line(shown[i]);
    if (listed < shown.size()) out().line("  ... and " + std::to_string(shown.size() - listed) + " more");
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
    shortLists = options.shortLists;
    setenv("VORLUND_BASE_PATH", (options.base.empty() ? MAYASIM_DEFAULT_BASE : options.base.c_str()), 1);

    // llvmpipe reads back a black front buffer after a swap; softpipe keeps the picture.
    setenv("GALLIUM_DRIVER", "softpipe", 0);
    mayasim::setOutput([](const std::string& line) { out().line(line); });
    showDialogsAndMessageBoxes();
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
            std::string error;
            const bool played = mayasim::playInputFile(step.text, &error);
            out().flush();
            if (!played) {
                std::cerr << error << "\n";
                ok = false;
                break;  // a bad line stops the session
            }
            ok = mayasim::allCommandsSucceeded() && ok;
            continue;
        }
        // Echoed as the script editor's history shows what was entered, so each result follows its command.
        out().line(step.kind == Step::Command ? step.text : "source \"" + step.text + "\";");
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
        out().line("// Error: " + saveError);
        ok = false;
    }
    out().flush();
    mayasim::stopHost();
    return ok ? 0 : 1;
}
