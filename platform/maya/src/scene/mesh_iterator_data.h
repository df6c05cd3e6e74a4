// The state shared by the three mesh iterators: the mesh, the component filter and the position.
#pragma once

#include <maya/MIntArray.h>

#include <vector>

#include "component_data.h"
#include "mesh_access.h"
#include "scene.h"

namespace mayasim {
namespace detail {

// Keeps the walk of a mesh iterator over vertices, edges or faces, so one class serves each of the
// three kinds. Attaching resolves the target mesh, sets or clears the component filter and
// rewinds; after that, stepping moves either through the filter's element list or straight through
// the ids from 0. The current id is what the validity check and the iterator's component are made
// from, while the end of a filtered walk is judged by the list position instead. Methods that read
// the topology directly need a valid target, so the bounds checks test that first.
enum class IterKind { Vertex, Edge, Face };

struct MeshIterData {
    IterKind kind;
    MeshTarget target;
    bool filtered = false;
    std::vector<int> elements;  // the component's elements when filtered
    // Index into the element list, meaningful only when filtered; an unfiltered walk is tracked by
    // the current id alone.
    size_t pos = 0;
    // Id of the element the iterator stands on. In a filtered walk it normally equals the element
    // at the list position, but setIndex can move it elsewhere without moving that position.
    int current = 0;
    std::vector<int> scratch;

    explicit MeshIterData(IterKind k) : kind(k) {}

    // An invalid target counts as 0 elements, so an unfiltered walk over it is done at once and
    // the mesh pointer is not followed.
    int total() const { return target.valid() ? count() : 0; }
    // The element count of a valid target.
    int count() const {
        const MeshTopology& t = target.mesh->topo;
        return kind == IterKind::Vertex ? t.numVertices
               : kind == IterKind::Edge ? t.numEdges()
                                        : t.numFaces();
    }
    // A filtered walk ends by list position, because its current id stays on the last element when
    // the list runs out. An empty component is therefore done from the start, even though its
    // current id is 0.
    bool done() const { return filtered ? pos >= elements.size() : current >= total(); }
    // Tests the id, not whether the walk is over. After a filtered walk ends this can still be
    // true, whereas an unfiltered one ends with the id equal to the count, which fails here.
    bool onValid() const { return target.valid() && current >= 0 && current < count(); }
    void rewind() {
        pos = 0;
        // An empty filter has no first element to read, so the id falls back to 0.
        current = filtered ? (elements.empty() ? 0 : elements[0]) : 0;
    }
    void advance() {
        // With elements {4, 7, 9} the id goes 4, 7, 9 and then stays 9 while the position becomes
        // 3. Further calls change nothing.
        if (filtered) {
            if (pos < elements.size()) ++pos;
            current = pos < elements.size() ? elements[pos] : current;
        } else if (current < total()) {
            ++current;
        }
    }
    MStatus attach(const MDagPath& path, const MObject& component) {
        bool ok = meshTargetOf(path, target);
        // A null component means the whole mesh. A component that is given but holds no elements
        // still filters, and so visits nothing.
        filtered = !component.isNull();
        elements = componentElements(component);
        // Must come after the element list is replaced, since the starting id is read from it. It
        // also runs when the target was not resolved, so no position from an earlier mesh
        // survives.
        rewind();
        return ok ? MS::kSuccess : MS::kFailure;
    }
    MStatus attach(const MObject& object) {
        bool ok = meshTargetOf(object, target);
        // Clears what an earlier attach with a component may have left, since the same state is
        // reused by the iterator's reset.
        filtered = false;
        elements.clear();
        rewind();
        return ok ? MS::kSuccess : MS::kFailure;
    }
    // Jumps to an id anywhere in the mesh, whether or not the component contains it. The list
    // position stays put: in a filtered walk over {4, 7, 9} standing on 4, a jump to 20 is
    // followed by 7, while an unfiltered walk goes on to 21. The previous id is written even when
    // the call fails.
    MStatus setIndex(int index, int& prev) {
        prev = current;
        if (!target.valid() || index < 0 || index >= total()) return MS::kFailure;
        current = index;
        return MS::kSuccess;
    }
    const MeshTopology& topo() const { return target.mesh->topo; }
};

inline void toArray(const std::vector<int>& v, MIntArray& out) {
    copyToArray(v.data(), v.size(), out);
}
// Reports a status through an optional pointer and passes the value on in one expression. The
// value is returned even when the check failed, so the caller chooses a suitable fallback.
template <class T>
inline T answer(MStatus* s, bool ok, T value) {
    if (s) *s = ok ? MS::kSuccess : MS::kFailure;
    return value;
}

}  // namespace detail
}  // namespace mayasim

// The construction, stepping and repositioning every mesh iterator has.
#define ITERATOR_COMMON(Class, Kind)                                                              \
    Class::Class(const MObject& polyObject, MStatus* ReturnStatus) : d_(new MeshIterData(Kind)) { \
        MStatus s = d_->attach(polyObject);                                                       \
        if (ReturnStatus) *ReturnStatus = s;                                                      \
    }                                                                                             \
    Class::Class(const MDagPath& polyObject, const MObject& component, MStatus* ReturnStatus)     \
        : d_(new MeshIterData(Kind)) {                                                            \
        MStatus s = d_->attach(polyObject, component);                                            \
        if (ReturnStatus) *ReturnStatus = s;                                                      \
    }                                                                                             \
    Class::~Class() = default;                                                                    \
    bool Class::isDone(MStatus* ReturnStatus) {                                                   \
        return answer(ReturnStatus, true, d_->done());                                            \
    }                                                                                             \
    MStatus Class::next() {                                                                       \
        d_->advance();                                                                            \
        return MS::kSuccess;                                                                      \
    }                                                                                             \
    MStatus Class::reset() {                                                                      \
        d_->rewind();                                                                             \
        return MS::kSuccess;                                                                      \
    }                                                                                             \
    MStatus Class::reset(const MObject& polyObject) {                                             \
        return d_->attach(polyObject);                                                            \
    }                                                                                             \
    MStatus Class::reset(const MDagPath& polyObject, const MObject& component) {                  \
        return d_->attach(polyObject, component);                                                 \
    }                                                                                             \
    MStatus Class::setIndex(int index, int& prevIndex) {                                          \
        return d_->setIndex(index, prevIndex);                                                    \
    }                                                                                             \
    MObject Class::currentItem(MStatus* ReturnStatus) {                                           \
        MFn::Type t = Kind == IterKind::Vertex ? MFn::kMeshVertComponent                          \
                      : Kind == IterKind::Edge ? MFn::kMeshEdgeComponent                          \
                                               : MFn::kMeshPolygonComponent;                      \
        return answer(ReturnStatus, d_->onValid(),                                                \
                      d_->onValid() ? makeComponent(t, {d_->current}) : MObject::kNullObj);       \
    }
