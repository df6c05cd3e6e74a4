// MPlug's string accessors, on the scene's string attributes.
#include <maya/MPlug.h>

#include "node_status.h"
#include "scene.h"
#include "string_attributes.h"

using namespace mayasim::detail;

// Moves string values between MPlug and the scene's string attributes, passing lengths along with
// the characters. A failed lookup or store gives kFailure, and a failed read leaves the caller's
// string untouched.
MStatus MPlug::getValue(MString& value) const {
    std::string v;
    if (!getStringAttr(live(node_), attr_.asChar(), v)) return MS::kFailure;
    value = MString(v.c_str(), static_cast<int>(v.size()));
    return MS::kSuccess;
}

MStatus MPlug::setValue(const MString& value) {
    std::string v(value.asChar(), value.length());
    return setStringAttr(live(node_), attr_.asChar(), v) ? MS::kSuccess : MS::kFailure;
}

MString MPlug::asString(MStatus* s) const {
    return readPlugAs<MString>(*this, s);
}
