// MObject, its type hierarchy, and MStatus texts.
#include <maya/MObject.h>
#include <maya/MStatus.h>
#include <maya/MString.h>

#include <cstdio>

namespace {

// Answers type questions about MObject handles and turns MStatus codes into text. A static table
// gives each type its name and direct parents; info() finds a row by linear scan and derives()
// climbs from row to row. An MObject pairs a pointer with a type, and a null pointer reads as
// kInvalid whatever type is stored beside it. The status functions at the end are independent of
// the table and share errorString().
struct TypeInfo {
    MFn::Type type;
    const char* name;
    // Two slots, because mesh components have two parents: kMeshVertComponent is both a
    // kMeshComponent and a kSingleIndexedComponent. kInvalid fills an unused slot.
    MFn::Type parents[2];
};

// Each type with the types it derives from; hasFn walks this upwards.
const TypeInfo kTypes[] = {
    {MFn::kInvalid, "kInvalid", {MFn::kInvalid, MFn::kInvalid}},
    {MFn::kBase, "kBase", {MFn::kInvalid, MFn::kInvalid}},
    {MFn::kNamedObject, "kNamedObject", {MFn::kBase, MFn::kInvalid}},
    {MFn::kModel, "kModel", {MFn::kBase, MFn::kInvalid}},
    {MFn::kDependencyNode, "kDependencyNode", {MFn::kNamedObject, MFn::kInvalid}},
    {MFn::kDagNode, "kDagNode", {MFn::kDependencyNode, MFn::kInvalid}},
    {MFn::kTransform, "kTransform", {MFn::kDagNode, MFn::kInvalid}},
    {MFn::kJoint, "kJoint", {MFn::kTransform, MFn::kInvalid}},
    {MFn::kShape, "kShape", {MFn::kDagNode, MFn::kInvalid}},
    {MFn::kCamera, "kCamera", {MFn::kShape, MFn::kInvalid}},
    {MFn::kSurface, "kSurface", {MFn::kShape, MFn::kInvalid}},
    {MFn::kMesh, "kMesh", {MFn::kSurface, MFn::kInvalid}},
    {MFn::kPluginDependNode, "kPluginDependNode", {MFn::kDependencyNode, MFn::kInvalid}},
    {MFn::kPluginLocatorNode, "kPluginLocatorNode", {MFn::kShape, MFn::kInvalid}},
    {MFn::kSet, "kSet", {MFn::kDependencyNode, MFn::kInvalid}},
    {MFn::kPolyBevel, "kPolyBevel", {MFn::kDependencyNode, MFn::kInvalid}},
    {MFn::kPolyExtrudeFacet, "kPolyExtrudeFacet", {MFn::kDependencyNode, MFn::kInvalid}},
    {MFn::kPolyExtrudeEdge, "kPolyExtrudeEdge", {MFn::kDependencyNode, MFn::kInvalid}},
    {MFn::kPolyExtrudeVertex, "kPolyExtrudeVertex", {MFn::kDependencyNode, MFn::kInvalid}},
    {MFn::kPolyBridgeEdge, "kPolyBridgeEdge", {MFn::kDependencyNode, MFn::kInvalid}},
    {MFn::kFileTexture, "kFileTexture", {MFn::kDependencyNode, MFn::kInvalid}},
    {MFn::kAttribute, "kAttribute", {MFn::kBase, MFn::kInvalid}},
    {MFn::kNumericAttribute, "kNumericAttribute", {MFn::kAttribute, MFn::kInvalid}},
    {MFn::kComponent, "kComponent", {MFn::kBase, MFn::kInvalid}},
    {MFn::kSingleIndexedComponent, "kSingleIndexedComponent", {MFn::kComponent, MFn::kInvalid}},
    {MFn::kDoubleIndexedComponent, "kDoubleIndexedComponent", {MFn::kComponent, MFn::kInvalid}},
    {MFn::kTripleIndexedComponent, "kTripleIndexedComponent", {MFn::kComponent, MFn::kInvalid}},
    {MFn::kMeshComponent, "kMeshComponent", {MFn::kComponent, MFn::kInvalid}},
    {MFn::kMeshEdgeComponent, "kMeshEdgeComponent", {MFn::kMeshComponent, MFn::kSingleIndexedComponent}},
    {MFn::kMeshPolygonComponent,
     "kMeshPolygonComponent",
     {MFn::kMeshComponent, MFn::kSingleIndexedComponent}},
    {MFn::kMeshFrEdgeComponent, "kMeshFrEdgeComponent", {MFn::kMeshComponent, MFn::kSingleIndexedComponent}},
    {MFn::kMeshVertComponent, "kMeshVertComponent", {MFn::kMeshComponent, MFn::kSingleIndexedComponent}},
    {MFn::kMeshFaceVertComponent,
     "kMeshFaceVertComponent",
     {MFn::kMeshComponent, MFn::kDoubleIndexedComponent}},
    {MFn::kMeshVtxFaceComponent,
     "kMeshVtxFaceComponent",
     {MFn::kMeshComponent, MFn::kDoubleIndexedComponent}},
    {MFn::kMeshMapComponent, "kMeshMapComponent", {MFn::kMeshComponent, MFn::kSingleIndexedComponent}},
    {MFn::kPlugin, "kPlugin", {MFn::kBase, MFn::kInvalid}},
    {MFn::kData, "kData", {MFn::kBase, MFn::kInvalid}},
    {MFn::kGeometryData, "kGeometryData", {MFn::kData, MFn::kInvalid}},
    {MFn::kMeshData, "kMeshData", {MFn::kGeometryData, MFn::kInvalid}},
    {MFn::kNumericData, "kNumericData", {MFn::kData, MFn::kInvalid}},
    {MFn::kData3Float, "kData3Float", {MFn::kNumericData, MFn::kInvalid}},
    {MFn::kManipulator, "kManipulator", {MFn::kTransform, MFn::kInvalid}},
    {MFn::kManipContainer, "kManipContainer", {MFn::kManipulator, MFn::kInvalid}},
    {MFn::kPluginManipContainer, "kPluginManipContainer", {MFn::kManipContainer, MFn::kInvalid}},
};

// Returns null for a type that has no row, so callers must test the result. The rows are static,
// so the pointer stays valid.
const TypeInfo* info(MFn::Type t) {
    for (const TypeInfo& i : kTypes)
        if (i.type == t) return &i;
    return nullptr;
}

// Recursive climb through the parents. For kJoint and kDagNode it goes kJoint, kTransform,
// kDagNode and returns true. Equality is tested before the lookup, so a type without a row still
// matches itself. The climb ends only because the table has no cycles, which new rows must
// preserve.
bool derives(MFn::Type t, MFn::Type wanted) {
    if (t == wanted) return true;
    const TypeInfo* i = info(t);
    if (!i) return false;
    // Both branches may be searched. From kMeshVertComponent to kSingleIndexedComponent, the first
    // parent leads through kComponent to kBase without a match, then the second matches at once.
    // Skipping kInvalid keeps empty slots from being followed.
    for (MFn::Type p : i->parents)
        if (p != MFn::kInvalid && derives(p, wanted)) return true;
    return false;
}

}  // namespace

