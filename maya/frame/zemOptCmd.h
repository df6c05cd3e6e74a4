// zemOpt: reads and changes the options of the option table from MEL.
#pragma once

#include <maya/MPxCommand.h>
#include <maya/MSyntax.h>

class zemOptCmd : public MPxCommand {
  public:
    MStatus doIt(const MArgList& args) override;
    bool isUndoable() const override { return false; }
};

void* zemOptCmdCreator();
MSyntax zemOptSyntax();
