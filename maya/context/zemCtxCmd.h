// zemCtx: the tool command of the ZEM tool; MEL queries and edits the tool through its flags, and
// the context records its undo steps with it.
#pragma once

#include <maya/MPxToolCommand.h>
#include <maya/MSyntax.h>

class zemCtxCmd : public MPxToolCommand {
  public:
    zemCtxCmd();
    MStatus doIt(const MArgList& args) override;
    bool isUndoable() const override { return undoable; }
    static void* creator();

    bool undoable = true;  // context-made commands carry undo; a MEL call is not undoable
    int editKind = -1;     // the state undo and redo put back (zemCtxEditKind); -1 none
};

MSyntax zemCtxNewSyntax();
