// The small commands of the frame: vL_contextChanged keeps the current and previous tool names,
// vL_testCmd does nothing.
#pragma once

#include <maya/MPxCommand.h>

class vL_contextChanged : public MPxCommand {
  public:
    MStatus doIt(const MArgList& args) override;
    static void* creator();
};

class vL_testCmd : public MPxCommand {
  public:
    MStatus doIt(const MArgList& args) override;
    static void* creator();
};
