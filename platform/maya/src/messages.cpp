// The MMessage family: callback lists keyed by what they listen to, fired by the host.
#include "messages.h"

#include <dlfcn.h>

#include <algorithm>
#include <set>
#include <vector>

#include <maya/MCommandMessage.h>
#include <maya/MDGMessage.h>
#include <maya/MEventMessage.h>
#include <maya/MMessage.h>
#include <maya/MModelMessage.h>
#include <maya/MNodeMessage.h>
#include <maya/MPolyMessage.h>
#include <maya/MSceneMessage.h>
#include <maya/MUiMessage.h>
#include <mayasim/host.h>
#include <mayasim/messages.h>

#include "object_access.h"
#include "view_access.h"

namespace mayasim {
namespace detail {

namespace {

// Keeps one process-wide list of callbacks and calls the matching entries when the host reports
// that something happened. The public add methods check their arguments, fill a Callback and pass
// it to add(), which assigns the id. The fire functions select entries by kind, often narrowed by
// a key, message or node, and cast the stored pointer back to the type it was registered with.
// Registering, firing and removing share registry(), which has no lock, so they belong on one
// thread. The one-shot failure flags let a driver make the next model add or removal fail.
enum class Kind { Event, Scene, Model, NodeAdded, NodeRemoved, CommandOutput, Command, Node, ViewPostRender };

// Which fields count depends on `kind`: named events, node types and panels use `key`, scene and
// model callbacks use `message`, and node callbacks use `message` together with `node`. The kind,
// plus the message for node callbacks, also decides which function type `function` must be cast
// back to.
struct Callback {
    MCallbackId id;
    Kind kind;
    std::string key;  // event name or node type
    int message = 0;  // scene or model message, or NodeEvent
    const void* node = nullptr;
    void* function;
    void* clientData;
};

struct Registry {
    std::vector<Callback> list;
    // Ids start at 1 because 0 is what a failed registration returns.
    MCallbackId nextId = 1;
    // Id of the callback being run, or 0 when none is; fire() sets and restores it.
    MCallbackId current = 0;
};

// The object is allocated once and never destroyed, so code that runs during static destruction
// can still reach the list.
Registry& registry() {
    static Registry* r = new Registry;
    return *r;
}

// Failures the driver asked for, each spent by the next call of its kind.
bool failNextModelAdd = false;
bool failNextRemoval = false;

// These are the names accepted for registration, and getEventNames() returns them in this order.
// The comparison is case-sensitive: "timeChanged" is known, "TimeChanged" is not.
const char* const kEventNames[] = {
    "ActiveViewChanged",
    "angularToleranceChanged",
    "angularUnitChanged",
    "axisAtOriginChanged",
    "cameraDisplayAttributesChange",
    "ChannelBoxLabelSelected",
    "constructionHistoryChanged",
    "currentContainerChange",
    "CurveRGBColorChanged",
    "DagObjectCreated",
    "deleteAll",
    "DisplayColorChanged",
    "displayLayerChange",
    "displayLayerManagerChange",
    "DisplayRGBColorChanged",
    "DragRelease",
    "glFrameTrigger",
    "gridDisplayChanged",
    "idle",
    "idleHigh",
    "interactionStyleChanged",
    "lightLinkingChanged",
    "linearToleranceChanged",
    "linearUnitChanged",
    "MenuModeChanged",
    "modelEditorChanged",
    "ModelPanelSetFocus",
    "NameChanged",
    "NewSceneOpened",
    "playbackRangeChanged",
    "playbackRangeSliderChanged",
    "PolyUVSetChanged",
    "PolyUVSetDeleted",
    "PostToolChanged",
    "quitApplication",
    "RecentCommandChanged",
    "Redo",
    "redoXformCmd",
    "renderLayerChange",
    "renderLayerManagerChange",
    "SceneOpened",
    "SceneSaved",
    "SelectionChanged",
    "selectionConstraintsChanged",
    "SelectModeChanged",
    "SelectPreferenceChanged",
    "SelectPriorityChanged",
    "SelectTypeChanged",
    "SetModified",
    "snapModeChanged",
    "timeChanged",
    "timeUnitChanged",
    "ToolChanged",
    "ToolDirtyChanged",
    "ToolSettingsChanged",
    "transformLockChange",
    "Undo",
    "undoXformCmd",
    "workspaceChanged",
};

// `cb` is a copy, so the id is written into it before it goes into the list. The counter only
// moves forward, so removing an entry doesn't hand its id to a later one and a stale id can't hit
// a newer callback.
MCallbackId add(Callback cb, MStatus* status) {
    Registry& r = registry();
    cb.id = r.nextId++;
    r.list.push_back(cb);
    if (status) *status = MS::kSuccess;
    return cb.id;
}

// Common exit for bad arguments: 0 is not an id that add() starts from, so callers can test the
// result even when they pass no status pointer.
MCallbackId refuse(MStatus* status) {
    if (status) *status = MS::kInvalidParameter;
    return 0;
}

// Looks the id up in the live list, since fire() works from a copy that doesn't notice removals.
bool alive(MCallbackId id) {
    for (const Callback& c : registry().list)
        if (c.id == id) return true;
    return false;
}

// Calls `call` for every callback that `match` selects. The list is copied first: a callback may add
// or remove callbacks, and one removed meanwhile is not called.
template <typename Match, typename Call>
void fire(Match match, Call call) {
    Registry& r = registry();
    // Calling from the list itself would break when a callback registers another, because
    // push_back may move the entries. A callback added during this firing is not in the copy, so
    // it waits for the next one.
    std::vector<Callback> selected;
    for (const Callback& c : r.list)
        if (match(c)) selected.push_back(c);
    for (const Callback& c : selected) {
        if (!alive(c.id)) continue;
        // Saving the outer id lets firings nest. If callback 3 triggers an event that runs
        // callback 5, `current` goes 0, 3, 5, 3 and back to 0.
        MCallbackId outer = r.current;
        r.current = c.id;
        call(c);
        r.current = outer;
    }
}

// "dependNode" acts as a wildcard for node types. Any other name must be equal, with no walk up
// the type hierarchy: a callback registered for "transform" is not called for a "joint".
bool typeMatches(const std::string& registered, const std::string& nodeType) {
    return registered == "dependNode" || registered == nodeType;
}

}  // namespace

// Linear scan with exact comparison; registration uses it to turn away names that are not in the
// table.
bool isKnownEventName(const std::string& name) {
    for (const char* e : kEventNames)
        if (name == e) return true;
    return false;
}

// The name is not checked here. An unknown one matches no entry, because addEventCallback()
// refuses to register it.
void fireEventCallbacks(const std::string& name) {
    fire([&](const Callback& c) { return c.kind == Kind::Event && c.key == name; },
         [](const Callback& c) { reinterpret_cast<MMessage::MBasicFunction>(c.function)(c.clientData); });
}

void fireSceneCallbacks(int message) {
    fire([&](const Callback& c) { return c.kind == Kind::Scene && c.message == message; },
         [](const Callback& c) { reinterpret_cast<MMessage::MBasicFunction>(c.function)(c.clientData); });
}

void fireModelCallbacks(int message) {
    fire([&](const Callback& c) { return c.kind == Kind::Model && c.message == message; },
         [](const Callback& c) { reinterpret_cast<MMessage::MBasicFunction>(c.function)(c.clientData); });
}

// The callbacks receive the same `node` reference in turn, in the order they were registered.
void fireNodeAddedCallbacks(MObject& node, const std::string& nodeType) {
    fire([&](const Callback& c) { return c.kind == Kind::NodeAdded && typeMatches(c.key, nodeType); },
         [&](const Callback& c) {
             reinterpret_cast<MMessage::MNodeFunction>(c.function)(node, c.clientData);
         });
}

void fireNodeRemovedCallbacks(MObject& node, const std::string& nodeType) {
    fire([&](const Callback& c) { return c.kind == Kind::NodeRemoved && typeMatches(c.key, nodeType); },
         [&](const Callback& c) {
             reinterpret_cast<MMessage::MNodeFunction>(c.function)(node, c.clientData);
         });
}

void fireCommandOutput(const std::string& text, MCommandMessage::MessageType type) {
    // Built once, outside the loop, and shared by the callbacks. Passing the size keeps bytes that
    // follow an embedded null.
    MString message(text.c_str(), static_cast<int>(text.size()));
    fire([](const Callback& c) { return c.kind == Kind::CommandOutput; },
         [&](const Callback& c) {
             reinterpret_cast<MCommandMessage::MMessageFunction>(c.function)(message, type, c.clientData);
         });
}

void fireCommandCallbacks(const std::string& text) {
    MString command(text.c_str(), static_cast<int>(text.size()));
    fire([](const Callback& c) { return c.kind == Kind::Command; },
         [&](const Callback& c) { reinterpret_cast<MMessage::MStringFunction>(c.function)(command, c.clientData); });
}

void fireNodeCallbacks(NodeEvent event, MObject& node, const std::string& text) {
    // Nodes are matched by the pointer inside the MObject, so a different MObject for the same
    // node still finds its callbacks.
    const void* key = ObjectAccess::ptr(node);
    MString str(text.c_str(), static_cast<int>(text.size()));
    fire([&](const Callback& c) { return c.kind == Kind::Node && c.node == key && c.message == int(event); },
         [&](const Callback& c) {
             // Each cast must agree with the function type taken by the add method for that event,
             // since calling through another type is undefined behaviour. A new NodeEvent needs a
             // case here as well as its add method. `str` reaches only the name-changed callbacks.
             switch (event) {
                 case NodeEvent::Dirty:
                 case NodeEvent::PreRemoval:
                     reinterpret_cast<MMessage::MBasicFunction>(c.function)(c.clientData);
                     break;
                 case NodeEvent::TopologyChanged:
                     reinterpret_cast<MMessage::MNodeFunction>(c.function)(node, c.clientData);
                     break;
                 case NodeEvent::NameChanged:
                     reinterpret_cast<MMessage::MNodeStringFunction>(c.function)(node, str, c.clientData);
                     break;
             }
         });
}

// `around` runs as a pair for each callback, not once for the whole firing. With no callback on
// the panel it isn't called at all, and an entry removed by an earlier callback gets neither half
// of the pair.
void fireViewPostRenderCallbacks(const std::string& panel, const std::function<void(bool before)>& around) {
    MString name(panel.c_str(), static_cast<int>(panel.size()));
    fire([&](const Callback& c) { return c.kind == Kind::ViewPostRender && c.key == panel; },
         [&](const Callback& c) {
             around(true);
             reinterpret_cast<MMessage::MStringFunction>(c.function)(name, c.clientData);
             around(false);
         });
}

// dladdr() maps an address to the loaded object containing it, and equal base addresses mean the
// same object. This has to run before the plug-in is unloaded, because afterwards its addresses
// can no longer be resolved. An address in no loaded object leaves the list unchanged.
void removeCallbacksOfObject(const void* anyAddressInside) {
    Dl_info target{};
    if (!dladdr(anyAddressInside, &target) || !target.dli_fbase) return;
    auto& list = registry().list;
    // remove_if moves the surviving entries forward in their existing order and erase drops the
    // tail. A firing in progress skips the removed ones through its alive() test.
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const Callback& c) {
                                  // A function whose address can't be resolved counts as no match,
                                  // so its callback stays.
                                  Dl_info info{};
                                  return dladdr(c.function, &info) && info.dli_fbase == target.dli_fbase;
                              }),
               list.end());
}

