// The connect values and queries while the connect mode has no paths of its own: nothing pending.
#include "split/connectServices.h"

int connectState = 0;
zemConnectOptions connectOptions;

int countConnectItems() {
    return 0;
}

MStringArray connectItemSelection(int /*n*/) {
    return MStringArray();
}

bool canConnectSelection() {
    return false;
}

MString getConnectSplitCmd(const MSelectionList& /*objects*/) {
    return MString();
}
