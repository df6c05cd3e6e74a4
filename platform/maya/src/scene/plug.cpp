// MPlug: numeric attributes of scene nodes by name, and the connections between them.
#include <maya/MPlug.h>
#include <maya/MPlugArray.h>

#include "node_status.h"
#include "scene.h"

using namespace mayasim::detail;

// ---- MPlug
MPlug::MPlug() : node_(nullptr) {}
MPlug::MPlug(const MPlug& other) = default;
// The plug binds only when the attribute is found and its owner is the given node. Otherwise node_
// stays null, which isNull() reports. attr_ keeps the long name, the key for the value and
// connection lookups below.
MPlug::MPlug(const MObject& node, const MObject& attribute) : node_(nullptr) {
    SceneNode* owner = nullptr;
    std::string longName;
    if (!attributeOfObject(attribute, owner, longName) || owner != nodeOf(node)) return;
    node_ = owner;
    attr_ = longName.c_str();
}
MPlug::~MPlug() = default;
MPlug& MPlug::operator=(const MPlug& other) = default;
// Identity is the node pointer plus the stored name; whether the node is still live plays no part.
bool MPlug::operator==(const MPlug& other) const {
    return node_ == other.node_ && attr_ == other.attr_;
}
bool MPlug::isNull(MStatus* s) const {
    return ok(s, live(node_) == nullptr);
}
MObject MPlug::node(MStatus* s) const {
    if (!live(node_)) return fail(s, MObject::kNullObj);
    return ok(s, objectOf(node_));
}
MString MPlug::name(MStatus* s) const {
    if (!live(node_)) return fail(s, MString());
    // Built on each call from the node's current name and the attribute's short name, although
    // attr_ holds the long one: translateX on pCube1 gives pCube1.tx.
    return ok(s, MString((node_->name + "." + attributeShortName(node_, attr_.asChar())).c_str()));
}
MString MPlug::partialName(MStatus* s) const {
    if (!live(node_)) return fail(s, MString());
    return ok(s, MString(attributeShortName(node_, attr_.asChar()).c_str()));
}

namespace {
// Values travel as double whatever the attribute's type; the typed overloads convert on their own
// side.
MStatus readPlug(SceneNode* node, const MString& attr, double& v) {
    return getAttr(node, attr.asChar(), v) ? MS::kSuccess : MS::kFailure;
}
MStatus writePlug(SceneNode* node, const MString& attr, double v) {
    return setAttr(node, attr.asChar(), v) ? MS::kSuccess : MS::kFailure;
}
}  // namespace

MStatus MPlug::getValue(bool& value) const {
    double v = 0;
    MStatus s = readPlug(node_, attr_, v);
    // The caller's variable is written only after a successful read, so it keeps its old value on
    // failure. Any non-zero number counts as true, 0.25 included.
    if (s) value = v != 0;
    return s;
}
MStatus MPlug::getValue(int& value) const {
    double v = 0;
    MStatus s = readPlug(node_, attr_, v);
    // The cast drops the fraction toward zero: 2.9 gives 2 and -2.9 gives -2.
    if (s) value = static_cast<int>(v);
    return s;
}
MStatus MPlug::getValue(short& value) const {
    double v = 0;
    MStatus s = readPlug(node_, attr_, v);
    if (s) value = static_cast<short>(v);
    return s;
}
MStatus MPlug::getValue(float& value) const {
    double v = 0;
    MStatus s = readPlug(node_, attr_, v);
    if (s) value = static_cast<float>(v);
    return s;
}
MStatus MPlug::getValue(double& value) const {
    return readPlug(node_, attr_, value);
}
MStatus MPlug::setValue(bool value) {
    // Stored as 1 or 0, which getValue(bool) turns back into the same flag.
    return writePlug(node_, attr_, value ? 1 : 0);
}
MStatus MPlug::setValue(int value) {
    return writePlug(node_, attr_, value);
}
MStatus MPlug::setValue(short value) {
    return writePlug(node_, attr_, value);
}
MStatus MPlug::setValue(float value) {
    return writePlug(node_, attr_, value);
}
MStatus MPlug::setValue(double value) {
    return writePlug(node_, attr_, value);
}
bool MPlug::asBool(MStatus* s) const {
    return readPlugAs<bool>(*this, s);
}
int MPlug::asInt(MStatus* s) const {
    return readPlugAs<int>(*this, s);
}
short MPlug::asShort(MStatus* s) const {
    return readPlugAs<short>(*this, s);
}
float MPlug::asFloat(MStatus* s) const {
    return readPlugAs<float>(*this, s);
}
double MPlug::asDouble(MStatus* s) const {
    return readPlugAs<double>(*this, s);
}

// The array is emptied before the node is checked, so a dead plug leaves no stale entries. With
// both flags set, the feeding plug comes before the plugs this one feeds.
bool MPlug::connectedTo(MPlugArray& array, bool asDst, bool asSrc, MStatus* s) const {
    array.clear();
    if (!live(node_)) return fail(s, false);
    const std::string attr = attr_.asChar();
    auto plugOf = [](SceneNode* node, const std::string& name) {
        MPlug plug;
        plug.node_ = node;
        plug.attr_ = name.c_str();
        return plug;
    };
    if (asDst) {
        // sources is keyed by the fed attribute and holds the feeding node and attribute, so this
        // finds one plug at most. A source node no longer alive is skipped.
        auto source = node_->sources.find(attr);
        if (source != node_->sources.end() && source->second.first->alive)
            array.append(plugOf(source->second.first, source->second.second));
    }
    // Links are looked up from the receiving side, so finding what this plug feeds means scanning
    // every node. If a.tx feeds b.ty, b's entry "ty" holds (a, "tx") and b.ty is appended.
    if (asSrc)
        for (SceneNode* n : allNodes())
            for (const auto& source : n->sources)
                if (source.second.first == node_ && source.second.second == attr)
                    array.append(plugOf(n, source.first));
    // Finding no connection is still a success; only the returned bool is false.
    return ok(s, array.length() > 0);
}

// ---- MPlugArray
MPlugArray::MPlugArray() = default;
MPlugArray::MPlugArray(const MPlugArray& other) = default;
MPlugArray::~MPlugArray() = default;
MPlugArray& MPlugArray::operator=(const MPlugArray& other) = default;
// The index is not checked and must be below length().
const MPlug& MPlugArray::operator[](unsigned int index) const {
    return items_[index];
}
MPlug& MPlugArray::operator[](unsigned int index) {
    return items_[index];
}
unsigned int MPlugArray::length() const {
    return static_cast<unsigned int>(items_.size());
}
MStatus MPlugArray::append(const MPlug& element) {
    items_.push_back(element);
    return MS::kSuccess;
}
MStatus MPlugArray::clear() {
    items_.clear();
    return MS::kSuccess;
}
