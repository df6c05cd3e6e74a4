// One render of a model view: Maya's background, the visible meshes in the view's display style,
// the selection's highlights and the hilited objects' components, the panel's post-render callbacks,
// then the swap. Meshes are drawn from buffer objects kept until the mesh changes (mesh_buffers.h).
//
// Colours, as Maya's defaults show them: background grey 0.631; dormant wireframe black; the lead
// object (last selected) light green, other selected objects white; hilited objects (component mode)
// light blue, their vertices purple and selected vertices yellow, selected edges and faces orange,
// face centres (non-shaded styles) dark blue. Shaded meshes are lambert1 grey (diffuse 0.5) lit by a
// light at the camera. A selected or hilited object drawn shaded gets its wireframe over the shading.
//
// Per mesh: objects with visibility 0 (on the shape or above it), members of hidden display layers
// and intermediate objects are not drawn. "backfaceCulling" (bck) above 0 culls back faces: shaded faces are culled, and in wireframe
// the culled faces go to the depth buffer first so that the edges and components behind the front
// faces are hidden. "displaySmoothMesh" (dsm) 1 or 2 with "displayResolution" (dr) at least 2 draws
// the Catmull-Clark smoothing of "smoothLevel" (lev, 1 .. 4) levels instead of the mesh; dsm 1 adds
// the cage's wireframe. Components are always those of the cage.
#include "mesh_buffers.h"

#include <maya/MSelectionList.h>

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "../messages.h"
#include "../nodes.h"
#include "../scene/camera_math.h"
#include "../scene/mesh_data.h"
#include "../scene/mesh_smooth.h"
#include "../scene/graph.h"
#include "../scene/scene.h"
#include "../scene/selection_data.h"
#include "../selection/select_types.h"
#include "view_state.h"

namespace mayasim {
namespace detail {

namespace {

struct Colour {
    float r, g, b, a;
};
const Colour kBackground = {0.631f, 0.631f, 0.631f, 1};
const Colour kDormantWire = {0, 0, 0, 1};
const Colour kLeadWire = {0.263f, 1.0f, 0.639f, 1};
const Colour kActiveWire = {1, 1, 1, 1};
const Colour kHiliteWire = {0.263f, 0.769f, 1.0f, 1};
const Colour kVertex = {0.588f, 0.0f, 0.757f, 1};
const Colour kSelectedVertex = {1, 1, 0, 1};
const Colour kSelectedEdge = {1, 0.5f, 0, 1};
const Colour kSelectedFace = {1, 0.5f, 0, 0.5f};
const Colour kFaceCentre = {0.0f, 0.0f, 0.545f, 1};
const float kLambertDiffuse[4] = {0.5f, 0.5f, 0.5f, 1};

void colour(const Colour& c) {
    glColor4f(c.r, c.g, c.b, c.a);
}

struct MeshEntry {
    const MeshData* data = nullptr;
    unsigned long long topologyVersion = 0;
    bool stale = true;
    MeshBuffers base;
    int smoothLevels = 0;  // levels of `smooth`; 0 when none is built
    bool smoothStale = true;
    MeshData smoothed;
    MeshBuffers smooth;

