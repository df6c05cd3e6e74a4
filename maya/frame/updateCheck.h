// The update check against the maker's server.
#pragma once

#include <maya/MPxCommand.h>

// vL_checkUpdate: quiet without arguments, verbose with any.
class vL_checkUpdateCmd : public MPxCommand {
  public:
    MStatus doIt(const MArgList& args) override;
    static void* creator();
};
