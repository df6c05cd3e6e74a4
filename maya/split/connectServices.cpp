// The connect values and the queries through which the bootstrap's connect procedure reads the
// pending paths.
#include "split/connectServices.h"

#include <maya/MGlobal.h>

#include <vector>

#include "split/connectPaths.h"
#include "split/connectSplits.h"

// Answers connect queries from two sources: the item queries read the pending paths, the other two
// chain fresh paths from a selection on each call.
int connectState = 1;
zemConnectOptions connectOptions;

int countConnectItems() {
    return static_cast<int>(connectPendingPaths.size());
}

MStringArray connectItemSelection(int n) {
    MStringArray strings;
    if (n < 0 || n >= countConnectItems()) return strings;
    const MSelectionList list = connectPathComponents(connectPendingPaths[static_cast<size_t>(n)]);
    list.getSelectionStrings(strings);
    return strings;
}

bool canConnectSelection() {
    MSelectionList active;
    MGlobal::getActiveSelectionList(active);
    std::vector<SplitPath> paths;
    // With mirrors, a selection whose paths are all left out for symmetry answers false.
    return buildConnectPaths(active, paths, true);
}

MString getConnectSplitCmd(const MSelectionList& objects) {
    std::vector<SplitPath> paths;
    if (!buildConnectPaths(objects, paths)) return "";
    // Relative, because the polySplits run one after another: two segments at 1/3 and 2/3 put the
    // second at 0.5 of the piece the first left.
    computeConnectSplits(paths, false);
    return connectSplitCommand(std::move(paths));
}
