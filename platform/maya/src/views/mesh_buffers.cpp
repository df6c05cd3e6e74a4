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
        // Face f owns the corners faceStart[f] up to, but not including, faceStart[f + 1]; the
        // last one pairs with the first to close the polygon.
        int begin = t.faceStart[f], end = t.faceStart[f + 1];
        for (int c = begin; c < end; ++c) {
            const Vec3& a = mesh.points[t.faceVerts[c]];
            const Vec3& b = mesh.points[t.faceVerts[c + 1 < end ? c + 1 : begin]];
            // Summing over every edge also suits concave and slightly bent polygons. For the unit
            // square (0,0), (1,0), (1,1), (0,1) at z = 0 only the third edge adds to n.z, (1 - 0)
            // * (1 + 1) = 2: counter-clockwise faces +z, with a length of twice the area.
            n.x += (a.y - b.y) * (a.z + b.z);
            n.y += (a.z - b.z) * (a.x + b.x);
            n.z += (a.x - b.x) * (a.y + b.y);
        }
        normals[f] = normalized(n);
    }
    return normals;
}

// Makes the buffer name on first use and refills the same name afterwards, so a rebuild replaces
// the data in place. The target is left with nothing bound, not with its earlier binding.
void upload(GLenum target, GLuint& buffer, size_t bytes, const void* data) {
    if (!buffer) glGenBuffers(1, &buffer);
    glBindBuffer(target, buffer);
    glBufferData(target, static_cast<GLsizeiptr>(bytes), data, GL_STATIC_DRAW);
    glBindBuffer(target, 0);
}

// Faces whose normals are further apart than this meet at a hard edge.
const double kHardEdgeCosine = 0.5;  // 60 degrees

void append(std::vector<float>& records, const Vec3& p, const Vec3& n) {
    records.insert(records.end(), {float(p.x), float(p.y), float(p.z), float(n.x), float(n.y), float(n.z)});
}

// The normal of each corner: the sum of the normals of the faces around its vertex that are within
// the hard-edge angle of the corner's own face. Corners of one vertex with the same set of such faces
// get the same sum, as it is taken in the fixed order of the vertex's corners.
std::vector<Vec3> cornerNormals(const MeshTopology& t, const std::vector<Vec3>& fn, bool& anyHard) {
    std::vector<Vec3> normals(t.faceVerts.size());
    anyHard = false;
    for (int v = 0; v < t.numVertices; ++v) {
        int begin = t.vertCornerStart[v], end = t.vertCornerStart[v + 1];
        for (int i = begin; i < end; ++i) {
            // vertCorners lists the corners around a vertex, and cornerFace leads from each of
            // them to its face's normal.
            const Vec3& own = fn[t.cornerFace[t.vertCorners[i]]];
            Vec3 sum;
            for (int j = begin; j < end; ++j) {
                const Vec3& other = fn[t.cornerFace[t.vertCorners[j]]];
                // Both normals have unit length, so the dot product is the cosine of their angle.
                // Cube faces give 0 and stay apart; sides 30 degrees apart give about 0.87 and
                // blend. A face of no area has a zero normal, fails even against itself and so
                // sets anyHard.
                if (own.x * other.x + own.y * other.y + own.z * other.z >= kHardEdgeCosine)
                    sum = sum + other;
                else
                    anyHard = true;
            }
            normals[t.vertCorners[i]] = normalized(sum);
        }
    }
    return normals;
}