    void release() {
        base.release();
        smooth.release();
        smoothed = MeshData();
        smoothLevels = 0;
        smoothStale = stale = true;
    }
};

struct RenderCache {
    std::unordered_map<const SceneNode*, MeshEntry> meshes;
    GLuint stream = 0;    // indices of selected components, refilled for each draw
    GLuint boxEdges = 0;  // the 24 indices of a box's 12 edges
};

RenderCache& renderCache() {
    static RenderCache* c = new RenderCache;
    return *c;
}

MeshEntry& entryFor(const SceneNode* shape) {
    MeshEntry& e = renderCache().meshes[shape];
    const MeshData* d = shape->mesh.get();
    if (e.stale || e.data != d || e.topologyVersion != d->topologyVersion || e.base.empty()) {
        e.base.build(*d);
        e.data = d;
        e.topologyVersion = d->topologyVersion;
        e.stale = false;
        e.smoothStale = true;
    }
    return e;
}

MeshBuffers& smoothFor(MeshEntry& e, int levels) {
    if (e.smoothStale || e.smoothLevels != levels) {
        subdivideMesh(*e.data, levels, e.smoothed);
        e.smooth.build(e.smoothed);
        e.smoothLevels = levels;
        e.smoothStale = false;
    }
    return e.smooth;
}

// Drops the buffers of meshes that are gone.
void sweepCache() {
    auto& meshes = renderCache().meshes;
    for (auto it = meshes.begin(); it != meshes.end();) {
        const SceneNode* n = it->first;
        if (!n->alive || !n->mesh) {
            it->second.release();
            it = meshes.erase(it);
        } else {
            ++it;
        }
    }
}

double attr(const SceneNode* n, const char* name, double fallback = 0) {
    double v = fallback;
    return getAttr(n, name, v) ? v : fallback;
}

enum class Status { Dormant, Active, Lead };

struct Item {
    SceneNode* shape = nullptr;
    MMatrix world;
    Status status = Status::Dormant;
    bool hilited = false;
    int culling = 0;
    int smoothLevels = 0;                     // 0: the mesh itself
    bool cage = false;                        // the cage's wireframe over the smoothing
    std::vector<int> vertices, edges, faces;  // selected components
};

bool visible(const SceneNode* shape) {
    if (attr(shape, "intermediateObject") != 0) return false;
    for (const SceneNode* n = shape; n; n = n->parent)
        if (n->dag && attr(n, "visibility", 1) == 0) return false;
    return !hiddenByDisplayLayer(shape);
}

std::vector<Item> drawItems() {
    const SelectionData& active = SelectionData::of(activeList());
    const SelectionData& hilite = SelectionData::of(hiliteList());
    std::unordered_set<const SceneNode*> selected, hilited;
    const SceneNode* lead = nullptr;
    for (const SelectionItem& s : active.items)
        if (s.componentType == MFn::kInvalid && s.node) {
            selected.insert(s.node);
            lead = s.node;
        }
    for (const SelectionItem& s : hilite.items)
        if (s.node) hilited.insert(s.node);

    std::vector<Item> items;
    for (SceneNode* n : allNodes()) {
        if (n->apiType != MFn::kMesh || !n->mesh || !visible(n)) continue;
        evaluateShape(n);
        Item item;
        item.shape = n;
        item.world = worldMatrix(n);
        for (const SceneNode* p = n; p; p = p->parent) {
            if (p == lead) item.status = Status::Lead;
            if (item.status == Status::Dormant && selected.count(p)) item.status = Status::Active;
            if (hilited.count(p)) item.hilited = true;
        }
        item.culling = static_cast<int>(attr(n, "backfaceCulling"));
        if (attr(n, "displaySmoothMesh") != 0 && attr(n, "displayResolution", 2) >= 2) {
            item.smoothLevels = std::clamp(static_cast<int>(attr(n, "smoothLevel", 2)), 1, 4);
            item.cage = attr(n, "displaySmoothMesh") == 1;
        }
        if (item.hilited)
            for (const SelectionItem& s : active.items) {
                if (s.node != n) continue;
                if (s.componentType == MFn::kMeshVertComponent) item.vertices = s.component.elements;
                if (s.componentType == MFn::kMeshEdgeComponent) item.edges = s.component.elements;
                if (s.componentType == MFn::kMeshPolygonComponent) item.faces = s.component.elements;
            }
        items.push_back(std::move(item));
    }
    return items;
}

void useVertices(GLuint buffer, bool normals, GLsizei stride = 6 * sizeof(float)) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, stride, nullptr);
    if (normals) {
        glEnableClientState(GL_NORMAL_ARRAY);
        glNormalPointer(GL_FLOAT, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
    } else {
        glDisableClientState(GL_NORMAL_ARRAY);
    }
}

// Draws `indices` of the given primitive from the bound vertex buffer through the stream buffer.
void drawStream(GLenum mode, const std::vector<unsigned>& indices) {
    if (indices.empty()) return;
    GLuint& stream = renderCache().stream;
    if (!stream) glGenBuffers(1, &stream);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, stream);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(unsigned)),
                 indices.data(), GL_STREAM_DRAW);
    glDrawElements(mode, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT, nullptr);
}

