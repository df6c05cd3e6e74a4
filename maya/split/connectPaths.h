// Connect paths: the selected vertices, edges and faces of each mesh chained into split paths, each
// point reached from the one before it through a face they share, with the ids the split will give
// the edges it adds.
#pragma once

#include <maya/MDagPath.h>
#include <maya/MFnMesh.h>
#include <maya/MSelectionList.h>
#include <maya/MString.h>

#include <set>
#include <vector>

#include "split/splitPoint.h"

// Appends the paths of every mesh of the selection to `out` (callers pass it empty). True when `out`
// is non-empty at the end; false at once when a mesh's selected faces offer no edge to start from.
// `withMirrors` (the connect of the selection, not of one path's components): on the symmetry mesh the
// mirrors of the selected components join them, and a lone edge with its mirror connects both rings,
// so that the connect leaves the mesh symmetric: each path comes with its mirror image, and a path
// whose split and its mirror's would not be mirror images (or would meet) is left out with it, counted
// in `leftOutForMirror`. The connect splits each path from its components alone, so with `withMirrors`
// a path those components would chain another way (one a selected face or another selected component
// shaped) is left out too: what the selection's paths show is what the connect makes. When a mesh's
// selected faces offer no edge to start from, `faceWithoutPath` names the first of them ("mesh.f[id]"),
// the face the user must pair or take out.
bool buildConnectPaths(const MSelectionList& selection, std::vector<SplitPath>& out, bool withMirrors = false,
                       int* leftOutForMirror = nullptr, MString* faceWithoutPath = nullptr);

// Every element of the selection's components of `kind` (541, 538, 539) on that mesh.
void collectConnectIds(const MDagPath& meshPath, const MSelectionList& selection, int kind,
                       std::set<int>& out);

// The component that follows `current` (one end of a path whose other end is `otherEnd`) through one
// of its faces. Removes from the sets what it consumes.
bool findFollowingConnectComponent(const MDagPath& meshPath, const SplitPoint& current,
                                   const SplitPoint& otherEnd, std::set<int>& V, std::set<int>& E,
                                   std::set<int>& F, SplitPoint& found);

// For a path of more than two points: its first component again, reached from its last point through
// a face they share.
bool closeConnectPath(const MDagPath& meshPath, const SplitPath& path, SplitPoint& closing);

// An edge point's world origin (the edge's vertex 0) and its span to vertex 1.
void fillEdgeSpan(MFnMesh& mesh, SplitPoint& point);

// The first selected edge with more than two faces, as "mesh.e[id]"; "" when there is none. A connect
// cannot run across such an edge: its faces make no single row to split.
MString nonManifoldSelectedEdge(const MSelectionList& selection);

// The path's mesh with its vertex points' vertices and its edge points' edges: what the connect splits
// the path from.
MSelectionList connectPathComponents(const SplitPath& path);

// Any point of any path is a vertex point.
bool pathsHaveVertexPoint(const std::vector<SplitPath>& paths);
