// MArgParser that also reads selection lists from flags, arguments and the command's objects.
#pragma once

#include <maya/MArgParser.h>
#include <maya/MSelectionList.h>

class OPENMAYA_EXPORT MArgDatabase : public MArgParser {
  public:
    MArgDatabase();
    MArgDatabase(const MSyntax& syntax, const MArgList& argList, MStatus* ReturnStatus = nullptr);
    ~MArgDatabase() override;

    using MArgParser::getCommandArgument;
    using MArgParser::getFlagArgument;
    using MArgParser::getObjects;
    MStatus getFlagArgument(const char* flag, unsigned int index, MSelectionList& result) const;
    MStatus getCommandArgument(unsigned int index, MSelectionList& result) const;
    MStatus getObjects(MSelectionList& result) const;
};
