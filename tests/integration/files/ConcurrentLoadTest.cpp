/*
 * Runs two threads against one resource manager reading from one packed archive. The first test
 * slows a load down so that both requests overlap, then checks that they share one object and one
 * load. The second has both threads get, release and collect the same set of files from different
 * starting points. Sizes and fill letters are computed from the file's index, so a buffer filled
 * from another entry shows.
 */
#include "Engine/files/CFileSystem.h"
#include "Engine/files/PackWriter.h"
#include "Engine/files/ResourceManager.h"
#include "tests/support/TempFolder.h"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace {

// Atomic because either thread may end up running the load; it is set back to zero before each
// round's threads start.
std::atomic<int> g_Loads{0};

// "f<i>.ogg", built by appending: GCC 12 at -O3 reports a false -Wrestrict for a literal
// + a temporary string.
std::string FileName(int i)
{
    return std::string("f").append(std::to_string(i)).append(".ogg");
}

// A kind whose load is slow enough that a second thread arrives while it runs.
class CSlowResource : public Xal::IResource {
public:
    // Counts before sleeping, so a second load that overlaps the first is counted too. The base
    // class then does the real reading.
    bool Load(Xal::IFileSystem& files, const std::string& path) override
    {
        ++g_Loads;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return IResource::Load(files, path);
    }
};

TEST(ConcurrentLoad, TwoThreadsAskingForOnePathShareOneLoad)
{
    XalTest::CTempFolder work;
    Xal::CPackWriter writer;
    std::string error;
    for (int i = 0; i < 8; ++i) {
        const std::string text(1000 + i, char('a' + i));
        ASSERT_TRUE(writer.AddBytes("data/" + std::to_string(i) + ".slow", {text.begin(), text.end()}, error));
    }
    ASSERT_TRUE(writer.Write(work / "game.pack", error)) << error;
    Xal::CFileSystem files(work.Path() + "/Resources/", nullptr, work.Path());
    files.OpenPack();
    Xal::CResourceManager manager(files, nullptr);
    // The kind is chosen by the extension, so every path ending in .slow is loaded through the
    // counting class.
    manager.RegisterKind("slow", [] { return std::make_unique<CSlowResource>(); });

    // Each round asks for a path not requested before; a repeated one could be answered without
    // any load.
    for (int round = 0; round < 8; ++round) {
        g_Loads = 0;
        const std::string path = "data/" + std::to_string(round) + ".slow";
        Xal::IResource* seen[2] = {};
        std::atomic<int> ready{0};
        auto load = [&](int index) {
            // Neither thread passes the wait until both have added themselves, so the two Get
            // calls start close together, well inside the 20 ms load.
            ++ready;
            while (ready < 2) std::this_thread::yield();
            seen[index] = manager.Get(path);
        };
        std::thread loader(load, 0);
        load(1);
        // The join comes before the checks, since it makes the other thread's write to seen[0]
        // visible here.
        loader.join();
        ASSERT_NE(seen[0], nullptr);
        EXPECT_EQ(seen[0], seen[1]);
        // Each Get takes its own reference, so one shared load still ends with two.
        EXPECT_EQ(seen[0]->refs, 2);
        EXPECT_EQ(seen[0]->size, 1000u + round);
        EXPECT_EQ(seen[0]->data.front(), uint8_t('a' + round));
        EXPECT_EQ(g_Loads, 1);
    }
}

TEST(ConcurrentLoad, LoaderAndMainThreadReadTheArchiveAtOnce)
{
    XalTest::CTempFolder work;
    Xal::CPackWriter writer;
    std::string error;
    constexpr int kFiles = 64;
    for (int i = 0; i < kFiles; ++i) {
        // Letters repeat after 26 files but sizes do not: files 0 and 26 both hold 'A', with 4096
        // and 4434 bytes.
        const std::string text(4096 + i * 13, char('A' + i % 26));
        ASSERT_TRUE(writer.AddBytes(FileName(i), {text.begin(), text.end()}, error));
    }
    ASSERT_TRUE(writer.Write(work / "game.pack", error)) << error;
    Xal::CFileSystem files(work.Path() + "/Resources/", nullptr, work.Path());
    files.OpenPack();
    Xal::CResourceManager manager(files, nullptr);

    // Both threads load and release everything, collecting in between; each buffer must
    // hold exactly its own file.
    auto work_through = [&](int start) {
        for (int pass = 0; pass < 5; ++pass)
            for (int k = 0; k < kFiles; ++k) {
                // The loader starts at 32 and wraps round, so its k = 40 is file 8, while the main
                // thread starts at 0.
                const int i = (start + k) % kFiles;
                Xal::IResource* resource = manager.Get(FileName(i));
                // A failed assertion returns from this lambda only, so the main thread still
                // reaches the join.
                ASSERT_NE(resource, nullptr);
                ASSERT_EQ(resource->size, uint32_t(4096 + i * 13));
                ASSERT_EQ(resource->data.back(), uint8_t('A' + i % 26));
                manager.Release(resource);
                // Runs at k = 0, 7, ... 63, ten times a pass, while the other thread may still
                // hold resources that must survive.
                if (k % 7 == 0) manager.Collect();
            }
    };
    std::thread loader(work_through, kFiles / 2);
    work_through(0);
    loader.join();
}

} // namespace
