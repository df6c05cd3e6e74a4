// The face list and points left when faces go.
#include "face_deletion.h"

namespace mayasim {
namespace detail {

FacesLeft facesLeft(const MeshData& mesh, const std::vector<char>& removed) {
    const MeshTopology& topo = mesh.topo;
    FacesLeft left;
    left.faceMap.assign(topo.numFaces(), -1);
    left.vertexMap.assign(topo.numVertices, -1);
    for (int f = 0; f < topo.numFaces(); ++f) {
        if (removed[f]) continue;
        left.faceMap[f] = static_cast<int>(left.counts.size());
        left.counts.push_back(topo.faceSize(f));
        for (int c = topo.faceStart[f]; c < topo.faceStart[f + 1]; ++c)
            left.connects.push_back(topo.faceVerts[c]);
    }
    for (int v : left.connects) left.vertexMap[v] = 0;
    for (int v = 0; v < topo.numVertices; ++v)
        if (left.vertexMap[v] == 0) {
            left.vertexMap[v] = static_cast<int>(left.points.size());
            left.points.push_back(mesh.points[v]);
        }
    for (int& v : left.connects) v = left.vertexMap[v];
    return left;
}

}  // namespace detail
}  // namespace mayasim
