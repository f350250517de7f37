/*
 * Runs the sound manager against a headless audio device and a temporary data folder. Sound lists
 * are written as XML and loaded, which fills a table by name; playing a sound then borrows one of
 * a few device sources. Time passes only when a test advances the device and updates the manager,
 * so endings, refills and freed sources can be placed to the frame. The later tests load on a
 * second thread while another one plays, and run without any device.
 */
#include "Engine/audio/SoundManager.h"
#include "Engine/audio/null/NullAudioDevice.h"
#include "Engine/files/CFileSystem.h"
#include "Engine/files/ResourceManager.h"
#include "tests/support/OggEncoder.h"
#include "tests/support/TempData.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <future>
#include <mutex>
#include <thread>

namespace Xal {
namespace {

using XalTest::CTempData;

// Text followed by a number. Built by appending: GCC 12 at -O3 reports a false -Wrestrict
// for a literal + a temporary string.
std::string Numbered(const char* text, size_t number)
{
    std::string out = text;
    out += std::to_string(number);
    return out;
}

// 0.3 s mono at 22050 Hz: one short effect.
const std::vector<uint8_t>& ShortTone()
{
    static const std::vector<uint8_t> bytes = XalTest::EncodeTone(0.3);
    return bytes;
}

// 20 s of stereo at 22050 Hz: 1.76 MB of samples, more than the ten stream buffers hold.
const std::vector<uint8_t>& LongTone()
{
    // Too long to fit in the queued buffers at once, so a stream of it has to be refilled while it
    // plays.
    static const std::vector<uint8_t> bytes = XalTest::EncodeTone(20.0, 22050, 2);
    return bytes;
}

// The manager owns the device and uses the resource manager, which in turn uses the file system.
// Members are destroyed in reverse order, so the manager goes first and what it points to outlives
// it.
class SoundManagerTest : public ::testing::Test {
protected:
    // Few enough for a test to use them all up.
    static constexpr int kSources = 8;
    static constexpr double kFrame = 1.0 / 60.0;

    void SetUp() override
    {
        data.Write("sounds/click.ogg", ShortTone());
        data.Write("music/theme.ogg", LongTone());
        auto null = std::make_unique<CNullAudioDevice>(kSources);
        // The plain pointer has to be taken before the move, which leaves the unique_ptr empty. It
        // stays valid as long as the manager keeps the device.
        device = null.get();
        manager = std::make_unique<CSoundManager>(std::move(null), &resources);
        testing::internal::CaptureStdout();
        manager->Init();
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "Info: Sound Buffers count: 8\n");
    }

    // Runs after each test of this fixture, while the manager still exists, so every one of them
    // also checks that no device call was refused.
    void TearDown() override
    {
        // Everything OpenAL would refuse is counted by the headless device.
        EXPECT_EQ(device->errors, 0);
    }

    void LoadList(const std::string& sounds)
    {
        // A fresh name each time: the resource manager keeps what it has read.
        const std::string path = Numbered("xml/sounds_", size_t(++lists)) + ".xml";
        data.Write(path, "<sounds>" + sounds + "</sounds>");
        manager->LoadSounds(path);
    }

    // Frames of the loop: the device plays, then the manager services.
    void Run(double seconds)
    {
        // The device goes first, so a buffer that finishes in a frame is seen by the manager in
        // that same frame.
        for (double t = 0; t < seconds; t += kFrame) {
            device->Advance(kFrame);
            manager->Update(kFrame);
        }
    }

    // Gives a blank source when the sound is unknown or holds none, so a test fails on its values
    // instead of crashing. Tests call it again after each change because a sound can lose its
    // source.
    const CNullAudioDevice::SSource& SourceOf(const std::string& name)
    {
        const CSound* sound = manager->Find(name);
        static const CNullAudioDevice::SSource none;
        if (!sound || !device->Source(sound->Source())) return none;
        return *device->Source(sound->Source());
    }

