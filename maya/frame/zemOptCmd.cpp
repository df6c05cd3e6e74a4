// zemOpt's syntax and command.
#include "zemOptCmd.h"

#include <maya/MArgDatabase.h>

MStatus zemOptCmd::doIt(const MArgList& args) {
    MStatus status;
    MArgDatabase parsed(syntax(), args, &status);
    return status;
}

void* zemOptCmdCreator() {
    return new zemOptCmd;
}

MSyntax zemOptSyntax() {
    MSyntax syntax;
    syntax.enableEdit();
    syntax.enableQuery();
    syntax.addFlag("-s", "-save");
    syntax.addFlag("-r", "-revert");
    syntax.addFlag("-d", "-default");
    syntax.addFlag("-t", "-toggle");
    // The option name and up to four value parts; the rest are accepted and ignored.
    for (int i = 0; i < 10; ++i) syntax.addArg(MSyntax::kString);
    return syntax;
}
