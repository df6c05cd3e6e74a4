// Base class of the commands a tool context creates to carry its edits into the undo queue.
#pragma once

#include <maya/MPxCommand.h>

class OPENMAYA_EXPORT MPxToolCommand : public MPxCommand {
  public:
    MPxToolCommand();
    ~MPxToolCommand() override;

    MStatus doIt(const MArgList& args) override;
    virtual MStatus cancel();
    virtual MStatus finalize();
    // Records the command in the undo queue under the text of `command`.
    MStatus doFinalize(MArgList& command);
};
