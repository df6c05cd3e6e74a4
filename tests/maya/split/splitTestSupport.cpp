// Registration of the commands under test through the registration shell.
#include "splitTestSupport.h"

#include <maya/MFnPlugin.h>
#include <maya/MPointArray.h>

#include <dlfcn.h>

#include <sstream>

#include "splitTestCommands.h"
#include "split/vlPolySplit.h"

namespace splittest {
namespace {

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

void SplitTest::SetUp() {
    SceneHostTest::SetUp();
    if (!mayasim::isPluginLoaded("registrationShell") &&
        !mayasim::isPluginLoaded("maya_registration_shell")) {
        void* shell = dlopen(SPLIT_TEST_PLUGIN, RTLD_NOW | RTLD_GLOBAL);
        ASSERT_NE(shell, nullptr) << dlerror();
        *static_cast<MStatus (**)(MObject)>(dlsym(shell, "shellRegister")) = registerCommands;
        *static_cast<MStatus (**)(MObject)>(dlsym(shell, "shellDeregister")) = deregisterCommands;
        ASSERT_TRUE(mayasim::loadPlugin(SPLIT_TEST_PLUGIN));
        dlclose(shell);
    }
    eval("constructionHistory -tgl on");
    eval("undoInfo -fl");
}

std::string SplitTest::points(const std::string& mesh) {
    MFnMesh fn(shapeOf(mesh));
    MPointArray all;
    fn.getPoints(all);
    std::ostringstream out;
    for (unsigned i = 0; i < all.length(); ++i) out << all[i].x << " " << all[i].y << " " << all[i].z << "\n";
    return out.str();
}

std::string SplitTest::lastError() const {
    for (auto it = lines.rbegin(); it != lines.rend(); ++it)
        if (it->find("Error") != std::string::npos) return *it;
    return "";
}

}  // namespace splittest
