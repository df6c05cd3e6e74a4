// The installation folder lookup: precedence of its sources, the registry views and long texts.
#include <gtest/gtest.h>

#include "frame/incidentReporter.h"
#include "frame/installDir.h"
#include "frame/pluginGlobals.h"
#include "frameTestSupport.h"

#include <win32sim/driver.h>

namespace {

using win32sim::RegistryView;

// Fills the places findInstallDir reads with known folders and checks which one answers: the
// environment variable first, then the current user's registry value, then the machine's. The
// fixture empties these sources before and after each case, provide fills the chosen ones, and
// lookUp turns the outcome into one comparable string. Since a failed lookup reports an incident,
// the fixture also prepares the module handle, the shown flag and the shell window.
const char kKey[] = "Software\\Vorlund";
const char kValue[] = "Installdir";

// A null field leaves that source absent. The cases fill the fields by position, so their order
// here must not change.
struct Sources {
    const char* environment = nullptr;
    const char* currentUser = nullptr;
    const char* machine64 = nullptr;
    const char* machine32 = nullptr;
};

class frame_InstallDir : public ::testing::Test {
  protected:
    void SetUp() override {
        gIncidentInstance = gPluginGlobals.moduleHandle;  // the dialog's template is in this program
        gIncidentReported = 0;  // a fresh load of the plug-in has shown no report
        savedMachine = win32sim::machine();
        win32sim::setD3dAdapters({});
        win32sim::clearDialogs();
        shell = win32sim::createWindow({"MayaShell", "Maya", nullptr, 0, nullptr, {0, 0, 800, 600}});
        clearSources();
    }
    void TearDown() override {
        win32sim::destroyWindow(shell);
        win32sim::setMachine(savedMachine);
        clearSources();
    }

    void clearSources() {
        unsetEnv("VORLUND_BASE_PATH");
        win32sim::clearRegistry();
    }

    // Both machine values use the same key and name but different registry views, so they can hold
    // different folders at once.
    void provide(const Sources& s) {
        if (s.environment) setEnv("VORLUND_BASE_PATH", s.environment);
        if (s.currentUser) win32sim::setRegistryString(HKEY_CURRENT_USER, kKey, kValue, s.currentUser);
        if (s.machine64)
            win32sim::setRegistryString(HKEY_LOCAL_MACHINE, kKey, kValue, s.machine64, RegistryView::Native);
        if (s.machine32)
            win32sim::setRegistryString(HKEY_LOCAL_MACHINE, kKey, kValue, s.machine32,
                                        RegistryView::Wow64_32);
    }

    // The lookup's answer, or "<none>" when it failed (then the buffer must be empty).
    std::string lookUp() {
        char folder[kInstallDirMax + 1];
        // The filler makes an empty buffer after a failure prove that the lookup wrote the
        // terminator itself.
        std::fill(std::begin(folder), std::end(folder), 'x');
        if (!findInstallDir(folder, shell)) return folder[0] == '\0' ? "<none>" : "<failed, not emptied>";
        return folder;
    }

    HWND shell = nullptr;
    win32sim::Machine savedMachine;
};

}  // namespace

TEST_F(frame_InstallDir, SourcesWinInTheirOrder) {
    struct Case {
        const char* what;
        Sources sources;
        std::string found;
    };
    const Case cases[] = {
        {"variable over everything, existing or not",
         {"/no/such/folder", "C:\\U", "C:\\M64", "C:\\M32"},
         "/no/such/folder"},
        {"current user over machine",
         {nullptr, "C:\\Users\\me\\Vorlund", nullptr, "C:\\Vorlund"},
         "C:\\Users\\me\\Vorlund"},
        {"machine value of a 32-bit installer",
         {nullptr, nullptr, nullptr, "C:\\Program Files (x86)\\Vorlund"},
         "C:\\Program Files (x86)\\Vorlund"},
        {"machine value in the 64-bit view only",
         {nullptr, nullptr, "C:\\Program Files\\Vorlund", nullptr},
         "<none>"},
        {"nothing anywhere", {}, "<none>"},
    };
    for (const Case& c : cases) {
        // Without this, a folder from an earlier row could answer for a source the current row
        // leaves out.
        clearSources();
        provide(c.sources);
        EXPECT_EQ(lookUp(), c.found) << c.what;
    }
}

TEST_F(frame_InstallDir, BeforeXpTheMachineKeyIsReadInTheNativeView) {
    win32sim::Machine m = win32sim::realMachine();
    m.majorVersion = 5;
    m.minorVersion = 0;
    win32sim::setMachine(m);
    // Both views are filled with different folders, so the answer tells which one was read.
    // Version 5.0 precedes XP, which is 5.1.
    provide({nullptr, nullptr, "C:\\Native", "C:\\Wow"});
    EXPECT_EQ(lookUp(), "C:\\Native");
}

TEST_F(frame_InstallDir, TextsThatDoNotFitAreNeverCut) {
    // The longest text that fits: lookUp's buffer has one more char for the terminator.
    const std::string fits(kInstallDirMax, 'a');
    const std::string tooLong(kInstallDirMax + 1, 'b');

    provide({fits.c_str(), nullptr, nullptr, "C:\\M32"});
    EXPECT_EQ(lookUp(), fits);

    clearSources();  // a registry value that long counts as absent: the next source answers
    provide({nullptr, tooLong.c_str(), nullptr, "C:\\M32"});
    EXPECT_EQ(lookUp(), "C:\\M32");

    clearSources();  // the variable overrides the registry, so one that long fails the whole lookup
    provide({tooLong.c_str(), "C:\\U", nullptr, "C:\\M32"});
    EXPECT_EQ(lookUp(), "<none>");
}

TEST_F(frame_InstallDir, AFailedLookupReportsOneIncident) {
    EXPECT_EQ(lookUp(), "<none>");
    // The second lookup fails as well, but the flag set by the first report keeps it from opening
    // another dialog.
    EXPECT_EQ(lookUp(), "<none>");
    auto dialogs = win32sim::dialogs();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].dialogId, 503);
    EXPECT_EQ(dialogs[0].owner, shell);
    // Only the part before the line number is compared, so edits that move the reporting line do
    // not break the case.
    EXPECT_EQ(gIncidentInfo["File"].rfind("installDir:", 0), 0u) << gIncidentInfo["File"];
}
