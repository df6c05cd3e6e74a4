// The history nodes of the interactive modelling operations and the MEL commands that make them.
#include "operation_nodes.h"

#include <maya/MFn.h>

#include <algorithm>
#include <set>
#include <vector>

#include "../core.h"
#include "../selection/user_selection.h"
#include "../undo.h"
#include "graph.h"
#include "mel_args.h"
#include "merge_vertices.h"
#include "operation_geometry.h"
#include "scene.h"
#include "scene_commands.h"
#include "selection_data.h"
#include "string_attributes.h"

namespace mayasim {
namespace detail {

namespace {

// Each table that opens with this macro writes the comma after it itself, as the expansion ends
// without one. The `true` of "inputComponents" marks an array: setDefaults gives it no entry of
// its own, and its elements appear when makeOperationNodes writes them.
#define MESH_PORTS                                                                                        \
    {"inputPolymesh", "ip", GraphKind::Mesh, false, {}}, {"output", "out", GraphKind::Mesh, false, {}}, { \
        "caching", "cch", GraphKind::Int, false, {}                                                       \
    }                                                                                                     \
    , {"inputComponents", "ics", GraphKind::Int, true, {}}
// The pivots are not part of topologyKey, so with caching on a change of one counts as a change
// that only places points.
#define PIVOTS                                                                                          \
    {"pivotX", "pvx", GraphKind::Number, false, {}}, {"pivotY", "pvy", GraphKind::Number, false, {}}, { \
        "pivotZ", "pvz", GraphKind::Number, false, {}                                                   \
    }

// "inputCurve" holds the name it was given (string_attributes.h): the stand-in has no curves.
const GraphAttr kExtrudeFacetAttrs[] = {MESH_PORTS,
                                        PIVOTS,
                                        {"inputCurve", "inc", GraphKind::Number, false, {}},
                                        {"localTranslateZ", "ltz", GraphKind::Number, false, {}},
                                        {"divisions", "d", GraphKind::Int, false, {}},
                                        {"offset", "off", GraphKind::Number, false, {}},
                                        {"keepFacesTogether", "kft", GraphKind::Int, false, {}}};
// The command has no flag for the translation, so a new node starts with all three values at 0 and
// the move comes from later writes to its attributes.
const GraphAttr kExtrudeEdgeAttrs[] = {MESH_PORTS,
                                       PIVOTS,
                                       {"translateX", "tx", GraphKind::Number, false, {}},
                                       {"translateY", "ty", GraphKind::Number, false, {}},
                                       {"translateZ", "tz", GraphKind::Number, false, {}},
                                       {"keepFacesTogether", "kft", GraphKind::Int, false, {}}};
const GraphAttr kExtrudeVertexAttrs[] = {MESH_PORTS,
                                         {"width", "w", GraphKind::Number, false, {}},
                                         {"length", "l", GraphKind::Number, false, {}},
                                         {"divisions", "d", GraphKind::Int, false, {}}};
// The command also takes "mergeVertices" and "angleTolerance", which have no attribute here: their
// rows in operationTypes carry a null attribute name.
const GraphAttr kBevelAttrs[] = {MESH_PORTS,
                                 {"offset", "o", GraphKind::Number, false, {}},
                                 {"segments", "sg", GraphKind::Int, false, {}},
                                 {"offsetAsFraction", "oaf", GraphKind::Int, false, {}}};
// The twist is an angle: kept in radians, shown in degrees by MEL.
const GraphAttr kBridgeAttrs[] = {MESH_PORTS,
                                  {"twist", "twt", GraphKind::Angle, false, {}},
                                  {"taper", "tp", GraphKind::Number, false, {}},
                                  {"divisions", "dv", GraphKind::Int, false, {}},
                                  {"bridgeOffset", "bo", GraphKind::Int, false, {}},
                                  {"curveType", "ctp", GraphKind::Int, false, {}}};

#undef MESH_PORTS
#undef PIVOTS

// One row describes an operation completely: the command registration, the node's creation, the
// choice of components and the attribute lookup all read it. A new operation needs a row here, its
// defaults in setDefaults, its faces' attributes in topologyKey and a branch in build(), where a
// type without one falls through to the bridge.
struct OperationType {
    const char* command;   // also the node type
    const char* nodeBase;  // Maya names the nodes after it
    int apiType;
    MFn::Type components;  // the component type it works on; kInvalid: any
    const GraphAttr* attrs;
    // The pointer above loses the table's length, so the two are set together, the count through
    // countOf.
    size_t attrCount;
    // Command flags and the attribute each sets (null: accepted, nothing set).
    std::vector<std::pair<FlagSpec, const char*>> flags;
};

// Takes the table by reference so that its length is deduced; a plain pointer does not compile
// here, which keeps a wrong count out of the rows.
template <size_t N>
constexpr size_t countOf(const GraphAttr (&)[N]) {
    return N;
}

// Built at the first call and never freed, so pointers to its rows stay valid for the life of the
// process. The registered commands and the results of operationType and operationNodeAttribute
// rely on that.
const std::vector<OperationType>& operationTypes() {
    static const auto* types = new std::vector<OperationType>{
        {"polyExtrudeFacet",
         "polyExtrudeFace",
         400,
         MFn::kMeshPolygonComponent,
         kExtrudeFacetAttrs,
         countOf(kExtrudeFacetAttrs),
         {{{"kft", "keepFacesTogether", 1}, "keepFacesTogether"},
          {{"ltz", "localTranslateZ", 1}, "localTranslateZ"},
          {{"d", "divisions", 1}, "divisions"},
          {{"off", "offset", 1}, "offset"},
          {{"inc", "inputCurve", 1}, nullptr}}},
        {"polyExtrudeEdge",
         "polyExtrudeEdge",
         768,
         MFn::kMeshEdgeComponent,
         kExtrudeEdgeAttrs,
         countOf(kExtrudeEdgeAttrs),
         {{{"kft", "keepFacesTogether", 1}, "keepFacesTogether"}}},
        {"polyExtrudeVertex",
         "polyExtrudeVertex",
         899,
         MFn::kMeshVertComponent,
         kExtrudeVertexAttrs,
         countOf(kExtrudeVertexAttrs),
         {{{"w", "width", 1}, "width"},
          {{"l", "length", 1}, "length"},
          {{"d", "divisions", 1}, "divisions"}}},
        {"polyBevel",
         "polyBevel",
         389,
         MFn::kInvalid,
         kBevelAttrs,
         countOf(kBevelAttrs),
         {{{"sg", "segments", 1}, "segments"},
          {{"o", "offset", 1}, "offset"},
          {{"oaf", "offsetAsFraction", 1}, "offsetAsFraction"},
          {{"mv", "mergeVertices", 1}, nullptr},
          {{"at", "angleTolerance", 1}, nullptr}}},
        {"polyBridgeEdge",
         "polyBridgeEdge",
         963,
         MFn::kMeshEdgeComponent,
         kBridgeAttrs,
         countOf(kBridgeAttrs),
         {{{"dv", "divisions", 1}, "divisions"},
          {{"twt", "twist", 1}, "twist"},
          {{"tp", "taper", 1}, "taper"},
          {{"bo", "bridgeOffset", 1}, "bridgeOffset"},
          {{"ctp", "curveType", 1}, "curveType"}}},
    };
    return *types;
}

// The match is exact and case-sensitive, on the node type and not on the base of the node's name:
// "polyExtrudeFacet" is found, "polyExtrudeFace" is not.
const OperationType* operationType(const std::string& typeName) {
    for (const OperationType& t : operationTypes())
        if (typeName == t.command) return &t;
    return nullptr;
}

// Maya's defaults of each node, as the nodes start before the command's flags. Every plain value
// has an entry from the start (0 unless given here), so later writes never add one.
void setDefaults(SceneNode* node, const OperationType& type) {
    // Mesh plugs live in meshAttrs and texts are set through setStringAttr, so neither gets a
    // number here. The full set of entries matters to the cache in operation_geometry.cpp: it
    // compares the number of attributes, and a write that added one would force a rebuild even
    // when only points move.
    for (size_t i = 0; i < type.attrCount; ++i) {
        const GraphAttr& a = type.attrs[i];
        if (!a.array && a.kind != GraphKind::Mesh && !isStringAttribute(node, a.longName))
            node->attrs[a.longName] = 0;
    }
    // These follow the loop because they replace its zeros; the command's flags are written later
    // still and win over both. A bevel's "offsetAsFraction" stays 0, so its 0.2 is a distance
    // until that is switched on.
    const std::string& t = node->typeName;
    if (t == "polyExtrudeFacet") node->attrs["divisions"] = 1, node->attrs["keepFacesTogether"] = 1;
    if (t == "polyExtrudeEdge") node->attrs["keepFacesTogether"] = 1;
    if (t == "polyExtrudeVertex") node->attrs["width"] = 0.5, node->attrs["divisions"] = 1;
    if (t == "polyBevel") node->attrs["offset"] = 0.2, node->attrs["segments"] = 1;
    if (t == "polyBridgeEdge") node->attrs["taper"] = 1, node->attrs["curveType"] = 0;
}

// The ids of the components of `type` the items name on `shape` (every one of a whole object),
// ascending.
std::vector<int> componentIds(const std::vector<SelectionItem>& items, const SceneNode* shape,
                              const OperationType& type) {
    // The shape must have a mesh; makeOperationNodes drops the shapes without one before it calls
    // this.
    const MeshTopology& topo = shape->mesh->topo;
    // An operation that takes any component stores edge ids, so the kind counted and compared
    // below is the edge.
    const MFn::Type kind = type.components == MFn::kInvalid ? MFn::kMeshEdgeComponent : type.components;
    const int total = kind == MFn::kMeshPolygonComponent ? topo.numFaces()
                      : kind == MFn::kMeshEdgeComponent  ? topo.numEdges()
                                                         : topo.numVertices;
    // The set gives the ascending order and drops ids that several items name.
    std::set<int> ids;
    for (const SelectionItem& item : items) {
        if (shapeOf(item.node) != shape) continue;
        // A component type of kInvalid is a whole object, and a completeCount of 0 or more a
        // complete component, which need not list its elements. The range comes from the shape's
        // topology, so the ids fit the mesh as it is now.
        if (item.componentType == MFn::kInvalid || item.component.completeCount >= 0) {
            if (item.componentType == MFn::kInvalid || item.componentType == kind)
                for (int i = 0; i < total; ++i) ids.insert(i);
            continue;
        }
        // Faces given to an operation on any component stand for their edges.
        if (type.components == MFn::kInvalid && item.componentType == MFn::kMeshPolygonComponent) {
            // The corners of face f run from faceStart[f] up to faceStart[f + 1], and faceEdges
            // names the edge of each. Two quads that share an edge have 8 corners but give 7 ids,
            // as the set keeps the shared one once.
            for (int f : item.component.elements)
                if (f >= 0 && f < topo.numFaces())
                    for (int c = topo.faceStart[f]; c < topo.faceStart[f + 1]; ++c) ids.insert(topo.faceEdges[c]);
            continue;
        }
        if (item.componentType != kind) continue;
        // Ids that the mesh does not have are dropped here, so the node records only components
        // that exist when it is made.
        for (int e : item.component.elements)
            if (e >= 0 && e < total) ids.insert(e);
    }
    return std::vector<int>(ids.begin(), ids.end());
}

// A bridge also takes two face regions: it deletes them and bridges the holes' borders.
bool takesFaceRegions(const OperationType& type, const SelectionItem& item) {
    return std::string(type.command) == "polyBridgeEdge" && item.componentType == MFn::kMeshPolygonComponent;
}

// The faces the items name on `shape` for a bridge, ascending.
std::vector<int> regionFaces(const std::vector<SelectionItem>& items, const SceneNode* shape,
                             const OperationType& type) {
    // For the other operations no item passes takesFaceRegions, so the result is empty and their
    // nodes get no "inputFaces" elements. A whole object given to a bridge is not a face component
    // either: it counts through its edges in componentIds.
    std::set<int> ids;
    const int total = shape->mesh->topo.numFaces();
    for (const SelectionItem& item : items) {
        if (shapeOf(item.node) != shape || !takesFaceRegions(type, item)) continue;
        if (item.component.completeCount >= 0)
            for (int f = 0; f < total; ++f) ids.insert(f);
        for (int f : item.component.elements)
            if (f >= 0 && f < total) ids.insert(f);
    }
    return std::vector<int>(ids.begin(), ids.end());
}

// What the command selects once its nodes computed: the new edges of an edge extrusion, the tips of
// a vertex extrusion. False when it keeps the selection.
bool selectionAfter(const std::vector<HistoryInsertion>& made, MSelectionList& after) {
    // operationSelection answers from the node's last compute, so the nodes must already be in the
    // history and evaluated when this runs.
    bool changes = false;
    for (const HistoryInsertion& s : made) {
        std::vector<int> edges, vertices;
        // A node with nothing to select adds nothing. When another node does have something,
        // `after` holds that alone and replaces the whole selection.
        if (!operationSelection(s.node, edges, vertices) || (edges.empty() && vertices.empty())) continue;
        changes = true;
        SelectionItem item;
        item.node = s.shape;
        item.componentType = edges.empty() ? MFn::kMeshVertComponent : MFn::kMeshEdgeComponent;
        item.component.type = item.componentType;
        // Edges win when a node reports both kinds, in step with the component type chosen above.
        for (int id : edges.empty() ? vertices : edges)
            if (id >= 0) item.component.add(id);
        SelectionData::of(after).apply(item, MSelectionList::kMergeNormal);
    }
    return changes;
}

// The words are matched in lower case only; anything else must parse as a number, or the caller
// reports the flag as an error. "off" gives 0 and "on" gives 1.
bool flagValue(const std::string& word, double& value) {
    if (word == "true" || word == "on" || word == "yes") return value = 1, true;
    if (word == "false" || word == "off" || word == "no") return value = 0, true;
    return parseNumber(word, value);
}

// A new bridge pairs its loops as the user sees them now (the shape's tweaks added) and keeps that
// pairing: later changes upstream place its points but do not twist its faces.
void alignBridge(const HistoryInsertion& s) {
    // Runs after the node has its components and faces, which decide the two groups, and before
    // the node enters the history, while the shape still shows the mesh the user sees. Without an
    // upstream plug the input is the mesh makeOperationNodes has just put on the node.
    ConstMeshDataPtr input = s.upstream ? readMeshPlug(s.upstream, s.upstreamKey) : nullptr;
    if (!s.upstream) {
        auto own = s.node->meshAttrs.find("inputPolymesh");
        if (own != s.node->meshAttrs.end()) input = own->second;
    }
    evaluateShape(s.shape);
    // The faces come from the input and the positions from the evaluated shape, so tweaks count in
    // the pairing. If either mesh is absent the attribute is not written, and topologyKey reads it
    // as 0. The entry is added before the node's first compute, so it does not upset the cache's
    // attribute count.
    if (input && s.shape->mesh)
        s.node->attrs[kBridgeAlignmentAttr] = bridgeAlignment(s.node, *input, s.shape->mesh->points);
}

// Makes one node per mesh of the items for `type`, answers their names. False, with the error
// reported and nothing made, when no mesh (or no component of the type) is given.
bool makeOperationNodes(mel::Interpreter& in, const mel::Call& call, const OperationType& type,
                        const std::vector<SelectionItem>& items, const std::map<std::string, double>& values,
                        const std::map<std::string, std::string>& texts, mel::Value& result) {
    // A shape named by several items is listed once, in the order of its first fitting item: edges
    // 3 and 7 given as two items of one mesh make one node, not two.
    std::vector<SceneNode*> shapes;
    for (const SelectionItem& item : items) {
        SceneNode* shape = shapeOf(item.node);
        if (!shape || !shape->mesh || shape->apiType != MFn::kMesh) continue;
        const bool fits = type.components == MFn::kInvalid || item.componentType == MFn::kInvalid ||
                          item.componentType == type.components || takesFaceRegions(type, item);
        if (fits && std::find(shapes.begin(), shapes.end(), shape) == shapes.end()) shapes.push_back(shape);
    }
    // Checked before the first createNode, so a failed command leaves the scene as it was.
    if (shapes.empty()) {
        in.error(call.name + ": no polygon components of the operation were given.");
        return false;
    }
    // `made`, `own` and `tweaks` run in parallel, one entry per shape, and the undo step reads
    // them by the same index. Each pass of the loop must add to all three.
    std::vector<HistoryInsertion> made;
    // A shape without history keeps the last mesh it received when the node leaves: it gets its own
    // mesh back from here.
    std::vector<MeshDataPtr> own;
    // The shapes' tweaks, which their nodes took over.
    std::vector<std::map<std::string, double>> tweaks;
    std::vector<std::string> names;
    for (SceneNode* shape : shapes) {
        HistoryInsertion s{shape, createNode(type.command, std::string(type.nodeBase) + "#", nullptr), nullptr, ""};
        s.node->apiType = static_cast<MFn::Type>(type.apiType);
        setDefaults(s.node, type);
        // Written over the defaults, so a flag given to the command wins.
        for (const auto& [attr, value] : values) s.node->attrs[attr] = value;
        for (const auto& [attr, text] : texts) setStringAttr(s.node, attr, text);
        // The node keeps these elements in the order of their keys as text, where "[10]" comes
        // before "[2]". That does no harm, because nodeComponentIds and nodeFaceIds sort the ids
        // by number when they read them.
        const std::vector<int> ids = componentIds(items, shape, type);
        for (size_t i = 0; i < ids.size(); ++i)
            s.node->attrs["inputComponents[" + std::to_string(i) + "]"] = ids[i];
        const std::vector<int> faces = regionFaces(items, shape, type);
        for (size_t i = 0; i < faces.size(); ++i)
            s.node->attrs[std::string(kBridgeFacesAttr) + "[" + std::to_string(i) + "]"] = faces[i];
        // Stays null for a shape with an upstream plug, whose mesh comes back through the
        // connection on undo.
        own.push_back(nullptr);
        // Without a source for "inMesh" the node has nothing to read from, so it carries the input
        // itself, without the tweaks, which it takes over separately below. The copy kept for undo
        // is a mesh of its own, so later changes to the shape's mesh do not reach it.
        if (!sourceOf(shape, "inMesh", s.upstream, s.upstreamKey)) {
            s.upstream = nullptr;
            s.node->meshAttrs["inputPolymesh"] = untweakedNodeInput(shape);
            own.back() = std::make_shared<MeshData>(*shape->mesh);
        }
        // Must come before the tweaks move to the node, since the pairing is measured on the shape
        // with its tweaks still on it.
        if (type.command == std::string("polyBridgeEdge")) alignBridge(s);
        tweaks.push_back(moveTweaksToNode(shape, s.node));
        s.node->dirty = true;
        // Connects and evaluates at once, so the node has its output before selectionAfter asks
        // for it.
        insertIntoHistory(s);
        made.push_back(s);
        names.push_back(s.node->name);
    }
    const MSelectionList before = activeList();
    MSelectionList after;
    const bool selects = selectionAfter(made, after);
    if (selects) setActiveList(after);
    // Both functions capture by value and hold the nodes by pointer. Undo detaches the nodes and
    // redo brings the same ones back, so their names and attributes survive the round trip.
    if (undoEnabledHere())
        recordUndoableChange(
            call.text.empty() ? call.name : call.text,
            [made, own, tweaks, before, selects] {
                // Backwards, so the changes come off in the reverse of the order they were made;
                // testing before the decrement lets the unsigned index stop after 0.
                for (size_t i = made.size(); i-- > 0;) {
                    takeOutOfHistory(made[i]);
                    // Follows takeOutOfHistory, which evaluates the shape: the kept mesh has to be
                    // the last one written to it.
                    if (own[i]) writeMeshPlug(made[i].shape, "outMesh", own[i]);
                    if (!tweaks[i].empty()) putTweaksBack(made[i].shape, tweaks[i]);
                }
                if (selects) setActiveList(before);
            },
            [made, after, selects] {
                for (const HistoryInsertion& s : made) {
                    // Undo put the tweaks back on the shape, so they leave it again before the
                    // node returns; otherwise they would be on the shape as well as taken over by
                    // the node.
                    takeTweaks(s.shape);
                    restoreNode(s.node);
                    insertIntoHistory(s);
                }
                if (selects) setActiveList(after);
            });
    result = stringArray(names);
    return true;
}

// Flags are read and checked in full before any node is made, so a bad value ends the command with
// an error and an unchanged scene.
bool operationCommand(mel::Interpreter& in, const mel::Call& call, const OperationType& type,
                      mel::Value& result) {
    std::vector<FlagSpec> specs = {{"ch", "constructionHistory", 1}};
    for (const auto& flag : type.flags) specs.push_back(flag.first);
    CommandArgs a;
    if (!parseCommandArgs(in, call, specs, a)) return false;
    std::map<std::string, double> values;
    std::map<std::string, std::string> texts;
    // The curve is a name and not a number, so it travels apart from `values`; its row in
    // operationTypes has a null attribute, which makes the loop below pass over it.
    if (a.has("inputCurve")) texts["inputCurve"] = a.text("inputCurve");
    for (const auto& [spec, attr] : type.flags) {
        // A flag with a null attribute is skipped before its value is parsed, so even a word that
        // is no number is accepted for it.
        if (!attr || !a.has(spec.longName)) continue;
        double v = 0;
        if (!flagValue(a.text(spec.longName), v)) {
            in.error(call.name + ": '" + a.text(spec.longName) + "' is not a value of -" + spec.longName);
            return false;
        }
        // Keyed by the attribute's long name, whichever form of the flag was typed: "-kft off"
        // stores 0 under "keepFacesTogether".
        values[attr] = v;
    }
    std::vector<SelectionItem> items;
    if (!commandTargets(in, call.name, a.positional, items)) return false;
    return makeOperationNodes(in, call, type, items, values, texts, result);
}

// The edges of one selection item: its own, those around its faces, or those at its vertices.
std::set<int> edgesOf(const SelectionItem& item, const SceneNode* shape) {
    // The shape must have a mesh, which the caller checks.
    const MeshTopology& topo = shape->mesh->topo;
    std::set<int> edges;
    std::vector<int> elements = item.component.elements;
    auto all = [](int n) {
        std::vector<int> v(n);
        for (int i = 0; i < n; ++i) v[i] = i;
        return v;
    };
    if (item.componentType == MFn::kInvalid) {
        const std::vector<int> every = all(topo.numEdges());
        return std::set<int>(every.begin(), every.end());
    }
    // A complete component is spelled out as the ids 0 to completeCount - 1; for edges and faces
    // the range checks below still drop those past the mesh.
    if (item.component.completeCount >= 0) elements = all(item.component.completeCount);
    for (int e : elements) {
        if (item.componentType == MFn::kMeshEdgeComponent && e >= 0 && e < topo.numEdges()) edges.insert(e);
        if (item.componentType == MFn::kMeshPolygonComponent && e >= 0 && e < topo.numFaces())
            for (int c = topo.faceStart[e]; c < topo.faceStart[e + 1]; ++c) edges.insert(topo.faceEdges[c]);
        // The two ends of edge x are at 2x and 2x + 1, so those of edge 3 are at 6 and 7. An id
        // that is no vertex of the mesh matches no edge and needs no check. Every edge is scanned
        // for each vertex, so the cost grows with their product.
        if (item.componentType == MFn::kMeshVertComponent)
            for (int x = 0; x < topo.numEdges(); ++x)
                if (topo.edgeVerts[2 * x] == e || topo.edgeVerts[2 * x + 1] == e) edges.insert(x);
    }
    return edges;
}

}  // namespace

// Serves both the first run and redo. The shape's "inMesh" is freed from the upstream plug before
// the node's output takes it, since an input has one source. Without an upstream plug the node
// reads the mesh stored on it.
void insertIntoHistory(const HistoryInsertion& s) {
    if (s.upstream) {
        disconnectPlugs(s.upstream, s.upstreamKey, s.shape, "inMesh");
        connectPlugs(s.upstream, s.upstreamKey, s.node, "inputPolymesh");
    }
    connectPlugs(s.node, "output", s.shape, "inMesh");
    evaluateShape(s.shape);
}

// The reverse of insertIntoHistory: the upstream plug goes back to the shape before the node is
// detached. With no upstream plug the shape is left without a source, and the undo step then
// writes its own mesh back.
void takeOutOfHistory(const HistoryInsertion& s) {
    disconnectPlugs(s.node, "output", s.shape, "inMesh");
    if (s.upstream) {
        disconnectPlugs(s.upstream, s.upstreamKey, s.node, "inputPolymesh");
        connectPlugs(s.upstream, s.upstreamKey, s.shape, "inMesh");
    }
    detachNode(s.node);
    markDirty(s.shape);
    evaluateShape(s.shape);
}

// computeOperation asks this first and returns null for other types, which pass their input
// through.
bool isOperationNodeType(const std::string& typeName) {
    return operationType(typeName) != nullptr;
}

// Takes the long or the short name. Short names differ between types, so the type is needed:
// "offset" is "off" on a face extrusion and "o" on a bevel. The bridge's hidden "inputFaces" and
// "alignment" are not in its table, so they are not found here.
const GraphAttr* operationNodeAttribute(const std::string& typeName, const std::string& name) {
    const OperationType* type = operationType(typeName);
    if (!type) return nullptr;
    for (size_t i = 0; i < type->attrCount; ++i)
        if (name == type->attrs[i].longName || name == type->attrs[i].shortName) return &type->attrs[i];
    return nullptr;
}

void registerOperationNodeCommands(mel::Interpreter& in) {
    for (const OperationType& type : operationTypes()) {
        // The handler keeps this pointer for as long as the command is registered, which works
        // because the table is never freed.
        const OperationType* t = &type;
        in.registerCommand(type.command,
                           [t](mel::Interpreter& in, const mel::Call& call, mel::Value& result) {
                               return operationCommand(in, call, *t, result);
                           });
    }

    // Maya's runtime command: the selected components become the edges they touch.
    in.registerCommand("ConvertSelectionToEdges", [](mel::Interpreter&, const mel::Call& call, mel::Value&) {
        const MSelectionList before = activeList();
        MSelectionList after;
        for (const SelectionItem& item : SelectionData::of(before).items) {
            SceneNode* shape = shapeOf(item.node);
            // Items that are no mesh stay selected as they are; only mesh items turn into edges.
            if (!shape || !shape->mesh || shape->apiType != MFn::kMesh) {
                SelectionData::of(after).apply(item, MSelectionList::kMergeNormal);
                continue;
            }
            SelectionItem edges;
            edges.node = shape;
            edges.componentType = MFn::kMeshEdgeComponent;
            edges.component.type = MFn::kMeshEdgeComponent;
            for (int e : edgesOf(item, shape)) edges.component.add(e);
            // Merged into what is there, so two items of one mesh, such as two faces with a common
            // edge, add up.
            SelectionData::of(after).apply(edges, MSelectionList::kMergeNormal);
        }
        setActiveList(after);
        if (undoEnabledHere())
            recordSelectionStep(call.text.empty() ? call.name : call.text, before, activeList());
        return true;
    });

    // Maya's bridge script: bridges the selected edges and answers the bridge nodes.
    in.registerCommand("nPerformPolyBridgeEdge",
                       [](mel::Interpreter& in, const mel::Call& call, mel::Value& result) {
                           // Keeps only edge and face components of the selection. A whole object
                           // is left out, although polyBridgeEdge itself takes one and uses all
                           // its edges. With nothing left, makeOperationNodes reports the error;
                           // otherwise the nodes start with the plain defaults.
                           const OperationType* bridge = operationType("polyBridgeEdge");
                           std::vector<SelectionItem> edges;
                           for (const SelectionItem& item : SelectionData::of(activeList()).items)
                               if (item.componentType == MFn::kMeshEdgeComponent || takesFaceRegions(*bridge, item))
                                   edges.push_back(item);
                           return makeOperationNodes(in, call, *bridge, edges, {}, {}, result);
                       });

    // The stand-in has no curves or other kinds the masks name: a curve mask (9) finds nothing.
    in.registerCommand("filterExpand", [](mel::Interpreter& in, const mel::Call& call, mel::Value& result) {
        CommandArgs a;
        if (!parseCommandArgs(in, call,
                              {{"sm", "selectionMask", 1}, {"ex", "expand", 1}, {"fp", "fullPath", 1}}, a))
            return false;
        // The flag may be given several times, and each use must be the text "9"; the first other
        // mask ends the command with an error. With no mask at all the loop does not run and the
        // answer is the same empty array.
        for (const auto& use : a.uses["selectionMask"])
            if (use[0] != "9") {
                in.error("filterExpand: selection mask " + use[0] + " is not supported here");
                return false;
            }
        result = mel::Value::ofStringArray({});
        return true;
    });
}

}  // namespace detail
}  // namespace mayasim