namespace {

// Shared by the dirty, pre-removal, name and topology registrations. `function` arrives untyped,
// so the caller must pair the right function type with the event, as fireNodeCallbacks() casts by
// event alone.
MCallbackId addNodeCallback(MObject& node, NodeEvent event, void* function, void* clientData,
                            MStatus* status) {
    if (node.isNull() || !function) return refuse(status);
    Callback cb{};
    cb.kind = Kind::Node;
    cb.message = int(event);
    // Kept for comparison only; nothing here dereferences it.
    cb.node = ObjectAccess::ptr(node);
    cb.function = function;
    cb.clientData = clientData;
    return add(cb, status);
}

}  // namespace

}  // namespace detail
}  // namespace mayasim

using namespace mayasim::detail;

// Callback functions are stored untyped and cast back to their own type when fired.
#define VORLUND_FN(f) reinterpret_cast<void*>(f)

MStatus MMessage::removeCallback(MCallbackId id) {
    // The flag is spent before the id is looked up, so even an unknown id uses it up. The callback
    // stays registered and a second attempt can remove it.
    if (failNextRemoval) {
        failNextRemoval = false;
        return MS::kFailure;
    }
    auto& list = registry().list;
    auto it = std::find_if(list.begin(), list.end(), [&](const Callback& c) { return c.id == id; });
    // Removing the same id twice ends here the second time, as does removing 0.
    if (it == list.end()) return MS::kFailure;
    list.erase(it);
    return MS::kSuccess;
}

