// The dispatcher that every runtime command and direct menu item of the ZEM menu calls.
#pragma once

#include <maya/MPxCommand.h>

class vL_DoCmd : public MPxCommand {
  public:
    MStatus doIt(const MArgList& args) override;
    static void* creator();
};
