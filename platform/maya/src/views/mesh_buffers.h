// GL buffer objects of a mesh, built once and kept until the mesh changes. They live in the host's
// share group, so every view draws from the same buffers. Build and release with a context of the
// group current.
//
// Layout: `vertices` holds one interleaved record per mesh vertex (position, then vertex normal, 6
// floats); `triangles` the fan triangulation of every polygon (mesh_topology.h) as vertex ids, faces
// in order; `edges` two
// vertex ids per edge. `flat` (built on first use) has three records per triangle with the face's
// normal, for flat shading; `centres` (first use) one position per face. A mesh with hard edges (faces
// meeting at more than 60 degrees, as on a cube) is shaded from `hard` and `hardTriangles` instead of
// `vertices` and `triangles`: one record per vertex and normal, so that each side of a hard edge is lit
// by its own faces.
#pragma once

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

#include <vector>

namespace mayasim {
namespace detail {

struct MeshData;

struct MeshBuffers {
    GLuint vertices = 0, triangles = 0, edges = 0, flat = 0, centres = 0, box = 0;
    GLuint hard = 0, hardTriangles = 0;  // 0 when no edge is hard
    GLsizei vertexCount = 0, triangleIndexCount = 0, edgeIndexCount = 0, faceCount = 0;
    float low[3] = {0, 0, 0}, high[3] = {0, 0, 0};

    // (Re)fills vertices, triangles, edges and the bounding box from the mesh; drops flat and centres.
    void build(const MeshData& mesh);
    // Makes sure the lazily built buffers exist.
    void buildFlat(const MeshData& mesh);
    void buildCentres(const MeshData& mesh);
    void release();
    bool empty() const { return vertices == 0; }
};

}  // namespace detail
}  // namespace mayasim
