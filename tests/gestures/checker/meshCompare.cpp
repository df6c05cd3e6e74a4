/*
 * Compares and judges polygon meshes held as flat arrays: `counts` gives the corners of each face
 * and `connects` their vertex numbers in turn, so the face loops carry a running `start` into
 * `connects`. Two meshes are compared by giving their points shared place numbers, then comparing
 * the faces written in those numbers. A merge can be worked out as a new mesh, ready for the
 * checks on broken rules and overlaid faces, while the folding check starts from the mesh before
 * the merge. The checks answer in words, or with an empty string when they find nothing.
 */
#include "meshCompare.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <set>
#include <vector>

namespace gesturecheck {

namespace {

using meshcheck::MeshState;

std::string counts(const MeshState& m) {
    return std::to_string(m.vertices) + " vertices, " + std::to_string(m.edges) + " edges, " +
           std::to_string(m.faces) + " faces";
}

// The allowance grows with the larger coordinate but never drops below `tolerance`: at 1e-9,
// values near 1000 may differ by about 1e-6, values near 0 by 1e-9. The axes are tested one by
// one, so this is not a distance.
bool near(const double* a, const double* b, double tolerance) {
    for (int k = 0; k < 3; ++k)
        if (std::fabs(a[k] - b[k]) > tolerance * std::max(1.0, std::max(std::fabs(a[k]), std::fabs(b[k]))))
            return false;
    return true;
}

// Each face as the cycle of its corners' place numbers, started at its smallest rotation, so that
// faces compare whatever corner they start at.
std::vector<std::vector<int>> faceCycles(const MeshState& m, const std::vector<int>& place) {
    std::vector<std::vector<int>> faces;
    size_t start = 0;
    for (int n : m.counts) {
        std::vector<int> cycle;
        for (int k = 0; k < n && start + k < m.connects.size(); ++k) {
            const int v = m.connects[start + k];
            // A vertex number outside `place` is compared as -1 instead of being read out of
            // range.
            cycle.push_back(v >= 0 && v < static_cast<int>(place.size()) ? place[v] : -1);
        }
        start += static_cast<size_t>(n);
        std::vector<int> best = cycle;
        // Turns the cycle one step at a time and keeps the smallest form: 2 0 1 becomes 0 1 2. The
        // direction survives, so a face wound the other way, 0 2 1, still differs.
        for (size_t r = 1; r < cycle.size(); ++r) {
            std::rotate(cycle.begin(), cycle.begin() + 1, cycle.end());
            best = std::min(best, cycle);
        }
        faces.push_back(best);
    }
    // Sorting takes the order of the faces out of the comparison, while a repeated face still
    // counts twice.
    std::sort(faces.begin(), faces.end());
    return faces;
}

// Sides are stored smaller number first, so neighbours running opposite ways along a side share
// one entry: triangles 0 1 2 and 2 1 3 give five edges, not six. `connects` must hold as many
// entries as `counts` adds up to.
int edgeCount(const MeshState& m) {
    std::set<std::pair<int, int>> edges;
    size_t start = 0;
    for (int n : m.counts) {
        for (int k = 0; k < n; ++k) {
            const int a = m.connects[start + k], b = m.connects[start + (k + 1) % n];
            edges.insert({std::min(a, b), std::max(a, b)});
        }
        start += static_cast<size_t>(n);
    }
    return static_cast<int>(edges.size());
}

}  // namespace

std::string sameUpToVertexOrder(const MeshState& expected, const MeshState& actual, double tolerance) {
    if (expected.vertices != actual.vertices || expected.edges != actual.edges || expected.faces != actual.faces)
        return counts(actual) + ", expected " + counts(expected);
    // Every point gets the number of the first point of either mesh it lies on: a place.
    std::vector<const double*> places;
    // Both calls fill the same `places`, so the second mesh is matched against points the first
    // one added and the two number lists can be compared. The entries point into the meshes' own
    // `xyz`, which must not be resized meanwhile.
    auto placesOf = [&](const MeshState& m) {
        std::vector<int> place;
        for (size_t i = 0; i + 2 < m.xyz.size(); i += 3) {
            const double* p = &m.xyz[i];
            int found = -1;
            for (size_t k = 0; k < places.size() && found < 0; ++k)
                if (near(places[k], p, tolerance)) found = static_cast<int>(k);
            if (found < 0) {
                found = static_cast<int>(places.size());
                places.push_back(p);
            }
            place.push_back(found);
        }
        return place;
    };
    const std::vector<int> e = placesOf(expected), a = placesOf(actual);
    std::vector<int> es = e, as = a;
    std::sort(es.begin(), es.end());
    std::sort(as.begin(), as.end());
    // The sorted lists also compare how many points share a place. With 0 1 1 expected and 0 0 1
    // found, no vertex lacks a counterpart, so the loop finds nothing and the general message is
    // returned.
    if (es != as) {
        for (size_t i = 0; i < a.size(); ++i)
            if (std::find(e.begin(), e.end(), a[i]) == e.end()) {
                const double* p = &actual.xyz[3 * i];
                return "vertex " + std::to_string(i) + " at (" + std::to_string(p[0]) + ", " + std::to_string(p[1]) +
                       ", " + std::to_string(p[2]) + ") has no vertex at its place in the other";
            }
        return "the points differ (as many, not in the same places)";
    }
    if (faceCycles(expected, e) != faceCycles(actual, a)) return "the points agree, the faces differ";
    return "";
}

MeshState mergedVertices(const MeshState& mesh, int source, int target) {
    MeshState out;
    if (source < 0 || target < 0 || source >= mesh.vertices || target >= mesh.vertices || source == target)
        return mesh;
    // The replacement has to come before the shift. With source 2 and target 5, both 2 and 5 end
    // as 4, 3 becomes 2, and 1 stays.
    auto renumber = [&](int v) {
        if (v == source) v = target;
        return v > source ? v - 1 : v;
    };
    size_t start = 0;
    for (int n : mesh.counts) {
        std::vector<int> face;
        for (int k = 0; k < n; ++k) face.push_back(renumber(mesh.connects[start + k]));
        start += static_cast<size_t>(n);
        // A side that the merge shrank to a point goes with one of its corners.
        std::vector<int> kept;
        // The last corner is checked against the first. Merging 1 into 0 turns the quad 0 1 2 3
        // into 0 0 1 2, which leaves the triangle 0 1 2. Merging 2 into 0 gives 0 1 0 2: the equal
        // corners are not neighbours, so all four stay.
        for (size_t k = 0; k < face.size(); ++k)
            if (face[k] != face[(k + 1) % face.size()]) kept.push_back(face[k]);
        if (kept.size() < 3) continue;
        out.counts.push_back(static_cast<int>(kept.size()));
        out.connects.insert(out.connects.end(), kept.begin(), kept.end());
    }
    // A vertex whose faces all went still keeps its point, so the numbers in `connects` go on
    // matching `xyz`.
    for (int v = 0; v < mesh.vertices; ++v)
        if (v != source) out.xyz.insert(out.xyz.end(), mesh.xyz.begin() + 3 * v, mesh.xyz.begin() + 3 * v + 3);
    out.vertices = mesh.vertices - 1;
    out.faces = static_cast<int>(out.counts.size());
    out.edges = edgeCount(out);
    return out;
}

std::string foldedByMerge(const MeshState& mesh, int source, int target) {
    if (source < 0 || target < 0 || source >= mesh.vertices || target >= mesh.vertices) return "";
    auto point = [&](int v, bool merged) {
        const int at = merged && v == source ? target : v;
        return std::array<double, 3>{mesh.xyz[3 * at], mesh.xyz[3 * at + 1], mesh.xyz[3 * at + 2]};
    };
    // Newell's normal, from the corners that stay distinct.
    auto normal = [&](const std::vector<int>& face, bool merged) {
        std::vector<int> corners;
        for (int v : face) {
            const int at = merged && v == source ? target : v;
            if (corners.empty() || corners.back() != at) corners.push_back(at);
        }
        while (corners.size() > 1 && corners.front() == corners.back()) corners.pop_back();
        // For a flat face the sum is as long as twice its area. Corners (0,0,0), (1,0,0), (0,1,0)
        // give (0,0,1); with the last one moved to (0,-1,0) they give (0,0,-1), and the negative
        // dot product shows the turn.
        std::array<double, 3> n{0, 0, 0};
        for (size_t k = 0; k < corners.size(); ++k) {
            const auto a = point(corners[k], false), b = point(corners[(k + 1) % corners.size()], false);
            n[0] += (a[1] - b[1]) * (a[2] + b[2]);
            n[1] += (a[2] - b[2]) * (a[0] + b[0]);
            n[2] += (a[0] - b[0]) * (a[1] + b[1]);
        }
        return std::make_pair(n, corners.size());
    };
    size_t start = 0;
    for (size_t f = 0; f < mesh.counts.size(); ++f) {
        const int n = mesh.counts[f];
        std::vector<int> face(mesh.connects.begin() + static_cast<long>(start),
                              mesh.connects.begin() + static_cast<long>(start) + n);
        start += static_cast<size_t>(n);
        // A face without `source` keeps its corners, so its normal cannot change.
        if (std::find(face.begin(), face.end(), source) == face.end()) continue;
        const auto before = normal(face, false), after = normal(face, true);
        if (after.second < 3) continue;  // the face goes with the merge
        const double dot = before.first[0] * after.first[0] + before.first[1] * after.first[1] +
                           before.first[2] * after.first[2];
        const double size = std::sqrt(after.first[0] * after.first[0] + after.first[1] * after.first[1] +
                                      after.first[2] * after.first[2]);
        // This comes before the sign test because a vanished normal gives a dot product near zero,
        // which would not show as a turn. The limit is absolute, whatever the size of the mesh.
        if (size < 1e-12) return "face " + std::to_string(f) + " would shrink to nothing";
        if (dot < 0) return "face " + std::to_string(f) + " would turn over onto its neighbours";
    }
    return "";
}

std::string faceLaidOverNeighbour(const MeshState& merged, int vertex) {
    // Per edge at the vertex (keyed by its other end): the corner next to the vertex on the far side of
    // each face along it.
    std::map<int, std::vector<int>> across;
    size_t start = 0;
    for (int n : merged.counts) {
        for (int k = 0; k < n; ++k) {
            if (merged.connects[start + k] != vertex) continue;
            const int prev = merged.connects[start + (k + n - 1) % n], next = merged.connects[start + (k + 1) % n];
            // For vertex 7 in the quad 7 4 5 6, the edge to 4 records corner 6 and the edge to 6
            // records corner 4.
            across[next].push_back(prev);
            across[prev].push_back(next);
        }
        start += static_cast<size_t>(n);
    }
    auto point = [&](int v) { return &merged.xyz[3 * static_cast<size_t>(v)]; };
    for (const auto& [end, corners] : across) {
        // A border edge has one face and nothing to compare; with more than two there is no single
        // pair.
        if (corners.size() != 2) continue;
        const double* at = point(vertex);
        double along[3], length = 0;
        for (int k = 0; k < 3; ++k) along[k] = point(end)[k] - at[k], length += along[k] * along[k];
        length = std::sqrt(length);
        if (length == 0) continue;
        for (double& a : along) a /= length;
        double side[2][3], size[2] = {0, 0};
        for (int i = 0; i < 2; ++i) {
            double d[3], dot = 0;
            for (int k = 0; k < 3; ++k) d[k] = point(corners[i])[k] - at[k], dot += d[k] * along[k];
            // Removing the part along the edge leaves the direction square to it, so the angle
            // measured is the one between the faces, however far a corner leans along the edge.
            for (int k = 0; k < 3; ++k) side[i][k] = d[k] - dot * along[k], size[i] += side[i][k] * side[i][k];
            size[i] = std::sqrt(size[i]);
        }
        const double dot = side[0][0] * side[1][0] + side[0][1] * side[1][1] + side[0][2] * side[1][2];
        // 0.9998 is the cosine of about 1.15 degrees. Flat neighbours on opposite sides of the
        // edge give a cosine of -1. A corner in line with the edge has size 0 and no direction to
        // judge.
        if (size[0] > 0 && size[1] > 0 && dot > 0.9998 * size[0] * size[1])
            return "the faces on the edge from vertex " + std::to_string(vertex) + " to vertex " +
                   std::to_string(end) + " would lie on top of each other";
    }
    return "";
}

std::string refusalRuleBroken(const MeshState& mesh) {
    MeshState m = mesh;
    // The edges are counted from the faces, so the sum V - E + F passed below belongs to this very
    // mesh and not to a fixed shape.
    m.edges = edgeCount(m);
    const ::testing::AssertionResult sound = meshcheck::soundMesh(m, m.vertices - m.edges + m.faces);
    if (sound) return "";
    // The exception for fans rests on the wording of the message: if `soundMesh` phrases it
    // differently, such meshes count as breaking a rule.
    const std::string why = sound.message();
    // The fans are judged last: a mesh that gets that far breaks none of the other rules.
    return why.find("more than one fan") != std::string::npos ? "" : why;
}

// The map need not run both ways: with points at x = -1, 1, 1 and equal y and z, vertices 1 and 2
// both map to 0, but 0 maps to -1.
std::vector<int> mirrorVertexMap(const std::vector<double>& xyz, double tolerance) {
    const size_t n = xyz.size() / 3;
    std::vector<int> map(n, -1);
    for (size_t i = 0; i < n; ++i) {
        const double mirrored[3] = {-xyz[3 * i], xyz[3 * i + 1], xyz[3 * i + 2]};
        for (size_t k = 0; k < n; ++k) {
            if (!near(mirrored, &xyz[3 * k], tolerance)) continue;
            if (map[i] >= 0) {
                // The search must stop here, or a third match would find -1 and be taken for the
                // first.
                map[i] = -1;
                break;
            }
            map[i] = static_cast<int>(k);
        }
    }
    return map;
}

}  // namespace gesturecheck
