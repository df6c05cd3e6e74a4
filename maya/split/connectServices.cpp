// The connect values and the queries through which the bootstrap's connect procedure reads the
// pending paths.
#include "split/connectServices.h"

#include <maya/MFnSingleIndexedComponent.h>
#include <maya/MGlobal.h>

#include <vector>

#include "mesh/componentWalker.h"
#include "split/connectPaths.h"
#include "split/connectSplits.h"

int connectState = 1;
zemConnectOptions connectOptions;

int countConnectItems() {
    return static_cast<int>(connectPendingPaths.size());
}

MStringArray connectItemSelection(int n) {
    MStringArray strings;
    if (n < 0 || n >= countConnectItems()) return strings;
    const SplitPath& path = connectPendingPaths[static_cast<size_t>(n)];
    MSelectionList list;
    for (int kind : {kZemVertex, kZemEdge}) {
        MFnSingleIndexedComponent component;
        MObject object =
            component.create(kind == kZemVertex ? MFn::kMeshVertComponent : MFn::kMeshEdgeComponent);
        bool any = false;
        for (const SplitPoint& p : path.points) {
            if (p.kind != kind) continue;
            component.addElement(p.index);
            any = true;
        }
        // An empty component would stand for the whole mesh.
        if (any) list.add(path.path, object, true);
    }
    list.getSelectionStrings(strings);
    return strings;
}

bool canConnectSelection() {
    MSelectionList active;
    MGlobal::getActiveSelectionList(active);
    std::vector<SplitPath> paths;
    return buildConnectPaths(active, paths, true);
}

MString getConnectSplitCmd(const MSelectionList& objects) {
    std::vector<SplitPath> paths;
    if (!buildConnectPaths(objects, paths)) return "";
    computeConnectSplits(paths, false);
    return connectSplitCommand(std::move(paths));
}