// Carries on past a failure so that one bad id doesn't keep the rest registered. With a removal
// failure armed and ids 4 and 5, callback 4 stays, 5 is removed and the result is kFailure. The
// array itself is not emptied.
MStatus MMessage::removeCallbacks(MCallbackIdArray& ids) {
    MStatus result;
    for (unsigned int i = 0; i < ids.length(); ++i)
        if (!removeCallback(ids[i])) result = MS::kFailure;
    return result;
}

// Meaningful only from inside a callback; elsewhere it gives 0 and kFailure. In nested firings it
// names the innermost callback.
MCallbackId MMessage::currentCallbackId(MStatus* ReturnStatus) {
    if (ReturnStatus) *ReturnStatus = registry().current ? MS::kSuccess : MS::kFailure;
    return registry().current;
}

MStatus MMessage::nodeCallbacks(const MObject& node, MCallbackIdArray& ids) {
    // Cleared before the null check, so the caller never sees old ids after a refusal.
    ids.clear();
    if (node.isNull()) return MS::kInvalidParameter;
    // Lists only callbacks bound to this one node; node-added and node-removed callbacks go by
    // type and are left out.
    for (const Callback& c : registry().list)
        if (c.kind == Kind::Node && c.node == ObjectAccess::ptr(node)) ids.append(c.id);
    return MS::kSuccess;
}