    CTempData data;
    CFileSystem files{data.Root(), nullptr};
    CResourceManager resources{files, nullptr};
    // Not owned here; it points into the manager.
    CNullAudioDevice* device = nullptr;
    std::unique_ptr<CSoundManager> manager;
    int lists = 0;
};

// Two attribute texts and the flags they should give.
struct SFlagCase {
    const char* streamed;
    const char* looped;
    bool isStreamed;
    bool isLooped;
};

TEST_F(SoundManagerTest, ListAttributeSpellings)
{
    // Texts beginning with y, t or 1 switch a flag on, in upper or lower case. Empty text, a
    // leading space and a leading 0 leave it off, so " yes" and "0yes" are both false.
    const SFlagCase cases[] = {
        {"yes", "True", true, true},   {"no", "0", false, false},   {"1", "t", true, true},
        {"Y", "y", true, true},        {"true", "T", true, true},   {"false", "nope", false, false},
        {"", "", false, false},        {" yes", "0yes", false, false},
    };
    std::string list;
    for (size_t i = 0; i < std::size(cases); ++i)
        list += Numbered("<sound name=\"s", i) + "\" path=\"sounds/click.ogg\" streamed=\"" + cases[i].streamed +
                "\" looped=\"" + cases[i].looped + "\"/>";
    // Has neither flag, volume nor group, to show the defaults: off, off, 1 and the empty group.
    list += "<sound name=\"bare\" path=\"sounds/click.ogg\"/>";
    LoadList(list);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const CSound* sound = manager->Find(Numbered("s", i));
        ASSERT_NE(sound, nullptr);
        EXPECT_EQ(sound->streamed, cases[i].isStreamed) << cases[i].streamed;
        EXPECT_EQ(sound->looped, cases[i].isLooped) << cases[i].looped;
        EXPECT_TRUE(sound->active);
    }
    const CSound* bare = manager->Find("bare");
    EXPECT_FALSE(bare->streamed);
    EXPECT_FALSE(bare->looped);
    EXPECT_FLOAT_EQ(bare->volume, 1.0f);
    EXPECT_EQ(bare->group, "");
}

TEST_F(SoundManagerTest, RepeatedNameReplacesEarlierSoundAndFreesItsSource)
{
    // Looped, so it cannot end by itself and give its source back before the second list arrives.
    LoadList(R"(<sound name="a" path="sounds/click.ogg" looped="yes"/>)");
    manager->Play("a");
    EXPECT_EQ(manager->FreeSourceCount(), size_t(kSources - 1));
    LoadList(R"(<sound name="a" path="music/theme.ogg" group="music" volume="0.25"/>)");
    EXPECT_EQ(manager->Find("a")->path, "music/theme.ogg");
    EXPECT_FLOAT_EQ(manager->Find("a")->volume, 0.25f);
    // No Stop was called: replacing the entry returned the source, bringing the count from 7 back
    // to 8.
    EXPECT_EQ(manager->FreeSourceCount(), size_t(kSources));
}

// One unusable sound and the exact text that loading it prints. Empty bytes mean that no file is
// written.
struct SBadData {
    const char* name;
    std::string path;
    std::vector<uint8_t> bytes;
    const char* message;
};

TEST_F(SoundManagerTest, BadDataLeavesTheSoundInactive)
{
    const std::vector<uint8_t>& good = ShortTone();
    // The two rows with good bytes show that the path matters as well: without a lower-case .ogg
    // ending the sound stays inactive, and nothing is printed.
    const SBadData cases[] = {
        {"text", "sounds/text.ogg", {'h', 'e', 'l', 'l', 'o'}, "Info: Error: this is not OGG file! sounds/text.ogg\n"},
        {"headers_cut", "sounds/cut.ogg", std::vector<uint8_t>(good.begin(), good.begin() + 60),
         "Info: Error: this is not OGG file! sounds/cut.ogg\n"},
        {"upper_case", "sounds/click.OGG", good, ""},
        {"no_extension", "sounds/click", good, ""},
        {"missing", "sounds/none.ogg", {}, "Info: Error: no such file - sounds/none.ogg\n"},
    };
    for (const SBadData& bad : cases) {
        if (!bad.bytes.empty()) data.Write(bad.path, bad.bytes);
        testing::internal::CaptureStdout();
        LoadList(std::string("<sound name=\"") + bad.name + "\" path=\"" + bad.path + "\"/>");
        EXPECT_EQ(testing::internal::GetCapturedStdout(), bad.message) << bad.name;
        EXPECT_FALSE(manager->Find(bad.name)->active) << bad.name;
        // Playing an inactive sound must do nothing. In particular it must not take a source,
        // which the count after the loop confirms.
        manager->Play(bad.name);
        EXPECT_FALSE(manager->Find(bad.name)->HasSource()) << bad.name;
    }
    EXPECT_EQ(manager->FreeSourceCount(), size_t(kSources));
}

