// The real plug-in in the Maya stand-in: a modeller's script enters the ZEM tool from Maya's Rotate tool
// and the tool comes up in rotate mode with its title, image, help line and idle commands.
#include <gtest/gtest.h>

#include <maya/MDagPath.h>
#include <maya/MFnMesh.h>
#include <maya/MPoint.h>
#include <maya/MSelectionList.h>
#include <mayasim/host.h>
#include <mayasim/input.h>
#include <mayasim/tools.h>
#include <mel/interpreter.h>

#include <algorithm>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "../frame/frameTestSupport.h"

namespace {

class context_ToolEntryScript : public ::testing::Test {
  protected:
    void SetUp() override {
        // What the plug-in's start-up made (zemCtx1, its idle commands) lives as long as the session.
        if (ranInFreshProcessAfterLoad()) GTEST_SKIP() << "ran in a process of its own";
        installBootstrap(install.path(), readFile(installedBootstrap()));
        setEnv("VORLUND_BASE_PATH", install.path());
        mayasim::HostOptions options;
        options.prefsDir = prefs.path();
        ASSERT_TRUE(mayasim::startHost(options));
        mayasim::setOutput([this](const std::string& line) { output.push_back(line); });
        ASSERT_TRUE(mayasim::loadPlugin(pluginPath()));
        mayasim::pumpIdle();
        mayasim::clearLogs();
    }
    void TearDown() override {
        if (HasFailure())
            for (const auto& line : output) std::cerr << "script editor: " << line << "\n";
        mayasim::stopHost();
    }

    std::string eval(const std::string& text) {
        mel::Value value;
        EXPECT_TRUE(mayasim::executeUserCommand(text, &value)) << text;
        return value.asString();
    }
    bool postedOnIdle(const std::string& text) const {
        const auto& log = mayasim::execLog();
        return std::any_of(log.begin(), log.end(),
                           [&](const mayasim::ExecRecord& r) { return r.idle && r.text == text; });
    }

