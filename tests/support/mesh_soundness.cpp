#include "mesh_soundness.h"

#include <maya/MDagPath.h>
#include <maya/MFnMesh.h>
#include <maya/MGlobal.h>
#include <maya/MIntArray.h>
#include <maya/MPointArray.h>
#include <maya/MSelectionList.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <utility>

namespace meshcheck {

namespace {

bool meshPath(const std::string& mesh, MDagPath& path) {
    MSelectionList list;
    if (!list.add(mesh.c_str()) || !list.getDagPath(0, path)) return false;
    MStatus status;
    MFnMesh fn(path, &status);
    return status == MS::kSuccess;
}

// A few of the face's corners, for the message: "face 7 (12 13 12 17)".
std::string faceText(const MeshState& m, int f, int start) {
    std::ostringstream s;
    s << "face " << f << " (";
    for (int k = 0; k < m.counts[f]; ++k) s << (k ? " " : "") << m.connects[start + k];
    s << ")";
    return s.str();
}

}  // namespace

namespace {

// The faces' corners joined into fans: corners at one vertex that share an edge through it have one
// root (union-find over corners).
struct Fans {
    std::vector<int> parent, faceOfCorner;
    int root(int c) {
        while (parent[c] != c) c = parent[c] = parent[parent[c]];
        return c;
    }
};

Fans fansOf(const MeshState& m) {
    Fans fans;
    std::vector<int>& parent = fans.parent;
    parent.resize(m.connects.size());
    for (size_t c = 0; c < parent.size(); ++c) parent[c] = static_cast<int>(c);
    std::map<std::pair<int, int>, int> cornerOnEdge;  // (vertex, neighbour) -> a corner at vertex
    fans.faceOfCorner.resize(m.connects.size());
    int start = 0;
    for (int f = 0; f < m.faces; ++f) {
        const int n = m.counts[f];
        for (int k = 0; k < n; ++k) {
            const int c = start + k;
            fans.faceOfCorner[c] = f;
            const int v = m.connects[c];
            for (const int w : {m.connects[start + (k + n - 1) % n], m.connects[start + (k + 1) % n]}) {
                auto [it, fresh] = cornerOnEdge.emplace(std::make_pair(v, w), c);
                if (!fresh) parent[fans.root(c)] = fans.root(it->second);
            }
        }
        start += n;
    }
    return fans;
}

}  // namespace

std::vector<int> pinchedVertices(const MeshState& m) {
    Fans fans = fansOf(m);
    std::vector<int> firstFan(static_cast<size_t>(std::max(m.vertices, 0)), -1);
    std::set<int> pinched;
    for (size_t c = 0; c < m.connects.size(); ++c) {
        const int v = m.connects[c];
        if (v < 0 || v >= m.vertices) continue;
        const int fan = fans.root(static_cast<int>(c));
        if (firstFan[v] < 0) firstFan[v] = fan;
        if (fans.root(firstFan[v]) != fan) pinched.insert(v);
    }
    return std::vector<int>(pinched.begin(), pinched.end());
}

// Every vertex must have one fan of faces: the faces at a vertex, joined where two of them share an
// edge through it, make one chain (around an inner vertex it closes, at the border it stays open). Two
// fans meeting at one vertex (a vertex welded onto one it shares no face with) pass every edge check but
// make a pinched vertex, sound only where a weld or quad was aimed at it. Called after the edge checks,
// so each edge holds one or two faces.
::testing::AssertionResult fanSound(const MeshState& m, const std::vector<int>& aimedAt) {
    Fans fans = fansOf(m);
    const std::vector<int>& faceOfCorner = fans.faceOfCorner;
    const auto root = [&](int c) { return fans.root(c); };
    std::vector<int> firstFan(static_cast<size_t>(m.vertices), -1);  // a corner of the vertex's first fan
    for (size_t c = 0; c < m.connects.size(); ++c) {
        const int v = m.connects[c];
        const int fan = root(static_cast<int>(c));
        if (firstFan[v] < 0) firstFan[v] = fan;
        if (root(firstFan[v]) != fan && std::find(aimedAt.begin(), aimedAt.end(), v) == aimedAt.end())
            return ::testing::AssertionFailure()
                   << "vertex " << v << " joins faces that make more than one fan (face "
                   << faceOfCorner[firstFan[v]] << " and face " << faceOfCorner[c]
                   << " meet only at it: a pinched vertex)";
    }
    return ::testing::AssertionSuccess();
}

namespace {

MeshState stateOf(const MFnMesh& fn) {
    MeshState m;
    m.vertices = fn.numVertices();
    m.edges = fn.numEdges();
    m.faces = fn.numPolygons();
    MPointArray points;
    fn.getPoints(points, MSpace::kObject);
    for (unsigned int i = 0; i < points.length(); ++i)
        m.xyz.insert(m.xyz.end(), {points[i].x, points[i].y, points[i].z});
    MIntArray counts, connects;
    fn.getVertices(counts, connects);
    for (unsigned int i = 0; i < counts.length(); ++i) m.counts.push_back(counts[i]);
    for (unsigned int i = 0; i < connects.length(); ++i) m.connects.push_back(connects[i]);
    return m;
}

}  // namespace

MeshState meshState(const std::string& mesh) {
    MDagPath path;
    if (!meshPath(mesh, path)) return MeshState();
    return stateOf(MFnMesh(path));
}

MeshState meshState(const MObject& mesh) {
    MStatus status;
    MFnMesh fn(mesh, &status);
    if (status != MS::kSuccess) return MeshState();
    return stateOf(fn);
}

::testing::AssertionResult soundMesh(const std::string& mesh, int euler, const std::vector<int>& aimedAt) {
    const ::testing::AssertionResult sound = soundMesh(meshState(mesh), euler, aimedAt);
    if (sound) return sound;
    return ::testing::AssertionFailure() << mesh << ": " << sound.message();
}

::testing::AssertionResult soundMesh(const MeshState& m, int euler, const std::vector<int>& aimedAt) {
    auto fail = [] { return ::testing::AssertionFailure(); };
    if (m.faces < 0) return fail() << "no such mesh";
    if (static_cast<int>(m.xyz.size()) != 3 * m.vertices)
        return fail() << m.xyz.size() / 3 << " points for " << m.vertices << " vertices";
    if (static_cast<int>(m.counts.size()) != m.faces)
        return fail() << m.counts.size() << " face lists for " << m.faces << " faces";
    for (double c : m.xyz)
        if (!std::isfinite(c)) return fail() << "a point is not finite";

    // Each side of each face, as the directed pair it runs along.
    std::map<std::pair<int, int>, int> sides;  // (from, to) -> face
    std::map<std::pair<int, int>, int> facesOnEdge;
    std::vector<char> used(static_cast<size_t>(m.vertices), 0);
    int start = 0;
    for (int f = 0; f < m.faces; ++f) {
        const int n = m.counts[f];
        if (n < 3) return fail() << "face " << f << " has " << n << " corners";
        if (start + n > static_cast<int>(m.connects.size()))
            return fail() << "the face lists end inside face " << f;
        std::set<int> corners;
        for (int k = 0; k < n; ++k) {
            const int v = m.connects[start + k];
            if (v < 0 || v >= m.vertices) return fail() << faceText(m, f, start) << " names no vertex " << v;
            if (!corners.insert(v).second) return fail() << faceText(m, f, start) << " repeats vertex " << v;
            used[v] = 1;
        }
        for (int k = 0; k < n; ++k) {
            const int a = m.connects[start + k], b = m.connects[start + (k + 1) % n];
            auto [it, fresh] = sides.emplace(std::make_pair(a, b), f);
            if (!fresh)
                return fail() << faceText(m, f, start) << " runs along " << a << "-" << b
                              << " in the same direction as face " << it->second
                              << " (winding not consistent)";
            if (++facesOnEdge[{std::min(a, b), std::max(a, b)}] > 2)
                return fail() << "edge " << a << "-" << b << " lies on more than two faces (the third is "
                              << faceText(m, f, start) << ")";
        }
        start += n;
    }
    if (start != static_cast<int>(m.connects.size()))
        return fail() << "the face lists hold corners after the last face";
    for (int v = 0; v < m.vertices; ++v)
        if (!used[v]) return fail() << "vertex " << v << " lies on no face";
    if (::testing::AssertionResult fans = fanSound(m, aimedAt); !fans) return fans;
    const int edges = static_cast<int>(facesOnEdge.size());
    if (edges != m.edges)
        return fail() << "the faces have " << edges << " edges, the mesh reports " << m.edges;
    const int chi = m.vertices - edges + m.faces;
    if (chi != euler)
        return fail() << "V - E + F = " << m.vertices << " - " << edges << " + " << m.faces << " = " << chi
                      << ", expected " << euler;
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult sameMesh(const MeshState& expected, const MeshState& actual) {
    auto counts = [](const MeshState& m) {
        std::ostringstream s;
        s << "V E F = " << m.vertices << " " << m.edges << " " << m.faces;
        return s.str();
    };
    if (expected.vertices != actual.vertices || expected.edges != actual.edges ||
        expected.faces != actual.faces)
        return ::testing::AssertionFailure() << counts(actual) << ", expected " << counts(expected);
    if (expected.counts != actual.counts || expected.connects != actual.connects)
        return ::testing::AssertionFailure() << "the faces differ";
    for (size_t i = 0; i < expected.xyz.size(); ++i)
        if (expected.xyz[i] != actual.xyz[i])
            return ::testing::AssertionFailure()
                   << "vertex " << i / 3 << " moved: coordinate " << i % 3 << " is " << actual.xyz[i]
                   << ", expected " << expected.xyz[i];
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult undoRestores(const std::string& mesh, const MeshState& before, int steps) {
    for (int i = 0; i < steps; ++i)
        if (!MGlobal::executeCommand("undo"))
            return ::testing::AssertionFailure() << "undo " << i + 1 << " of " << steps << " failed";
    ::testing::AssertionResult same = sameMesh(before, meshState(mesh));
    if (!same)
        return ::testing::AssertionFailure() << mesh << " after " << steps << " undo: " << same.message();
    return same;
}

::testing::AssertionResult mirroredAcrossX(const MeshState& mesh, double tolerance) {
    // Points within `tolerance` of each other make one place: right after entering the extrude or bevel
    // mode the new points lie on the old ones, and which of them is whose mirror image is unclear. The
    // test works on places instead: every place has one at its mirror image holding as many vertices,
    // and the faces, each read as the places of its corners, come in mirrored pairs as often on each
    // side. So a one-sided extrusion of zero depth, which adds points and faces on one side only, fails.
    const int n = static_cast<int>(mesh.xyz.size() / 3);
    auto near = [&](int i, double x, double y, double z) {
        const double dx = mesh.xyz[3 * i] - x, dy = mesh.xyz[3 * i + 1] - y, dz = mesh.xyz[3 * i + 2] - z;
        return std::sqrt(dx * dx + dy * dy + dz * dz) <= tolerance;
    };
    std::vector<int> place(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) place[i] = i;
    std::function<int(int)> root = [&](int i) { return place[i] == i ? i : place[i] = root(place[i]); };
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j)
            if (near(j, mesh.xyz[3 * i], mesh.xyz[3 * i + 1], mesh.xyz[3 * i + 2])) place[root(j)] = root(i);
    std::map<int, int> size;
    for (int i = 0; i < n; ++i) ++size[root(i)];
    std::map<int, int> mirror;  // place -> the place at its mirror image
    for (int i = 0; i < n; ++i) {
        const double mx = -mesh.xyz[3 * i], my = mesh.xyz[3 * i + 1], mz = mesh.xyz[3 * i + 2];
        int image = -1;
        for (int j = 0; j < n && image < 0; ++j)
            if (near(j, mx, my, mz)) image = root(j);
        if (image < 0)
            return ::testing::AssertionFailure()
                   << "vertex " << i << " at (" << mesh.xyz[3 * i] << ", " << my << ", " << mz
                   << ") has no vertex at its mirror image across x = 0";
        mirror.emplace(root(i), image);
    }
    for (const auto& [p, image] : mirror)
        if (size[p] != size[image])
            return ::testing::AssertionFailure()
                   << size[p] << " vertices lie where vertex " << p << " is, at (" << mesh.xyz[3 * p] << ", "
                   << mesh.xyz[3 * p + 1] << ", " << mesh.xyz[3 * p + 2] << "), but " << size[image]
                   << " at its mirror image across x = 0";
    std::map<std::vector<int>, int> faces;
    std::vector<std::vector<int>> faceImages;
    for (size_t f = 0, start = 0; f < mesh.counts.size(); start += mesh.counts[f++]) {
        std::vector<int> corners, image;
        for (int k = 0; k < mesh.counts[f]; ++k) {
            const int v = mesh.connects[start + k];
            corners.push_back(root(v));
            image.push_back(mirror[root(v)]);
        }
        std::sort(corners.begin(), corners.end());
        std::sort(image.begin(), image.end());
        ++faces[corners];
        faceImages.push_back(image);
    }
    for (size_t f = 0, start = 0; f < mesh.counts.size(); start += mesh.counts[f++]) {
        std::vector<int> corners;
        for (int k = 0; k < mesh.counts[f]; ++k) corners.push_back(root(mesh.connects[start + k]));
        std::sort(corners.begin(), corners.end());
        const auto image = faces.find(faceImages[f]);
        if (image == faces.end() || image->second != faces[corners])
            return ::testing::AssertionFailure()
                   << "face " << f << " has no face at its mirror image across x = 0"
                   << (image == faces.end() ? "" : " for each face on its own side");
    }
    return ::testing::AssertionSuccess();
}

std::vector<double> cornerPlaces(const MeshState& mesh, int face) {
    size_t k = 0;
    for (int f = 0; f < face; ++f) k += static_cast<size_t>(mesh.counts[f]);
    std::vector<double> places;
    for (int i = 0; i < mesh.counts[face]; ++i)
        for (int a = 0; a < 3; ++a) places.push_back(mesh.xyz[3 * mesh.connects[k + i] + a]);
    return places;
}

}  // namespace meshcheck
