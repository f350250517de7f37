// Saves cut short at every point (a full disk, a crash between any two system calls or in
// the middle of a write, a real kill -9) leave every profile loadable with its old or its
// new content.
#include "Engine/core/PlayerManager.h"

#include "tests/support/ProfileFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fcntl.h>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using XalTest::CFaultyDisk;
using XalTest::CProfileFolder;

constexpr int kProfiles = 3;

// Every value a save writes for one generation of a profile; the name's length changes too,
// so a profile file paired with another generation's companion shows.
void Fill(velkar::CVelkarPlayer& player, int generation)
{
    player.name = u"Profile " + std::u16string(size_t(generation % 7), u'!') + u"ё" +
                  std::u16string(1, char16_t(u'0' + player.slotIndex)) + u" " +
                  std::u16string(size_t(generation % 3) + 1, u'#');
    player.soundVolume = float(generation % 101);
    player.boosters[0] = "booster_" + std::to_string(generation);
    player.firstStart = generation % 2 == 0;
    for (int level = 1; level < player.levelsCount; ++level)
        player.stars[player.mode][size_t(level)] = (generation + level + player.slotIndex) % 4;
    player.trophies[player.mode]["trophy_5"] = {"trophy_5", 10, generation % 10, false};
}

// Three profiles at generation 0 on disk; the manager that wrote them.
std::unique_ptr<Xal::CPlayerManager> Prepare(CProfileFolder& profiles)
{
    auto players = profiles.Start();
    players->AddPlayer(u"b");
    players->AddPlayer(u"c");
    for (int slot = 0; slot < kProfiles; ++slot) Fill(CProfileFolder::Player(*players, slot), 0);
    players->SaveAll();
    return players;
}

std::string Expected(Xal::CPlayerManager& reference, int slot, int generation)
{
    velkar::CVelkarPlayer& player = CProfileFolder::Player(reference, slot);
    Fill(player, generation);
    return CProfileFolder::Text(player);
}

// Loads the profiles as the next start would; each must be whole and of one of the
// generations allowed for its slot. Gives the generation each slot holds.
std::vector<int> ExpectOneOf(CProfileFolder& profiles, Xal::CPlayerManager& reference,
                             const std::vector<std::vector<int>>& allowed, const std::string& when)
{
    testing::internal::CaptureStdout();
    auto players = profiles.Start();
    const std::string out = testing::internal::GetCapturedStdout();
    std::vector<int> found(kProfiles, -1);
    EXPECT_EQ(out.find("corrupted"), std::string::npos) << when << "\n" << out;
    EXPECT_EQ(players->CreatedCount(), kProfiles) << when;
    for (int slot = 0; slot < kProfiles; ++slot) {
        const std::string text = CProfileFolder::Text(*players->slots[size_t(slot)]);
        for (int generation : allowed[size_t(slot)])
            if (text == Expected(reference, slot, generation)) found[size_t(slot)] = generation;
        EXPECT_NE(found[size_t(slot)], -1) << when << ", slot " << slot << ":\n" << text;
    }
    return found;
}

std::vector<std::vector<int>> Both(int older, int newer) { return std::vector<std::vector<int>>(kProfiles, {older, newer}); }

struct SFaultCase {
    CFaultyDisk::EFault fault;
    long long calls;
    long long bytes;
    bool failsVisibly = false; // a full disk before the save's end is reported
};

void RunWithFault(const SFaultCase& fault)
{
    CProfileFolder profiles;
    auto reference = Prepare(profiles);
    auto players = profiles.Start();
    for (int slot = 0; slot < kProfiles; ++slot) Fill(CProfileFolder::Player(*players, slot), 1);
    profiles.disk = CFaultyDisk();
    profiles.disk.fault = fault.fault;
    profiles.disk.callBudget = fault.calls;
    profiles.disk.byteBudget = fault.bytes;
    testing::internal::CaptureStdout();
    players->SaveAll();
    const std::string out = testing::internal::GetCapturedStdout();
    if (fault.failsVisibly) {
        EXPECT_NE(out.find("Info: Could not save "), std::string::npos);
    }
    profiles.disk = CFaultyDisk();
    const std::string when = "fault " + std::to_string(int(fault.fault)) + " after " + std::to_string(fault.calls) +
                             " calls, " + std::to_string(fault.bytes) + " bytes";
    ExpectOneOf(profiles, *reference, Both(0, 1), when);
    // What the cut save left behind does not stand in the way of the next one.
    auto next = profiles.Start();
    for (int slot = 0; slot < kProfiles; ++slot) Fill(CProfileFolder::Player(*next, slot), 2);
    next->SaveAll();
    ExpectOneOf(profiles, *reference, Both(2, 2), when + ", then saved again");
}