void drawEdges(const MeshBuffers& m) {
    useVertices(m.vertices, false);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.edges);
    glDrawElements(GL_LINES, m.edgeIndexCount, GL_UNSIGNED_INT, nullptr);
}

void drawFaces(const MeshBuffers& m, bool normals) {
    useVertices(m.vertices, normals);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.triangles);
    glDrawElements(GL_TRIANGLES, m.triangleIndexCount, GL_UNSIGNED_INT, nullptr);
}

void drawBox(const MeshBuffers& m) {
    GLuint& edges = renderCache().boxEdges;
    if (!edges) {
        const unsigned ids[24] = {0, 1, 1, 2, 2, 3, 3, 0, 4, 5, 5, 6, 6, 7, 7, 4, 0, 4, 1, 5, 2, 6, 3, 7};
        glGenBuffers(1, &edges);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, edges);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof ids, ids, GL_STATIC_DRAW);
    }
    useVertices(m.box, false, 3 * sizeof(float));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, edges);
    glDrawElements(GL_LINES, 24, GL_UNSIGNED_INT, nullptr);
}

void setUpLighting() {
    // A directional light at the camera: its position is given in eye space.
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    const float position[4] = {0, 0, 1, 0}, white[4] = {1, 1, 1, 1}, black[4] = {0, 0, 0, 1};
    const float ambient[4] = {0.2f, 0.2f, 0.2f, 1};
    glLightfv(GL_LIGHT0, GL_POSITION, position);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, white);
    glLightfv(GL_LIGHT0, GL_SPECULAR, black);
    glLightfv(GL_LIGHT0, GL_AMBIENT, black);
    glPopMatrix();
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_TRUE);
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, kLambertDiffuse);
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, kLambertDiffuse);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, black);
    glEnable(GL_LIGHT0);
    glEnable(GL_NORMALIZE);
}

void drawShaded(const MeshData& data, MeshBuffers& m, bool flat) {
    glEnable(GL_LIGHTING);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1, 1);
    if (flat) {
        m.buildFlat(data);
        glShadeModel(GL_FLAT);
        useVertices(m.flat, true);
        glDrawArrays(GL_TRIANGLES, 0, m.triangleIndexCount);
        glShadeModel(GL_SMOOTH);
    } else if (m.hard) {
        useVertices(m.hard, true);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.hardTriangles);
        glDrawElements(GL_TRIANGLES, m.triangleIndexCount, GL_UNSIGNED_INT, nullptr);
    } else {
        drawFaces(m, true);
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_LIGHTING);
}

// The faces into the depth buffer only, so that what lies behind them is hidden.
void drawDepthOnly(const MeshBuffers& m) {
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1, 1);
    drawFaces(m, false);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

void drawComponents(const Item& item, MeshEntry& e, bool shaded) {
    const MeshBuffers& m = e.base;
    const MeshTopology& t = e.data->topo;
    // A hilited object shows the components of the mask whatever the selection mode.
    ComponentKinds kinds = componentMask();
    if (kinds.face && !item.faces.empty()) {
        std::vector<unsigned> ids;
        // The fan of each selected polygon, as the triangle buffer holds it.
        for (int f : item.faces) {
            if (f < 0 || f >= m.faceCount) continue;
            int begin = t.faceStart[f], end = t.faceStart[f + 1];
            for (int c = begin + 1; c + 1 < end; ++c)
                ids.insert(ids.end(), {unsigned(t.faceVerts[begin]), unsigned(t.faceVerts[c]),
                                       unsigned(t.faceVerts[c + 1])});
        }
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        colour(kSelectedFace);
        useVertices(m.vertices, false);
        drawStream(GL_TRIANGLES, ids);
        glDisable(GL_BLEND);
    }
    if (kinds.face && !shaded) {
        e.base.buildCentres(*e.data);
        glPointSize(4);
        colour(kFaceCentre);
        useVertices(m.centres, false, 3 * sizeof(float));
        glDrawArrays(GL_POINTS, 0, m.faceCount);
    }
    if (kinds.edge && !item.edges.empty()) {
        std::vector<unsigned> ids;
        for (int edge : item.edges) {
            if (edge < 0 || edge >= t.numEdges()) continue;
            ids.push_back(static_cast<unsigned>(t.edgeVerts[2 * edge]));
            ids.push_back(static_cast<unsigned>(t.edgeVerts[2 * edge + 1]));
        }
        glLineWidth(2);
        colour(kSelectedEdge);
        useVertices(m.vertices, false);
        drawStream(GL_LINES, ids);
        glLineWidth(1);
    }
    if (kinds.vertex) {
        glPointSize(4);
        colour(kVertex);
        useVertices(m.vertices, false);
        glDrawArrays(GL_POINTS, 0, m.vertexCount);
        std::vector<unsigned> ids;
        for (int v : item.vertices)
            if (v >= 0 && v < m.vertexCount) ids.push_back(static_cast<unsigned>(v));
        glPointSize(5);
        colour(kSelectedVertex);
        drawStream(GL_POINTS, ids);
    }
    glPointSize(1);
}

