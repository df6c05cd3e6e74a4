// The symmetry tests' host set-up and test meshes.
#include "symmetryTestSupport.h"

#include <maya/MFnMesh.h>
#include <maya/MItMeshEdge.h>
#include <maya/MPointArray.h>
#include <mayasim/host.h>
#include <mayasim/scene.h>
#include <mel/interpreter.h>

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <map>

#include "mesh/topoSymmetry.h"

namespace symtest {

namespace {

// Runs a MEL command and keeps its first result. polyCube and polyPlane answer with the
// transform's name followed by their construction node's, so cutting at the first space leaves the
// object. A failing command is recorded as a test failure, but the function still returns.
std::string firstResult(const std::string& mel) {
    mel::Value v;
    EXPECT_TRUE(mayasim::executeUserCommand(mel, &v)) << mel;
    std::string text = v.asString();
    const size_t space = text.find(' ');
    return space == std::string::npos ? text : text.substr(0, space);
}

}  // namespace

std::string mirroredBox() {
    return firstResult("polyCube -sx 2 -sy 2 -sz 2 -n box");
}

std::string bentBox() {
    const std::string name = mirroredBox();
    MFnMesh mesh(pathOf(name));
    MPointArray points;
    mesh.getPoints(points);
    // The order of the three assignments matters: z and x are computed from the y already changed,
    // and x comes last. The corner (0.5, 0.5, 0.5) gets y = 0.5 + 0.2 + 0.15 = 0.85 and x = 0.85 +
    // 0.3 * 0.7225 = 1.067, while its counterpart at x = -0.5 gets y = 0.7 and x = -0.353. After
    // this seamEdge finds no edge on the box, so tests must name the seam edge by index or by its
    // vertices.
    for (unsigned int i = 0; i < points.length(); ++i) {
        MPoint& p = points[i];
        const double x = p.x;
        p.y += 0.8 * x * x + (x > 0 ? 0.3 * x : 0.0);
        p.z += 0.25 * std::sin(3 * x) + 0.1 * p.y;
        p.x = x * (x > 0 ? 1.7 : 1.0) + 0.3 * p.y * p.y;  // the seam leaves its plane too
    }
    mesh.setPoints(points);
    return name;
}

// Width equals subdivisions, so each quad is one unit wide. An odd sx puts no edge on x = 0: 3
// gives columns at -1.5, -0.5, 0.5 and 1.5.
std::string grid(int sx, int sy) {
    return firstResult("polyPlane -w " + std::to_string(sx) + " -h " + std::to_string(sy) + " -sx " +
                       std::to_string(sx) + " -sy " + std::to_string(sy) + " -n grid");
}

MeshData openTube(int around, int rows) {
    MeshData m;
    const double pi = std::acos(-1.0);
    for (int j = 0; j <= rows; ++j)
        for (int i = 0; i < around; ++i) {
            // The minus on the sine makes the corner order below run counterclockwise seen from
            // outside, so the normals point away from the axis.
            const double a = 2 * pi * i / around;
            m.xyz.insert(m.xyz.end(), {std::cos(a), double(j), -std::sin(a)});
        }
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < around; ++i) {
            // The last quad of a row closes onto the row's first vertex: with 8 around, i = 7
            // gives n = 0.
            const int n = (i + 1) % around;
            m.counts.push_back(4);
            m.connects.insert(m.connects.end(),
                              {j * around + i, j * around + n, (j + 1) * around + n, (j + 1) * around + i});
        }
    return m;
}

MeshData quadGrid(int nx, int ny) {
    MeshData m;
    for (int j = 0; j <= ny; ++j)
        for (int i = 0; i <= nx; ++i) m.xyz.insert(m.xyz.end(), {i - nx / 2.0, double(j), 0.0});
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) {
            // Lower left corner of the quad. With nx = 4, i = 1 and j = 2 it is 11, and the
            // corners are 11, 12, 17, 16.
            const int v = j * (nx + 1) + i;
            m.counts.push_back(4);
            m.connects.insert(m.connects.end(), {v, v + 1, v + nx + 2, v + nx + 1});
        }
    return m;
}

