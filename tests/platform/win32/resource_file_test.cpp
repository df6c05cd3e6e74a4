// A compiled resource file that breaks part way: this program carries its own section, built here byte by
// byte, instead of one compiled from a script. What precedes the break is found; broken templates and
// whatever follows the break are not, and nothing reads past the section.
#include <win32sim/driver.h>
#include <win32sim/resources.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Bytes {
    std::vector<unsigned char> data;
    void word(unsigned w) {
        data.push_back(static_cast<unsigned char>(w & 0xFF));
        data.push_back(static_cast<unsigned char>(w >> 8));
    }
    void dword(unsigned long d) {
        word(static_cast<unsigned>(d & 0xFFFF));
        word(static_cast<unsigned>(d >> 16));
    }
    void text(const char* s) {
        for (; *s; ++s) word(static_cast<unsigned char>(*s));
        word(0);
    }
    // An entry named by numbers; `declaredSize` may claim more data than follows.
    void entry(unsigned type, unsigned name, const Bytes& body, unsigned long declaredSize) {
        dword(declaredSize);
        dword(32);
        word(0xFFFF), word(type), word(0xFFFF), word(name);
        dword(0), word(0x1030), word(0x0409), dword(0), dword(0);
        data.insert(data.end(), body.data.begin(), body.data.end());
        while (data.size() % 4) data.push_back(0);
    }
    void entry(unsigned type, unsigned name, const Bytes& body) { entry(type, name, body, body.data.size()); }
};

std::vector<unsigned char> brokenFile() {
    Bytes file, none, strings, dialog, menu, cursor;
    file.entry(0, 0, none);  // the format's leading empty entry
    for (int i = 0; i < 16; ++i) {
        if (i == 7) {
            strings.word(2), strings.word('H'), strings.word('i');
        } else {
            strings.word(0);
        }
    }
    file.entry(6, 1, strings);  // string 7
    dialog.dword(0), dialog.dword(0), dialog.word(2);  // two controls announced, none there
    dialog.word(0), dialog.word(0), dialog.word(50), dialog.word(20);
    dialog.word(0), dialog.word(0), dialog.text("Cut short");
    file.entry(5, 503, dialog);
    menu.word(0), menu.word(0), menu.word(0x10), menu.text("&Edit");  // a popup that never ends
    file.entry(4, 600, menu);
    cursor.word(0), cursor.word(2), cursor.word(0);
    file.entry(12, 166, cursor, 1u << 20);  // claims far more than the file holds
    file.entry(12, 167, cursor);            // after the break
    return file.data;
}

const std::vector<unsigned char> bytes = brokenFile();

}  // namespace

extern "C" __attribute__((visibility("default"))) const Win32simResourceSection win32sim_resource_section = {
    WIN32SIM_RESOURCE_SECTION_VERSION, bytes.data(), bytes.data() + bytes.size()};

namespace {

INT_PTR CALLBACK closeAtOnce(HWND dialog, UINT message, WPARAM, LPARAM) {
    if (message == WM_INITDIALOG) EndDialog(dialog, 1);
    return FALSE;
}

TEST(win32sim_ResourceFile, WhatPrecedesABreakIsFoundAndBrokenPartsAreRefused) {
    char text[16];
    EXPECT_EQ(LoadStringA(nullptr, 7, text, sizeof text), 2);
    EXPECT_STREQ(text, "Hi");
    EXPECT_EQ(LoadStringA(nullptr, 6, text, sizeof text), 0);

    EXPECT_NE(FindResourceA(nullptr, MAKEINTRESOURCEA(503), RT_DIALOG), nullptr);
    EXPECT_EQ(DialogBoxParamA(nullptr, MAKEINTRESOURCEA(503), nullptr, closeAtOnce, 0), -1);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_RESOURCE_DATA_NOT_FOUND));
    EXPECT_EQ(CreateDialogParamA(nullptr, MAKEINTRESOURCEA(503), nullptr, closeAtOnce, 0), nullptr);

    EXPECT_EQ(LoadMenuA(nullptr, MAKEINTRESOURCEA(600)), nullptr);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_RESOURCE_DATA_NOT_FOUND));

    EXPECT_EQ(FindResourceA(nullptr, MAKEINTRESOURCEA(166), RT_GROUP_CURSOR), nullptr);
    EXPECT_EQ(FindResourceA(nullptr, MAKEINTRESOURCEA(167), RT_GROUP_CURSOR), nullptr);
    EXPECT_EQ(LoadCursorA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(167)), nullptr);
}

}  // namespace
