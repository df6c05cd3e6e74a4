// zemOpt: reads and changes the options of the option table from MEL, and moves them to and from
// their optionVars.
#pragma once

#include <maya/MColor.h>
#include <maya/MPxCommand.h>
#include <maya/MString.h>
#include <maya/MSyntax.h>

#include <cstdint>

class zemOptCmd : public MPxCommand {
  public:
    MStatus doIt(const MArgList& args) override;
    // Options are settings, not scene edits: Maya keeps no undo step for them.
    bool isUndoable() const override { return false; }

  private:
    MStatus parseZemOptArgs(const MArgList& args);

    MString optionName;
    bool editMode = false;
    bool queryMode = false;
    bool saveFlag = false;
    bool revertFlag = false;
    bool defaultFlag = false;
    bool toggleFlag = false;
    int32_t optionIndex = -1;  // -1: -s, -r or -d apply to every option
    double doubleArg = 0.0;
    MString stringArg;
    MColor colorArg;
    int32_t intArg = 0;
};

void* zemOptCmdCreator();
MSyntax zemOptSyntax();
