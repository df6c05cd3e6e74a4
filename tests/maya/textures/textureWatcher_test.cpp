// What one wake of the texture watcher posts: a reload for each watched file whose last-write time
// changed since the last check of the same path, and nothing else.
#include "textureTestSupport.h"

#include <mayasim/host.h>

#include "frame/textureWatcher.h"
#include "frame/zemOptionRows.h"

namespace {

// The watcher is stepped by calling textureWatchPass directly, without its thread, so each test
// knows exactly what had changed before a pass. A test makes its nodes, runs one pass to record
// the write times, changes something, runs another pass and compares the posted reloads. The
// node-added callback puts new nodes on the watch list, so it has to be registered before a test
// makes any. The path replacement test at the end needs no host.
class textures_Watcher : public TextureHostTest {
  protected:
    void SetUp() override {
        TextureHostTest::SetUp();
        // The host has to be running before callbacks can be added.
        addFileNodeCallbacks();
    }
};

const std::vector<std::string> kNone;

}  // namespace

TEST_F(textures_Watcher, ASavedImageIsReloadedOnceOnTheNextWake) {
    std::string node = makeFileNode(image("wood.png", 1000000));
    textureWatchPass();  // the first check only records the time
    EXPECT_EQ(takeReloads(), kNone);
    textureWatchPass();
    EXPECT_EQ(takeReloads(), kNone);

    setWriteTime(scratch.path() + "/wood.png", 1000100);
    textureWatchPass();
    EXPECT_EQ(takeReloads(), std::vector<std::string>{"vL_reloadTexture file1.ftn"});
    // The reload also recorded the new time, so the same save is not posted twice.
    textureWatchPass();
    EXPECT_EQ(takeReloads(), kNone);
}

TEST_F(textures_Watcher, AnOlderCopyOverTheImageIsAChangeToo) {
    makeFileNode(image("wood.png", 1000000));
    textureWatchPass();
    // The time goes back from 1000000 to 500000: any difference counts, not only a later time.
    setWriteTime(scratch.path() + "/wood.png", 500000);
    textureWatchPass();
    EXPECT_EQ(takeReloads(), std::vector<std::string>{"vL_reloadTexture file1.ftn"});
}

TEST_F(textures_Watcher, AnotherPathIsOnlyRecordedUntilThatImageChanges) {
    std::string node = makeFileNode(image("wood.png", 1000000));
    std::string stone = image("stone.png", 2000000);
    textureWatchPass();
    setPath(node, stone);
    // The recorded time was 1000000 and the new file's is 2000000, but the path differs too, so
    // this pass only takes a new starting time.
    textureWatchPass();
    EXPECT_EQ(takeReloads(), kNone);
    setWriteTime(stone, 2000001);
    textureWatchPass();
    EXPECT_EQ(takeReloads(), std::vector<std::string>{"vL_reloadTexture file1.ftn"});
}

TEST_F(textures_Watcher, WithAutoloadOffNothingIsCheckedUntilItIsOnAgain) {
    makeFileNode(image("wood.png", 1000000));
    textureWatchPass();
    gOptionTable[zemOptionSlot::autoloadTextures].intValue = 0;
    setWriteTime(scratch.path() + "/wood.png", 1000100);
    // Passes with autoload off must not record the new time either, or the change would be lost
    // once the option is on again.
    textureWatchPass();
    textureWatchPass();
    EXPECT_EQ(takeReloads(), kNone);
    gOptionTable[zemOptionSlot::autoloadTextures].intValue = 1;
    // The file was not touched again; the reload comes from comparing with the time recorded
    // before the option went off.
    textureWatchPass();
    EXPECT_EQ(takeReloads(), std::vector<std::string>{"vL_reloadTexture file1.ftn"});
}

