/*
 * Exercises video playback in layers: a memory source that serves bytes, the Theora reader that
 * turns them into RGB frames, and clips that a manager creates and drives by time. Except for one
 * fixture file, the clips are encoded inside the tests, and the grey level of a counting clip's
 * frame carries its number, so a test can tell which frame came out. Update moves the time on,
 * getNextFrame peeks at a due frame and popFrame consumes it, in that order. The last test runs
 * clips against the worker without fixed timing.
 */
#include "Engine/video/DataSource.h"
#include "Engine/video/TheoraReader.h"
#include "Engine/video/VideoManager.h"
#include "tests/support/OggEncoder.h"
#include "tests/support/TheoraEncoder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <random>
#include <thread>

namespace {

using Xal::CVideoClip;
using Xal::CVideoManager;

// The bytes come in by value, so a caller can open several clips from one vector, as the stress
// test does.
std::unique_ptr<Xal::TheoraDataSource> Source(std::vector<uint8_t> bytes)
{
    return std::make_unique<Xal::TheoraMemoryDataSource>(std::move(bytes));
}

// The grey level of a frame of EncodeCountingClip, read at its centre.
int Level(const Xal::SVideoFrame* frame)
{
    // -1 stands for "no frame due" and passes through FrameOf unchanged, so it cannot be mistaken
    // for frame 0.
    if (!frame) return -1;
    // Three bytes per pixel, row by row; one channel is enough for a grey picture. For 32 x 32 the
    // index is (16 * 32 + 16) * 3 = 1584.
    const size_t centre = (size_t(frame->height / 2) * size_t(frame->width) + size_t(frame->width / 2)) * 3;
    return frame->pixels[centre];
}

// The counting clip's frame number for a level (the encoder is lossy by a few steps).
int FrameOf(int level) { return level < 0 ? -1 : (level - 20 + 5) / 10; }

TEST(TheoraMemoryDataSource, ReadsSeeksAndStopsAtTheEnd)
{
    Xal::TheoraMemoryDataSource source({1, 2, 3, 4, 5});
    uint8_t buffer[8] = {};
    EXPECT_EQ(source.read(buffer, 3), 3);
    EXPECT_EQ(source.tell(), 3u);
    // Only two of the five bytes are left, so the read is short and the last byte, 5, lands in
    // buffer[1].
    EXPECT_EQ(source.read(buffer, 8), 2);
    EXPECT_EQ(buffer[1], 5);
    EXPECT_EQ(source.read(buffer, 8), 0);
    // A seek past the end stops at the size, 5, and the next read returns 0 instead of failing.
    source.seek(100);
    EXPECT_EQ(source.tell(), 5u);
    EXPECT_EQ(source.read(buffer, 8), 0);
    source.seek(1);
    EXPECT_EQ(source.read(buffer, 1), 1);
    EXPECT_EQ(buffer[0], 2);
    EXPECT_EQ(source.size(), 5u);
    EXPECT_EQ(source.description(), "");
}

struct SBadInput {
    const char* name;
    std::vector<uint8_t> bytes;
};

// Each case runs as its own test; its name becomes part of the test name, so GoogleTest allows
// only letters, digits and underscores in it.
class VideoClipBadInput : public testing::TestWithParam<SBadInput> {};

TEST_P(VideoClipBadInput, IsRefusedWithoutAClip)
{
    CVideoManager manager;
    manager.Init(1);
    EXPECT_EQ(manager.createVideoClip(Source(GetParam().bytes)), nullptr);
    // A refused source must leave nothing registered in the manager either.
    EXPECT_EQ(manager.ClipCount(), 0u);
}

std::vector<uint8_t> Cut(std::vector<uint8_t> bytes, size_t keep)
{
    // Without the min, a keep larger than the input would pad it with zero bytes instead of
    // leaving it alone.
    bytes.resize(std::min(keep, bytes.size()));
    return bytes;
}

// 4112 x 16 is only 65792 pixels, so these two cases are refused for the length of one side, not
// for their area. 4112 is 257 * 16, a whole number of Theora's 16-pixel blocks.
INSTANTIATE_TEST_SUITE_P(
    Cases, VideoClipBadInput,
    testing::Values(SBadInput{"empty", {}}, SBadInput{"text", {'n', 'o', 't', ' ', 'o', 'g', 'g'}},
                    SBadInput{"vorbis", XalTest::EncodeTone(0.2)},
                    SBadInput{"cut_in_headers", Cut(XalTest::EncodeCountingClip(32, 32, 3), 100)},
                    SBadInput{"too_wide", XalTest::EncodeCountingClip(4112, 16, 1)},
                    SBadInput{"too_tall", XalTest::EncodeCountingClip(16, 4112, 1)}),
    [](const auto& info) { return std::string(info.param.name); });

// A clip whose first picture packet the decoder refuses: its planes are not filled yet, so
// nothing may be shown before a picture has been decoded (reading them crashed).
TEST(TheoraReader, ShowsNothingBeforeItsFirstDecodedPicture)
{
    std::ifstream file(std::string(XAL_TEST_FIXTURES) + "/unit/video/fixtures/picture_before_first_frame.ogv",
                       std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
    ASSERT_FALSE(bytes.empty());
    Xal::TheoraMemoryDataSource source(bytes);
    Xal::CTheoraReader reader;
    ASSERT_TRUE(reader.Open(source));
    std::vector<uint8_t> rgb;
    // DecodeFrame may return false at once, and the test still passes; but whenever it returns
    // true, the buffer must hold a complete frame.
    for (int frame = 0; frame < 6 && reader.DecodeFrame(rgb); ++frame)
        EXPECT_EQ(rgb.size(), size_t(reader.Width()) * size_t(reader.Height()) * 3);
}

class VideoClip : public testing::Test {
protected:
    void SetUp() override
    {
        // The tests below expect an exact frame after each step, so they run with frame sync on;
        // the stress test leaves it unset.
        manager.SetFrameSync(true);
        manager.Init(1);
    }
    std::unique_ptr<CVideoClip> Make(int frames, bool loop = false)
    {
        auto clip = manager.createVideoClip(Source(XalTest::EncodeCountingClip(32, 32, frames, 25)));
        // A refused clip comes back as null, which the callers assert on.
        if (clip) clip->setAutoRestart(loop);
        return clip;
    }
    // One frame of the main thread: time goes on, the due frame is taken.
    int Step(CVideoClip& clip, float seconds)
    {
        // Time has to advance before the peek, otherwise the result would belong to the previous
        // step. Popping happens only when a frame was due. Level 47 reads as (47 - 20 + 5) / 10 =
        // 3.
        manager.Update(seconds);
        const int frame = FrameOf(Level(clip.getNextFrame()));
        if (frame >= 0) clip.popFrame();
        return frame;
    }
    CVideoManager manager;
};

TEST_F(VideoClip, KnowsItsSizeRateAndDuration)
{
    auto clip = Make(10);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->getWidth(), 32);
    EXPECT_EQ(clip->getHeight(), 32);
    EXPECT_DOUBLE_EQ(clip->getFps(), 25.0);
    EXPECT_FLOAT_EQ(clip->getDuration(), 0.4f);
}

TEST_F(VideoClip, ShowsFramesAtTheirTimeAndDropsLateOnes)
{
    auto clip = Make(10);
    ASSERT_NE(clip, nullptr);
    // The first frame is ready at once, and peeking does not consume it.
    ASSERT_NE(clip->getNextFrame(), nullptr);
    EXPECT_EQ(FrameOf(Level(clip->getNextFrame())), 0);
    EXPECT_EQ(clip->getNextFrame()->width, 32);
    clip->popFrame();
    // Frame n is due at n * 0.04 s. The clock reads 0.03 (nothing new), 0.05 (frame 1), 0.06
    // (nothing), 0.13 (frame 3, due at 0.12, while frame 2 is dropped) and 0.17 (frame 4).
    const struct {
        float step;
        int frame;
    } steps[] = {{0.03f, -1}, {0.02f, 1}, {0.01f, -1}, {0.07f, 3}, {0.04f, 4}};
    for (const auto& step : steps) EXPECT_EQ(Step(*clip, step.step), step.frame) << step.step;
}

TEST_F(VideoClip, EndsAfterTheLastFrameHasBeenShown)
{
    auto clip = Make(5);
    ASSERT_NE(clip, nullptr);
    int last = -1;
    // Five frames last 0.2 s, about ten steps of 0.02 s; the bound of 40 keeps a clip that never
    // ends from hanging the test.
    for (int i = 0; i < 40 && !clip->isDone(); ++i) {
        const int frame = Step(*clip, 0.02f);
        if (frame >= 0) last = frame;
    }
    EXPECT_TRUE(clip->isDone());
    EXPECT_EQ(last, 4);
    EXPECT_FLOAT_EQ(clip->getTimePosition(), 0.2f);
}

TEST_F(VideoClip, LoopingClipRestartsAndIsNeverDone)
{
    auto clip = Make(5, true);
    ASSERT_NE(clip, nullptr);
    std::vector<int> shown;
    // 50 steps of 0.04 s are 2 s, or ten passes of a 0.2 s clip. Each frame is due about ten
    // times, and the limits of 9 and 45 leave room for a miss around a restart.
    for (int i = 0; i < 50; ++i) {
        const int frame = Step(*clip, 0.04f);
        if (frame >= 0) shown.push_back(frame);
        EXPECT_FALSE(clip->isDone());
        EXPECT_LT(clip->getTimePosition(), clip->getDuration());
    }
    ASSERT_GE(shown.size(), 45u);
    for (int frame = 0; frame < 5; ++frame) EXPECT_GE(std::count(shown.begin(), shown.end(), frame), 9) << frame;
}

TEST_F(VideoClip, StopGoesBackToTheFirstFrameAndWaits)
{
    auto clip = Make(10);
    ASSERT_NE(clip, nullptr);
    for (int i = 0; i < 6; ++i) Step(*clip, 0.04f);
    clip->stop();
    EXPECT_TRUE(clip->isPaused());
    EXPECT_FLOAT_EQ(clip->getTimePosition(), 0.0f);
    clip->waitForCache(1.0f, 2.0f);
    // After the stop the queue fills up again from the start of the clip, so frame 0 is at its
    // front.
    EXPECT_EQ(clip->getReadyFrames(), CVideoClip::kQueueFrames);
    for (int i = 0; i < 3; ++i) manager.Update(0.04f);
    EXPECT_EQ(FrameOf(Level(clip->getNextFrame())), 0) << "a stopped clip's time stands still";
    clip->popFrame();
    // Frame 1 is due at 0.04 s, but the stopped clock still reads 0, so nothing follows the first
    // frame until play.
    EXPECT_EQ(clip->getNextFrame(), nullptr);
    clip->play();
    EXPECT_FALSE(clip->isPaused());
    EXPECT_EQ(Step(*clip, 0.04f), 1);
}

TEST_F(VideoClip, DamagedTailEndsTheClipEarly)
{
    // Noise makes every frame large, so the cut falls among the pictures, not the headers.
    std::vector<uint8_t> bytes = XalTest::EncodeClip(64, 64, 20, 25, [](int f, int x, int y) {
        // The unsigned factor makes the product wrap at 32 bits, and the shift keeps its top byte.
        // In frame 0, row 0, the values for x = 0, 1, 2 are 0, 29 and 59.
        const auto v = uint8_t((x * 73 + y * 151 + f * 37) * 2654435761u >> 24);
        return XalTest::SRgb{v, uint8_t(v ^ 0x55), uint8_t(v * 3)};
    });
    const size_t whole = bytes.size();
    bytes.resize(whole * 2 / 3);
    auto clip = manager.createVideoClip(Source(bytes));
    ASSERT_NE(clip, nullptr);
    for (int i = 0; i < 100 && !clip->isDone(); ++i) Step(*clip, 0.04f);
    EXPECT_TRUE(clip->isDone());
    // All 20 frames would last 0.8 s; with a third of the bytes gone the duration must lie clearly
    // between nothing and that.
    EXPECT_GT(clip->getDuration(), 0.2f);
    EXPECT_LT(clip->getDuration(), 0.8f) << "the duration comes from the pages that are there";
}

// Clips made, played and destroyed while the worker decodes them, in random order and at
// random moments; then clips that outlive their manager.
TEST(VideoClipStress, ClipsComeAndGoWhileTheWorkerDecodes)
{
    const std::vector<uint8_t> bytes = XalTest::EncodeCountingClip(64, 48, 30, 30);
    // The fixed seed repeats the same choices in every run; only the timing against the worker
    // varies.
    std::mt19937 random(7);
    auto manager = std::make_unique<CVideoManager>();
    manager->Init(2);
    std::vector<std::unique_ptr<CVideoClip>> clips;
    for (int round = 0; round < 300; ++round) {
        switch (random() % 5) {
        case 0:
        case 1:
            clips.push_back(manager->createVideoClip(Source(bytes)));
            ASSERT_NE(clips.back(), nullptr);
            clips.back()->setAutoRestart(random() % 2 == 0);
            break;
        case 2:
            // The check for an empty list also keeps the modulo from dividing by zero.
            if (!clips.empty()) clips.erase(clips.begin() + long(random() % clips.size()));
            break;
        case 3:
            for (auto& clip : clips)
                if (random() % 3 == 0) clip->stop();
                else clip->play();
            break;
        default:
            for (auto& clip : clips)
                if (clip->getNextFrame()) clip->popFrame();
            break;
        }
        manager->Update(0.03f);
        if (random() % 4 == 0) std::this_thread::sleep_for(std::chrono::microseconds(random() % 2000));
    }
    EXPECT_EQ(manager->ClipCount(), clips.size());
    // The manager goes first on purpose: the clips left over must still accept calls and be
    // destroyed without it.
    manager.reset();
    for (auto& clip : clips) {
        clip->play();
        clip->getNextFrame();
        clip->stop();
    }
    clips.clear();
}

} // namespace
