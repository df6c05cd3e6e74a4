// The real plug-in in the Maya stand-in, with a 4 x 4 plane (10 x 10) framed in a 400 x 400 top view and
// the ZEM tool entered in the move mode: the fixture of the connect and cut gestures played as input
// scripts. Where a component shows is read from the view, so a script line names a vertex, not a pixel.
#pragma once

#include <maya/MPoint.h>

#include <string>

#include "../context/pluginScriptTestSupport.h"

namespace splitscript {

class PlaneScriptTest : public scripttest::PluginScriptTest {
  protected:
    // The plane, the view, the mode keys as users bind them ("n" connect, "k" multi-cut, "w" move),
    // the tool in move mode with the plane hilited, the selection type `selType` ("vertex", "edge"),
    // symmetry from the seam edge when asked; the undo queue flushed. `size` is its width and depth.
    void makePlane(const std::string& selType, bool symmetry, double size = 10);
    // " X Y" of the vertex's place in the view, or of the place `t` along the edge from its vertex 0.
    std::string vertexAt(int vertex);
    std::string edgeAt(int edge, double t = 0.5);
    // The place `t` along the edge from its vertex 0, in world space.
    static MPoint edgePoint(int edge, double t);
    // The edge joining two vertices of the plane; -1 when none does.
    static int edgeBetween(int a, int b);
    // "press X Y left" and "release X Y left" at a vertex, with the modifier words given.
    std::string clickVertex(int vertex, const std::string& modifiers = "");
    // A script-editor line since the last clear holds `text`.
    bool said(const std::string& text) const;
    // A script-editor line since the last clear is a warning or an error.
    bool complained() const;
    int faces() { return std::stoi(eval("polyEvaluate -f pPlane1")); }
    bool symmetryOn() { return eval("zemCtx -q -sym") == "1"; }
};

}  // namespace splitscript
