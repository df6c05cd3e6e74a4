// A list of graph changes made together and taken back together: nodes created, plugs connected and
// disconnected.
//
// createNode makes the node at once (it counts as done); connect and disconnect wait for doIt. doIt
// runs what is waiting, in order, and stops at the first change that cannot be made (a plug of a
// deleted node, a destination that already has a source, no such connection), answering failure;
// what ran stays done. undoIt takes back everything done, newest first, nodes created included;
// doIt after undoIt makes it all again; a command to execute runs at the first doIt. Built-in graph
// node types have stand-in type ids: polySplit 0x50535054, polyMoveVertex 0x504d5658.
#pragma once

#include <maya/MObject.h>
#include <maya/MPlug.h>
#include <maya/MString.h>
#include <maya/MTypeId.h>

#include <memory>

class OPENMAYA_EXPORT MDGModifier {
  public:
    MDGModifier();
    virtual ~MDGModifier();
    MDGModifier(const MDGModifier&) = delete;
    MDGModifier& operator=(const MDGModifier&) = delete;

    MObject createNode(const MTypeId& typeId, MStatus* ReturnStatus = nullptr);
    MObject createNode(const MString& type, MStatus* ReturnStatus = nullptr);
    MStatus connect(const MPlug& source, const MPlug& dest);
    MStatus disconnect(const MPlug& source, const MPlug& dest);
    // MEL run at doIt as part of the modifier: its undo steps stay with the modifier (not in the
    // undo queue), undoIt takes them back and a later doIt redoes them.
    MStatus commandToExecute(const MString& command);
    MStatus doIt();
    MStatus undoIt();

    struct Ops;

  protected:
    std::unique_ptr<Ops> ops_;
};