void addLooseQuad(MeshData& m) {
    // Taken before the points are added, so it is the index of the first new one.
    const int base = static_cast<int>(m.xyz.size() / 3);
    m.xyz.insert(m.xyz.end(), {50, 50, 0, 51, 50, 0, 51, 51, 0, 50, 51, 0});
    m.counts.push_back(4);
    m.connects.insert(m.connects.end(), {base, base + 1, base + 2, base + 3});
}

namespace {

// Cuts the flat corner list into one list per face, so that faces can be replaced, inserted or
// erased; setFaces writes them back.
std::vector<std::vector<int>> faceList(const MeshData& m) {
    std::vector<std::vector<int>> faces;
    size_t corner = 0;
    for (int count : m.counts) {
        faces.emplace_back(m.connects.begin() + corner, m.connects.begin() + corner + count);
        corner += count;
    }
    return faces;
}

void setFaces(MeshData& m, const std::vector<std::vector<int>>& faces) {
    m.counts.clear();
    m.connects.clear();
    for (const auto& f : faces) {
        m.counts.push_back(static_cast<int>(f.size()));
        m.connects.insert(m.connects.end(), f.begin(), f.end());
    }
}

}  // namespace

// Here from and to are positions in the face's corner list, not vertex numbers, and must be
// neither equal nor adjacent, or one part has fewer than three corners. Both parts keep both ends
// of the new edge: a quad split from corner 1 gives corners 1, 2, 3 and 3, 0, 1. The second part
// goes in at f + 1, so later faces move up by one.
void splitFace(MeshData& m, int f, int from, int to) {
    auto faces = faceList(m);
    const std::vector<int> q = faces[f];
    const int n = static_cast<int>(q.size());
    const int span = to < 0 ? n / 2 : (to - from + n) % n;
    std::vector<int> first, second;
    for (int k = 0; k <= span; ++k) first.push_back(q[(from + k) % n]);
    for (int k = span; k <= n; ++k) second.push_back(q[(from + k) % n]);
    faces[f] = first;
    faces.insert(faces.begin() + f + 1, second);
    setFaces(m, faces);
}

// Faces wound alike run along a shared side in opposite directions, which is what the test looks
// for. Merging 0 1 4 3 with 1 2 5 4 across side 1-4 gives 0 1 2 5 4 3. Only the first shared side
// found is removed.
void mergeFaces(MeshData& m, int f, int g) {
    auto faces = faceList(m);
    const std::vector<int> a = faces[f], b = faces[g];
    const int na = static_cast<int>(a.size()), nb = static_cast<int>(b.size());
    for (int k = 0; k < na; ++k)
        for (int l = 0; l < nb; ++l)
            if (a[k] == b[(l + 1) % nb] && a[(k + 1) % na] == b[l]) {
                // a up to its side k, then b around from the far end of that side, then back.
                std::vector<int> merged;
                for (int i = 0; i <= k; ++i) merged.push_back(a[i]);
                for (int i = 2; i < nb; ++i) merged.push_back(b[(l + i) % nb]);
                for (int i = k + 1; i < na; ++i) merged.push_back(a[i]);
                faces[f] = merged;
                // Faces after g move down by one; with g < f that includes the merged face itself.
                faces.erase(faces.begin() + g);
                setFaces(m, faces);
                return;
            }
    ADD_FAILURE() << "faces " << f << " and " << g << " share no side";
}

MeshData mixedHalf() {
    MeshData m;
    // 0 (0,0)  1 (0,1)  2 (0,2)  3 (-1,0)  4 (-1,1)  5 (-1,2)  6 (-2,1)
    m.xyz = {0, 0, 0, 0, 1, 0, 0, 2, 0, -1, 0, 0, -1, 1, 0, -1, 2, 0, -2, 1, 0};
    m.counts = {4, 3, 5};
    m.connects = {0, 1, 4, 3, /**/ 3, 4, 6, /**/ 4, 1, 2, 5, 6};
    return m;
}

