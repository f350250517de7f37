/*
 * Runs real threads through the wrapper and checks how exit codes and stop requests pass between
 * the thread and its creator, who share data through a plain pointer.
 */
#include "Engine/core/Thread.h"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace {

TEST(Thread, ReportsTheEntryFunctionsExitCode)
{
    // The thread reads this local through the pointer, so it must outlive the thread.
    int code = 7;
    auto thread = Xal::CThread::Create([](Xal::CThread&, void* data) { return *static_cast<int*>(data); }, &code);
    while (!thread->Finished()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(thread->GetExitCode(), 7);
}

TEST(Thread, TerminateAsksTheThreadToStopAndJoinsIt)
{
    std::atomic<bool> sawRequest{false};
    auto thread = Xal::CThread::Create(
        [](Xal::CThread& self, void* data) {
            while (!self.StopRequested()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            static_cast<std::atomic<bool>*>(data)->store(true);
            return 0;
        },
        &sawRequest);
    // The entry function loops until asked to stop, so the thread is surely still running here and
    // reports -1.
    EXPECT_EQ(thread->GetExitCode(), -1);
    EXPECT_TRUE(thread->Terminate());
    EXPECT_TRUE(sawRequest.load());
    // The code set by Terminate replaces the 0 that the entry function returned.
    EXPECT_EQ(thread->GetExitCode(), 3);
    EXPECT_FALSE(thread->Terminate());
}

} // namespace