TEST(ProfileCrashTest, EveryCutOfASaveLeavesTheOldOrTheNewProfiles)
{
    // How many calls and bytes one whole save takes.
    CProfileFolder measured;
    auto players = Prepare(measured);
    measured.disk = CFaultyDisk();
    players->SaveAll();
    const long long calls = measured.disk.calls, bytes = measured.disk.bytes;
    ASSERT_GT(calls, 30);

    std::vector<SFaultCase> cases;
    for (long long call = 0; call <= calls; ++call) cases.push_back({CFaultyDisk::EFault::Crash, call, LLONG_MAX});
    const long long step = std::max(1LL, bytes / 150);
    for (long long byte = 0; byte <= bytes; byte += step) {
        cases.push_back({CFaultyDisk::EFault::Crash, LLONG_MAX, byte});
        cases.push_back({CFaultyDisk::EFault::DiskFull, LLONG_MAX, byte, byte < bytes});
    }
    for (const SFaultCase& fault : cases) {
        RunWithFault(fault);
        if (HasFailure()) return;
    }
    std::printf("%zu cut saves checked (%lld calls, %lld bytes a save)\n", cases.size(), calls, bytes);
}

// A child process saves new generations in a loop on the real disk and is killed with
// SIGKILL at a random moment, many times over.
TEST(ProfileCrashTest, KillNineDuringSavesNeverLosesAProfile)
{
    CProfileFolder profiles(true, 6, std::filesystem::temp_directory_path().string());
    auto reference = Prepare(profiles);
    int announced = 0;                     // the last generation a child began to save
    std::vector<int> held(kProfiles, 0);   // the generation each slot held after the last kill
    std::mt19937 random(20261214);

    // How long one save takes on this disk, to aim the kills into saves.
    const auto begin = std::chrono::steady_clock::now();
    {
        profiles.files->SetDiskCalls(Xal::SystemDiskCalls());
        testing::internal::CaptureStdout();
        auto players = profiles.Start();
        players->SaveAll();
        testing::internal::GetCapturedStdout();
    }
    const auto saveMicros = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - begin).count();
    std::uniform_int_distribution<long> delay(0, std::max<long>(2000, saveMicros + saveMicros / 4));

    constexpr int kKills = 200;
    int savesSeen = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        int channel[2];
        ASSERT_EQ(::pipe(channel), 0);
        std::fflush(stdout);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(channel[0]);
            const int devnull = ::open("/dev/null", O_WRONLY);
            ::dup2(devnull, STDOUT_FILENO);
            profiles.files->SetDiskCalls(Xal::SystemDiskCalls());
            auto players = profiles.Start();
            for (int generation = announced + 1;; ++generation) {
                for (int slot = 0; slot < kProfiles; ++slot) Fill(CProfileFolder::Player(*players, slot), generation);
                if (::write(channel[1], &generation, sizeof generation) != sizeof generation) ::_exit(2);
                players->SaveAll();
            }
        }
        ::close(channel[1]);
        ::usleep(useconds_t(delay(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        const int before = announced;
        int generation = 0;
        while (::read(channel[0], &generation, sizeof generation) == sizeof generation) {
            announced = generation;
            ++savesSeen;
        }
        ::close(channel[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended on its own";
        // A slot holds what it held, or the save begun last; once a save of this run has
        // finished, the one before the last.
        std::vector<std::vector<int>> allowed;
        for (int slot = 0; slot < kProfiles; ++slot)
            allowed.push_back({announced == before + 1 || announced == before ? held[size_t(slot)] : announced - 1, announced});
        held = ExpectOneOf(profiles, *reference, allowed, "kill " + std::to_string(kill));
        if (HasFailure()) return;
    }
    std::printf("%d kills during %d saves begun (one save takes %lld us)\n", kKills, savesSeen, (long long)saveMicros);
}

} // namespace
