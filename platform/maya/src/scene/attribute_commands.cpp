// MEL commands on attributes and positions: getAttr, setAttr, hide, move and xform.
#include <maya/MEulerRotation.h>
#include <maya/MPoint.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "../core.h"
#include "../undo.h"
#include "../numbers.h"
#include "camera_math.h"
#include "mel_args.h"
#include "graph.h"
#include "positions.h"
#include "scene.h"
#include "scene_commands.h"
#include "selection_data.h"
#include "string_attributes.h"

namespace mayasim {
namespace detail {

namespace {

// Registers the MEL commands that read and change attributes and positions. getAttr and setAttr
// share splitPlug, which turns "node.attr" into a node and a checked name; the helpers then tell a
// float3 graph plug, a compound, a string and a single number apart. Angles are kept in radians
// and spoken in degrees, so values go through shown() on the way out and stored() on the way in.
// The other commands work on the items that commandTargets resolves from names or the selection.
const double kDegrees = 180.0 / M_PI;

// Compound attributes MEL reads and writes as three values.
const char* compoundChild(const std::string& name, int i) {
    static const char* const kTranslate[] = {"translateX", "translateY", "translateZ"};
    static const char* const kRotate[] = {"rotateX", "rotateY", "rotateZ"};
    static const char* const kScale[] = {"scaleX", "scaleY", "scaleZ"};
    static const char* const kTumblePivot[] = {"tumblePivotX", "tumblePivotY", "tumblePivotZ"};
    // Callers pass i = 0 to ask whether a name is a compound at all. The index is not checked, so
    // it must stay within 0 to 2.
    if (name == "tumblePivot" || name == "tp") return kTumblePivot[i];
    if (name == "translate" || name == "t") return kTranslate[i];
    if (name == "rotate" || name == "r") return kRotate[i];
    if (name == "scale" || name == "s") return kScale[i];
    return nullptr;
}

bool isIntegerAttribute(const std::string& longName) {
    // Values are held as doubles whatever their kind; this set only makes getAttr answer with an
    // integer. It holds long names, so a short name has to be resolved before asking.
    static const std::set<std::string> kInts = {"visibility",
                                                "template",
                                                "intermediateObject",
                                                "displaySmoothMesh",
                                                "smoothMeshSelectionMode",
                                                "smoothLevel",
                                                "displayResolution",
                                                "orthographic"};
    return kInts.count(longName) != 0;
}

// On success the node is not null, and attr is a compound name or one that attributeName knows on
// this node, possibly still in its short form. On failure the error has already been reported.
bool splitPlug(mel::Interpreter& in, const mel::Call& call, const std::string& text, SceneNode*& node,
               std::string& attr) {
    // The split is at the last dot, so "a.b.c" means attribute "c" of "a.b". Text without a dot
    // leaves the node null and ends in the error below.
    size_t dot = text.rfind('.');
    node = dot == std::string::npos ? nullptr : findNode(text.substr(0, dot));
    attr = dot == std::string::npos ? "" : text.substr(dot + 1);
    if (!node) {
        in.error(call.name + ": No object matches name: " + text);
        return false;
    }
    // A node's own attribute goes before a compound of that short name elsewhere (a bridge's "tp" is
    // its taper, not a camera's tumble pivot).
    if (compoundChild(attr, 0) && !attributeName(node, attr).empty()) attr = attributeName(node, attr);
    if (!compoundChild(attr, 0) && attributeName(node, attr).empty()) {
        in.error(call.name + ": No attribute '" + attr + "' on " + node->name);
        return false;
    }
    // Compound names are recognised by spelling alone, so the node must also have the first child:
    // "translate" is refused on a node without translateX.
    if (compoundChild(attr, 0) && attributeName(node, compoundChild(attr, 0)).empty()) {
        in.error(call.name + ": No attribute '" + attr + "' on " + node->name);
        return false;
    }
    return true;
}

// The three child plugs of a float3 graph plug ("pnts[3]", "v[0]"); false for anything else.
bool float3Children(const SceneNode* node, const std::string& attr, std::vector<std::string>& out) {
    PlugPath plug;
    // A plug that already names one child is a single number, and an array plug without an index
    // names no element, so neither has three children to give.
    if (!parsePlugPath(node, attr, plug) || plug.attr->kind != GraphKind::Float3 || plug.child >= 0 ||
        (plug.attr->array && plug.index < 0))
        return false;
    out.clear();
    // The parsed plug is reused with only its child changed, so the keys come out in component
    // order.
    for (int c = 0; c < 3; ++c) {
        plug.child = c;
        out.push_back(plug.key());
    }
    return true;
}

double shown(const std::string& longName, double v) {
    // A stored angle of pi/2 is shown as 90; other attributes pass through unchanged.
    return isAngleAttribute(longName) ? v * kDegrees : v;
}
double stored(const std::string& longName, double v) {
    // The inverse of shown(): 90 becomes about 1.5708 for an angle.
    return isAngleAttribute(longName) ? v / kDegrees : v;
}

// The least value an attribute takes, as Maya keeps it (-inf for any): an orthographic view of no
// width, or a negative one, would show nothing, and its projection divides by the width.
double lowestValue(const std::string& longName) {
    if (longName == "orthographicWidth") return kNarrowestWidth;
    // Every number compares greater than or equal to this, so setAttr's range check lets them all
    // through.
    return -HUGE_VAL;
}

// setAttr of a string attribute: Maya asks for -type "string" and exactly one value.
bool setStringAttribute(mel::Interpreter& in, const CommandArgs& a, SceneNode* node,
                        const std::string& attr) {
    if (a.text("type") != "string") {
        in.error("setAttr: the type of " + a.positional[0] + " must be given as -type \"string\"");
        return false;
    }
    // The first positional argument is the attribute itself, so one value makes two.
    if (a.positional.size() != 2) {
        in.error("setAttr: one string value needed for " + a.positional[0]);
        return false;
    }
    return setStringAttr(node, attr, a.positional[1]);
}

}  // namespace

void registerAttributeCommands(mel::Interpreter& in) {
    in.registerCommand("getAttr", [](mel::Interpreter& in, const mel::Call& call, mel::Value& result) {
        CommandArgs a;
        if (!parseCommandArgs(in, call, {{"typ", "type", 0}}, a)) return false;
        if (a.positional.size() != 1) {
            in.error("getAttr: one attribute must be named");
            return false;
        }
        SceneNode* node;
        std::string attr;
        if (!splitPlug(in, call, a.positional[0], node, attr)) return false;
        std::vector<std::string> children;
        // Graph plugs are tried before compounds, and their three values are returned as stored,
        // with no change of unit.
        if (float3Children(node, attr, children)) {
            std::vector<double> v(3);
            for (int i = 0; i < 3; ++i) getAttr(node, children[i], v[i]);
            result = mel::Value::ofFloatArray(v);
            return true;
        }
        if (compoundChild(attr, 0)) {
            std::vector<double> v(3);
            for (int i = 0; i < 3; ++i) {
                getAttr(node, compoundChild(attr, i), v[i]);
                // Each child is converted under its own long name, which is what the angle test
                // goes by.
                v[i] = shown(compoundChild(attr, i), v[i]);
            }
            result = mel::Value::ofFloatArray(v);
            return true;
        }
        // Only single attributes are left here. The tests below need the long name, while attr may
        // still hold the short one.
        std::string longName = attributeName(node, attr);
        if (isStringAttribute(node, longName)) {
            std::string text;
            getStringAttr(node, longName, text);
            result = mel::Value::ofString(text);
            return true;
        }
        double v = 0;
        getAttr(node, longName, v);
        PlugPath plug;
        // Three things make the answer an integer: the fixed list, being a dynamic attribute, or
        // being an Int graph plug. The cast below drops any fraction, so a stored 2.9 reads as 2.
        const bool integer = isIntegerAttribute(longName) || isDynamicAttribute(node, longName) ||
                             (parsePlugPath(node, longName, plug) && plug.attr->kind == GraphKind::Int);
        result = integer ? mel::Value::ofInt(static_cast<long long>(v))
                                              : mel::Value::ofFloat(shown(longName, v));
        return true;
    });

    in.registerCommand("setAttr", [](mel::Interpreter& in, const mel::Call& call, mel::Value&) {
        CommandArgs a;
        if (!parseCommandArgs(in, call, {{"typ", "type", 1}}, a)) return false;
        if (a.positional.empty()) {
            in.error("setAttr: one attribute must be named");
            return false;
        }
        SceneNode* node;
        std::string attr;
        if (!splitPlug(in, call, a.positional[0], node, attr)) return false;
        // String attributes branch off before the values are read as numbers, so a text such as
        // "on" is stored as it is and not as 1.
        if (isStringAttribute(node, attr)) return setStringAttribute(in, a, node, attr);
        std::vector<std::string> children;
        const bool float3 = float3Children(node, attr, children);
        // A compound or float3 plug takes its three values together: "setAttr x.translate 1 2"
        // fails on the count below, before anything is written.
        size_t wanted = compoundChild(attr, 0) || float3 ? 3 : 1;
        std::vector<double> values;
        for (size_t i = 1; i < a.positional.size(); ++i) {
            double v = 0;
            const std::string& w = a.positional[i];
            // These words are matched in lower case only and become 1 or 0, so they also work for
            // attributes that are not switches.
            if (w == "true" || w == "on" || w == "yes")
                v = 1;
            else if (w == "false" || w == "off" || w == "no")
                v = 0;
            else if (!parseNumber(w, v)) {
                in.error("setAttr: '" + w + "' is not a number");
                return false;
            }
            values.push_back(v);
        }
        if (values.size() != wanted) {
            in.error("setAttr: " + std::to_string(wanted) + " value(s) needed for " + a.positional[0]);
            return false;
        }
        // An undo step of its own: the stored values before and after, by value.
        std::vector<std::pair<std::string, double>> before, after;
        // Gives the attribute that value i goes to: for "t", index 1 is translateY. A single
        // attribute ignores the index.
        auto nameOf = [&](size_t i) -> std::string {
            return float3                   ? children[i]
                   : compoundChild(attr, 0) ? compoundChild(attr, static_cast<int>(i))
                                            : attributeName(node, attr);
        };
        // All values are checked before the first is written, so a refused command leaves the node
        // as it was.
        for (size_t i = 0; i < wanted; ++i) {
            const double lowest = lowestValue(nameOf(i));
            // Written as a negated test so that a NaN, which fails every comparison, is refused as
            // well.
            if (!(values[i] >= lowest)) {
                in.error("setAttr: " + a.positional[0] + " takes values from " + formatDouble(lowest) + ": " +
                         a.positional[i + 1] + " was not set.");
                return false;
            }
        }
        for (size_t i = 0; i < wanted; ++i) {
            std::string longName = nameOf(i);
            double old = 0;
            // The old value must be read before setAttr replaces it. Both lists hold stored units,
            // so a rotateX of 180 is recorded as about 3.14159, and undo and redo write it back
            // without converting again.
            getAttr(node, longName, old);
            before.emplace_back(longName, old);
            after.emplace_back(longName, stored(longName, values[i]));
            setAttr(node, longName, after.back().second);
        }
        if (undoEnabledHere()) {
            // The step keeps the node by pointer, so the SceneNode has to stay in memory for as
            // long as the step can be undone or redone.
            auto put = [node](const std::vector<std::pair<std::string, double>>& values) {
                for (const auto& [name, value] : values) setAttr(node, name, value);
            };
            recordUndoableChange(call.text.empty() ? call.name : call.text, [=] { put(before); },
                                 [=] { put(after); });
        }
        return true;
    });

    // The named objects (the objects of named components), else the selected ones, get their
    // visibility off: one undo step.
    in.registerCommand("hide", [](mel::Interpreter& in, const mel::Call& call, mel::Value&) {
        CommandArgs a;
        if (!parseCommandArgs(in, call, {}, a)) return false;
        std::vector<SelectionItem> items;
        if (!commandTargets(in, call.name, a.positional, items)) return false;
        std::vector<SceneNode*> nodes;
        for (const SelectionItem& item : items) {
            // A whole object is hidden itself, while a component such as a vertex stands for the
            // transform above its mesh.
            SceneNode* n = item.componentType == MFn::kInvalid ? item.node : transformOf(item.node);
            if (!n || !n->alive) continue;
            // One object outside the DAG refuses the whole command. Nothing is hidden yet at this
            // point, because the writes wait for the loop further down.
            if (!n->dag) {
                in.error("hide: '" + n->name + "' is not a DAG object");
                return false;
            }
            // Two components of one object lead to the same node. Were it listed twice, the second
            // pass would record the 0 just written as its old visibility, and undo would leave the
            // object hidden.
            if (std::find(nodes.begin(), nodes.end(), n) == nodes.end()) nodes.push_back(n);
        }
        if (nodes.empty()) {
            in.error("hide: Not enough objects or values.");
            return false;
        }
        std::vector<double> before;
        for (SceneNode* n : nodes) {
            double v = 1;
            getAttr(n, "visibility", v);
            before.push_back(v);
            setAttr(n, "visibility", 0);
        }
        if (undoEnabledHere())
            recordUndoableChange(
                call.text.empty() ? call.name : call.text,
                [nodes, before] {
                    // Each node gets back its own earlier value and not simply 1, so an object
                    // that was already hidden stays hidden after an undo.
                    for (size_t i = 0; i < nodes.size(); ++i) setAttr(nodes[i], "visibility", before[i]);
                },
                [nodes] {
                    for (SceneNode* n : nodes) setAttr(n, "visibility", 0);
                });
        return true;
    });

    in.registerCommand("move", [](mel::Interpreter& in, const mel::Call& call, mel::Value&) {
        CommandArgs a;
        if (!parseCommandArgs(in, call,
                              {{"r", "relative", 0},
                               {"a", "absolute", 0},
                               {"ws", "worldSpace", 0},
                               {"os", "objectSpace", 0},
                               {"ls", "localSpace", 0}},
                              a))
            return false;
        double xyz[3];
        // The size test comes first because the parsing after it indexes three arguments.
        if (a.positional.size() < 3 || !parseNumber(a.positional[0], xyz[0]) ||
            !parseNumber(a.positional[1], xyz[1]) || !parseNumber(a.positional[2], xyz[2])) {
            in.error("move: three numbers are needed");
            return false;
        }
        std::vector<SelectionItem> items;
        // Everything after the three numbers is a target name. With nothing there the list is
        // empty, which leaves the choice of targets to commandTargets.
        if (!commandTargets(in, call.name, std::vector<std::string>(a.positional.begin() + 3, a.positional.end()),
                         items))
            return false;
        // An undo step of its own, as in Maya: the positions before and after, by value.
        PositionSnapshot before = PositionSnapshot::of(items);
        moveItems(items, MVector(xyz[0], xyz[1], xyz[2]), a.has("relative"));
        // The second snapshot has to come after moveItems and cover the same items as the first,
        // so that undo and redo touch the same positions.
        if (undoEnabledHere()) recordPositionStep(call.text, std::move(before), PositionSnapshot::of(items));
        return true;
    });

    in.registerCommand("xform", [](mel::Interpreter& in, const mel::Call& call, mel::Value& result) {
        CommandArgs a;
        if (!parseCommandArgs(in, call,
                              {{"q", "query", 0},
                               {"ws", "worldSpace", 0},
                               {"os", "objectSpace", 0},
                               {"t", "translation", 0},
                               {"r", "relative", 0},
                               {"a", "absolute", 0}},
                              a))
            return false;
        if (!a.has("translation")) {
            in.error("xform: only -translation is supported");
            return false;
        }
        std::vector<std::string> names = a.positional;
        double xyz[3] = {0, 0, 0};
        // An edit starts with three numbers and then names its targets; a query has no numbers, so
        // all its arguments are names.
        if (!a.has("query")) {
            if (names.size() < 3 || !parseNumber(names[0], xyz[0]) || !parseNumber(names[1], xyz[1]) ||
                !parseNumber(names[2], xyz[2])) {
                in.error("xform: three numbers are needed");
                return false;
            }
            // With the numbers gone, names means the same thing for a query and an edit from here
            // on.
            names.erase(names.begin(), names.begin() + 3);
        }
        std::vector<SelectionItem> items;
        if (!commandTargets(in, call.name, names, items)) return false;
        if (!a.has("query")) {
            moveItems(items, MVector(xyz[0], xyz[1], xyz[2]), a.has("relative"));
            return true;
        }
        std::vector<double> out;
        // The answer is one flat list of triples in item order. An object adds three numbers and a
        // component item adds three for each vertex, so two vertices make six.
        for (const SelectionItem& item : items) {
            if (!item.node || !item.node->alive) continue;
            if (item.componentType == MFn::kInvalid) {
                SceneNode* t = transformOf(item.node);
                if (!t) continue;
                // The local position is read from the last matrix row, where Maya's row-vector
                // convention keeps the translation.
                MPoint p = a.has("worldSpace")
                               ? worldTranslation(t)
                               : MPoint(localMatrix(t)[3][0], localMatrix(t)[3][1], localMatrix(t)[3][2]);
                out.insert(out.end(), {p.x, p.y, p.z});
                continue;
            }
            // A default MMatrix is the identity, so without -worldSpace the points come out in the
            // mesh's own space.
            MMatrix world = a.has("worldSpace") ? worldMatrix(item.node) : MMatrix();
            for (int v : itemVertices(item)) {
                const Vec3& p = item.node->mesh->points[v];
                // The point stands on the left of the matrix, as row vectors require. Its w is 1
                // by default, so the translation applies too.
                MPoint w = MPoint(p.x, p.y, p.z) * world;
                out.insert(out.end(), {w.x, w.y, w.z});
            }
        }
        result = mel::Value::ofFloatArray(out);
        return true;
    });
}

}  // namespace detail
}  // namespace mayasim