MCallbackId MEventMessage::addEventCallback(const MString& event, MMessage::MBasicFunction func,
                                            void* clientData, MStatus* ReturnStatus) {
    // The function pointer is tested here because firing calls it without another check.
    if (!func || !isKnownEventName(event.asChar())) return refuse(ReturnStatus);
    Callback cb{};
    cb.kind = Kind::Event;
    cb.key = event.asChar();
    cb.function = VORLUND_FN(func);
    cb.clientData = clientData;
    return add(cb, ReturnStatus);
}

void MEventMessage::getEventNames(MStringArray& eventNames) {
    eventNames.clear();
    for (const char* e : kEventNames) eventNames.append(e);
}

MCallbackId MSceneMessage::addCallback(Message message, MMessage::MBasicFunction func, void* clientData,
                                       MStatus* ReturnStatus) {
    // Accepts the half-open range from kSceneUpdate up to, but not including, kLast.
    if (!func || message < kSceneUpdate || message >= kLast) return refuse(ReturnStatus);
    Callback cb{};
    cb.kind = Kind::Scene;
    cb.message = message;
    cb.function = VORLUND_FN(func);
    cb.clientData = clientData;
    return add(cb, ReturnStatus);
}

MCallbackId MModelMessage::addCallback(Message message, MMessage::MBasicFunction func, void* clientData,
                                       MStatus* ReturnStatus) {
    // The active list message is the single model message accepted, which is also the one
    // fireActiveListModified() sends.
    if (!func || message != kActiveListModified) return refuse(ReturnStatus);
    // Tested after the arguments, so a refused call doesn't use up the armed failure. The status
    // is kFailure here and kInvalidParameter for bad arguments, so a caller can tell them apart.
    if (failNextModelAdd) {
        failNextModelAdd = false;
        if (ReturnStatus) *ReturnStatus = MS::kFailure;
        return 0;
    }
    Callback cb{};
    cb.kind = Kind::Model;
    cb.message = message;
    cb.function = VORLUND_FN(func);
    cb.clientData = clientData;
    return add(cb, ReturnStatus);
}

MCallbackId MDGMessage::addNodeAddedCallback(MMessage::MNodeFunction func, const MString& nodeType,
                                             void* clientData, MStatus* ReturnStatus) {
    // An empty type is refused, but the name is not looked up anywhere: one that no node has is
    // registered and simply never matches. Use "dependNode" to hear about every type.
    if (!func || nodeType.length() == 0) return refuse(ReturnStatus);
    Callback cb{};
    cb.kind = Kind::NodeAdded;
    cb.key = nodeType.asChar();
    cb.function = VORLUND_FN(func);
    cb.clientData = clientData;
    return add(cb, ReturnStatus);
}

MCallbackId MDGMessage::addNodeRemovedCallback(MMessage::MNodeFunction func, const MString& nodeType,
                                               void* clientData, MStatus* ReturnStatus) {
    if (!func || nodeType.length() == 0) return refuse(ReturnStatus);
    Callback cb{};
    cb.kind = Kind::NodeRemoved;
    cb.key = nodeType.asChar();
    cb.function = VORLUND_FN(func);
    cb.clientData = clientData;
    return add(cb, ReturnStatus);
}