// Exact comparison needs no tolerance here, since equal sets of faces are summed in the same
// order; a mismatch would only cost an extra record.
bool same(const Vec3& a, const Vec3& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

// One record per vertex and distinct corner normal, and the triangles over those records.
void buildHard(const MeshData& mesh, const std::vector<Vec3>& normals, GLuint& hard, GLuint& hardTriangles) {
    const MeshTopology& t = mesh.topo;
    std::vector<float> records;
    // Indexed by corner, so the triangles below can find the record of each polygon corner.
    std::vector<unsigned> recordOf(t.faceVerts.size());
    unsigned next = 0;
    for (int v = 0; v < t.numVertices; ++v) {
        int begin = t.vertCornerStart[v], end = t.vertCornerStart[v + 1];
        for (int i = begin; i < end; ++i) {
            int c = t.vertCorners[i];
            // Only earlier corners of the same vertex are searched: their records are already
            // assigned and share its position. A cube ends up with 8 * 3 = 24 records.
            int k = begin;
            while (k < i && !same(normals[t.vertCorners[k]], normals[c])) ++k;
            if (k < i) {
                recordOf[c] = recordOf[t.vertCorners[k]];
                continue;
            }
            // The number must advance together with the append, as it is the record's index in the
            // buffer.
            recordOf[c] = next++;
            append(records, mesh.points[v], normals[c]);
        }
    }
    std::vector<unsigned> tris;
    for (int f = 0; f < t.numFaces(); ++f) {
        int begin = t.faceStart[f], end = t.faceStart[f + 1];
        // Same fan and face order as `triangles` in build, so triangleIndexCount holds for both
        // index buffers.
        for (int c = begin + 1; c + 1 < end; ++c) tris.insert(tris.end(), {recordOf[begin], recordOf[c], recordOf[c + 1]});
    }
    upload(GL_ARRAY_BUFFER, hard, records.size() * sizeof(float), records.data());
    upload(GL_ELEMENT_ARRAY_BUFFER, hardTriangles, tris.size() * sizeof(unsigned), tris.data());
}


// Zeroing the name matters as much as the delete: upload, buildFlat and buildCentres take a
// nonzero name for an existing buffer.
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
        // Unit normals are added, so each face corner counts equally whatever the face's area; the
        // sum is normalised when the record is written.
        n = n + fn[t.cornerFace[c]];
    }
    std::vector<float> records(static_cast<size_t>(V) * 6);
    for (int i = 0; i < 3; ++i) {
        // Inverted bounds let the first vertex set both ends. A mesh without vertices gets a box
        // at the origin instead of an infinite one.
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
            // Taken from the values already narrowed to float, so the box encloses exactly the
            // positions uploaded.
            low[i] = std::min(low[i], r[i]);
            high[i] = std::max(high[i], r[i]);
        }
    }
    std::vector<unsigned> tris;
    // An upper bound: a polygon of n corners needs 3 * (n - 2) indices.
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
    // Four corners around the low z side, then the same four in the same order at high z, so
    // corner i + 4 lies opposite corner i.
    const float corners[8 * 3] = {low[0], low[1],  low[2],  high[0], low[1],  low[2], high[0], high[1],
                                  low[2], low[0],  high[1], low[2],  low[0],  low[1], high[2], high[0],
                                  low[1], high[2], high[0], high[1], high[2], low[0], high[1], high[2]};
    upload(GL_ARRAY_BUFFER, box, sizeof corners, corners);
    vertexCount = V;
    triangleIndexCount = static_cast<GLsizei>(tris.size());
    edgeIndexCount = static_cast<GLsizei>(edgeIds.size());
    faceCount = F;
    // The lazy builders return early while their buffer exists, so keeping these would go on
    // showing the old points.
    drop(flat);
    drop(centres);
    bool anyHard = false;
    std::vector<Vec3> cornerN = cornerNormals(t, fn, anyHard);
    if (anyHard) {
        buildHard(mesh, cornerN, hard, hardTriangles);
    } else {
        // A mesh that had hard edges before this build must lose these buffers, as a nonzero
        // `hard` marks a mesh that has them.
        drop(hard);
        drop(hardTriangles);
    }
}

void MeshBuffers::buildFlat(const MeshData& mesh) {
    if (flat) return;
    const MeshTopology& t = mesh.topo;
    std::vector<Vec3> fn = faceNormals(mesh);
    std::vector<float> records;
    // Relies on build having run for this same mesh: there is one record of 6 floats per triangle
    // index, with no sharing between faces.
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
        // The plain average of the corners, not the centre of area. The max keeps a face without
        // corners from dividing by zero.
        s = s * (1.0 / std::max(1, t.faceSize(f)));
        points.insert(points.end(), {float(s.x), float(s.y), float(s.z)});
    }
    upload(GL_ARRAY_BUFFER, centres, points.size() * sizeof(float), points.data());
}

// Afterwards empty() is true and build can start afresh; low and high keep their last values.
void MeshBuffers::release() {
    drop(vertices);
    drop(triangles);
    drop(edges);
    drop(flat);
    drop(centres);
    drop(box);
    drop(hard);
    drop(hardTriangles);
    vertexCount = triangleIndexCount = edgeIndexCount = faceCount = 0;
}

}  // namespace detail
}  // namespace mayasim
