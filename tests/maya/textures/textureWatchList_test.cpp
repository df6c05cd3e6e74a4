// The watch list: the scan of existing nodes, removal by the node callback, the lock between the UI
// thread and the watcher, and the watcher thread itself.
#include "textureTestSupport.h"

#include <windows.h>

#include <mayasim/host.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "frame/textureWatcher.h"

namespace {

using textures_WatchList = TextureHostTest;

const std::vector<std::string> kNone;

}  // namespace

TEST_F(textures_WatchList, TheScanWatchesTheFileNodesThatAlreadyExist) {
    std::string wood = image("wood.png", 1000000);
    makeFileNode(wood);
    makeFileNode(image("stone.png", 1000000));
    melString("createNode lambert");
    scanFileTextures();
    EXPECT_EQ(textureWatchCount(), 2u);

    textureWatchPass();
    setWriteTime(wood, 1000001);
    textureWatchPass();
    EXPECT_EQ(takeReloads(), std::vector<std::string>{"vL_reloadTexture file1.ftn"});
}

TEST_F(textures_WatchList, ADeletedNodeIsNoLongerWatched) {
    addFileNodeCallbacks();
    std::string wood = image("wood.png", 1000000), stone = image("stone.png", 1000000);
    makeFileNode(wood);
    makeFileNode(stone);
    MObject lambert = nodeObject(melString("createNode lambert"));
    onFileNodeAdded(lambert, nullptr);  // a record without a plug
    textureWatchPass();
    ASSERT_EQ(textureWatchCount(), 3u);

    // The removal takes the node's own record and the plug-less one.
    mel("delete file1");
    EXPECT_EQ(textureWatchCount(), 1u);
    setWriteTime(wood, 1000001);
    setWriteTime(stone, 1000001);
    textureWatchPass();
    EXPECT_EQ(takeReloads(), std::vector<std::string>{"vL_reloadTexture file2.ftn"});

    // A new node that takes the old name starts afresh.
    EXPECT_EQ(makeFileNode(wood), "file1");
    textureWatchPass();
    EXPECT_EQ(takeReloads(), kNone);
    mel("delete file1 file2");
    EXPECT_EQ(textureWatchCount(), 0u);
}

// The UI thread adds, renames, re-points and deletes file nodes while the watcher passes over the
// list; every record ends where the callbacks left it and the watcher never names a deleted node's
// plug. Node "file2" of each round never changes its file before it is deleted; "file1" does, and is
// named by its first name or by the one it is renamed to.
TEST_F(textures_WatchList, AddsAndRemovesWhileTheWatcherPassesStayConsistent) {
    addFileNodeCallbacks();
    std::string wood = image("wood.png", 1000000), stone = image("stone.png", 1000000);
    std::atomic<bool> stop{false};
    std::atomic<int> passes{0};
    std::thread watcher([&] {
        while (!stop) {
            textureWatchPass();
            ++passes;
            // A pause between passes, as the watcher thread takes: a watcher taking the list's lock
            // again at once can starve the UI thread's callbacks for minutes on a loaded machine.
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    });
    const int rounds = 50;
    long seconds = 1000000;
    for (int round = 0; round < rounds; ++round) {
        std::string a = makeFileNode(wood), b = makeFileNode(stone);
        ASSERT_EQ(a, "file1");
        ASSERT_EQ(b, "file2");
        setWriteTime(wood, ++seconds);
        mel("rename " + a + " keep" + std::to_string(round));
        setPath(b, stone + "x");
        mel("delete " + b);
    }
    while (passes < 3) std::this_thread::yield();
    stop = true;
    watcher.join();
    EXPECT_EQ(textureWatchCount(), static_cast<size_t>(rounds));

    for (const std::string& reload : takeReloads()) {
        if (reload == "vL_reloadTexture file1.ftn") continue;
        ASSERT_EQ(reload.rfind("vL_reloadTexture keep", 0), 0u) << reload;
        std::string node = reload.substr(17, reload.size() - 17 - 4);
        EXPECT_EQ(melString("objExists " + node), "1") << reload;
    }
    for (int round = 0; round < rounds; ++round) mel("delete keep" + std::to_string(round));
    EXPECT_EQ(textureWatchCount(), 0u);
}

TEST_F(textures_WatchList, TheWatcherThreadRunsAtTheLowestPriorityAndStartsOnce) {
    ASSERT_TRUE(startTextureWatcher());
    HANDLE thread = gTextureWatchThread;
    ASSERT_NE(thread, nullptr);
    EXPECT_EQ(GetThreadPriority(thread), THREAD_PRIORITY_LOWEST);
    DWORD code = 0;
    ASSERT_TRUE(GetExitCodeThread(thread, &code));
    EXPECT_EQ(code, STILL_ACTIVE);
    EXPECT_TRUE(startTextureWatcher());
    EXPECT_EQ(gTextureWatchThread, thread);
}