TEST_F(SoundManagerTest, TruncatedAudioStillPlaysWhatIsThere)
{
    const std::vector<uint8_t>& good = LongTone();
    data.Write("sounds/half.ogg", std::vector<uint8_t>(good.begin(), good.begin() + good.size() / 2 + 7));
    // Neither is streamed, so each is decoded into one static buffer and the two sizes can be
    // compared.
    LoadList(R"(<sound name="half" path="sounds/half.ogg"/><sound name="whole" path="music/theme.ogg"/>)");
    ASSERT_TRUE(manager->Find("half")->active);
    manager->Play("half");
    manager->Play("whole");
    const auto* half = device->Buffer(SourceOf("half").staticBuffer);
    const auto* whole = device->Buffer(SourceOf("whole").staticBuffer);
    ASSERT_TRUE(half && whole);
    EXPECT_GT(half->bytes.size(), 0u);
    EXPECT_LT(half->bytes.size(), whole->bytes.size());
}

TEST_F(SoundManagerTest, ShortSoundIsDecodedWholeAtLoad)
{
    LoadList(R"(<sound name="click" path="sounds/click.ogg"/>)");
    // Counted before Play: the samples are already in a device buffer once the list is loaded.
    ASSERT_EQ(device->BufferCount(), 1u);
    manager->Play("click");
    const auto* buffer = device->Buffer(SourceOf("click").staticBuffer);
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(buffer->rate, 22050);
    EXPECT_EQ(buffer->format, ESampleFormat::Mono16);
    EXPECT_NEAR(buffer->Seconds(), 0.3, 0.01);
}

TEST_F(SoundManagerTest, PlayRestartsAShortSoundButNotAPlayingStream)
{
    LoadList(R"(<sound name="click" path="sounds/click.ogg" looped="yes"/>
                <sound name="theme" path="music/theme.ogg" streamed="yes"/>)");
    manager->Play("click");
    manager->Play("theme");
    // Less than the 0.3 s of the effect, so both sounds are in the middle of playing when they are
    // started again.
    Run(0.2);
    const AudioId clickSource = manager->Find("click")->Source();
    // A copy, because it is compared with the live queue after the second Play.
    const std::deque<AudioId> queue = SourceOf("theme").queue;
    EXPECT_GT(SourceOf("click").offset, 0.1);

    manager->Play("click");
    manager->Play("theme");
    // The restart stays on the source it has: two play calls and an offset back at 0. The stream
    // keeps its one play call, its queue and its position.
    EXPECT_EQ(manager->Find("click")->Source(), clickSource);
    EXPECT_EQ(SourceOf("click").playCalls, 2);
    EXPECT_DOUBLE_EQ(SourceOf("click").offset, 0.0);
    EXPECT_EQ(SourceOf("theme").playCalls, 1);
    EXPECT_EQ(SourceOf("theme").queue, queue);
    EXPECT_GT(SourceOf("theme").offset, 0.1);
}

