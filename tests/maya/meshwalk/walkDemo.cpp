// A test-only route into the mesh services for the demo: starts the Maya stand-in without a display,
// runs the MEL given with -c (to make or import a mesh), then prints what the component walker, the
// smooth proxy and the view picks answer on the named mesh.
// Usage: meshwalk_demo [-c MEL]... MESH [VERTEX FACE]
#include <maya/M3dView.h>
#include <maya/MFnMesh.h>
#include <maya/MSelectionList.h>
#include <mayasim/host.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "mesh/componentWalker.h"
#include "mesh/meshCache.h"
#include "mesh/robustNormal.h"
#include "mesh/trackedView.h"

namespace {

std::string list(const MIntArray& a) {
    std::ostringstream out;
    for (unsigned i = 0; i < a.length(); ++i) out << (i ? " " : "") << a[i];
    return out.str();
}

std::string vec(double x, double y, double z) {
    // Rounding noise must not print as -0.000.
    auto clean = [](double value) { return std::fabs(value) < 5e-4 ? 0.0 : value; };
    // 5e-4 is half of the last printed digit: -0.0003 becomes 0.0, while -0.0007 stays and prints
    // as -0.001. A NaN fails the comparison and is passed on as it is.
    x = clean(x), y = clean(y), z = clean(z);
    char text[96];
    std::snprintf(text, sizeof text, "(%.3f, %.3f, %.3f)", x, y, z);
    return text;
}

int usage() {
    std::cerr << "usage: meshwalk_demo [-c MEL]... MESH [VERTEX FACE]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> mel, rest;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // A -c with nothing after it is taken as an ordinary argument. For -c polySphere pSphere1
        // 10 3, mel holds polySphere and rest holds pSphere1, 10 and 3.
        if (arg == "-c" && i + 1 < argc)
            mel.push_back(argv[++i]);
        else
            rest.push_back(arg);
    }
    // Vertex and face come together or not at all, so one or three arguments are accepted.
    if (rest.empty() || rest.size() == 2 || rest.size() > 3) return usage();
    // atoi gives 0 for text that is no number; an index outside the mesh is caught by
    // setComponentIndex below.
    const int vertex = rest.size() == 3 ? std::atoi(rest[1].c_str()) : 0;
    const int faceIndex = rest.size() == 3 ? std::atoi(rest[2].c_str()) : 0;

    mayasim::HostOptions options;
    options.openGL = false;
    options.batch = true;
    if (!mayasim::startHost(options)) return 1;
    // Runs before the name is looked up, because these commands may create the mesh; the first
    // failure ends the program.
    for (const std::string& text : mel) {
        std::cout << "mel> " << text << "\n";
        if (!mayasim::executeUserCommand(text)) return 1;
    }
    MSelectionList selection;
    MDagPath path;
    if (!selection.add(rest[0].c_str()) || !selection.getDagPath(0, path)) {
        std::cerr << "meshwalk_demo: no mesh named " << rest[0] << "\n";
        return 1;
    }
    path.extendToShape();
    MFnMesh mesh(path);
    std::cout << path.partialPathName().asChar() << ": " << mesh.numVertices() << " vertices, "
              << mesh.numEdges() << " edges, " << mesh.numPolygons() << " faces\n";

    M3dView persp;
    M3dView::getM3dViewFromModelPanel("modelPanel4", persp);
    // Set by hand because the view picks read the tracked view and come back empty while
    // viewTracked is 0.
    redrawManager().trackedView = persp;
    redrawManager().viewTracked = 1;

    zemComponentWalker v(kZemVertex, path);
    if (!v.setComponentIndex(vertex)) return usage();
    MIntArray out, edges;
    v.getConnectedComponents(out);
    std::cout << "vertex " << vertex << ": neighbours in cyclic order [" << list(out) << "]\n";
    MVector n = robustVertexNormal(path, vertex);
    std::cout << "vertex " << vertex << ": robust normal " << vec(n.x, n.y, n.z) << "\n";
    // vertexIter is read directly next, so it is put back on the vertex after the queries above.
    v.setComponentIndex(vertex);
    v.vertexIter->getConnectedEdges(edges);
    // A lone vertex has no first edge to start from, so its chain line is left out.
    if (edges.length()) {
        std::vector<MIntArray> chains;
        v.walkEdgeChains(vertex, edges[0], chains);
        std::cout << "vertex " << vertex << ": edge chains from edge " << edges[0] << " [" << list(chains[0])
                  << "] and [" << list(chains[1]) << "]\n";
    }

    zemComponentWalker f(kZemFace, path);
    if (!f.setComponentIndex(faceIndex)) return usage();
    f.componentVertices(out, true);
    std::cout << "face " << faceIndex << ": vertices walked edge by edge [" << list(out) << "]\n";
    f.getConnectedComponents(out);
    std::cout << "face " << faceIndex << ": faces around its corners [" << list(out) << "]\n";
    f.setComponentIndex(faceIndex);
    MVector normal = f.getComponentNormal();
    MPoint centre;
    f.componentCenter(centre);
    std::cout << "face " << faceIndex << ": normal " << vec(normal.x, normal.y, normal.z) << ", centre "
              << vec(centre.x, centre.y, centre.z) << ", " << (f.isBackFacing() ? "faces away from" : "faces")
              << " the persp camera\n";
    std::vector<edgePickCandidate> picks;
    // A point 0.7 of the way from the face's centre to its first corner: with the corner at (1, 0,
    // 0) and the centre at the origin it is (0.7, 0, 0).
    MPoint near = f.polyIter->point(0, MSpace::kWorld) * 0.7 + MVector(centre * 0.3);
    f.closestEdgeInView(near, picks);
    std::cout << "face " << faceIndex << ": edges nearest on screen to " << vec(near.x, near.y, near.z)
              << ":";
    for (const edgePickCandidate& c : picks)
        std::cout << " " << c.edge << " (" << c.screenDistance << " px^2)";
    std::cout << "\n";

    zemSmoothProxy* proxy = nullptr;
    if (findMeshCache(path, proxy)) {
        // The same walker, face and point are used again, so the two edge rankings can be
        // compared; with a proxy the picks still name base edges.
        f.smoothProxy = proxy;
        MFnMesh smooth(proxy->smoothedMesh);
        // A face range includes both its ends: a quad that comes first in a level 2 mesh has 0 to
        // 15, which is 16 faces.
        std::cout << "smooth preview (level " << proxy->level << "): " << smooth.numPolygons()
                  << " faces; face " << faceIndex << " became faces " << proxy->faceRanges[faceIndex].first
                  << " to " << proxy->faceRanges[faceIndex].second << "\n";
        f.closestEdgeInView(near, picks);
        std::cout << "face " << faceIndex << " on the smoothed surface: nearest base edges:";
        for (const edgePickCandidate& c : picks) std::cout << " " << c.edge;
        std::cout << "\n";
        // Released while the cache entry it came from still exists. f keeps the pointer, so it
        // must not be queried after this.
        releaseSmoothProxy(*proxy);
        meshCacheRegistry().entries.clear();
    }
    mayasim::stopHost();
    return 0;
}
