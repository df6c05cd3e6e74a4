// Host-side state of each MPxCommand.
#pragma once

#include <maya/MPxCommand.h>

class MPxContext;

struct MPxCommand::Data {
    MString commandString;
    bool commandStringSet = false;  // by the command's doIt (setCommandString): its step takes that name
    MSyntax syntax;
    bool historyOn = false;
    MPxContext* context = nullptr;  // the tool context that made this tool command, if any
    bool finalized = false;
};

namespace mayasim {
namespace detail {

struct CommandAccess {
    static MPxCommand::Data& data(MPxCommand& c) { return *c.data_; }
};

}  // namespace detail
}  // namespace mayasim