TEST_F(SoundManagerTest, FinishedShortSoundReturnsItsSourceWithinHalfASecond)
{
    LoadList(R"(<sound name="click" path="sounds/click.ogg"/>)");
    manager->Update(kFrame); // the service timer now runs in half-second steps
    manager->Play("click");
    const AudioId first = manager->Find("click")->Source();
    ASSERT_NE(first, 0u);
    // Negative means that the moment has not been seen yet.
    double ended = -1.0;
    double freed = -1.0;
    for (double t = 0; t < 2.0 && freed < 0; t += kFrame) {
        device->Advance(kFrame);
        manager->Update(kFrame);
        ESourceState state;
        // Asks the device by source id, so the moment of stopping is seen apart from what the
        // manager has noticed.
        if (ended < 0 && device->GetState(first, state) && state == ESourceState::Stopped) ended = t;
        if (!manager->Find("click")->HasSource()) freed = t;
    }
    ASSERT_GE(ended, 0.0);
    ASSERT_GE(freed, ended);
    // The manager looks for finished sounds only once per service interval. The worst case is a
    // sound that stops just after a check, hence one interval plus a frame.
    EXPECT_LE(freed - ended, CSoundManager::kServiceInterval + kFrame);
    EXPECT_NEAR(ended, 0.3, 2 * kFrame);
    EXPECT_EQ(manager->FreeSourceCount(), size_t(kSources));

    // Having lost its source, the sound must be able to take one again.
    manager->Play("click");
    EXPECT_TRUE(manager->Find("click")->HasSource());
    EXPECT_EQ(SourceOf("click").state, ESourceState::Playing);
}

TEST_F(SoundManagerTest, GroupVolumeTimesSoundVolumeIsTheGain)
{
    LoadList(R"(<sound name="theme" path="music/theme.ogg" group="music" volume="0.8" streamed="yes"/>
                <sound name="click" path="sounds/click.ogg" group="sounds"/>)");
    manager->Play("theme");
    manager->Play("click");
    manager->SetGroupVolume("music", 0.5f);
    // 0.8 * 0.5 = 0.4, applied to a sound that is already playing. The click is in another group
    // and stays at 1.
    EXPECT_NEAR(SourceOf("theme").gain, 0.4f, 1e-6);
    EXPECT_NEAR(SourceOf("click").gain, 1.0f, 1e-6);
    // Stop gives the source up, so Play has to set the gain again on whichever source it gets.
    manager->Stop("theme");
    manager->Play("theme");
    EXPECT_NEAR(SourceOf("theme").gain, 0.4f, 1e-6);

    // A list loaded later takes the volume its group was given.
    LoadList(R"(<sound name="late" path="sounds/click.ogg" group="music" volume="0.5"/>)");
    manager->Play("late");
    // The group volume is remembered by name even for sounds loaded afterwards: 0.5 * 0.5 = 0.25.
    EXPECT_NEAR(SourceOf("late").gain, 0.25f, 1e-6);
}

TEST_F(SoundManagerTest, NonsenseVolumesNeverReachTheDevice)
{
    // Both volumes parse as numbers, but neither is a usable gain. They reach the device as 0.
    LoadList(R"(<sound name="nan" path="sounds/click.ogg" volume="nan"/>
                <sound name="negative" path="sounds/click.ogg" volume="-2"/>)");
    manager->Play("nan");
    manager->Play("negative");
    EXPECT_EQ(SourceOf("nan").gain, 0.0f);
    EXPECT_EQ(SourceOf("negative").gain, 0.0f);
}

TEST_F(SoundManagerTest, PauseThenResumeAllResumesWithTheOthers)
{
    LoadList(R"(<sound name="theme" path="music/theme.ogg" streamed="yes" looped="yes"/>
                <sound name="loop" path="sounds/click.ogg" looped="yes"/>
                <sound name="idle" path="sounds/click.ogg"/>)");
    manager->Play("theme");
    manager->Play("loop");
    // Paused by itself before PauseAll, to show that ResumeAll makes no difference between the two
    // kinds of pause.
    manager->Pause("theme");
    manager->Pause("idle"); // not playing: nothing to pause
    EXPECT_EQ(SourceOf("theme").state, ESourceState::Paused);
    manager->PauseAll();
    EXPECT_EQ(SourceOf("loop").state, ESourceState::Paused);
    EXPECT_TRUE(manager->Find("theme")->paused);
    EXPECT_FALSE(manager->Find("idle")->paused);

    manager->ResumeAll();
    EXPECT_EQ(SourceOf("theme").state, ESourceState::Playing);
    EXPECT_EQ(SourceOf("loop").state, ESourceState::Playing);
    EXPECT_FALSE(manager->Find("theme")->paused);
    EXPECT_FALSE(manager->Find("loop")->paused);
    // Resuming must not start a sound that was never played.
    EXPECT_FALSE(manager->Find("idle")->HasSource());
}

