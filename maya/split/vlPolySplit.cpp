// The vlPolySplit command and its syntax.
#include "vlPolySplit.h"

#include <maya/MArgDatabase.h>

MStatus vlPolySplit::doIt(const MArgList& args) {
    MStatus status;
    MArgDatabase parsed(syntax(), args, &status);
    return status;
}

void* vlPolySplit::creator() {
    return new vlPolySplit;
}

MSyntax vlPolySplit::newSyntax() {
    MSyntax syntax;
    syntax.addFlag("-sma", "-smoothingAngle", MSyntax::kAngle);
    syntax.addFlag("-ep", "-edgePoint", MSyntax::kLong, MSyntax::kDouble);
    syntax.makeFlagMultiUse("-ep");
    syntax.addFlag("-fp", "-facePoint", MSyntax::kLong, MSyntax::kDouble, MSyntax::kDouble, MSyntax::kDouble);
    syntax.makeFlagMultiUse("-fp");
    syntax.setObjectType(MSyntax::kSelectionList, 1, 1);
    return syntax;
}
