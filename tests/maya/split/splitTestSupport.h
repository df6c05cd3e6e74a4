// The split tests' host: vlPolySplit and the test commands registered, meshes by MEL, and what the
// tests read back from them.
#pragma once

#include <maya/MFnMesh.h>
#include <mayasim/host.h>
#include <mayasim/scene.h>

#include <string>

#include "../support/sceneHostTest.h"

namespace splittest {

class SplitTest : public testsupport::SceneHostTest {
  protected:
    SplitTest() : SceneHostTest("split", true) {}
    void SetUp() override;

    bool fails(const std::string& text) { return !mayasim::executeUserCommand(text); }
    int count(const std::string& flag, const std::string& mesh) {
        return std::stoi(eval("polyEvaluate " + flag + " " + mesh));
    }
    // Every point of the mesh as "x y z" lines, to compare a mesh before and after.
    std::string points(const std::string& mesh);
    std::string lastError() const;
    // A row of six unit quads whose crossing edges alternate direction: the faces are listed in the
    // order 1 0 3 2 5 4, so each crossing edge is first met from the face on its left or its right.
    // The mesh is "strip"; vertex x is at (x, 0, 0), 7 + x at (x, 0, 1).
    void makeAlternatingStrip();
    // The edge joining vertices a and b of the mesh, -1 when none does.
    int edgeBetween(const std::string& mesh, int a, int b);
};

}  // namespace splittest
