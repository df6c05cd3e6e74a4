// The undo carriers of edits the tool makes itself: selection commits and direct point edits.
#pragma once

#include <maya/MPxCommand.h>

// vL_doSelection: one selection change, before and after.
class vL_doSelection : public MPxCommand {
  public:
    MStatus doIt(const MArgList& args) override;
};

// vL_zemCmd: all points of one mesh before and after a direct edit.
class vL_zemCmd : public MPxCommand {
  public:
    MStatus doIt(const MArgList& args) override;
};

void* vL_doSelectionCreator();
void* vL_zemCmdCreator();
