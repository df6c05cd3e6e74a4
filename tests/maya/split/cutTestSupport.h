// The multi-cut mode with the tool entered in the top view of the tool-context stand-in (one pixel is
// 0.1 units): pPlane1 is 10 x 10 with 4 x 4 faces, so vertex i + 5j lies at pixel (100 + 25i, 100 + 25j)
// and each face is 25 pixels wide. vlPolySplit is registered beside the tool.
#pragma once

#include <gtest/gtest.h>

#include <maya/MDagPath.h>
#include <maya/MString.h>
#include <win32sim/driver.h>

#include <string>
#include <vector>

#include "../context/toolContextTestSupport.h"
#include "frame/zemOptionTable.h"
#include "manipulators/zemManip.h"
#include "overlay/hiliteRedraw.h"
#include "split/vLCutManipulator.h"

namespace cuttest {

class CutModeTest : public contexttest::ToolContextTest {
  protected:
    void SetUp() override;
    void TearDown() override;

  public:
    vLCutManipulator& cut() { return tool->manipContainer->cutManip; }
    // The component the cut mode's pick finds at (x, y), as hover and press see it.
    zemHitRecord hitAt(short x, short y);
    // A hit record made by hand on pPlane1's shape.
    zemHitRecord edgeHit(int edge, double t);
    zemHitRecord vertexHit(int vertex);
    zemHitRecord faceHit(int face, const MPoint& world);
    // The edge between two vertices of pPlane1; -1 when there is none.
    int edgeBetween(int a, int b);
    static short px(int i) { return static_cast<short>(100 + 25 * i); }
    MDagPath shape;
    int cursor() const;
    // Runs the idle queue and answers what was posted to it since the logs were cleared.
    std::vector<std::string> runIdle();
    std::string polyCount(const std::string& what);
    // A second 4 x 4 plane (pPlane2) to the right of pPlane1, hilited too.
    void addSecondPlane();

  protected:
    zemOptionTable saved_;
};

// One U-shaped face, 6 x 6 units, its gap 2 wide and 4 deep, in place of the plane. In the top view
// (pixel (150 + 10x, 150 - 10z)) the arms span pixels 120 to 140 and 160 to 180 across, 120 to 160 up,
// the gap 140 to 160 between them, and the base 160 to 180 up; the gap's inner corners (vertices 3
// and 4) are at (140, 160) and (160, 160).
class CutNotchFace : public CutModeTest {
  protected:
    void SetUp() override;
    void click(int x, int y);
    bool said(const std::string& text) const;
};

// The plane as the gestures play it: pPlane1 (10 x 10, 4 x 4 faces) in a 400 x 400 top view, vertex
// i + 5j at pixel (133.3 + 33.3i, 133.3 + 33.3j); edge 15 runs along x = 0 from pixel row 166.7 to 200.
class CutPlaneView : public CutModeTest {
  protected:
    void SetUp() override;
    // A path left pending is dropped: leaving the tool would cut it on idle, after this case.
    void TearDown() override;

  public:
    static int v(int i, int j) { return i + 5 * j; }
    // For the scenes of a table's rows: MEL as typed (a failure fails the test), and the scratch folder.
    std::string mel(const std::string& text) { return eval(text); }
    const std::string& folder() const { return dir; }
    // A click at view pixel (x, y) with the button and modifier words of an input script.
    void click(int x, int y, const std::string& how = "left");
    void key(const std::string& name);
    void hoverAt(short x, short y);
    // Symmetry from edge 15, its seam x = 0.
    bool enableSeamSymmetry();
    static bool symmetryOn();
    // A script-editor line since the last clear holds `text`.
    bool shown(const std::string& text) const;
    // A script-editor line since the last clear is an error of vlPolySplit, polyCut or the tool, or
    // a warning of the tool.
    bool cutComplained() const;
    // Every text the idle queue ran, joined.
    std::string allIdle();
};

// How often `word` occurs in `text`.
int countOf(const std::string& text, const std::string& word);
// Every face of a flat mesh in the xz plane faces up (+y) and their areas add up to `area`: no face
// overlaps another or lies turned over.
::testing::AssertionResult flatFacesCover(const std::string& mesh, double area);

}  // namespace cuttest