// Needs no key, because output callbacks are selected by kind alone and each receives the text and
// its message type.
MCallbackId MCommandMessage::addCommandOutputCallback(MMessageFunction func, void* clientData,
                                                      MStatus* ReturnStatus) {
    if (!func) return refuse(ReturnStatus);
    Callback cb{};
    cb.kind = Kind::CommandOutput;
    cb.function = VORLUND_FN(func);
    cb.clientData = clientData;
    return add(cb, ReturnStatus);
}

MCallbackId MCommandMessage::addCommandCallback(MMessage::MStringFunction func, void* clientData,
                                                MStatus* ReturnStatus) {
    if (!func) return refuse(ReturnStatus);
    Callback cb{};
    cb.kind = Kind::Command;
    cb.function = VORLUND_FN(func);
    cb.clientData = clientData;
    return add(cb, ReturnStatus);
}

MCallbackId MNodeMessage::addNodeDirtyCallback(MObject& node, MMessage::MBasicFunction func, void* clientData,
                                               MStatus* ReturnStatus) {
    return addNodeCallback(node, NodeEvent::Dirty, VORLUND_FN(func), clientData, ReturnStatus);
}

MCallbackId MNodeMessage::addNodePreRemovalCallback(MObject& node, MMessage::MBasicFunction func,
                                                    void* clientData, MStatus* ReturnStatus) {
    return addNodeCallback(node, NodeEvent::PreRemoval, VORLUND_FN(func), clientData, ReturnStatus);
}

MCallbackId MNodeMessage::addNameChangedCallback(MObject& node, MMessage::MNodeStringFunction func,
                                                 void* clientData, MStatus* ReturnStatus) {
    return addNodeCallback(node, NodeEvent::NameChanged, VORLUND_FN(func), clientData, ReturnStatus);
}

// Goes into the same list as the MNodeMessage callbacks, so nodeCallbacks() reports it too.
MCallbackId MPolyMessage::addPolyTopologyChangedCallback(MObject& node, MMessage::MNodeFunction func,
                                                         void* clientData, MStatus* ReturnStatus) {
    return addNodeCallback(node, NodeEvent::TopologyChanged, VORLUND_FN(func), clientData, ReturnStatus);
}

MCallbackId MUiMessage::add3dViewPostRenderMsgCallback(const MString& modelPanel,
                                                       MMessage::MStringFunction func, void* clientData,
                                                       MStatus* ReturnStatus) {
    std::string panel = modelPanel.asChar();
    int view = findViewIndex(panel);
    // Finding a view is not enough: its own panel name must equal the argument. Firing compares
    // `key` with the panel name, so a callback stored under any other spelling would never run.
    if (!func || view < 0 || viewPanelName(view) != panel) return refuse(ReturnStatus);
    Callback cb{};
    cb.kind = Kind::ViewPostRender;
    cb.key = panel;
    cb.function = VORLUND_FN(func);
    cb.clientData = clientData;
    return add(cb, ReturnStatus);
}

namespace mayasim {

void fireEvent(const std::string& name) {
    detail::fireEventCallbacks(name);
}
void fireSceneMessage(int message) {
    detail::fireSceneCallbacks(message);
}
// Arms a single failure; the next otherwise valid model registration consumes it. Arming twice
// before that still gives only one.
void failNextModelCallbackAdd() {
    detail::failNextModelAdd = true;
}
void failNextCallbackRemoval() {
    detail::failNextRemoval = true;
}
// Counts live entries, so a registration that was refused or made to fail doesn't show up.
int modelCallbackCount() {
    const auto& list = detail::registry().list;
    return static_cast<int>(std::count_if(
        list.begin(), list.end(), [](const detail::Callback& c) { return c.kind == detail::Kind::Model; }));
}

void fireActiveListModified() {
    detail::fireModelCallbacks(MModelMessage::kActiveListModified);
}
void fireNodeAdded(MObject& node, const std::string& nodeType) {
    detail::fireNodeAddedCallbacks(node, nodeType);
}
void fireNodeRemoved(MObject& node, const std::string& nodeType) {
    detail::fireNodeRemovedCallbacks(node, nodeType);
}

}  // namespace mayasim