TEST_F(SoundManagerTest, StreamKeepsTenBuffersAheadAndStopsAtTheEnd)
{
    LoadList(R"(<sound name="theme" path="music/theme.ogg" streamed="yes"/>)");
    manager->Play("theme");
    // Play fills the whole queue at once, without waiting for an update, and every buffer is full.
    ASSERT_EQ(SourceOf("theme").queue.size(), size_t(CSound::kStreamBuffers));
    for (AudioId buffer : SourceOf("theme").queue)
        EXPECT_EQ(device->Buffer(buffer)->bytes.size(), CSound::kStreamBufferBytes);
    // A stream's source is not set to loop.
    EXPECT_FALSE(SourceOf("theme").looping);

    Run(5.0);
    EXPECT_EQ(SourceOf("theme").state, ESourceState::Playing);
    // Queued minus processed is what is still to be heard. One buffer may be played out or on its
    // way back, so nine is the least allowed.
    EXPECT_GE(SourceOf("theme").queue.size() - SourceOf("theme").processed, size_t(CSound::kStreamBuffers - 1));

    // Makes 21 s in all, past the 20 s of the tone.
    Run(16.0);
    EXPECT_EQ(SourceOf("theme").state, ESourceState::Stopped);
    EXPECT_TRUE(manager->Find("theme")->HasSource()); // a finished stream keeps its source
    // All buffers have been taken off the source although the sound still holds it.
    EXPECT_TRUE(SourceOf("theme").queue.empty());

    // Playing it again starts from the first sample.
    manager->Play("theme");
    EXPECT_EQ(SourceOf("theme").state, ESourceState::Playing);
    EXPECT_EQ(SourceOf("theme").queue.size(), size_t(CSound::kStreamBuffers));
}

TEST_F(SoundManagerTest, LoopedStreamGoesRoundForever)
{
    LoadList(R"(<sound name="theme" path="music/theme.ogg" streamed="yes" looped="yes"/>)");
    manager->Play("theme");
    // More than two full rounds of the 20 s tone, so the stream has to pass its end twice.
    Run(45.0);
    EXPECT_EQ(SourceOf("theme").state, ESourceState::Playing);
    EXPECT_GE(SourceOf("theme").queue.size(), size_t(CSound::kStreamBuffers - 1));
}

TEST_F(SoundManagerTest, StreamThatRanDryIsRestarted)
{
    LoadList(R"(<sound name="theme" path="music/theme.ogg" streamed="yes"/>)");
    // Uses up the first service, so the next one comes a full interval later.
    manager->Update(kFrame);
    manager->Play("theme");
    // Longer than the queued buffers last but shorter than the tone: the source stops for lack of
    // data, not because the music is over.
    device->Advance(15.0); // one long frame: every queued buffer has played
    ASSERT_EQ(SourceOf("theme").state, ESourceState::Stopped);
    // One full interval makes a service due. It has to refill the queue and also start the source
    // again, since new buffers alone do not make a stopped source play.
    manager->Update(CSoundManager::kServiceInterval);
    EXPECT_EQ(SourceOf("theme").state, ESourceState::Playing);
    EXPECT_GT(SourceOf("theme").queue.size(), 0u);
}

TEST_F(SoundManagerTest, StopAndStopGroupGiveEverythingBack)
{
    LoadList(R"(<sound name="theme" path="music/theme.ogg" streamed="yes" group="music"/>
                <sound name="birds" path="music/theme.ogg" streamed="yes" looped="1" group="ambience"/>
                <sound name="click" path="sounds/click.ogg" group="music"/>)");
    // Taken before anything plays, so it counts what loading alone creates. Buffers that streams
    // make while playing must be gone at the end.
    const size_t idleBuffers = device->BufferCount();
    manager->Play("theme");
    manager->Play("birds");
    manager->Play("click");
    Run(1.0);
    // Stops a stream and a short sound together, while the stream in the other group goes on.
    manager->StopGroup("music");
    EXPECT_FALSE(manager->Find("theme")->HasSource());
    EXPECT_FALSE(manager->Find("theme")->playing);
    EXPECT_FALSE(manager->Find("click")->HasSource());
    EXPECT_TRUE(manager->Find("birds")->HasSource());
    manager->Stop("birds");
    // A name that is not in the table is ignored.
    manager->Stop("unknown");
    EXPECT_EQ(device->BufferCount(), idleBuffers);
    EXPECT_EQ(manager->FreeSourceCount(), size_t(kSources));
}

