// Filling a mesh's GL buffers (layout in mesh_buffers.h).
#include "mesh_buffers.h"

#include <algorithm>
#include <cmath>

#include "../scene/mesh_data.h"

namespace mayasim {
namespace detail {

namespace {

// Newell's normal of each polygon, normalised (zero for a polygon of no area), as mesh_data.h defines it.
std::vector<Vec3> faceNormals(const MeshData& mesh) {
    const MeshTopology& t = mesh.topo;
    std::vector<Vec3> normals(static_cast<size_t>(t.numFaces()));
    for (int f = 0; f < t.numFaces(); ++f) {
        Vec3 n;
        int begin = t.faceStart[f], end = t.faceStart[f + 1];
        for (int c = begin; c < end; ++c) {
            const Vec3& a = mesh.points[t.faceVerts[c]];
            const Vec3& b = mesh.points[t.faceVerts[c + 1 < end ? c + 1 : begin]];
            n.x += (a.y - b.y) * (a.z + b.z);
            n.y += (a.z - b.z) * (a.x + b.x);
            n.z += (a.x - b.x) * (a.y + b.y);
        }
        normals[f] = normalized(n);
    }
    return normals;
}

void upload(GLenum target, GLuint& buffer, size_t bytes, const void* data) {
    if (!buffer) glGenBuffers(1, &buffer);
    glBindBuffer(target, buffer);
    glBufferData(target, static_cast<GLsizeiptr>(bytes), data, GL_STATIC_DRAW);
    glBindBuffer(target, 0);
}

void drop(GLuint& buffer) {
    if (buffer) glDeleteBuffers(1, &buffer);
    buffer = 0;
}

}  // namespace

void MeshBuffers::build(const MeshData& mesh) {
    const MeshTopology& t = mesh.topo;
    const int V = t.numVertices, F = t.numFaces();
    std::vector<Vec3> fn = faceNormals(mesh);
    std::vector<Vec3> vn(static_cast<size_t>(V));
    for (size_t c = 0; c < t.faceVerts.size(); ++c) {
        Vec3& n = vn[t.faceVerts[c]];
        n = n + fn[t.cornerFace[c]];
    }
    std::vector<float> records(static_cast<size_t>(V) * 6);
    for (int i = 0; i < 3; ++i) {
        low[i] = V ? HUGE_VALF : 0;
        high[i] = V ? -HUGE_VALF : 0;
    }
    for (int v = 0; v < V; ++v) {
        const Vec3& p = mesh.points[v];
        Vec3 n = normalized(vn[v]);
        float* r = &records[static_cast<size_t>(v) * 6];
        r[0] = static_cast<float>(p.x);
        r[1] = static_cast<float>(p.y);
        r[2] = static_cast<float>(p.z);
        r[3] = static_cast<float>(n.x);
        r[4] = static_cast<float>(n.y);
        r[5] = static_cast<float>(n.z);
        for (int i = 0; i < 3; ++i) {
            low[i] = std::min(low[i], r[i]);
            high[i] = std::max(high[i], r[i]);
        }
    }
    std::vector<unsigned> tris;
    tris.reserve(t.faceVerts.size() * 3);
    for (int f = 0; f < F; ++f) {
        int begin = t.faceStart[f], end = t.faceStart[f + 1];
        for (int c = begin + 1; c + 1 < end; ++c) {
            tris.push_back(static_cast<unsigned>(t.faceVerts[begin]));
            tris.push_back(static_cast<unsigned>(t.faceVerts[c]));
            tris.push_back(static_cast<unsigned>(t.faceVerts[c + 1]));
        }
    }
    std::vector<unsigned> edgeIds(t.edgeVerts.begin(), t.edgeVerts.end());

    upload(GL_ARRAY_BUFFER, vertices, records.size() * sizeof(float), records.data());
    upload(GL_ELEMENT_ARRAY_BUFFER, triangles, tris.size() * sizeof(unsigned), tris.data());
    upload(GL_ELEMENT_ARRAY_BUFFER, edges, edgeIds.size() * sizeof(unsigned), edgeIds.data());
    const float corners[8 * 3] = {low[0], low[1],  low[2],  high[0], low[1],  low[2], high[0], high[1],
                                  low[2], low[0],  high[1], low[2],  low[0],  low[1], high[2], high[0],
                                  low[1], high[2], high[0], high[1], high[2], low[0], high[1], high[2]};
    upload(GL_ARRAY_BUFFER, box, sizeof corners, corners);
    vertexCount = V;
    triangleIndexCount = static_cast<GLsizei>(tris.size());
    edgeIndexCount = static_cast<GLsizei>(edgeIds.size());
    faceCount = F;
    drop(flat);
    drop(centres);
}

void MeshBuffers::buildFlat(const MeshData& mesh) {
    if (flat) return;
    const MeshTopology& t = mesh.topo;
    std::vector<Vec3> fn = faceNormals(mesh);
    std::vector<float> records;
    records.reserve(static_cast<size_t>(triangleIndexCount) * 6);
    for (int f = 0; f < t.numFaces(); ++f) {
        int begin = t.faceStart[f], end = t.faceStart[f + 1];
        for (int c = begin + 1; c + 1 < end; ++c)
            for (int k : {begin, c, c + 1}) {
                const Vec3& p = mesh.points[t.faceVerts[k]];
                records.insert(records.end(), {float(p.x), float(p.y), float(p.z), float(fn[f].x),
                                               float(fn[f].y), float(fn[f].z)});
            }
    }
    upload(GL_ARRAY_BUFFER, flat, records.size() * sizeof(float), records.data());
}

void MeshBuffers::buildCentres(const MeshData& mesh) {
    if (centres) return;
    const MeshTopology& t = mesh.topo;
    std::vector<float> points;
    points.reserve(static_cast<size_t>(t.numFaces()) * 3);
    for (int f = 0; f < t.numFaces(); ++f) {
        Vec3 s;
        for (int c = t.faceStart[f]; c < t.faceStart[f + 1]; ++c) s = s + mesh.points[t.faceVerts[c]];
        s = s * (1.0 / std::max(1, t.faceSize(f)));
        points.insert(points.end(), {float(s.x), float(s.y), float(s.z)});
    }
    upload(GL_ARRAY_BUFFER, centres, points.size() * sizeof(float), points.data());
}

void MeshBuffers::release() {
    drop(vertices);
    drop(triangles);
    drop(edges);
    drop(flat);
    drop(centres);
    drop(box);
    vertexCount = triangleIndexCount = edgeIndexCount = faceCount = 0;
}

}  // namespace detail
}  // namespace mayasim