void drawItem(const Item& item, M3dView::DisplayStyle style) {
    MeshEntry& e = entryFor(item.shape);
    MeshBuffers& drawn = item.smoothLevels ? smoothFor(e, item.smoothLevels) : e.base;
    const MeshData& drawnData = item.smoothLevels ? e.smoothed : *e.data;
    const bool shaded = style == M3dView::kGouraudShaded || style == M3dView::kFlatShaded;
    const Colour& wire = item.hilited                    ? kHiliteWire
                         : item.status == Status::Lead   ? kLeadWire
                         : item.status == Status::Active ? kActiveWire
                                                         : kDormantWire;
    glPushMatrix();
    glMultMatrixd(&item.world.matrix[0][0]);
    if (item.culling > 0) {
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
    } else {
        glDisable(GL_CULL_FACE);
    }
    switch (style) {
        case M3dView::kBoundingBox:
            colour(wire);
            drawBox(drawn);
            break;
        case M3dView::kPoints:
            glPointSize(3);
            colour(wire);
            useVertices(drawn.vertices, false);
            glDrawArrays(GL_POINTS, 0, drawn.vertexCount);
            glPointSize(1);
            break;
        case M3dView::kWireFrame:
            if (item.culling > 0) drawDepthOnly(drawn);
            colour(wire);
            drawEdges(drawn);
            break;
        case M3dView::kGouraudShaded:
        case M3dView::kFlatShaded:
            drawShaded(drawnData, drawn, style == M3dView::kFlatShaded);
            if (item.hilited || item.status != Status::Dormant) {
                colour(wire);
                drawEdges(drawn);
            }
            break;
    }
    if (item.cage && style != M3dView::kBoundingBox) {
        colour(wire);
        drawEdges(e.base);
    }
    if (item.hilited && style != M3dView::kBoundingBox) drawComponents(item, e, shaded);
    glDisable(GL_CULL_FACE);
    glPopMatrix();
}

void loadCamera(const View& v) {
    SceneNode* cam = cameraShape(v);
    MMatrix p = cam ? projectionOf(cam, v.width, v.height) : MMatrix();
    MMatrix mv = cam ? modelViewOf(cam) : MMatrix();
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixd(&p.matrix[0][0]);
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixd(&mv.matrix[0][0]);
}

void unbindBuffers() {
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

void drawScene(const View& v) {
    glViewport(0, 0, v.width, v.height);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(kBackground.r, kBackground.g, kBackground.b, 1);
    glClearDepth(1);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!cameraShape(v)) return;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    setUpLighting();
    for (const Item& item : drawItems()) drawItem(item, v.style);
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    unbindBuffers();
}

GLint stackDepth(GLenum which) {
    GLint d = 0;
    glGetIntegerv(which, &d);
    return d;
}

}  // namespace

void noteMeshChanged(const SceneNode* shape) {
    auto& meshes = renderCache().meshes;
    auto it = meshes.find(shape);
    if (it != meshes.end()) {
        it->second.stale = true;
        it->second.smoothStale = true;
    }
}

