/*
 * Checks the lock that lets one copy of the program run, with two lock objects in one process
 * standing for two copies. They meet through a lock name and a folder that each test creates for
 * itself and removes afterwards.
 */
#include "Engine/core/SingleInstance.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

class SingleInstance : public testing::Test {
protected:
    void SetUp() override
    {
        // The process id in the name keeps test runs going on at the same time from sharing a
        // lock.
        folder = std::filesystem::temp_directory_path() / ("xal-instance-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    std::filesystem::path folder;
};

TEST_F(SingleInstance, SecondCopyIsRefusedAndItsRaiseRequestReachesTheFirst)
{
    Xal::CSingleInstance first("TEST_LOCK", folder.string());
    ASSERT_TRUE(first.Acquire());
    EXPECT_FALSE(first.PollRaiseRequest());

    Xal::CSingleInstance second("TEST_LOCK", folder.string());
    EXPECT_FALSE(second.Acquire());
    // The refused copy can still leave a request for the holder.
    EXPECT_TRUE(second.AskFirstToRaise());
    EXPECT_TRUE(first.PollRaiseRequest());
    // Polling consumes the request, so one request raises the window once.
    EXPECT_FALSE(first.PollRaiseRequest());
}

TEST_F(SingleInstance, LockIsFreeAgainOnceTheFirstCopyEnds)
{
    {
        Xal::CSingleInstance first("TEST_LOCK", folder.string());
        ASSERT_TRUE(first.Acquire());
    }
    Xal::CSingleInstance next("TEST_LOCK", folder.string());
    EXPECT_TRUE(next.Acquire());
    // Nobody holds this other name, so there is no first copy to ask.
    EXPECT_FALSE(Xal::CSingleInstance("OTHER_LOCK", folder.string()).AskFirstToRaise());
}

} // namespace
