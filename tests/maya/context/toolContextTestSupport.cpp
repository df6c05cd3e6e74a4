// The tool context tests' host: the carrier plug-in registers the linked tool, "zemCtx1" is made as the
// bootstrap makes it, and a plane lies in the top view.
#include "toolContextTestSupport.h"

#include <maya/MFnPlugin.h>
#include <maya/M3dView.h>
#include <maya/MFnMesh.h>
#include <maya/MSelectionList.h>
#include <mayasim/input.h>
#include <mel/interpreter.h>
#include <mayasim/scene.h>
#include <mayasim/tools.h>
#include <win32sim/driver.h>

#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "context/selectionUndoCommands.h"
#include "context/zemCtxCmd.h"
#include "frame/deferredCommands.h"
#include "frame/manipModeMemory.h"
#include "frame/pluginGlobals.h"
#include "frame/zemOptionRows.h"
#include "frame/zemOptionTable.h"
#include "manipulators/zemManip.h"
#include "mesh/topoSymmetry.h"
#include "mesh/trackedView.h"
#include "overlay/hiliteRedraw.h"
#include "overlay/selectRedraw.h"
#include "../support/redrawManagerReset.h"

namespace contexttest {

namespace {

// Each status is checked before the next registration, so the first failure is returned and the
// later ones are not attempted. A fixture's own commands come last, after the tool, its commands
// and its manipulator node are in place.
MStatus registerTool(MObject object) {
    MFnPlugin plugin(object, "Test", "1.0", "Any");
    // One call registers two commands: zemManipContext, which SetUp runs to make "zemCtx1", and
    // the tool command zemCtx with its own syntax.
    MStatus status = plugin.registerContextCommand("zemManipContext", zemContextCmd::creator, "zemCtx",
                                                   zemCtxCmd::creator, zemCtxNewSyntax);
    if (!status) return status;
    status = plugin.registerCommand("vL_doSelection", vL_doSelectionCreator);
    if (!status) return status;
    status = plugin.registerCommand("vL_zemCmd", vL_zemCmdCreator);
    if (!status) return status;
    status = plugin.registerNode("zemManip", zemManip::id, zemManip::creator, zemManip::initialize,
                                 MPxNode::kManipContainer);
    // A null extraRegistration is the normal case and returns the success of the node
    // registration. The hook is static, so a value set by one fixture stays for later tests in the
    // same process until it is changed.
    if (!status || !ToolContextTest::extraRegistration) return status;
    return ToolContextTest::extraRegistration(object);
}

}  // namespace

// These are globals of the process and outlive a host session, so SetUp and TearDown both call
// this. A slot that is not in the list keeps what a case stored in it: a test that changes another
// option must add its slot here.
void resetToolState() {
    for (int slot :
         {zemOptionSlot::manipType, zemOptionSlot::selType, zemOptionSlot::selectOption,
          zemOptionSlot::invertedCursors, zemOptionSlot::resetManipOnSelChange,
          zemOptionSlot::activeMoveHandle, zemOptionSlot::activeRotateHandle,
          zemOptionSlot::activeScaleHandle, zemOptionSlot::doSculpt, zemOptionSlot::selClickSlop,
          zemOptionSlot::selItemsMax, zemOptionSlot::loopRingStopIntersect, zemOptionSlot::useSoftSel,
          zemOptionSlot::useClickDrag, zemOptionSlot::shiftCtrlExtrude, zemOptionSlot::alwaysExtrudeMove,
          zemOptionSlot::softSelFalloff}) {
        zemOptionRow& row = gOptionTable[slot];
        // The string, integer and double are all restored whatever kind of option the row holds,
        // so the list of slots needs no types.
        row.stringValue = row.defaultString;
        row.intValue = row.defaultInt;
        row.doubleValue = row.defaultDouble;
    }
    gDeriveModeOnToolEntry = true;
    // The identity matrix. Leaving the tool stores the manipulator's frame here and the next entry
    // takes it back, so a frame left from one case would place the manipulator of the next.
    savedManipMatrix = MMatrix();
    doubleClickPending = false;
    *getSelectRedraw() = selectRedraw();
    gPreviousContextName = "";
    gCurrentContextName = "";
    gManipModeCurrent = gManipModePrevious = "";
    *getHiliteRedraw() = hiliteRedraw();
    testsupport::resetRedrawManager();
    gPluginGlobals.radiusDragKeyHeld = 0;
    // Rows a case requested and never flushed would run at the next case's first flush, in a session
    // whose MEL may not have their procedures.
    if (gDeferredCommands)
        for (zemDeferredCommand& row : gDeferredCommands->rows) row.pending = false;
}

MStatus (*ToolContextTest::extraRegistration)(MObject) = nullptr;

void ToolContextTest::SetUp() {
    resetToolState();
    const char* build = std::getenv("VORLUND_BUILD_DIR");
    // The process id keeps test programs that run side by side apart. The name of a parameterized
    // test contains a slash, as in "DerivesTheMode.../FromRotate", so the path can be one level
    // deeper, which create_directories handles.
    dir = std::string(build ? build : "/tmp") + "/test-scratch/context-" +
          ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" + std::to_string(::getpid());
    std::error_code error;
    // The old directory has to go first: create_directories returns false for one that already
    // exists, and the assertion below would then stop the set-up.
    std::filesystem::remove_all(dir, error);
    ASSERT_TRUE(std::filesystem::create_directories(dir, error)) << dir << ": " << error.message();
    setenv("MAYASIM_PREFS_DIR", dir.c_str(), 1);
    // Set before the host starts, so that start-up messages are collected too. The handler holds
    // this fixture, and TearDown stops the host while the fixture still exists.
    mayasim::setOutput([this](const std::string& line) { lines.push_back(line); });
    mayasim::HostOptions options;
    options.prefsDir = dir;
    ASSERT_TRUE(mayasim::startHost(options));

    void* carrier = dlopen(TOOL_CARRIER_PLUGIN, RTLD_NOW);
    ASSERT_NE(carrier, nullptr) << dlerror();
    auto* hook = reinterpret_cast<MStatus (**)(MObject)>(dlsym(carrier, "shellRegister"));
    ASSERT_NE(hook, nullptr);
    *hook = registerTool;
    ASSERT_TRUE(mayasim::loadPlugin(TOOL_CARRIER_PLUGIN));
    eval("zemManipContext zemCtx1");

    ASSERT_TRUE(mayasim::setActiveView("modelPanel1"));
    // At 0.1 units a pixel the port shows 30 units, so the 10 unit plane covers pixels 100 to 200
    // each way. Another port or plane size would shift every pixel position the tests use.
    ASSERT_TRUE(mayasim::setViewPortSize("modelPanel1", 300, 300));
    eval("polyPlane -w 10 -h 10 -sx 2 -sy 2");
    eval("select -cl");
    // Set-up work is run off before the logs are cleared, so that a case finds only its own
    // deferred rows and log records.
    flushDeferredCommands();
    mayasim::pumpIdle();
    mayasim::clearLogs();
    win32sim::clearCursorsSet();  // the cursors earlier cases showed
}

void ToolContextTest::TearDown() {
    // The tool is left while the host still runs, because leaving removes its callback and its
    // manipulator node from the live session.
    if (mayasim::currentTool() == "zemCtx1") eval("setToolTo selectSuperContext");
    // Symmetry is the plug-in's module state, kept on a mesh of this session's scene. The plug-in drops
    // it when that mesh is deleted (File > New too), through a callback this host does not add: left
    // on, the next case's first press would find its mesh gone and warn.
    clearSymmetry();
    mayasim::stopHost();
    currentManipContext = nullptr;
    resetToolState();
}

// The expectation is not fatal: after a failure the test goes on with whatever the value holds. A
// fatal assertion is not possible here, as googletest allows it only in functions that return
// void.
std::string ToolContextTest::eval(const std::string& text) {
    mel::Value value;
    EXPECT_TRUE(mayasim::executeUserCommand(text, &value)) << text;
    return value.asString();
}

void ToolContextTest::play(const std::string& script) {
    std::istringstream in(script);
    std::string error;
    EXPECT_TRUE(mayasim::playInputStream(in, "test", &error)) << error;
}

// Both names are set before setToolTo, because the tool derives its mode from them during entry. A
// failed assertion ends only this function, not the test that called it.
void ToolContextTest::enterTool(const std::string& previousTool, const std::string& currentTool) {
    gPreviousContextName = previousTool.c_str();
    gCurrentContextName = currentTool.c_str();
    eval("setToolTo zemCtx1");
    tool = dynamic_cast<zemManipContext*>(mayasim::currentToolContext());
    ASSERT_NE(tool, nullptr);
}

void ToolContextTest::leaveTool() {
    eval("setToolTo selectSuperContext");
}

// The pending flags are read before the flush uses them up. The result is in table order, not in
// the order of the requests, so expected lists must follow the order of the row indices.
std::vector<int> ToolContextTest::flushDeferred() {
    std::vector<int> rows;
    for (int i = 0; i < kDeferredCommandCount; ++i)
        if (gDeferredCommands->rows[i].pending) rows.push_back(i);
    flushDeferredCommands();
    return rows;
}

std::vector<std::string> ToolContextTest::idleTexts() {
    std::vector<std::string> texts;
    for (const mayasim::ExecRecord& record : mayasim::execLog())
        if (record.idle) texts.push_back(record.text);
    return texts;
}

// The fields are written directly, with no mouse event, so nothing in the tool reacts to the move.
// The active view is taken, so one must be set.
void ToolContextTest::trackCursor(short x, short y) {
    vlRedrawManager& manager = redrawManager();
    manager.trackedView = M3dView::active3dView();
    manager.viewTracked = 1;
    manager.cursorX = x;
    manager.cursorY = y;
}

bool ToolContextTest::enablePlaneSymmetry() {
    MSelectionList list;
    list.add("pPlane1");
    MDagPath path;
    list.getDagPath(0, path);
    path.extendToShape();
    MFnMesh mesh(path);
    // The edge from vertex 1 to vertex 4 lies on the plane's middle column, pixels (150, 100) to
    // (150, 150). It is searched for by its ends, so no edge number is assumed, and either
    // direction of the edge is accepted.
    for (int e = 0; e < mesh.numEdges(); ++e) {
        int2 ends;
        mesh.getEdgeVertices(e, ends);
        if ((ends[0] == 1 && ends[1] == 4) || (ends[0] == 4 && ends[1] == 1)) {
            MSelectionList edge;
            edge.add((std::string("pPlane1.e[") + std::to_string(e) + "]").c_str());
            MString message;
            const bool enabled = enableSymmetryFromEdge(edge, message);
            if (!enabled) ADD_FAILURE() << message.asChar();
            return enabled;
        }
    }
    ADD_FAILURE() << "pPlane1 has no edge from vertex 1 to vertex 4";
    return false;
}

// The leading space lets several results be appended to one select command. The ends match in
// either order, so (1, 4) and (4, 1) give the same edge.
std::string ToolContextTest::edgeBetween(const std::string& meshName, int a, int b) {
    MSelectionList list;
    list.add(meshName.c_str());
    MDagPath path;
    list.getDagPath(0, path);
    MFnMesh mesh(path);
    for (int e = 0; e < mesh.numEdges(); ++e) {
        int2 ends;
        mesh.getEdgeVertices(e, ends);
        if ((ends[0] == a && ends[1] == b) || (ends[0] == b && ends[1] == a))
            return " " + meshName + ".e[" + std::to_string(e) + "]";
    }
    return "";
}

}  // namespace contexttest
