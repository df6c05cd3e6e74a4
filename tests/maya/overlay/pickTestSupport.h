// The picker tests' host: the top view (modelPanel1) at 300 x 300 pixels, shaded and tracked, where one
// world unit is 10 pixels and the world origin lies at pixel (150, 150) (x to the right, -z up). Options
// start at their defaults with selType "vertex"; the highlight and Quad Draw state go back after each
// test.
#pragma once

#include <windows.h>

#include <maya/MFnDependencyNode.h>
#include <maya/MItMeshEdge.h>
#include <maya/MSelectionList.h>
#include <mayasim/host.h>
#include <mel/interpreter.h>
#include <win32sim/driver.h>

#include <sstream>
#include <string>

#include "frame/zemOptionRows.h"
#include "frame/zemOptionTable.h"
#include "overlay/hiliteRedraw.h"
#include "overlayTestSupport.h"
#include "topology_tools/quadDrawState.h"

namespace picktest {

class PickTest : public overlaytest::OverlayTest {
  protected:
    void SetUp() override {
        savedOptions = gOptionTable;
        OverlayTest::SetUp();
        ASSERT_TRUE(mayasim::setViewPortSize("modelPanel1", 300, 300));
        track("modelPanel1");
        redrawManager().trackedView.setDisplayStyle(M3dView::kGouraudShaded);
        option(zemOptionSlot::selType, "vertex");
    }
    void TearDown() override {
        *getHiliteRedraw() = hiliteRedraw();
        quadDrawMeshes = zemQuadDrawMeshes();
        win32sim::clearKeyState();
        gOptionTable = savedOptions;  // the options the case set with option()
        OverlayTest::TearDown();
    }
    zemOptionTable savedOptions;

    std::string eval(const std::string& text) {
        mel::Value value;
        EXPECT_TRUE(mayasim::executeUserCommand(text, &value)) << text;
        return value.asString();
    }
    // Stored without the option's callback, as the tool's own settings would be.
    static void option(int slot, const char* text) { gOptionTable[slot].stringValue = text; }
    static void option(int slot, int value) { gOptionTable[slot].intValue = value; }

    static bool pick(short x, short y, const char* mode = nullptr, bool stroke = false) {
        return pickHiliteComponent(x, y, stroke, mode);
    }
    static const zemHitRecord& current() { return getHiliteRedraw()->current; }
    // The current component as "transform.vtx[n]", ".e[n]" or ".f[n]"; "" when none.
    static std::string picked() {
        const zemHitRecord& hit = current();
        if (!hit.valid) return "";
        const char* kind = hit.kind == 541 ? ".vtx[" : hit.kind == 538 ? ".e[" : ".f[";
        return std::string(MFnDependencyNode(hit.meshPath.transform()).name().asChar()) + kind +
               std::to_string(hit.index) + "]";
    }
    static MDagPath pathOf(const std::string& name) {
        MSelectionList list;
        list.add(name.c_str());
        MDagPath path;
        list.getDagPath(0, path);
        return path;
    }
    // The edge between two vertices, as "mesh.e[n]"; "" when there is none.
    static std::string edgeBetween(const std::string& mesh, int a, int b) {
        for (MItMeshEdge it(pathOf(mesh)); !it.isDone(); it.next())
            if ((it.index(0) == a && it.index(1) == b) || (it.index(0) == b && it.index(1) == a))
                return mesh + ".e[" + std::to_string(it.index()) + "]";
        return "";
    }
    static short px(double x) { return static_cast<short>(150 + 10 * x); }
    static short py(double z) { return static_cast<short>(150 - 10 * z); }
};

}  // namespace picktest
