// MGlobal: MEL execution for the plug-in, with the results converted to the API's types.
#include <maya/MGlobal.h>

#include "core.h"
#include "undo.h"

using namespace mayasim::detail;

namespace {

// Shared path of the synchronous executeCommand overloads: the text is logged, run through runMel,
// and its value left in `result` for the overload to convert; a null `result` means the caller
// wants no value. With undo on, a command group named by the text is open around the run. The
// status is held in a local so that the group closes after a failed command too.
MStatus run(const MString& command, mel::Value* result, bool display, bool undo) {
    std::string text = command.asChar();
    logMel("exec: ", text);
    logExec(text, display, undo, false);
    if (!undo) return runMel(text, result, display, undo);
    openCommandGroup(text);
    MStatus status = runMel(text, result, display, undo);
    closeCommandGroup();
    return status;
}

// The array overloads ask this after their array cases, to accept a lone number as a one-element
// result.
bool isNumber(const mel::Value& v) {
    return v.type == mel::Type::Int || v.type == mel::Type::Float;
}

}  // namespace

MString MGlobal::mayaVersion() {
    return "2008";
}
int MGlobal::apiVersion() {
    return MAYA_API_VERSION;
}
// The state follows the options the host was started with, so this query reports success in either
// mode.
MGlobal::MMayaState MGlobal::mayaState(MStatus* ReturnStatus) {
    if (ReturnStatus) *ReturnStatus = MS::kSuccess;
    return hostOptions().batch ? kBatch : kInteractive;
}

MStatus MGlobal::executeCommand(const MString& command, bool displayEnabled, bool undoEnabled) {
    return run(command, nullptr, displayEnabled, undoEnabled);
}

// A scalar result converts as MEL converts it; an array result does not fit a scalar.
MStatus MGlobal::executeCommand(const MString& command, int& result, bool displayEnabled, bool undoEnabled) {
    mel::Value v;
    MStatus s = run(command, &v, displayEnabled, undoEnabled);
    // A command without a value still succeeds, and `result` keeps what the caller had in it.
    if (!s || v.type == mel::Type::None) return s;
    // The command has already run by now: this failure means only that its value does not fit, and
    // its effects on the scene stay.
    if (v.isArray() || v.type == mel::Type::Vector) return MS::kFailure;
    result = static_cast<int>(v.asInt());
    return s;
}

MStatus MGlobal::executeCommand(const MString& command, double& result, bool displayEnabled,
                                bool undoEnabled) {
    mel::Value v;
    MStatus s = run(command, &v, displayEnabled, undoEnabled);
    if (!s || v.type == mel::Type::None) return s;
    if (v.isArray() || v.type == mel::Type::Vector) return MS::kFailure;
    result = v.asFloat();
    return s;
}

MStatus MGlobal::executeCommand(const MString& command, MString& result, bool displayEnabled,
                                bool undoEnabled) {
    mel::Value v;
    MStatus s = run(command, &v, displayEnabled, undoEnabled);
    if (!s || v.type == mel::Type::None) return s;
    // Vectors are not turned away here as in the numeric overloads; asString gives their text.
    if (v.isArray()) return MS::kFailure;
    result = v.asString().c_str();
    return s;
}

// An array result converts element by element; a scalar becomes a one-element array.
MStatus MGlobal::executeCommand(const MString& command, MStringArray& result, bool displayEnabled,
                                bool undoEnabled) {
    mel::Value v;
    MStatus s = run(command, &v, displayEnabled, undoEnabled);
    if (!s) return s;
    // Cleared only once the command has succeeded, so a failed one leaves the caller's array
    // alone, while one without a value yields an empty array.
    result.clear();
    switch (v.type) {
        case mel::Type::None:
            break;
        case mel::Type::StringArray:
            for (const std::string& x : v.sa) result.append(x.c_str());
            break;
        case mel::Type::IntArray:
            // Going through a Value gives each element the same text as a scalar result of that
            // type.
            for (long long x : v.ia) result.append(mel::Value::ofInt(x).asString().c_str());
            break;
        case mel::Type::FloatArray:
            for (double x : v.fa) result.append(mel::Value::ofFloat(x).asString().c_str());
            break;
        // Scalars and strings land here, and so does a vector, which becomes one string rather
        // than three elements.
        default:
            result.append(v.asString().c_str());
            break;
    }
    return s;
}

MStatus MGlobal::executeCommand(const MString& command, MIntArray& result, bool displayEnabled,
                                bool undoEnabled) {
    mel::Value v;
    MStatus s = run(command, &v, displayEnabled, undoEnabled);
    if (!s) return s;
    result.clear();
    // Float elements lose their fraction toward zero: 2.9 gives 2 and -2.9 gives -2. A string,
    // string array or vector fails, with `result` already emptied.
    if (v.type == mel::Type::IntArray)
        for (long long x : v.ia) result.append(static_cast<int>(x));
    else if (v.type == mel::Type::FloatArray)
        for (double x : v.fa) result.append(static_cast<int>(x));
    else if (isNumber(v))
        result.append(static_cast<int>(v.asInt()));
    else if (v.type != mel::Type::None)
        return MS::kFailure;
    return s;
}

MStatus MGlobal::executeCommand(const MString& command, MDoubleArray& result, bool displayEnabled,
                                bool undoEnabled) {
    mel::Value v;
    MStatus s = run(command, &v, displayEnabled, undoEnabled);
    if (!s) return s;
    result.clear();
    if (v.type == mel::Type::FloatArray)
        for (double x : v.fa) result.append(x);
    else if (v.type == mel::Type::IntArray)
        for (long long x : v.ia) result.append(static_cast<double>(x));
    else if (v.type == mel::Type::Vector)
        for (double x : v.v) result.append(x);
    else if (isNumber(v))
        result.append(v.asFloat());
    else if (v.type != mel::Type::None)
        return MS::kFailure;
    return s;
}

// Only queues the command, so success says nothing about how it will run.
MStatus MGlobal::executeCommandOnIdle(const MString& command, bool displayEnabled) {
    std::string text = command.asChar();
    logMel("idle: ", text);
    // Commands run on idle are run as the user's own: they may enter the undo queue.
    logExec(text, displayEnabled, true, true);
    postIdle(text, displayEnabled);
    return MS::kSuccess;
}

MStatus MGlobal::sourceFile(const MString& fileName) {
    std::string path = fileName.asChar();
    logMel("source: ", path);
    mel::Interpreter& in = interp();
    // Lives until the function returns, so undo is off for the whole file; sourceUserScript turns
    // it on instead.
    UndoEnabledScope noUndo(false);
    return in.sourceFile(path) ? MS::kSuccess : MS::kFailure;
}

void MGlobal::displayInfo(const MString& text) {
    show(LineKind::Info, text.asChar());
}
void MGlobal::displayWarning(const MString& text) {
    show(LineKind::Warning, text.asChar());
}
void MGlobal::displayError(const MString& text) {
    show(LineKind::Error, text.asChar());
}