MeshData diamondMesh() {
    MeshData m;
    m.xyz = {0, 0, 0, 0, 1, 0, 0, 2, 0, 0, -1, 0, -1, 0, 0, 1, 0, 0, -1, 1, 0, 1, 1, 0};
    m.counts = {4, 4, 4, 4};
    // The only edge on the seam is 0-1; the last two faces are their own mirror images, crossed by
    // the seam from corner to corner.
    m.connects = {4, 0, 1, 6, /**/ 0, 5, 7, 1, /**/ 1, 7, 2, 6, /**/ 0, 4, 3, 5};
    return m;
}

MeshData mirrorHalf(const MeshData& half) {
    MeshData m = half;
    const int count = static_cast<int>(half.xyz.size() / 3);
    std::map<int, int> mirrored;
    for (int v = 0; v < count; ++v) {
        // Points on the seam map to themselves, which joins the halves there. The others get new
        // indices after the half's own: in mixedHalf vertices 3 to 6 become 7 to 10, and face 0 1
        // 4 3 is mirrored as 7 8 1 0.
        if (std::fabs(half.xyz[3 * v]) < 1e-12) {
            mirrored[v] = v;
        } else {
            mirrored[v] = static_cast<int>(m.xyz.size() / 3);
            m.xyz.insert(m.xyz.end(), {-half.xyz[3 * v], half.xyz[3 * v + 1], half.xyz[3 * v + 2]});
        }
    }
    size_t corner = 0;
    for (int count : half.counts) {
        m.counts.push_back(count);
        // Mirrored faces keep their winding by running backwards.
        for (int k = count - 1; k >= 0; --k) m.connects.push_back(mirrored[half.connects[corner + k]]);
        corner += count;
    }
    return m;
}

std::string createMesh(const MeshData& mesh, const std::string& name) {
    const std::string made = mayasim::createMesh(mesh.xyz, mesh.counts, mesh.connects, name);
    EXPECT_FALSE(made.empty()) << name;
    return made;
}

void SymmetryTest::TearDown() {
    // Symmetry is cleared before the base fixture tears down.
    clearSymmetry();
    SceneHostTest::TearDown();
}

MDagPath pathOf(const std::string& name) {
    MSelectionList list;
    MDagPath path;
    EXPECT_TRUE(list.add(name.c_str())) << name;
    EXPECT_TRUE(list.getDagPath(0, path)) << name;
    return path;
}

int SymmetryTest::seamEdge(const std::string& mesh) {
    for (MItMeshEdge it(pathOf(mesh)); !it.isDone(); it.next())
        if (std::fabs(it.point(0, MSpace::kWorld).x) < 1e-9 &&
            std::fabs(it.point(1, MSpace::kWorld).x) < 1e-9)
            return it.index();
    // Records a failure without stopping the test, so a caller that must not go on with -1 has to
    // check for it.
    ADD_FAILURE() << "no seam edge on " << mesh;
    return -1;
}

int SymmetryTest::edgeBetween(const std::string& mesh, int a, int b) {
    for (MItMeshEdge it(pathOf(mesh)); !it.isDone(); it.next())
        if ((it.index(0) == a && it.index(1) == b) || (it.index(0) == b && it.index(1) == a))
            return it.index();
    ADD_FAILURE() << "no edge " << a << "-" << b << " on " << mesh;
    return -1;
}

bool SymmetryTest::enable(const std::string& mesh, int edge) {
    return enableFromString(mesh + ".e[" + std::to_string(edge) + "]");
}

bool SymmetryTest::enableFromString(const std::string& selection) {
    MSelectionList list;
    EXPECT_TRUE(list.add(selection.c_str())) << selection;
    // Emptied first, so that a test never reads the message of an earlier attempt.
    message = "";
    return enableSymmetryFromEdge(list, message);
}

// Failure is only returned, not recorded, so a test can run a command that is meant to fail.
bool SymmetryTest::run(const std::string& mel) {
    return mayasim::executeUserCommand(mel);
}

bool SymmetryTest::printed(const std::string& text) const {
    return countPrinted(text) > 0;
}

// Counts lines that contain the text, so a line holding it twice counts once.
int SymmetryTest::countPrinted(const std::string& text) const {
    int n = 0;
    for (const std::string& line : lines)
        if (line.find(text) != std::string::npos) ++n;
    return n;
}

}  // namespace symtest
