// What an MSyntax holds; shared by the parser.
#pragma once

#include <climits>
#include <string>
#include <vector>

#include <maya/MSyntax.h>

struct MSyntax::Data {
    struct Flag {
        std::string shortName, longName;  // with their leading '-'
        std::vector<MSyntax::MArgType> args;
        bool multiUse = false;
        bool queryWithArgs = false, queryArgsOptional = false;
    };
    std::vector<Flag> flags;
    std::vector<MSyntax::MArgType> commandArgs;
    MSyntax::MObjectFormat objectFormat = MSyntax::kNone;
    unsigned int minObjects = 0, maxObjects = UINT_MAX;
    bool useSelectionAsDefault = false;
    bool query = false, edit = false;

    // Index of the flag named `name` (short or long, with or without '-'), -1 when none.
    int find(const std::string& name) const;
};

namespace mayasim {
namespace detail {

struct SyntaxAccess {
    static const MSyntax::Data& data(const MSyntax& s) { return *s.data_; }
};

std::string withDash(const std::string& flag);
const char* argTypeName(MSyntax::MArgType type);

}  // namespace detail
}  // namespace mayasim
