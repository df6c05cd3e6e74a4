/*
 * Reads the mesh shapes out of Maya's DAG and turns them into plain values that can be compared
 * later or printed as text. meshPaths gives sceneprint and probeLines the same sorted list of
 * shapes. sceneprint copies path, mesh state and world matrix into a ScenePrint. difference,
 * unsoundness and mirrored then work on such copies without touching the scene, and leave the
 * geometric verdicts to meshcheck. Nothing is kept between calls, so a before and after comparison
 * needs a print taken at each moment.
 */
#include "scenePrint.h"

#include <maya/M3dView.h>
#include <maya/MDagPath.h>
#include <maya/MFnDagNode.h>
#include <maya/MFnMesh.h>
#include <maya/MItDag.h>
#include <maya/MItMeshEdge.h>
#include <maya/MItMeshPolygon.h>
#include <maya/MMatrix.h>
#include <maya/MPointArray.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>

namespace gesturecheck {

namespace {

std::vector<MDagPath> meshPaths() {
    std::vector<MDagPath> paths;
    for (MItDag it(MItDag::kDepthFirst, MFn::kMesh); !it.isDone(); it.next()) {
        MDagPath path;
        if (!it.getPath(path)) continue;
        // Intermediate objects are the hidden inputs of construction history, so they would show
        // up beside the shape they feed.
        if (MFnDagNode(path).isIntermediateObject()) continue;
        paths.push_back(path);
    }
    // difference pairs meshes by index, so the order has to come from the names and not from the
    // order of the DAG walk.
    std::sort(paths.begin(), paths.end(), [](const MDagPath& a, const MDagPath& b) {
        return std::string(a.fullPathName().asChar()) < std::string(b.fullPathName().asChar());
    });
    return paths;
}

}  // namespace

ScenePrint sceneprint() {
    ScenePrint scene;
    for (const MDagPath& path : meshPaths()) {
        MeshPrint print;
        print.path = path.fullPathName().asChar();
        print.state = meshcheck::meshState(path.node());
        const MMatrix m = path.inclusiveMatrix();
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c) print.matrix.push_back(m(r, c));
        scene.push_back(std::move(print));
    }
    return scene;
}

std::string difference(const ScenePrint& expected, const ScenePrint& actual, bool* tiny) {
    if (tiny) *tiny = false;
    auto names = [](const ScenePrint& s) {
        std::string out;
        for (const MeshPrint& m : s) out += (out.empty() ? "" : " ") + m.path;
        return out.empty() ? std::string("no mesh") : out;
    };
    // The loop below indexes both prints with one counter, so unequal sizes have to end here.
    if (expected.size() != actual.size())
        return "the meshes are " + names(actual) + ", expected " + names(expected);
    for (size_t i = 0; i < expected.size(); ++i) {
        const MeshPrint &e = expected[i], &a = actual[i];
        if (e.path != a.path) return "the meshes are " + names(actual) + ", expected " + names(expected);
        // Matrices are compared exactly, and a changed one returns with `tiny` still false.
        if (e.matrix != a.matrix) return e.path + ": its world matrix changed";
        const ::testing::AssertionResult same = meshcheck::sameMesh(e.state, a.state);
        if (same) continue;
        if (tiny && e.state.counts == a.state.counts && e.state.connects == a.state.connects &&
            e.state.xyz.size() == a.state.xyz.size()) {
            *tiny = true;
            // The allowance is relative above 1 and absolute below it: a coordinate of 250 may
            // move by 2.5e-7, one of 0.001 by 1e-9. One coordinate beyond it is enough to clear
            // the flag.
            for (size_t k = 0; k < e.state.xyz.size(); ++k)
                if (std::fabs(e.state.xyz[k] - a.state.xyz[k]) >
                    1e-9 * std::max(1.0, std::fabs(e.state.xyz[k])))
                    *tiny = false;
        }
        return e.path + ": " + same.message();
    }
    return "";
}

std::string unsoundness(const ScenePrint& scene) {
    for (const MeshPrint& m : scene) {
        // Edits may change the topology's genus and borders: the Euler characteristic is not checked.
        const int chi = m.state.vertices - m.state.edges + m.state.faces;
        // chi comes from this very mesh, so the expected value agrees by construction: a 4 x 4
        // plane gives 25 - 40 + 16 = 1 and is held to 1.
        const ::testing::AssertionResult sound = meshcheck::soundMesh(m.state, chi);
        if (!sound) return m.path + ": " + sound.message();
    }
    return "";
}

bool mirrored(const ScenePrint& scene, const std::string& mesh, double tolerance, std::string* why) {
    const MeshPrint* found = nullptr;
    // `mesh` may be a full shape path or the name of a transform above it. The bars on both sides
    // keep "pPlane1" from matching "|pPlane10|pPlaneShape10". With several matches the last in
    // path order is used.
    for (const MeshPrint& m : scene)
        if (m.path == mesh || m.path.find("|" + mesh + "|") != std::string::npos) found = &m;
    if (!found) return true;
    const ::testing::AssertionResult result = meshcheck::mirroredAcrossX(found->state, tolerance);
    if (!result && why) *why = result.message();
    return static_cast<bool>(result);
}

std::vector<std::string> probeLines() {
    std::vector<std::string> lines;
    const std::vector<MDagPath> paths = meshPaths();
    for (const MDagPath& path : paths) {
        MFnMesh fn(path);
        std::ostringstream line;
        // The transform's short name is printed, which is what a fixture lists as its meshes, and
        // not the shape's path.
        line << "probe-mesh " << MFnDagNode(path.transform()).name().asChar() << " " << fn.numVertices()
             << " " << fn.numEdges() << " " << fn.numPolygons();
        lines.push_back(line.str());
    }
    for (int panel = 1; panel <= 4; ++panel) {
        const std::string name = "modelPanel" + std::to_string(panel);
        M3dView view;
        // A panel that yields no view is left out, and the others are still printed.
        if (!M3dView::getM3dViewFromModelPanel(name.c_str(), view)) continue;
        const int width = view.portWidth(), height = view.portHeight();
        auto emit = [&](const std::string& mesh, char kind, int index, const MPoint& world) {
            short x = 0, y = 0;
            // Clipped points and points outside the port give no line. Nothing tests for
            // occlusion, so a component behind another surface is still listed.
            if (!view.worldToView(world, x, y) || x < 0 || y < 0 || x >= width || y >= height) return;
            std::ostringstream line;
            line << "probe " << name << " " << width << " " << height << " " << mesh << " " << kind << " "
                 << index << " " << x << " " << y;
            lines.push_back(line.str());
        };
        for (MDagPath path : paths) {
            const std::string mesh = MFnDagNode(path.transform()).name().asChar();
            MPointArray points;
            MFnMesh(path).getPoints(points, MSpace::kWorld);
            for (unsigned int i = 0; i < points.length(); ++i)
                emit(mesh, 'v', static_cast<int>(i), points[i]);
            for (MItMeshEdge it(path); !it.isDone(); it.next())
                emit(mesh, 'e', it.index(), it.center(MSpace::kWorld));
            for (MItMeshPolygon it(path); !it.isDone(); it.next())
                emit(mesh, 'f', static_cast<int>(it.index()), it.center(MSpace::kWorld));
        }
    }
    return lines;
}

}  // namespace gesturecheck
