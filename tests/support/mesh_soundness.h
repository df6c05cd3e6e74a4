// Whether a mesh is sound after an operation, and whether undo gives it back exactly. One checker for
// the stand-in's tests and the plug-in's operation tests: it reads the mesh through MFnMesh and works
// out the edges from the face lists itself, so it also catches a mesh whose own edge table is wrong.
#pragma once

#include <gtest/gtest.h>

#include <maya/MObject.h>

#include <string>
#include <vector>

namespace meshcheck {

// A mesh as the checks compare it: what it reports, its points (object space) and its face lists.
struct MeshState {
    int vertices = -1, edges = -1, faces = -1;  // -1: no such mesh
    std::vector<double> xyz;
    std::vector<int> counts, connects;
};
// The mesh shape, or the transform above it, by name.
MeshState meshState(const std::string& mesh);
// A mesh shape or mesh data (what MFnMesh takes).
MeshState meshState(const MObject& mesh);

// Sound: every face has three or more corners and repeats none; every edge lies on one or two faces,
// and two faces that share an edge run along it in opposite directions; every vertex lies on a face,
// in one fan (fanSound), and every point is finite; the counts the mesh reports agree with its faces;
// and V - E + F is `euler` (1 for a plane or a disc, 2 for a closed box; one per disc or closed shell,
// summed).
// Two fans of faces may meet at the vertices `aimedAt`: the vertices a weld or a quad was aimed at,
// where two pieces meet at one vertex on their way to sharing a side.
::testing::AssertionResult soundMesh(const std::string& mesh, int euler, const std::vector<int>& aimedAt = {});
::testing::AssertionResult soundMesh(const MeshState& mesh, int euler, const std::vector<int>& aimedAt = {});
// Every vertex but those of `aimedAt` has one fan of faces: its faces, joined across the edges they
// share at it, make one ring, or for a border vertex one open fan. Two fans that touch only at a
// vertex (a pinch) fail. Part of soundMesh; the faces must already name valid vertices.
::testing::AssertionResult fanSound(const MeshState& mesh, const std::vector<int>& aimedAt = {});
// The vertices whose faces make more than one fan, in order.
std::vector<int> pinchedVertices(const MeshState& mesh);
// Every vertex has one at its mirror image across x = 0, within `tolerance`, and the mirror images of
// every face's corners make a face. Points on top of each other (within `tolerance`) count as one
// place: each place and its mirror image hold as many vertices, and the faces read as places of
// their corners have as many faces at their mirror image as on their own side.
::testing::AssertionResult mirroredAcrossX(const MeshState& mesh, double tolerance = 1e-6);
// The places of a face's corners, three coordinates each, in the face's order.
std::vector<double> cornerPlaces(const MeshState& mesh, int face);
// Exactly the same counts, points and faces.
::testing::AssertionResult sameMesh(const MeshState& expected, const MeshState& actual);
// Runs MEL `undo` `steps` times; the mesh must then be exactly `before`.
::testing::AssertionResult undoRestores(const std::string& mesh, const MeshState& before, int steps = 1);

}  // namespace meshcheck