TEST_F(textures_Watcher, PathsWithoutAReadableFileNeverPostAReload) {
    struct Case {
        const char* what;
        std::string path;
    };
    const Case cases[] = {{"empty path", ""},
                          {"missing file", scratch.path() + "/missing.png"},
                          {"missing folder", scratch.path() + "/gone/missing.png"},
                          {"a folder", scratch.path()}};
    for (const Case& c : cases) makeFileNode(c.path);
    // A node without the attribute gets a record that the watcher skips.
    MObject lambert = nodeObject(melString("createNode lambert"));
    // Called by hand because the registered callback is filtered to "file" nodes and would not
    // fire for a lambert.
    onFileNodeAdded(lambert, nullptr);
    // Four file nodes and the lambert: bad paths still get records, so the passes below do meet
    // them.
    ASSERT_EQ(textureWatchCount(), 5u);

    for (int pass = 0; pass < 3; ++pass) {
        textureWatchPass();
        // The folder's own write time moves after each pass, so the second and third passes meet a
        // changed time on a path that exists but is no image file.
        setWriteTime(scratch.path(), 3000000 + pass);
    }
    EXPECT_EQ(takeReloads(), kNone);
}

TEST_F(textures_Watcher, AFileThatComesBackIsOnlyRecordedAndBackslashPathsWork) {
    std::string path = scratch.path() + "/late.png";
    // The same file spelled with backslashes, given to a second node.
    std::string windowsPath = path;
    for (char& ch : windowsPath)
        if (ch == '/') ch = '\\';
    makeFileNode(path);
    std::string other = makeFileNode("");
    setPath(other, windowsPath);
    // The file does not exist yet, so this pass has no time to record for either node.
    textureWatchPass();
    image("late.png", 1000000);
    // The file has appeared, but with no earlier time to compare it with, this pass only records.
    textureWatchPass();
    EXPECT_EQ(takeReloads(), kNone);
    setWriteTime(path, 1000001);
    textureWatchPass();
    // Two nodes on one file each get their own reload, in the order they were made.
    EXPECT_EQ(takeReloads(),
              (std::vector<std::string>{"vL_reloadTexture file1.ftn", "vL_reloadTexture file2.ftn"}));
}

TEST_F(textures_Watcher, TheReloadNamesTheRenamedPlugAndTheBootstrapReloadsIt) {
    std::string path = image("wood.png", 1000000);
    std::string node = makeFileNode(path);
    textureWatchPass();
    // Renamed after its record was made, so the reload is right only if the plug's name is taken
    // when posting, not when the node was added.
    mel("rename " + node + " woodTex");
    setWriteTime(path, 1000001);
    textureWatchPass();
    EXPECT_EQ(takeReloads(), std::vector<std::string>{"vL_reloadTexture woodTex.ftn"});

    // The posted command calls a script procedure, so the bootstrap is sourced before the idle
    // queue runs.
    ASSERT_TRUE(mayasim::sourceUserScript(installedBootstrap()));
    // Drops what the sourcing printed, so only output from the reload is searched for errors.
    lines.clear();
    // takeReloads only read the log; the posted command is still queued and runs here.
    mayasim::pumpIdle();
    for (const std::string& line : lines) EXPECT_EQ(line.find("Error"), std::string::npos) << line;
    // Reloading must leave the path as it was.
    EXPECT_EQ(melString("getAttr woodTex.ftn"), path);
}

TEST(textures_Paths, ReplaceCharInPathReplacesEveryOccurrence) {
    struct Case {
        const char* text;
        char find;
        const char* replacement;
        const char* expected;
    };
    // The replacement is a string, so the length may change: "a.b.c" grows from 5 to 7 characters
    // with "::", and "a/b" shrinks to 2 with an empty one. A leading "//" shows that neighbouring
    // matches are each replaced.
    const Case cases[] = {{"C:/maps/wood.tif", '/', "\\", "C:\\maps\\wood.tif"},
                          {"//server/share/a.png", '/', "\\", "\\\\server\\share\\a.png"},
                          {"no separators", '/', "\\", "no separators"},
                          {"", '/', "\\", ""},
                          {"a.b.c", '.', "::", "a::b::c"},
                          {"a/b", '/', "", "ab"}};
    for (const Case& c : cases)
        EXPECT_EQ(replaceCharInPath(c.text, c.find, c.replacement), MString(c.expected)) << c.text;
}
