// The highlight's drawing: the cursor each preview chooses, the GL state it leaves as it found it, and
// the idle hook that draws it again after Maya redrew the view. The tool is entered in the top view
// (pPlane1's vertex i + 3j at pixel (100 + 50i, 100 + 50j)).
#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>

#include <gtest/gtest.h>

#include <windows.h>

#include <mayasim/host.h>
#include <mayasim/scene.h>
#include <win32sim/driver.h>

#include <string>
#include <vector>

#include "../context/toolContextTestSupport.h"
#include "frame/keyboardIdleHooks.h"
#include "frame/zemOptionRows.h"
#include "frame/zemOptionTable.h"
#include "mesh/trackedView.h"
#include "overlay/hiliteRedraw.h"
#include "overlay/redrawManager.h"
#include "../support/redrawManagerReset.h"

namespace {

class HiliteDrawTest : public contexttest::ToolContextTest {
  protected:
    void SetUp() override {
        ToolContextTest::SetUp();
        eval("hilite pPlane1; selectMode -component; selectType -vertex true");
        enterTool();
        watchModelPanels();
        M3dView::active3dView().refresh(false, true);
        trackCursor(0, 0);
        gOptionTable[zemOptionSlot::invertedCursors].intValue = 0;
    }
    void TearDown() override {
        for (int slot : {zemOptionSlot::selectOption, zemOptionSlot::previewLoopRing, zemOptionSlot::invertedCursors,
                         zemOptionSlot::manipType}) {
            zemOptionRow& row = gOptionTable[slot];
            row.stringValue = row.defaultString;
            row.intValue = row.defaultInt;
        }
        getHiliteRedraw()->painting = false;
        getHiliteRedraw()->pressed.valid = false;
        win32sim::clearKeyState();
        testsupport::resetRedrawManager();
        ToolContextTest::TearDown();
    }
    static std::vector<int> shownIds() {
        std::vector<int> ids;
        for (const std::string& name : win32sim::cursorsSet()) {
            const size_t hash = name.rfind('#');
            if (hash != std::string::npos) ids.push_back(std::stoi(name.substr(hash + 1)));
        }
        win32sim::clearCursorsSet();
        return ids;
    }
};

struct CursorCase {
    const char* name;
    const char* manipType;
    const char* selType;
    const char* selectOption;
    const char* before;  // the selection
    const char* clicks;  // earlier clicks that set up a loop continuation: "" or "twice"
    bool ctrl, shift, painting;
    int paintMode;
    int cursor;  // the tool's cursor id afterwards; 0: the table chose none (the mode's own cursor)
};

class overlay_HiliteCursor : public HiliteDrawTest, public ::testing::WithParamInterface<CursorCase> {};

TEST_P(overlay_HiliteCursor, ThePreviewChoosesTheCursorAndPutsTheGLStateBack) {
    const CursorCase& c = GetParam();
    gOptionTable[zemOptionSlot::manipType].stringValue = c.manipType;
    gOptionTable[zemOptionSlot::selType].stringValue = c.selType;
    gOptionTable[zemOptionSlot::selectOption].stringValue = c.selectOption;
    eval(std::string(*c.before ? "select -r " : "select -cl") + c.before);
    tool->reloadSelection();
    if (c.ctrl) win32sim::setKeyState(VK_CONTROL, true);
    if (c.shift) win32sim::setKeyState(VK_SHIFT, true);
    getHiliteRedraw()->painting = c.painting;
    getHiliteRedraw()->paintMode = c.paintMode;
    tool->cursorId = -1;
    win32sim::clearCursorsSet();

    ASSERT_TRUE(updateHoverHilite(150, 100));  // vertex 1 or the face there
    if (c.cursor) {
        EXPECT_EQ(tool->cursorId, c.cursor);
        const std::vector<int> shown = shownIds();
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.back(), c.cursor);
    } else {
        // The mode's own cursor, never one of the table's.
        for (int id : {166, 167, 207, 208, 209, 210, 211, 212, 213, 214, 215, 216, 227, 230, 231, 235, 237})
            EXPECT_NE(tool->cursorId, id);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, overlay_HiliteCursor,
    ::testing::Values(
        // Code 5, no cursor from the table.
        CursorCase{"SelectOverAnUnselectedVertex", "select", "vertex", "", "", "", false, false, false, 0, 0},
        // Ctrl over a selected vertex in move mode: remove, 214 (remapped 216).
        CursorCase{"MoveCtrlOverASelectedVertex", "move", "vertex", "", "pPlane1.vtx[1]", "", true, false, false, 0,
                   216},
        CursorCase{"MoveShiftOverAnUnselectedVertex", "move", "vertex", "", "", "", false, true, false, 0, 235},
        CursorCase{"SelectCtrlOverASelectedVertex", "select", "vertex", "", "pPlane1.vtx[1]", "", true, false,
                   false, 0, 231},
        CursorCase{"SelectShiftOverAnUnselectedVertex", "select", "vertex", "", "", "", false, true, false, 0,
                   227},
        // A paint add over a selected face: nothing visible, 166 only with Ctrl and Shift.
        CursorCase{"PaintAddOverASelectedFaceWithCtrlShift", "select", "face", "raycast", "pPlane1.f[1]", "", true,
                   true, true, 2, 166},
        CursorCase{"RaycastHoverWithoutModifiers", "select", "vertex", "raycast", "", "", false, false, false, 0,
                   226}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HiliteDrawTest, TheDrawLeavesTheGLStateAsItFoundIt) {
    struct StateProbe : vlRedrawType {
        GLfloat before[8] = {}, after[8] = {};
        static void read(GLfloat* out) {
            out[0] = glIsEnabled(GL_DEPTH_TEST);
            out[1] = glIsEnabled(GL_BLEND);
            out[2] = glIsEnabled(GL_LINE_STIPPLE);
            glGetFloatv(GL_POINT_SIZE, &out[3]);
            glGetFloatv(GL_LINE_WIDTH, &out[4]);
            GLint pattern = 0;
            glGetIntegerv(GL_LINE_STIPPLE_PATTERN, &pattern);
            out[5] = static_cast<GLfloat>(pattern);
            GLfloat colour[4];
            glGetFloatv(GL_CURRENT_COLOR, colour);
            out[6] = colour[0];
            out[7] = colour[1];
        }
        void drawOverlay(M3dView& view) override {
            glEnable(GL_DEPTH_TEST);
            glLineStipple(3, 0x0F0F);
            glColor4f(0.25f, 0.5f, 0.75f, 1.0f);
            read(before);
            getHiliteRedraw()->drawOverlay(view);
            read(after);
        }
    };
    for (const char* selType : {"vertex", "face", "edge"}) {
        SCOPED_TRACE(selType);
        gOptionTable[zemOptionSlot::selType].stringValue = selType;
        ASSERT_TRUE(pickHiliteComponent(getHiliteRedraw(), 150, 110));
        StateProbe probe;
        redrawOverlay(&probe, true, false);
        for (int i = 0; i < 8; ++i) EXPECT_EQ(probe.before[i], probe.after[i]) << i;
    }
}

// Maya redrew the view (no saved image): the idle hook draws the highlight again, unless a button is
// down; the deferred queue is flushed either way.
TEST_F(HiliteDrawTest, IdleRedrawsTheHighlightOnlyWhileNoButtonIsDown) {
    gOptionTable[zemOptionSlot::selType].stringValue = "vertex";
    for (int button : {0, VK_LBUTTON, VK_MBUTTON, VK_RBUTTON}) {
        SCOPED_TRACE(button);
        ASSERT_TRUE(pickHiliteComponent(getHiliteRedraw(), 150, 100));
        redrawManager().savedImageDC = nullptr;
        if (button) win32sim::setKeyState(button, true);
        mayasim::clearViewRecords();
        zemIdleHookProc(HC_ACTION, 0, 0);
        const bool drawn = mayasim::viewRecord("modelPanel1").beginGLCalls > 0;
        EXPECT_EQ(drawn, button == 0);
        EXPECT_EQ(redrawManager().savedImageDC != nullptr, button == 0);
        win32sim::clearKeyState();
    }
    // Nothing pre-selected: nothing to draw.
    clearHilite();
    redrawManager().savedImageDC = nullptr;
    mayasim::clearViewRecords();
    zemIdleHookProc(HC_ACTION, 0, 0);
    EXPECT_EQ(mayasim::viewRecord("modelPanel1").beginGLCalls, 0);
}

}  // namespace
