// Reading and writing the attributes of an operation's history nodes, directly or through MEL setAttr.
#include <maya/MDistance.h>
#include <maya/MFnDependencyNode.h>
#include <maya/MGlobal.h>
#include <maya/MObjectArray.h>
#include <maya/MPlug.h>
#include <maya/MSelectionList.h>

#include <cstdio>

#include "topology_tools/zemPolyOpParams.h"

namespace {

// The plug of that name on one node; false when the node has none.
bool plugOfNode(const MObject& node, const char* attribute, MPlug& plug) {
    MStatus status;
    MFnDependencyNode fn(node, &status);
    if (!status) return false;
    plug = fn.findPlug(attribute, &status);
    return status && !plug.isNull();
}

template <typename T>
void readOpAttr(const zemPolyOpParams& params, const char* attribute, T& value) {
    MObjectArray nodes;
    namesToObjects(params, nodes);
    for (unsigned int i = 0; i < nodes.length(); ++i) {
        MPlug plug;
        if (!plugOfNode(nodes[i], attribute, plug)) continue;
        T read = value;
        if (plug.getValue(read)) value = read;
    }
}

template <typename T>
void writeOpAttr(const zemPolyOpParams& params, const char* attribute, T value) {
    MObjectArray nodes;
    namesToObjects(params, nodes);
    for (unsigned int i = 0; i < nodes.length(); ++i) {
        MPlug plug;
        if (plugOfNode(nodes[i], attribute, plug)) plug.setValue(value);
    }
}

}  // namespace

bool namesToObjects(const zemPolyOpParams& params, MObjectArray& objects) {
    objects.clear();
    MSelectionList list;
    for (unsigned int i = 0; i < params.nodeNames.length(); ++i) list.add(params.nodeNames[i]);
    for (unsigned int i = 0; i < list.length(); ++i) {
        MObject node;
        if (list.getDependNode(i, node) && !node.isNull()) objects.append(node);
    }
    return objects.length() != 0;
}

bool anyObjectExists(const zemPolyOpParams& params) {
    MObjectArray scratch;
    return namesToObjects(params, scratch);
}

void readOpAttrDouble(const zemPolyOpParams& params, const char* attribute, double& value) {
    readOpAttr(params, attribute, value);
}

void readOpAttrInt(const zemPolyOpParams& params, const char* attribute, int& value) {
    readOpAttr(params, attribute, value);
}

void writeOpAttrDouble(const zemPolyOpParams& params, const char* attribute, double value) {
    writeOpAttr(params, attribute, value);
}

void writeOpAttrInt(const zemPolyOpParams& params, const char* attribute, int value) {
    writeOpAttr(params, attribute, value);
}

void setPolyOpParamDouble(const zemPolyOpParams& params, const char* attribute, double value,
                          MString* accumulator, bool convertDistance) {
    if (convertDistance) value = MDistance::internalToUI(value);
    appendSetAttrCommand(params, attribute, polyOpValueText(value), accumulator);
}

void setPolyOpParamInt(const zemPolyOpParams& params, const char* attribute, int value,
                       MString* accumulator) {
    char text[32];
    std::snprintf(text, sizeof text, "%d", value);
    appendSetAttrCommand(params, attribute, text, accumulator);
}

void appendSetAttrCommand(const zemPolyOpParams& params, const char* attribute, const MString& valueText,
                          MString* accumulator) {
    MObjectArray nodes;
    namesToObjects(params, nodes);
    MString command;
    for (unsigned int i = 0; i < nodes.length(); ++i) {
        MFnDependencyNode fn(nodes[i]);
        command += "setAttr " + fn.name() + "." + attribute + " " + valueText + ";";
    }
    if (command.length() == 0) return;
    if (accumulator)
        *accumulator += command;
    else
        MGlobal::executeCommand(command, true, true);
}
