// vlPolySplit: splits the faces of one mesh along an ordered list of edge and face points.
#pragma once

#include <maya/MPxCommand.h>
#include <maya/MSyntax.h>

class vlPolySplit : public MPxCommand {
  public:
    MStatus doIt(const MArgList& args) override;
    static void* creator();
    static MSyntax newSyntax();
};
