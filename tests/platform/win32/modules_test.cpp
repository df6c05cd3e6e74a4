// Modules and their resources: the driver's module list, a module found from an address, and the
// resource sections compiled into the test program and into a loaded plug-in.
#include <win32sim/driver.h>

#include "test_resource.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <link.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

std::string fileName(HMODULE module) {
    char path[4096];
    DWORD n = GetModuleFileNameA(module, path, sizeof path);
    std::string full(path, n);
    return full.substr(full.find_last_of('/') + 1);
}

void localFunction() {}

// An address surely inside the stand-in's library: its dynamic section. (A function's address taken in the
// program may be a stub of the program itself.)
LPCSTR addressInStandIn() {
    void* handle = dlopen("libwin32sim.so", RTLD_LAZY | RTLD_NOLOAD);
    link_map* map = nullptr;
    if (!handle || dlinfo(handle, RTLD_DI_LINKMAP, &map) != 0) return nullptr;
    return reinterpret_cast<LPCSTR>(map->l_ld);
}

const DWORD fromAddress =
    GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT;

// The module list and the record of dialogs shown are the process's: each test leaves the list it
// started with and no record.
class win32sim_Modules : public ::testing::Test {
  protected:
    void TearDown() override {
        win32sim::resetLoadedModules();
        win32sim::clearDialogs();
    }
};
class win32sim_Resources : public win32sim_Modules {};

TEST_F(win32sim_Modules, MayaResourceLibraryIsLoadedUntilTheDriverRemovesIt) {
    HMODULE res = GetModuleHandleA("MayaRes.dll");
    ASSERT_NE(res, nullptr);
    EXPECT_EQ(GetModuleHandleA("mayares"), res);  // case-insensitive, ".dll" implied
    EXPECT_EQ(win32sim::loadedModules(), (std::vector<std::string>{"MayaRes.dll"}));

    EXPECT_TRUE(win32sim::removeLoadedModule("MayaRes.dll"));
    EXPECT_EQ(GetModuleHandleA("MayaRes.dll"), nullptr);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_MOD_NOT_FOUND));

    win32sim::addLoadedModule("OpenMayaUI.dll", "C:\\Maya\\bin\\OpenMayaUI.dll");
    HMODULE ui = GetModuleHandleA("OpenMayaUI.dll");
    ASSERT_NE(ui, nullptr);
    char path[64];
    EXPECT_EQ(GetModuleFileNameA(ui, path, sizeof path), 26u);
    EXPECT_STREQ(path, "C:\\Maya\\bin\\OpenMayaUI.dll");

    win32sim::resetLoadedModules();
    EXPECT_EQ(GetModuleHandleA("MayaRes.dll"), res);  // the same record comes back
    EXPECT_EQ(GetModuleHandleA("OpenMayaUI.dll"), nullptr);
}

TEST_F(win32sim_Modules, AnAddressGivesTheModuleThatHoldsIt) {
    const DWORD flags = fromAddress;
    HMODULE program = nullptr, library = nullptr;
    ASSERT_TRUE(GetModuleHandleExA(flags, reinterpret_cast<LPCSTR>(&localFunction), &program));
    EXPECT_EQ(program, GetModuleHandleA(nullptr));
    EXPECT_EQ(fileName(program), "win32sim_modules_test");

    ASSERT_TRUE(GetModuleHandleExA(flags, addressInStandIn(), &library));
    EXPECT_NE(library, program);
    EXPECT_EQ(fileName(library), "libwin32sim.so");
    EXPECT_EQ(GetModuleHandleA("libwin32sim.so"), library);

    int onTheStack = 0;
    HMODULE none = program;
    EXPECT_FALSE(GetModuleHandleExA(flags, reinterpret_cast<LPCSTR>(&onTheStack), &none));
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_MOD_NOT_FOUND));
    EXPECT_FALSE(GetModuleHandleExA(flags, reinterpret_cast<LPCSTR>(&localFunction), nullptr));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
}

TEST_F(win32sim_Modules, FileNameIsCutToTheBufferAndSaysSo) {
    char path[5];
    EXPECT_EQ(GetModuleFileNameA(nullptr, path, sizeof path), 5u);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INSUFFICIENT_BUFFER));
    EXPECT_EQ(std::string(path).size(), 4u);
    EXPECT_EQ(GetModuleFileNameA(reinterpret_cast<HMODULE>(&path), path, sizeof path), 0u);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_MOD_NOT_FOUND));
}

