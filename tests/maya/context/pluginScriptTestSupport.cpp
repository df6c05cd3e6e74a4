/*
 * Runs each test case against a freshly started host with the plug-in loaded, and gives it ways to
 * drive the tool and read the scene back. Script lines and MEL go in through the host, whose
 * script-editor lines collect in one list that the error count and line lookup search. Mesh points
 * and plug values come straight from the API. Set-up must have started the host before any other
 * helper is used, and teardown acts only if it did.
 */
#include "pluginScriptTestSupport.h"

#include <maya/MDagPath.h>
#include <maya/MFnDependencyNode.h>
#include <maya/MFnMesh.h>
#include <maya/MPlug.h>
#include <maya/MPointArray.h>
#include <maya/MSelectionList.h>
#include <mayasim/host.h>
#include <mayasim/input.h>
#include <mel/interpreter.h>

#include <algorithm>
#include <iostream>
#include <sstream>

namespace scripttest {

void PluginScriptTest::SetUp() {
    // What the plug-in's start-up made (zemCtx1, its idle commands) lives as long as the session.
    if (ranInFreshProcessAfterLoad()) {
        // Its failure is this case's: the body must not run on a host that was not started here.
        if (HasFailure()) FAIL() << "failed in a process of its own";
        // Skipping returns from this function only, with `started` still false. A derived SetUp
        // therefore has to test that flag before it plays anything.
        GTEST_SKIP() << "ran in a process of its own";
    }
    installBootstrap(install.path(), readFile(installedBootstrap()));
    setEnv("VORLUND_BASE_PATH", install.path());
    mayasim::HostOptions options;
    options.prefsDir = prefs.path();
    ASSERT_TRUE(mayasim::startHost(options));
    // Set before the plug-in loads, so that a failed load still gets its output printed and its
    // host stopped in TearDown.
    started = true;
    mayasim::setOutput([this](const std::string& line) { output.push_back(line); });
    ASSERT_TRUE(mayasim::loadPlugin(pluginPath()));
    mayasim::pumpIdle();
    mayasim::clearLogs();
}

void PluginScriptTest::TearDown() {
    if (!started) return;  // the case ran in a process of its own
    if (HasFailure())
        for (const auto& line : output) std::cerr << "script editor: " << line << "\n";
    // The lines of a later case must not reach this case's list.
    mayasim::setOutput({});
    mayasim::stopHost();
}

void PluginScriptTest::play(const std::string& script) {
    std::istringstream in(script);
    std::string error;
    // A fatal assertion leaves only this helper, and the calling test carries on with its next
    // statement.
    ASSERT_TRUE(mayasim::playInputStream(in, "gesture", &error)) << error;
}

std::string PluginScriptTest::eval(const std::string& text) {
    mel::Value value;
    // A fatal assertion needs a void function, so a failed command is recorded here and the caller
    // still gets a string back.
    EXPECT_TRUE(mayasim::executeUserCommand(text, &value)) << text;
    return value.asString();
}

std::vector<double> PluginScriptTest::numbers(const std::string& text) {
    std::istringstream in(eval(text));
    std::vector<double> out;
    // Reading stops at the first token that is not a number: "45 0 30" gives three values, an
    // empty result none. Callers check the size before indexing.
    for (double x; in >> x;) out.push_back(x);
    return out;
}

std::vector<MPoint> PluginScriptTest::worldPoints(const std::string& mesh) {
    MSelectionList list;
    list.add(mesh.c_str());
    MDagPath path;
    list.getDagPath(0, path);
    // Lets a transform's name serve as well as its shape's.
    path.extendToShape();
    MPointArray points;
    MFnMesh(path).getPoints(points, MSpace::kWorld);
    std::vector<MPoint> out;
    for (unsigned int i = 0; i < points.length(); ++i) out.push_back(points[i]);
    return out;
}

double PluginScriptTest::plugValue(const std::string& node, const std::string& attribute) {
    MSelectionList list;
    list.add(node.c_str());
    MObject object;
    list.getDependNode(0, object);
    double value = 0;
    // Read as a double, so a test can compare 0.12345678901234567 exactly.
    MFnDependencyNode(object).findPlug(attribute.c_str()).getValue(value);
    return value;
}

int PluginScriptTest::errorLines() const {
    return static_cast<int>(std::count_if(output.begin(), output.end(), [](const std::string& line) {
        // Searching backwards from position 0 can match only at the start of the line, so the text
        // further along does not count.
        return line.rfind("// Error:", 0) == 0;
    }));
}

bool PluginScriptTest::shown(const std::string& line) const {
    return std::find(output.begin(), output.end(), line) != output.end();
}

void expectPointsNear(const std::vector<MPoint>& actual, const std::vector<MPoint>& expected,
                      double tolerance) {
    // Stops here on a size mismatch, since the loop indexes both lists by the length of the first.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i].x, expected[i].x, tolerance) << "point " << i;
        EXPECT_NEAR(actual[i].y, expected[i].y, tolerance) << "point " << i;
        EXPECT_NEAR(actual[i].z, expected[i].z, tolerance) << "point " << i;
    }
}

}  // namespace scripttest