    ScratchDir prefs{"prefs"}, install{"install"};
    std::vector<std::string> output;
};

TEST_F(context_ToolEntryScript, EnteringFromTheRotateToolStartsInRotateMode) {
    std::istringstream script("mel setToolTo RotateSuperContext\nidle\nmel setToolTo zemCtx1\nidle\n");
    std::string error;
    ASSERT_TRUE(mayasim::playInputStream(script, "entry", &error)) << error;

    EXPECT_EQ(mayasim::currentTool(), "zemCtx1");
    EXPECT_EQ(eval("zemOpt -q manipType"), "rotate");
    EXPECT_EQ(eval("contextInfo -t zemCtx1"), "ZEM");
    EXPECT_EQ(eval("contextInfo -i1 zemCtx1"), "zem/ZEMCtx.xpm");
    EXPECT_EQ(mayasim::helpLine(), "Congratulations");
    for (const char* text :
         {"vL_updateCommandPanel", "vL_contextChanged", "vL_refreshHUD", "zemCtx -upm; refresh -f"})
        EXPECT_TRUE(postedOnIdle(text)) << text;
}

// A selection made while the tool is active is loaded at the next idle, through the update the
// tool posts, and zemCtx then answers that the manipulator has a valid selection.
TEST_F(context_ToolEntryScript, ASelectionIsLoadedAtIdleAndZemCtxAnswersItIsValid) {
    std::istringstream script("mel polyPlane -sx 4 -sy 4\nmel setToolTo moveSuperContext\nidle\n"
                              "mel setToolTo zemCtx1\nidle\nmel select -r pPlane1.vtx[12]\n");
    std::string error;
    ASSERT_TRUE(mayasim::playInputStream(script, "selection", &error)) << error;  // ends idle
    EXPECT_EQ(eval("zemCtx -q -hasValidSel"), "1");
    eval("select -cl");
    mayasim::inputIdle();  // the idle hooks hand the tool's update to Maya's idle queue
    EXPECT_EQ(eval("zemCtx -q -hasValidSel"), "0");
}

// zemCtx's multi-component flag reaches the active tool: Maya switches modes on idle and the tool
// keeps edges as its selection type.
TEST_F(context_ToolEntryScript, MultiComponentModeFromZemCtxSwitchesOnIdle) {
    std::istringstream script("mel setToolTo zemCtx1\nidle\n");
    std::string error;
    ASSERT_TRUE(mayasim::playInputStream(script, "entry", &error)) << error;
    mayasim::clearLogs();
    eval("zemCtx -e -mcm 2");
    EXPECT_TRUE(postedOnIdle("vL_toggleSelectionMode(\"multi\", 0, 0)"));
    EXPECT_EQ(eval("zemOpt -q selType"), "edge");
}

// Numbers typed into Maya's numeric field while the tool is current. The 4 x 4 plane's vertex 0 lies at
// (-0.5, 0, 0.5), vertex 24 at (0.5, 0, -0.5) and vertex 12 at the origin.
struct NumericCase {
    const char* name;
    const char* mode;
    const char* selection;
    const char* typed;  // the numeric line
    int vertex;
    double x, y, z;  // where the vertex ends
};

void PrintTo(const NumericCase& c, std::ostream* out) {
    *out << c.name;
}

class context_NumericInput : public context_ToolEntryScript, public ::testing::WithParamInterface<NumericCase> {
  protected:
    // Read through the API: MEL prints six digits.
    static std::vector<double> position(int vertex) {
        MSelectionList list;
        list.add("pPlane1");
        MDagPath path;
        list.getDagPath(0, path);
        path.extendToShape();
        MPoint p;
        MFnMesh(path).getPoint(vertex, p, MSpace::kWorld);
        return {p.x, p.y, p.z};
    }
};

const NumericCase kNumeric[] = {
    {"AbsolutePositionKeepsTheLeftOutField", "move", "pPlane1.vtx[12]", "numeric abs 1 . 3", 12, 1, 0, 3},
    {"RelativePositionAdds", "move", "pPlane1.vtx[12]", "numeric rel 0.25 2 .", 12, 0.25, 2, 0},
    {"FullPrecisionReachesThePoint", "move", "pPlane1.vtx[12]", "numeric abs 0.1234567890123 . .", 12,
     0.1234567890123, 0, 0},
    {"AbsoluteAngleTurnsTheSelection", "rotate", "pPlane1.vtx[0] pPlane1.vtx[24]", "numeric abs . 90 .", 0, 0.5, 0,
     0.5},
    {"RelativeAngleAddsToTheFrame", "rotate", "pPlane1.vtx[0] pPlane1.vtx[24]", "numeric rel . 90 .", 0, 0.5, 0,
     0.5},
    {"ScaleFactors", "scale", "pPlane1.vtx[0] pPlane1.vtx[24]", "numeric abs 2 . 3", 0, -1, 0, 1.5},
};

// Each typed line is one undo step, whatever the number of zemCtx edits it took.
TEST_P(context_NumericInput, TypedValuesReachTheManipulatorOfTheMode) {
    const NumericCase& c = GetParam();
    std::istringstream script(std::string("mel polyPlane -sx 4 -sy 4\nmel setToolTo moveSuperContext\nidle\n") +
                              "mel setToolTo zemCtx1\nidle\nmel zemOpt -e manipType " + c.mode +
                              "\nidle\nmel select -r " + c.selection + "\nidle\n");
    std::string error;
    ASSERT_TRUE(mayasim::playInputStream(script, "setup", &error)) << error;
    ASSERT_EQ(eval("zemOpt -q manipType"), c.mode);
    const std::vector<double> start = position(c.vertex);
    const size_t steps = mayasim::undoIndex();
    output.clear();
    std::istringstream typed(std::string(c.typed) + "\n");
    ASSERT_TRUE(mayasim::playInputStream(typed, "typed", &error)) << error;
    for (const std::string& line : output) EXPECT_EQ(line.find("Error"), std::string::npos) << line;
    const std::vector<double> end = position(c.vertex);
    ASSERT_EQ(end.size(), 3u);
    EXPECT_NEAR(end[0], c.x, 1e-12);
    EXPECT_NEAR(end[1], c.y, 1e-12);
    EXPECT_NEAR(end[2], c.z, 1e-12);
    EXPECT_EQ(mayasim::undoIndex(), steps + 1);
    eval("undo");
    EXPECT_EQ(position(c.vertex), start);
}

INSTANTIATE_TEST_SUITE_P(Cases, context_NumericInput, ::testing::ValuesIn(kNumeric),
                         [](const ::testing::TestParamInfo<NumericCase>& info) { return info.param.name; });

// A field that is no number stops the script; in a mode that transforms nothing the numbers are
// refused with a warning.
TEST_F(context_ToolEntryScript, NumericInputThatCannotBeUsedChangesNothing) {
    std::istringstream script("mel polyPlane -sx 4 -sy 4\nmel setToolTo zemCtx1\nidle\nmel zemOpt -e manipType weld\n"
                              "idle\nmel select -r pPlane1.vtx[12]\nidle\n");
    std::string error;
    ASSERT_TRUE(mayasim::playInputStream(script, "setup", &error)) << error;
    const std::string before = eval("pointPosition -w pPlane1.vtx[12]");
    std::istringstream bad("numeric abs 1 x 3\n");
    EXPECT_FALSE(mayasim::playInputStream(bad, "bad", &error));
    EXPECT_NE(error.find("'x' is neither a number nor"), std::string::npos) << error;
    output.clear();
    std::istringstream weld("numeric abs 1 2 3\n");
    ASSERT_TRUE(mayasim::playInputStream(weld, "weld", &error)) << error;
    EXPECT_NE(std::find(output.begin(), output.end(),
                        "// Warning: ZEM: numeric input moves, rotates or scales; the weld mode takes none"),
              output.end());
    EXPECT_EQ(eval("pointPosition -w pPlane1.vtx[12]"), before);
}

}  // namespace
