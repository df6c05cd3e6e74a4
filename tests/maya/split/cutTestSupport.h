// The multi-cut mode with the tool entered in the top view of the tool-context stand-in (one pixel is
// 0.1 units): pPlane1 is 10 x 10 with 4 x 4 faces, so vertex i + 5j lies at pixel (100 + 25i, 100 + 25j)
// and each face is 25 pixels wide. vlPolySplit is registered beside the tool.
#pragma once

#include <gtest/gtest.h>

#include <maya/MDagPath.h>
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

// How often `word` occurs in `text`.
int countOf(const std::string& text, const std::string& word);

}  // namespace cuttest
