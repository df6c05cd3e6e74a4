/*
 * Splices a node into the mesh input of a shape and records the splice as one undo step. The same
 * wiring closure serves the first insertion and every redo, so both build the same connections.
 * The closures hold the raw node pointers by value, so both nodes must stay allocated for as long
 * as the step can be undone or redone.
 */
#include "modifier_insertion.h"

#include <memory>
#include <utility>

#include "../core.h"
#include "../undo.h"
#include "graph.h"

namespace mayasim {
namespace detail {

void recordCommandStep(const mel::Call& call, std::function<void()> undo, std::function<void()> redo) {
    if (!undoEnabledHere()) return;
    recordUndoableChange(call.text.empty() ? call.name : call.text, std::move(undo), std::move(redo));
}

void insertModifierNode(const mel::Call& call, SceneNode* shape, SceneNode* node, bool restoreOwnMesh,
                        std::function<void()> onWire, std::function<void()> onTakeBack) {
    SceneNode* upstream = nullptr;
    std::string upstreamKey;
    const bool history = sourceOf(shape, "inMesh", upstream, upstreamKey);
    // Shared with the shape: its later edits copy it first.
    const ConstMeshDataPtr own = history || !restoreOwnMesh ? nullptr : share(shape->mesh);
    auto wire = [=] {
        if (history) {
            disconnectPlugs(upstream, upstreamKey, shape, "inMesh");
            connectPlugs(upstream, upstreamKey, node, "inputPolymesh");
        }
        if (onWire) onWire();
        connectPlugs(node, "output", shape, "inMesh");
        evaluateShape(shape);
    };
    auto takeBack = [=] {
        disconnectPlugs(node, "output", shape, "inMesh");
        if (history) {
            disconnectPlugs(upstream, upstreamKey, node, "inputPolymesh");
            connectPlugs(upstream, upstreamKey, shape, "inMesh");
        }
        detachNode(node);
        if (onTakeBack) onTakeBack();
        // Null when the shape had history: the reconnected upstream plug supplies the mesh then.
        if (own) writeMeshPlug(shape, "outMesh", own);
        markDirty(shape);
        evaluateShape(shape);
    };
    wire();
    recordCommandStep(call, takeBack, [=] {
        // The take-back detached the node, so it has to be back before its plugs are connected.
        restoreNode(node);
        wire();
    });
}

}  // namespace detail
}  // namespace mayasim