const MObject MObject::kNullObj;

MObject::MObject() : ptr_(nullptr), type_(MFn::kInvalid) {}
MObject::MObject(const MObject& other) = default;
MObject::~MObject() = default;
MObject& MObject::operator=(const MObject& other) = default;

// A null handle has no function set, and asking for kInvalid gives false even then. Without that
// test, an object whose stored type is kInvalid would match it.
bool MObject::hasFn(MFn::Type type) const {
    return ptr_ && type != MFn::kInvalid && derives(type_, type);
}
bool MObject::isNull() const {
    return ptr_ == nullptr;
}
MFn::Type MObject::apiType() const {
    return ptr_ ? type_ : MFn::kInvalid;
}
// A type missing from the table gets the same text as a null object. The result is a string
// literal, so the caller can keep it and must not free it.
const char* MObject::apiTypeStr() const {
    const TypeInfo* i = info(apiType());
    return i ? i->name : "kInvalid";
}
// Identity of the pointer alone: the stored type is ignored, and any two null handles are equal.
bool MObject::operator==(const MObject& other) const {
    return ptr_ == other.ptr_;
}
bool MObject::operator!=(const MObject& other) const {
    return ptr_ != other.ptr_;
}

MString MStatus::errorString() const {
    switch (code_) {
        case kSuccess:
            return "(kSuccess): No error";
        case kFailure:
            return "(kFailure): Unexpected Internal Failure";
        case kInsufficientMemory:
            return "(kInsufficientMemory): Insufficient Memory";
        case kInvalidParameter:
            return "(kInvalidParameter): Invalid parameter passed to method";
        case kLicenseFailure:
            return "(kLicenseFailure): Application not licensed for attempted operation";
        case kUnknownParameter:
            return "(kUnknownParameter): Unknown parameter";
        case kNotImplemented:
            return "(kNotImplemented): Method not implemented";
        case kNotFound:
            return "(kNotFound): Object not found";
        case kEndOfFile:
            return "(kEndOfFile): End of file";
    }
    // Reached when the code is none of the values above. With no default case, compilers can warn
    // if a new status code is left out of the switch.
    return "(unknown status)";
}

void MStatus::perror(const char* text) const {
    // A null `text` prints as an empty prefix. With "load" and kFailure the line reads "load:
    // (kFailure): Unexpected Internal Failure". The temporary MString lives until the end of the
    // statement, so its asChar() pointer is valid during the call.
    std::fprintf(stderr, "%s: %s\n", text ? text : "", errorString().asChar());
}

void MStatusReportFailure(const MStatus& status, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: %s\n", file, line, status.errorString().asChar());
}
