// Registration of the commands under test through the registration shell, and the meshes several
// split tests build.
#include "splitTestSupport.h"

#include <maya/MFnPlugin.h>
#include <maya/MPointArray.h>

#include <dlfcn.h>

#include <sstream>
#include <vector>

#include "splitTestCommands.h"
#include "split/vlPolySplit.h"

namespace splittest {
namespace {

// Stops at the first registration that fails and returns its status. The two split variants take
// vlPolySplit's syntax because they run its parser; testBadModifier reads its one argument
// directly.
MStatus registerCommands(MObject obj) {
    MFnPlugin plugin(obj, "Test", "1.0", "Any");
    MStatus status = plugin.registerCommand("vlPolySplit", vlPolySplit::creator, vlPolySplit::newSyntax);
    if (status)
        status = plugin.registerCommand("testSplitKeepingTweaks", testSplitKeepingTweaks::creator,
                                        vlPolySplit::newSyntax);
    if (status) status = plugin.registerCommand("testBadModifier", testBadModifier::creator);
    if (status)
        status = plugin.registerCommand("testSplitArgs", testSplitArgs::creator, vlPolySplit::newSyntax);
    return status;
}

MStatus deregisterCommands(MObject obj) {
    MFnPlugin plugin(obj);
    plugin.deregisterCommand("vlPolySplit");
    plugin.deregisterCommand("testSplitKeepingTweaks");
    plugin.deregisterCommand("testSplitArgs");
    return plugin.deregisterCommand("testBadModifier");
}

}  // namespace

// Loads the plug-in shell once and hands it this file's register functions; a later test that
// finds it loaded skips to the history and undo reset.
void SplitTest::SetUp() {
    SceneHostTest::SetUp();
    if (!mayasim::isPluginLoaded("registrationShell") &&
        !mayasim::isPluginLoaded("maya_registration_shell")) {
        // Opened by hand before loadPlugin, because the shell's two function pointers must be set
        // by the time the plug-in is initialised. dlsym gives the address of each pointer
        // variable, hence the cast to a pointer to a function pointer.
        void* shell = dlopen(SPLIT_TEST_PLUGIN, RTLD_NOW | RTLD_GLOBAL);
        ASSERT_NE(shell, nullptr) << dlerror();
        *static_cast<MStatus (**)(MObject)>(dlsym(shell, "shellRegister")) = registerCommands;
        *static_cast<MStatus (**)(MObject)>(dlsym(shell, "shellDeregister")) = deregisterCommands;
        ASSERT_TRUE(mayasim::loadPlugin(SPLIT_TEST_PLUGIN));
        // Released only after loading: closing earlier could unload the library and lose the
        // pointers just set.
        dlclose(shell);
    }
    eval("constructionHistory -tgl on");
    eval("undoInfo -fl");
}

// Points come in vertex order and in object space, the default of getPoints. The stream prints six
// significant digits, so smaller differences do not show in a comparison.
std::string SplitTest::points(const std::string& mesh) {
    MFnMesh fn(shapeOf(mesh));
    MPointArray all;
    fn.getPoints(all);
    std::ostringstream out;
    for (unsigned i = 0; i < all.length(); ++i) out << all[i].x << " " << all[i].y << " " << all[i].z << "\n";
    return out.str();
}

// Searches from the newest line back and returns an empty string when no line holds "Error". Tests
// clear `lines` first to leave out older errors.
std::string SplitTest::lastError() const {
    for (auto it = lines.rbegin(); it != lines.rend(); ++it)
        if (it->find("Error") != std::string::npos) return *it;
    return "";
}

// Vertices 0 to 6 form the row at z = 0 and 7 to 13 the row at z = 1.
void SplitTest::makeAlternatingStrip() {
    std::vector<double> xyz;
    for (int top = 0; top < 2; ++top)
        for (int x = 0; x <= 6; ++x) xyz.insert(xyz.end(), {double(x), 0.0, double(top)});
    std::vector<int> counts(6, 4), connects;
    // Face f is f, f + 1, f + 8, f + 7. Face 1 comes first as 1 2 9 8 and so meets its crossing
    // edges as 2 to 9 and 8 to 1; face 3 then meets 4 to 11 and 10 to 3. The inner crossing edges
    // 1 to 5 thus alternate, where the plain order 0 to 5 would meet them all the same way.
    for (int f : {1, 0, 3, 2, 5, 4}) connects.insert(connects.end(), {f, f + 1, 7 + f + 1, 7 + f});
    ASSERT_EQ(mayasim::createMesh(xyz, counts, connects, "strip"), "strip");
}

int SplitTest::edgeBetween(const std::string& mesh, int a, int b) {
    MFnMesh fn(shapeOf(mesh));
    for (int e = 0; e < fn.numEdges(); ++e) {
        int2 v;
        fn.getEdgeVertices(e, v);
        if ((v[0] == a && v[1] == b) || (v[0] == b && v[1] == a)) return e;
    }
    return -1;
}

}  // namespace splittest
