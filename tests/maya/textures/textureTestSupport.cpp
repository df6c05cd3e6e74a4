// The texture-watcher tests' host, files and recorded reloads.
#include "textureTestSupport.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <maya/MDGMessage.h>
#include <maya/MMessage.h>
#include <maya/MSelectionList.h>
#include <mayasim/host.h>
#include <mayasim/scene.h>
#include <mel/interpreter.h>

#include "frame/textureWatcher.h"
#include "frame/zemOptionRows.h"

// A simulated Maya without display is started for each test and stopped after it, with its
// preferences in the scratch folder. The helpers change the scene by MEL, as a user would, and
// give image files exact write times, so that a test decides what the watcher sees as changed.
// Reloads are not run here but read from the host's execution log, which is cleared once at the
// start and again on each read.
void TextureHostTest::SetUp() {
    mayasim::HostOptions options;
    options.prefsDir = scratch.path();
    options.openGL = false;
    ASSERT_TRUE(mayasim::startHost(options));
    // The lambda holds `this`, so TearDown unsets the output before the fixture goes away.
    mayasim::setOutput([this](const std::string& line) { lines.push_back(line); });
    // The option table outlives a test, so one that switched autoload off would otherwise affect
    // the next.
    gOptionTable[zemOptionSlot::autoloadTextures].intValue = 1;
    mayasim::clearLogs();
}

void TextureHostTest::TearDown() {
    // The watch list is the plug-in's: the scene's nodes go while a removal callback listens, so that
    // the next test starts with an empty list (a second callback of a test finds no record).
    MCallbackIdArray cleanup;
    cleanup.append(MDGMessage::addNodeRemovedCallback(onFileNodeRemoved, "file"));
    mayasim::resetScene();
    MMessage::removeCallbacks(cleanup);
    MMessage::removeCallbacks(callbacks);
    mayasim::setOutput(nullptr);
    mayasim::stopHost();
}

void TextureHostTest::addFileNodeCallbacks() {
    MStatus status;
    callbacks.append(MDGMessage::addNodeAddedCallback(onFileNodeAdded, "file", nullptr, &status));
    ASSERT_EQ(status, MS::kSuccess);
    callbacks.append(MDGMessage::addNodeRemovedCallback(onFileNodeRemoved, "file", nullptr, &status));
    ASSERT_EQ(status, MS::kSuccess);
}

void TextureHostTest::mel(const std::string& text) {
    // ASSERT returns from this helper only; the test is marked failed, but its body carries on.
    ASSERT_TRUE(mayasim::executeUserCommand(text)) << text;
}

std::string TextureHostTest::melString(const std::string& text) {
    mel::Value result;
    // ASSERT cannot be used in a function that returns a value, so a failure is recorded and the
    // result is returned all the same.
    EXPECT_TRUE(mayasim::executeUserCommand(text, &result)) << text;
    return result.asString();
}

std::string TextureHostTest::makeFileNode(const std::string& path) {
    std::string node = melString("shadingNode -asTexture file");
    // An empty path is never written, which leaves the attribute at its default.
    if (!path.empty()) setPath(node, path);
    return node;
}

void TextureHostTest::setPath(const std::string& node, const std::string& path) {
    std::string literal;
    for (char ch : path) {
        // Backslashes and quotes are escaped for the MEL string, so C:\a is sent as C:\\a and read
        // back with one backslash.
        if (ch == '\\' || ch == '"') literal += '\\';
        literal += ch;
    }
    mel("setAttr -type \"string\" " + node + ".fileTextureName \"" + literal + "\"");
}

MObject TextureHostTest::nodeObject(const std::string& name) {
    MSelectionList list;
    MObject node;
    EXPECT_EQ(list.add(name.c_str()), MS::kSuccess) << name;
    list.getDependNode(0, node);
    return node;
}

std::string TextureHostTest::image(const std::string& name, long seconds) {
    std::string path = scratch.path() + "/" + name;
    writeFile(path, "image data");
    // Writing the file stamps it with the current time, so the chosen time has to be set
    // afterwards.
    setWriteTime(path, seconds);
    return path;
}

void TextureHostTest::setWriteTime(const std::string& path, long seconds) {
    // The first entry is the access time, the second the write time; both are whole seconds, so a
    // step of 1 is an exact difference.
    struct timespec times[2] = {{seconds, 0}, {seconds, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
}

std::vector<std::string> TextureHostTest::takeReloads() {
    std::vector<std::string> reloads;
    for (const mayasim::ExecRecord& record : mayasim::execLog()) {
        // Commands that a test ran directly are logged too; only those from the idle queue count
        // as reloads.
        if (!record.idle) continue;
        EXPECT_FALSE(record.display) << record.text;
        reloads.push_back(record.text);
    }
    // Clearing here makes the next call answer only what was posted since.
    mayasim::clearLogs();
    return reloads;
}
