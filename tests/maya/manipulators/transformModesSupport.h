// The tool entered in the top view of the tool-context stand-in (one pixel is 0.1 units; pPlane1's
// vertex i + 3j lies at pixel (100 + 50i, 100 + 50j)) with one of the real transform modes active.
#pragma once

#include <gtest/gtest.h>

#include <maya/MGlobal.h>
#include <maya/MPoint.h>
#include <win32sim/driver.h>

#include <cstdio>
#include <string>

#include "../context/toolContextTestSupport.h"
#include "context/transformSnapshot.h"
#include "context/zemManipContext.h"
#include "frame/zemOptionRows.h"
#include "frame/zemOptionTable.h"
#include "manipulators/customManipFrame.h"
#include "manipulators/transformModes.h"
#include "manipulators/zemManip.h"
#include "mesh/trackedView.h"

namespace modestest {

class TransformModeTest : public contexttest::ToolContextTest {
  protected:
    void SetUp() override {
        ToolContextTest::SetUp();
        saved = gOptionTable;
        gOptionTable[zemOptionSlot::manipType].stringValue = "move";
        gOptionTable[zemOptionSlot::selType].stringValue = "vertex";
        eval("hilite pPlane1");
        enterTool();
        ASSERT_NE(tool->manipContainer, nullptr);
        gOptionTable[zemOptionSlot::useClickDrag].intValue = 0;
        gOptionTable[zemOptionSlot::manipCoordSpace].stringValue = "world";
        customManipFrame.setToIdentity();
        for (int slot : {zemOptionSlot::hideManipOnCtrl, zemOptionSlot::hideManipOnShift,
                         zemOptionSlot::hideManipOnShiftCtrl})
            gOptionTable[slot].intValue = 0;
        trackCursor(150, 150);
    }
    void TearDown() override {
        win32sim::clearKeyState();
        tool->gesture.clickDragTweak = false;
        ToolContextTest::TearDown();
        gOptionTable = saved;
        customManipFrame.setToIdentity();
    }
    zemManip& node() { return *tool->manipContainer; }
    // The mode becomes the active one, as a change of manipType would make it.
    void use(const char* mode) {
        gOptionTable[zemOptionSlot::manipType].stringValue = mode;
        activateManipForMode(node());
    }
    void selectAndLoad(const std::string& what) {
        eval("select -r " + what);
        eval("zemCtx -upm");  // what the deferred update runs: the handles show
        if (node().activeManip) tool->snapshot->computeManipFrame(node().activeManip);
    }
    MPoint vertex(int i) {
        MDoubleArray t;
        MGlobal::executeCommand(("xform -q -ws -t pPlane1.vtx[" + std::to_string(i) + "]").c_str(), t);
        return MPoint(t[0], t[1], t[2]);
    }
    std::string lastUndoName() { return eval("undoInfo -q -un"); }
    // The view pixel of a world point in the top view.
    static void pixelOf(const MPoint& p, short& x, short& y) { redrawManager().trackedView.worldToView(p, x, y); }
    int pickAt(short x, short y) {
        trackCursor(x, y);
        return node().activeManip->pickHandle(redrawManager().trackedView);
    }
    static std::string line(const char* format, int a, int b) {
        char text[96];
        std::snprintf(text, sizeof text, format, a, b);
        return text;
    }

    zemOptionTable saved;
};

}  // namespace modestest