TEST_F(SoundManagerTest, NothingIsServicedOrGroupedBeforeTheFirstList)
{
    // The table is still empty, so these four calls must pass without effect or device errors.
    manager->SetGroupVolume("music", 0.5f);
    manager->StopGroup("music");
    manager->Update(1.0);
    manager->Play("anything");
    EXPECT_FALSE(manager->IsLoaded());
    // A list without sounds still counts as loaded.
    LoadList("");
    EXPECT_TRUE(manager->IsLoaded());
}

TEST_F(SoundManagerTest, BusySourcesLeaveNewSoundsSilent)
{
    std::string list;
    // One sound more than there are sources. They loop, so no source becomes free in between.
    for (int i = 0; i <= kSources; ++i)
        list += Numbered("<sound name=\"s", size_t(i)) + "\" path=\"sounds/click.ogg\" looped=\"yes\"/>";
    LoadList(list);
    for (int i = 0; i <= kSources; ++i) manager->Play(Numbered("s", size_t(i)));
    EXPECT_EQ(manager->FreeSourceCount(), 0u);
    // The ninth sound goes without; it does not take a source from one that is playing.
    EXPECT_FALSE(manager->Find(Numbered("s", size_t(kSources)))->HasSource());
}

TEST_F(SoundManagerTest, ShutdownEmptiesTheTable)
{
    LoadList(R"(<sound name="theme" path="music/theme.ogg" streamed="yes"/>)");
    manager->Play("theme");
    manager->Shutdown();
    // The device is closed but the object still exists, so the pointer may be used here and in
    // TearDown.
    EXPECT_FALSE(device->IsOpen());
    EXPECT_FALSE(manager->IsLoaded());
    EXPECT_EQ(manager->Find("theme"), nullptr);
    // Calls after the shutdown find an empty table and must not touch the closed device.
    manager->Play("theme");
    manager->Update(1.0);
}

TEST_F(SoundManagerTest, LoaderThreadFillsTheTableWhileTheMainThreadPlays)
{
    data.Write("xml/a.xml", R"(<s><sound name="a" path="sounds/click.ogg"/><sound name="b" path="sounds/click.ogg"/></s>)");
    // Defines b a second time, now looped, so each round replaces sounds that the main thread may
    // be playing.
    data.Write("xml/b.xml", R"(<s><sound name="b" path="sounds/click.ogg" looped="y"/><sound name="c" path="music/theme.ogg" streamed="y"/></s>)");
    std::atomic<bool> done{false};
    std::thread loader([&] {
        for (int i = 0; i < 20; ++i) {
            manager->LoadSounds("xml/a.xml");
            manager->LoadSounds("xml/b.xml");
            // The empty name is the group of sounds that were given none, so this changes gains
            // while they play.
            manager->SetGroupVolume("", 0.5f);
        }
        done = true;
    });
    // Keeps calling without a pause, to meet the loader at as many different points as possible.
    while (!done) {
        manager->Play("a");
        manager->Play("b");
        manager->Play("c");
        manager->Update(CSoundManager::kServiceInterval);
        manager->Stop("c");
    }
    loader.join();
    // Checked after the join. The second list was loaded last, so its version of b must be the one
    // left.
    EXPECT_TRUE(manager->Find("b")->looped);
}