void releaseSceneBuffers() {
    SavedContext saved;
    View* any = nullptr;
    for (auto& v : viewList())
        if (v->context) any = v.get();
    if (!any || !makeViewCurrent(*any, &saved)) return;
    RenderCache& c = renderCache();
    for (auto& [node, e] : c.meshes) e.release();
    c.meshes.clear();
    if (c.stream) glDeleteBuffers(1, &c.stream);
    if (c.boxEdges) glDeleteBuffers(1, &c.boxEdges);
    c.stream = c.boxEdges = 0;
    restoreContext(saved);
}

void renderView(View& v) {
    if (!v.context || v.rendering) return;
    SavedContext saved;
    if (!makeViewCurrent(v, &saved)) return;
    v.rendering = true;
    v.dirty = false;
    ++v.record.renders;
    sweepCache();

    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
    glMatrixMode(GL_MODELVIEW);
    loadCamera(v);
    drawScene(v);
    glPopClientAttrib();
    glPopAttrib();
    unbindBuffers();
    glViewport(0, 0, v.width, v.height);
    loadCamera(v);

    // The current tool's manipulators, after the scene; what they change is put back before the
    // post-render callbacks run.
    {
        M3dView view;
        M3dView::get3dView(static_cast<unsigned>(indexOfView(&v)), view);
        const GLint projectionDepth = stackDepth(GL_PROJECTION_STACK_DEPTH);
        const GLint modelViewDepth = stackDepth(GL_MODELVIEW_STACK_DEPTH);
        glPushAttrib(GL_ALL_ATTRIB_BITS);
        glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
        glMatrixMode(GL_MODELVIEW);
        drawContextManipulators(view, v.style);
        if (!viewContextIsCurrent(v)) makeViewCurrent(v, nullptr);
        glPopClientAttrib();
        glPopAttrib();
        glMatrixMode(GL_PROJECTION);
        while (stackDepth(GL_PROJECTION_STACK_DEPTH) > projectionDepth) glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
        while (stackDepth(GL_MODELVIEW_STACK_DEPTH) > modelViewDepth) glPopMatrix();
        unbindBuffers();
        glViewport(0, 0, v.width, v.height);
        loadCamera(v);
    }

    // The plug-ins' drawing: each callback finds the state as it was before the render (the camera
    // matrices loaded, GL_BACK the draw buffer) and whatever it changes is put back after it.
    std::string panel = v.panel;
    GLint attribDepth = 0, clientDepth = 0, projectionDepth = 0, modelViewDepth = 0;
    fireViewPostRenderCallbacks(panel, [&](bool before) {
        if (before) {
            attribDepth = stackDepth(GL_ATTRIB_STACK_DEPTH);
            clientDepth = stackDepth(GL_CLIENT_ATTRIB_STACK_DEPTH);
            projectionDepth = stackDepth(GL_PROJECTION_STACK_DEPTH);
            modelViewDepth = stackDepth(GL_MODELVIEW_STACK_DEPTH);
            glPushAttrib(GL_ALL_ATTRIB_BITS);
            glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
            glMatrixMode(GL_MODELVIEW);
            return;
        }
        if (!viewContextIsCurrent(v)) makeViewCurrent(v, nullptr);  // a callback switched contexts
        while (stackDepth(GL_ATTRIB_STACK_DEPTH) > attribDepth + 1) glPopAttrib();
        while (stackDepth(GL_CLIENT_ATTRIB_STACK_DEPTH) > clientDepth + 1) glPopClientAttrib();
        if (stackDepth(GL_ATTRIB_STACK_DEPTH) > attribDepth) glPopAttrib();
        if (stackDepth(GL_CLIENT_ATTRIB_STACK_DEPTH) > clientDepth) glPopClientAttrib();
        glMatrixMode(GL_PROJECTION);
        while (stackDepth(GL_PROJECTION_STACK_DEPTH) > projectionDepth) glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
        while (stackDepth(GL_MODELVIEW_STACK_DEPTH) > modelViewDepth) glPopMatrix();
        unbindBuffers();
        glUseProgram(0);
        glViewport(0, 0, v.width, v.height);
        loadCamera(v);
    });
    while (glGetError() != GL_NO_ERROR) {
    }
    swapViewBuffers(v);
    v.rendering = false;
    restoreContext(saved);
}

}  // namespace detail
}  // namespace mayasim
