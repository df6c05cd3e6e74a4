// Host-side state of tool contexts and context commands.
#pragma once

#include <string>
#include <vector>

#include <maya/MArgParser.h>
#include <maya/MCursor.h>
#include <maya/MObject.h>
#include <maya/MPxCommand.h>
#include <maya/MPxContext.h>
#include <maya/MPxContextCommand.h>
#include <maya/MSyntax.h>

struct MPxContext::Data {
    std::string name, contextCommand, toolCommand;
    std::string title, help, images[3];
    MCursor cursor = MCursor::defaultCursor;
    std::vector<MObject> manipulators;
    std::vector<MPxCommand*> toolCommands;  // made by newToolCommand, neither finalized nor cancelled
};

struct MPxContextCommand::Data {
    MSyntax syntax;
    MArgParser parser;
};

namespace mayasim {
namespace detail {

struct ContextAccess {
    static MPxContext::Data& data(MPxContext& c) { return *c.data_; }
};
struct ContextCommandAccess {
    static MPxContextCommand::Data& data(MPxContextCommand& c) { return *c.data_; }
};

}  // namespace detail
}  // namespace mayasim