// Passes every call to a real folder, except that reading one chosen file waits until the
// test lets it go: the loader thread stands still in the middle of its slow part.
class CGatedFileSystem : public CFileSystem {
public:
    using CFileSystem::CFileSystem;
    SFileData ReadFile(const std::string& path, const char* mode) override
    {
        if (path == gated) {
            std::unique_lock lock(mutex);
            reached = true;
            changed.notify_all();
            // The condition covers false wake-ups and the case where Open was called before the
            // read began. The lock is released at the end of the block, so the real read runs
            // without it.
            changed.wait(lock, [&] { return open; });
        }
        return CFileSystem::ReadFile(path, mode);
    }
    void WaitUntilReached()
    {
        std::unique_lock lock(mutex);
        // Returns at once if the loader is already there, so it does not matter which thread comes
        // first.
        changed.wait(lock, [&] { return reached; });
    }
    void Open()
    {
        std::lock_guard lock(mutex);
        open = true;
        changed.notify_all();
    }

    // Set before the loader thread starts and not changed afterwards, which is why it is read
    // without the lock.
    std::string gated;

private:
    std::mutex mutex;
    std::condition_variable changed;
    bool reached = false;
    bool open = false;
};

TEST(SoundManagerLoading, MainThreadNeverWaitsForTheLoaderToReadOrDecode)
{
    CTempData data;
    data.Write("sounds/click.ogg", ShortTone());
    data.Write("sounds/long_effect.ogg", LongTone());
    // The order matters: click comes before the gated sound, so it is already in the table while
    // the loader stands still.
    data.Write("xml/sounds.xml", R"(<l><sound name="click" path="sounds/click.ogg"/><sound name="slow" path="sounds/long_effect.ogg"/></l>)");
    CGatedFileSystem files(data.Root(), nullptr);
    files.gated = "sounds/long_effect.ogg";
    CResourceManager resources(files, nullptr);
    CSoundManager manager(std::make_unique<CNullAudioDevice>(8), &resources);
    testing::internal::CaptureStdout();
    manager.Init();
    std::thread loader([&] { manager.LoadSounds("xml/sounds.xml"); });
    files.WaitUntilReached();
    // The loader is inside its read of the long effect. A frame of the main thread must
    // still go through; if the loader held the table lock this would never return.
    auto frame = std::async(std::launch::async, [&] {
        manager.Play("click");
        manager.Update(CSoundManager::kServiceInterval);
        return manager.Find("click") != nullptr;
    });
    // The time limit turns a blocked frame into a failed check instead of a test that hangs.
    const bool frameDone = frame.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    // Opened whatever the result, because neither the join nor a blocked frame could finish
    // otherwise.
    files.Open();
    loader.join();
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(frameDone) << "the main thread waited for the loader's read";
    // The click was found although the list was only half loaded when the frame ran.
    EXPECT_TRUE(frame.get());
    ASSERT_NE(manager.Find("slow"), nullptr);
    EXPECT_TRUE(manager.Find("slow")->active);
    manager.Play("slow");
    EXPECT_TRUE(manager.Find("slow")->HasSource());
}

TEST(SoundManagerWithoutDevice, ReportsOnceAndRunsSilent)
{
    CTempData data;
    data.Write("sounds/click.ogg", ShortTone());
    data.Write("xml/sounds.xml", R"(<l><sound name="click" path="sounds/click.ogg"/><sound name="m" path="sounds/click.ogg" streamed="1"/></l>)");
    CFileSystem files(data.Root(), nullptr);
    CResourceManager resources(files, nullptr);
    // The false makes this device one that is not present, so Init has nothing to open.
    CSoundManager manager(std::make_unique<CNullAudioDevice>(8, false), &resources);
    testing::internal::CaptureStdout();
    manager.Init();
    manager.LoadSounds("xml/sounds.xml");
    manager.Play("click");
    // A streamed sound as well as a short one, so both ways of playing are tried without a device.
    manager.Play("m");
    manager.Update(1.0);
    manager.PauseAll();
    manager.ResumeAll();
    manager.Shutdown();
    // An exact match over the whole run: Init reports the missing device and the later calls,
    // loading included, print nothing.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Info: Default sound device not present\n");
    EXPECT_FALSE(manager.HasDevice());
}

} // namespace
} // namespace Xal