TEST_F(win32sim_Resources, ProgramResourcesAreFoundByTypeAndName) {
    EXPECT_NE(FindResourceA(nullptr, MAKEINTRESOURCEA(IDD_REPORT), RT_DIALOG), nullptr);
    EXPECT_NE(FindResourceA(GetModuleHandleA(nullptr), "#503", RT_DIALOG), nullptr);
    EXPECT_NE(FindResourceA(nullptr, "settings", RT_DIALOG), nullptr);  // string names ignore case

    struct Miss {
        LPCSTR name, type;
        DWORD error;
    } misses[] = {{MAKEINTRESOURCEA(999), RT_DIALOG, ERROR_RESOURCE_NAME_NOT_FOUND},
                  {"Missing", RT_DIALOG, ERROR_RESOURCE_NAME_NOT_FOUND},
                  {MAKEINTRESOURCEA(IDD_REPORT), RT_GROUP_CURSOR, ERROR_RESOURCE_NAME_NOT_FOUND},
                  {MAKEINTRESOURCEA(IDD_REPORT), RT_MENU, ERROR_RESOURCE_TYPE_NOT_FOUND}};
    for (const Miss& m : misses) {
        EXPECT_EQ(FindResourceA(nullptr, m.name, m.type), nullptr);
        EXPECT_EQ(GetLastError(), m.error);
    }
}

TEST_F(win32sim_Resources, ModulesWithoutResourcesSaySo) {
    HMODULE library = nullptr;
    ASSERT_TRUE(GetModuleHandleExA(fromAddress, addressInStandIn(), &library));
    for (HMODULE module : {library, GetModuleHandleA("MayaRes.dll")}) {
        EXPECT_EQ(FindResourceA(module, MAKEINTRESOURCEA(IDD_REPORT), RT_DIALOG), nullptr);
        EXPECT_EQ(GetLastError(), DWORD(ERROR_RESOURCE_DATA_NOT_FOUND));
    }
}

// A cursor file becomes a group resource, as LoadCursorA looks it up: a directory with the file's header
// (reserved word, type 2, image count), each image then being a cursor resource of its own.
TEST_F(win32sim_Resources, CursorFileIsEmbeddedAsAGroupResource) {
    HRSRC found = FindResourceA(nullptr, MAKEINTRESOURCEA(IDC_SAMPLE_CURSOR), RT_GROUP_CURSOR);
    ASSERT_NE(found, nullptr);
    std::ifstream in(SAMPLE_CURSOR_PATH, std::ios::binary);
    std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GE(file.size(), 6u);
    std::string group = win32sim::resourceBytes(found);
    ASSERT_GE(group.size(), 6u);
    EXPECT_EQ(group.substr(0, 6), file.substr(0, 6));
}

TEST_F(win32sim_Resources, StringsAreCopiedAndCut) {
    char text[32];
    EXPECT_EQ(LoadStringA(nullptr, IDS_GREETING, text, sizeof text), 12);
    EXPECT_STREQ(text, "Hello, world");
    char small[6];
    EXPECT_EQ(LoadStringA(GetModuleHandleA(nullptr), IDS_GREETING, small, sizeof small), 5);
    EXPECT_STREQ(small, "Hello");
    EXPECT_EQ(LoadStringA(nullptr, IDS_EMPTY_SLOT, text, sizeof text), 0);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_RESOURCE_NAME_NOT_FOUND));
    EXPECT_STREQ(text, "");
}

INT_PTR CALLBACK closeAtOnce(HWND dialog, UINT message, WPARAM, LPARAM) {
    if (message == WM_INITDIALOG) EndDialog(dialog, 1);
    return message == WM_INITDIALOG;
}

TEST_F(win32sim_Resources, PluginFindsItsOwnResourcesNotTheProgramsOnes) {
    void* plugin = dlopen(TEST_PLUGIN_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(plugin, nullptr) << dlerror();
    auto pluginModule = reinterpret_cast<HMODULE (*)()>(dlsym(plugin, "testPluginModule"));
    ASSERT_NE(pluginModule, nullptr);
    HMODULE module = pluginModule();
    ASSERT_NE(module, nullptr);  // known from its load-time constructor
    EXPECT_NE(module, GetModuleHandleA(nullptr));
    EXPECT_EQ(fileName(module), "libwin32sim_test_plugin.so");

    // Both define dialog 503; each module shows its own.
    ASSERT_EQ(DialogBoxParamA(module, MAKEINTRESOURCEA(IDD_REPORT), nullptr, closeAtOnce, 0), 1);
    ASSERT_EQ(DialogBoxParamA(nullptr, MAKEINTRESOURCEA(IDD_REPORT), nullptr, closeAtOnce, 0), 1);
    auto shown = win32sim::dialogs();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].title, "Plugin Report");
    EXPECT_EQ(shown[0].module, "libwin32sim_test_plugin.so");
    EXPECT_EQ(shown[1].title, "Report Template");
    // The plug-in has no string table, and the program's strings are not its own.
    char text[16];
    EXPECT_EQ(LoadStringA(module, IDS_GREETING, text, sizeof text), 0);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_RESOURCE_TYPE_NOT_FOUND));
}

}  // namespace
