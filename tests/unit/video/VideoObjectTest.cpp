/*
 * Runs video elements inside a scene: each test writes encoded clips to a resource folder, places
 * an element from XML attributes and advances the engine with Frame. Results are read from the
 * element's frame texture, its clip, the recorded draw calls and the printed messages. Frame(40)
 * matches one picture at 25 frames per second, so the number of calls gives the expected picture.
 * The later tests cover music, engine shutdown, action queues and the pixel budget that all clips
 * share.
 */
#include "Engine/actions/ActionQueue.h"
#include "Engine/actions/MoveActions.h"
#include "Engine/video/VideoClip.h"
#include "Engine/video/VideoObject.h"
#include "tests/support/OggEncoder.h"
#include "tests/support/TheoraEncoder.h"
#include "tests/unit/scene/SceneTestSupport.h"

#include <gtest/gtest.h>
#include <ogg/ogg.h>
#include <pugixml.hpp>
#include <chrono>
#include <set>

namespace {

using Xal::CVideoObject;

class VideoObject : public testing::Test, protected testsupport::SceneFixture {
protected:
    // Set before a test can place an element, so that each Frame call leads to a predictable
    // picture.
    VideoObject() { engine->videoManager.SetFrameSync(true); }

    void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes)
    {
        // Video paths in the XML are relative to this Resources folder.
        const auto full = folder / "Resources" / path;
        std::filesystem::create_directories(full.parent_path());
        // The stream is a temporary and closes at the end of the statement, so the file is
        // complete before an element opens it.
        std::ofstream(full, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    // A video element on the scene root, opened from a screen element.
    CVideoObject* Place(const std::string& attributes)
    {
        // The document lives only until this method returns, so the element has to take what it
        // needs from the node during LoadFromXML.
        pugi::xml_document document;
        document.load_string(("<object type=\"video\" id=\"film\" " + attributes + "/>").c_str());
        auto* video = new CVideoObject("film");
        // The element joins the scene before it loads; the tests remove it with Destroy and do not
        // delete it.
        engine->scenes.Root().AddChild(video);
        video->LoadFromXML(document.first_child(), nullptr);
        return video;
    }
    // The grey level of the frame texture's centre texel (B, G, R, A order).
    static int Level(const CVideoObject& video)
    {
        const Xal::CTexture* texture = video.GetFrameTexture();
        if (!texture) return -1;
        // Four bytes per texel: for 64 x 32 the centre starts at (16 * 64 + 32) * 4 = 4224, and
        // its red byte is 4226. Any colour channel would do for a grey picture.
        const size_t centre = (size_t(texture->Height() / 2) * size_t(texture->Width()) + size_t(texture->Width() / 2)) * 4;
        return texture->Pixels()[centre + 2];
    }
    // Frame n is encoded near level 20 + 10 * n, and the added 5 rounds to the nearest: 68 gives
    // 53 / 10 = 5. A missing texture stays -1.
    static int FrameOf(int level) { return level < 0 ? -1 : (level - 20 + 5) / 10; }
};

TEST_F(VideoObject, OpaqueClipTakesItsSizeAndPlaysFromTheStart)
{
    WriteBytes("video/count.ogg", XalTest::EncodeCountingClip(64, 32, 12, 25));
    testing::internal::CaptureStdout();
    CVideoObject* video = Place(R"(video="video/count.ogg" opaque="true" play_from_start="yes")");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Info: Video size: 64 32\n");
    EXPECT_EQ(video->GetSize(), Xal::Vector(64, 32, 0));
    EXPECT_FLOAT_EQ(video->GetDuration(), 12.0f / 25.0f);
    ASSERT_NE(video->GetFrameTexture(), nullptr);
    EXPECT_EQ(FrameOf(Level(*video)), 0);
    // Five steps of 40 ms make 200 ms, when frame 5 is due.
    for (int i = 0; i < 5; ++i) Frame(40);
    EXPECT_EQ(FrameOf(Level(*video)), 5);
    // Drawn with normal blending and the frame texture.
    ASSERT_FALSE(Device().draws.empty());
    EXPECT_EQ(Device().draws.back().texture, video->GetFrameTexture());
    EXPECT_EQ(Device().draws.back().destination, Xal::EBlendFactor::InverseSourceAlpha);
}

TEST_F(VideoObject, WithoutPlayFromStartShowsTheFirstFrameAndWaitsForPlay)
{
    WriteBytes("video/count.ogg", XalTest::EncodeCountingClip(32, 32, 12, 25));
    CVideoObject* video = Place(R"(video="video/count.ogg" opaque="1")");
    for (int i = 0; i < 5; ++i) Frame(40);
    // The element shows its first picture although the clip is paused, and the 200 ms that passed
    // do not count once Play is called: three more steps lead to frame 3.
    EXPECT_EQ(FrameOf(Level(*video)), 0);
    EXPECT_TRUE(video->GetClip()->isPaused());
    video->Play();
    for (int i = 0; i < 3; ++i) Frame(40);
    EXPECT_EQ(FrameOf(Level(*video)), 3);
    video->Stop();
    Frame(40);
    EXPECT_EQ(FrameOf(Level(*video)), 0);
}

TEST_F(VideoObject, SplitAlphaClipShowsTheLeftHalfWithTheRightHalfAsAlpha)
{
    // Left half: red; right half: white over the left quarter, black over the rest.
    WriteBytes("video/alpha.ogg", XalTest::EncodeClip(512, 256, 2, 25, [](int, int x, int) {
                   if (x < 256) return XalTest::SRgb{230, 20, 20};
                   return x - 256 < 128 ? XalTest::SRgb{255, 255, 255} : XalTest::SRgb{0, 0, 0};
               }));
    testing::internal::CaptureStdout();
    CVideoObject* video = Place(R"(video="video/alpha.ogg" play_from_start="true")");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Info: Video size: 512 256\n");
    EXPECT_EQ(video->GetSize(), Xal::Vector(256, 256, 0));
    const Xal::CTexture* texture = video->GetFrameTexture();
    ASSERT_NE(texture, nullptr);
    // The texel helper below multiplies by a fixed width of 256, so the size must hold before it
    // reads.
    ASSERT_EQ(texture->Width(), 256);
    ASSERT_EQ(texture->Height(), 256);
    const auto texel = [&](int x, int y) { return texture->Pixels().data() + (size_t(y) * 256 + size_t(x)) * 4; };
    EXPECT_GT(texel(40, 100)[2], 200);  // red
    EXPECT_LT(texel(40, 100)[1], 60);   // little green
    // Texel 40 takes its alpha from source column 256 + 40 = 296, in the white part. Texel 200
    // takes it from column 456, in the black part. The limits leave room for lossy encoding.
    EXPECT_GT(texel(40, 100)[3], 240);  // opaque where the right half is white
    EXPECT_LT(texel(200, 100)[3], 15);  // clear where it is black
}

TEST_F(VideoObject, LoopingClipIsNeverDoneSoItIsNotDestroyed)
{
    WriteBytes("video/count.ogg", XalTest::EncodeCountingClip(32, 32, 4, 25));
    CVideoObject* video = Place(R"(video="video/count.ogg" opaque="1" loop="1" destroy_at_end="1" play_from_start="1")");
    int calls = 0;
    video->SetCallback([&calls](void*) { ++calls; }, nullptr);
    std::set<int> seen;
    // 30 steps cover 1200 ms, more than seven passes of the 160 ms clip. A step without a texture
    // would add -1 to the set and fail the comparison.
    for (int i = 0; i < 30; ++i) {
        Frame(40);
        seen.insert(FrameOf(Level(*video)));
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3}));
    EXPECT_NE(video->GetClip(), nullptr);
    EXPECT_TRUE(video->IsVisible());
    EXPECT_EQ(calls, 0);
}

TEST_F(VideoObject, EndOfClipCallsBackAndDestroyAtEndReleasesIt)
{
    WriteBytes("video/count.ogg", XalTest::EncodeCountingClip(32, 32, 3, 25));
    struct SCase {
        bool destroyAtEnd;
        int minimumCalls;
        int maximumCalls;
    };
    // With destroy_at_end the callback comes exactly once, because the clip is released. Without
    // it the finished clip stays and the callback repeats on later frames, hence at least 5 calls.
    // The clip ends after 120 ms of the 480 ms run; 1000 is no real limit with 12 frames.
    for (const SCase& c : {SCase{true, 1, 1}, SCase{false, 5, 1000}}) {
        CVideoObject* video = Place(std::string(R"(video="video/count.ogg" opaque="1" play_from_start="1" destroy_at_end=")") +
                                    (c.destroyAtEnd ? "1" : "0") + "\"");
        int calls = 0;
        int data = 42;
        void* received = nullptr;
        video->SetCallback([&](void* d) { ++calls, received = d; }, &data);
        for (int i = 0; i < 12; ++i) Frame(40);
        EXPECT_GE(calls, c.minimumCalls) << c.destroyAtEnd;
        EXPECT_LE(calls, c.maximumCalls) << c.destroyAtEnd;
        EXPECT_EQ(received, &data);
        EXPECT_EQ(video->GetClip() == nullptr, c.destroyAtEnd);
        EXPECT_EQ(video->IsVisible(), !c.destroyAtEnd);
        EXPECT_EQ(video->GetFrameTexture() == nullptr, c.destroyAtEnd);
        // The callback refers to variables of this loop body, so the element must be gone before
        // they are.
        video->Destroy();
        Frame(40);
    }
}

TEST_F(VideoObject, BadFilesLeaveTheElementEmpty)
{
    WriteText("video/text.ogg", "this is no video at all");
    WriteBytes("video/huge.ogg", XalTest::EncodeCountingClip(4112, 16, 1));
    std::vector<uint8_t> cut = XalTest::EncodeCountingClip(32, 32, 3);
    // A Theora stream's first page takes 70 bytes: 27 of page header, one segment length and the
    // 42-byte identification header. At 90 bytes the other headers are cut off.
    cut.resize(90);
    WriteBytes("video/cut.ogg", cut);
    for (const char* path : {"video/missing.ogg", "video/text.ogg", "video/huge.ogg", "video/cut.ogg"}) {
        CVideoObject* video = Place(std::string("video=\"") + path + "\" play_from_start=\"1\"");
        EXPECT_EQ(video->GetClip(), nullptr) << path;
        // Draw calls of earlier frames are dropped, so the count covers this one frame.
        Device().draws.clear();
        Frame(40);
        EXPECT_EQ(Device().draws.size(), 1u) << path << ": only the stencil band is drawn";
        // Removes the element before the next path is tried, so each round starts without the
        // previous one.
        video->Destroy();
        Frame(40);
    }
}

TEST_F(VideoObject, MusicStartsAndStopsWithTheVideo)
{
    WriteBytes("video/count.ogg", XalTest::EncodeCountingClip(32, 32, 6, 25));
    WriteBytes("sounds/tune.ogg", XalTest::EncodeTone(0.5));
    WriteText("xml/music.xml", R"(<sounds><sound name="tune" path="sounds/tune.ogg" group="music"/></sounds>)");
    engine->sound.LoadSounds("xml/music.xml");
    const Xal::CSound* tune = engine->sound.Find("tune");
    ASSERT_NE(tune, nullptr);

    // Opening the element does not start the music; Play and Stop do, together with the picture.
    CVideoObject* waiting = Place(R"(video="video/count.ogg" opaque="1" music="tune")");
    EXPECT_FALSE(tune->playing);
    waiting->Play();
    EXPECT_TRUE(tune->playing);
    waiting->Stop();
    EXPECT_FALSE(tune->playing);

    Place(R"(video="video/count.ogg" opaque="1" music="tune" play_from_start="1")");
    EXPECT_TRUE(tune->playing);
    // An unknown sound name is simply not played.
    Place(R"(video="video/count.ogg" opaque="1" music="nothing" play_from_start="1")")->Stop();
}

TEST_F(VideoObject, EngineShutdownStopsTheWorkerAndElementsStayUsable)
{
    WriteBytes("video/count.ogg", XalTest::EncodeCountingClip(32, 32, 6, 25));
    CVideoObject* video = Place(R"(video="video/count.ogg" opaque="1")");
    // The frame sync mode set by the fixture could make Play or Frame wait for a picture, but
    // after the shutdown no worker is left to deliver one. Both calls must return promptly, and
    // the texture already shown stays.
    engine->Shutdown();
    EXPECT_FALSE(engine->videoManager.IsRunning());
    const auto start = std::chrono::steady_clock::now();
    video->Play(); // waits for no worker
    Frame(40);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
    EXPECT_NE(video->GetFrameTexture(), nullptr);
}

TEST_F(VideoObject, ScreenFilesBuildVideoElements)
{
    WriteBytes("video/count.ogg", XalTest::EncodeCountingClip(32, 32, 3, 25));
    WriteText("xml/screens/film.xml", R"(<screen><object type="video" id="film" video="video/count.ogg" opaque="1"/></screen>)");
    engine->scenes.Root().LoadFromFile("xml/screens/film.xml");
    // The cast gives null both for a missing child and for one of another type, so the assertion
    // covers both.
    auto* video = dynamic_cast<CVideoObject*>(engine->scenes.Root().GetChild("film", true));
    ASSERT_NE(video, nullptr);
    EXPECT_NE(video->GetClip(), nullptr);
}

} // namespace

namespace {

// A queue holding a waiting play-video action and a move after it: the move starts only once
// the clip has ended, and the restart shows the first frame again.
TEST_F(VideoObject, QueueWaitsForTheEndOfAPlayVideoAction)
{
    WriteBytes("video/count.ogg", XalTest::EncodeCountingClip(32, 32, 3, 25));
    CVideoObject* video = Place(R"(video="video/count.ogg" opaque="1" play_from_start="1")");
    // Moves the clip on by 80 ms first; otherwise the restart checked below could not be told from
    // a clip that had not yet moved.
    for (int i = 0; i < 2; ++i) Frame(40);
    auto* marker = new Xal::CBaseObject("marker");
    engine->scenes.Root().AddChild(marker);
    // Both actions are locals handed over by address, so the queue must be gone before this test
    // returns.
    Xal::CPlayVideoAction play(video, true);
    Xal::CMoveToAction move(marker, 0.0f, {50, 0, 0}, 0.0f);
    auto* queue = new Xal::CActionQueue();
    queue->AddAction(&play);
    queue->AddAction(&move);
    engine->scenes.Root().AddChild(queue);
    // Three frames last 0.12 s, so the block time is 0.24 s.
    EXPECT_FLOAT_EQ(play.blockTime, 2 * video->GetDuration());
    Frame(40);
    EXPECT_EQ(FrameOf(Level(*video)), 0) << "the action restarts the clip";
    EXPECT_EQ(marker->GetPosition().x, 0.0f);
    // The marker's x works as a flag: it stays 0 until the queue reaches the move. The bound of 12
    // frames stops the loop if that never happens.
    for (int i = 0; i < 12 && marker->GetPosition().x == 0.0f; ++i) Frame(40);
    EXPECT_TRUE(video->GetClip()->isDone());
    EXPECT_EQ(marker->GetPosition().x, 50.0f) << "the end of the clip releases the queue";
    queue->Destroy();
    // The video outlives the local actions, so its end handler is cleared while they still exist.
    video->SetOnEnd(nullptr);
    Frame(40);
}

// A clip whose identification header claims width x height (a multiple of 16): the picture
// packets stay those of the small clip. The first page holds only that header.
std::vector<uint8_t> ClaimSize(std::vector<uint8_t> clip, int width, int height)
{
    // An Ogg page header has 27 fixed bytes, the last of which counts the segment lengths that
    // follow. With one segment the body starts at 28.
    const size_t body = 27 + size_t(clip[26]);
    uint8_t* header = clip.data() + body;
    // Writes big-endian, as Theora headers need: put(14, 3, 4096) stores the bytes 0, 16, 0.
    const auto put = [header](size_t at, int bytes, int value) {
        for (int i = 0; i < bytes; ++i) header[at + size_t(i)] = uint8_t(value >> (8 * (bytes - 1 - i)));
    };
    // The frame size is stored in blocks of 16 pixels, the picture size in pixels. With both
    // offsets at zero the picture covers the whole frame.
    put(10, 2, width / 16);
    put(12, 2, height / 16);
    put(14, 3, width);
    put(17, 3, height);
    put(20, 1, 0);
    put(21, 1, 0);
    size_t bodyBytes = 0;
    for (size_t i = 0; i < clip[26]; ++i) bodyBytes += clip[27 + i];
    ogg_page page{clip.data(), long(body), header, long(bodyBytes)};
    // The checksum covers header and body, so it has to be computed after the last change; libogg
    // would otherwise skip the page as damaged.
    ogg_page_checksum_set(&page);
    return clip;
}

// All clips decoding at once share one budget of frame pixels (8388608: ten 1024 x 768
// clips); a clip past it is refused with a message and the element stays empty.
TEST_F(VideoObject, AllClipsTogetherStayWithinTheVideoBudget)
{
    const std::vector<uint8_t> small = XalTest::EncodeCountingClip(64, 32, 3, 25);
    // 4096 * 4096 is 16777216 pixels, twice the budget. 2048 * 1024 is 2097152, so four such clips
    // fill it exactly and are still accepted.
    WriteBytes("video/huge.ogg", ClaimSize(small, 4096, 4096));
    WriteBytes("video/big.ogg", ClaimSize(small, 2048, 1024));
    WriteBytes("video/small.ogg", small);
    const struct {
        const char* file;
        int elements;
        size_t clipsAfter;
        size_t refused;
    } cases[] = {
        {"video/huge.ogg", 20, 0, 20}, // alone larger than the budget
        {"video/big.ogg", 6, 4, 2},    // four fill it
        {"video/small.ogg", 1, 4, 1},  // nothing is left, not even for a small one
    };
    // Elements stay in the scene from row to row, so clipsAfter is a running total. Indexes 0 to
    // 19 are the huge clips, 20 to 25 the big ones, of which the first four were accepted, and 26
    // is the small one.
    std::vector<CVideoObject*> videos;
    for (const auto& c : cases) {
        testing::internal::CaptureStdout();
        for (int i = 0; i < c.elements; ++i) videos.push_back(Place(std::string("video=\"") + c.file + "\" opaque=\"1\""));
        const std::string printed = testing::internal::GetCapturedStdout();
        EXPECT_EQ(engine->videoManager.ClipCount(), c.clipsAfter) << c.file;
        // Each refusal prints its message once, so counting the phrase counts the refused clips.
        size_t refused = 0;
        for (size_t at = printed.find("pixels for all videos at once"); at != std::string::npos;
             at = printed.find("pixels for all videos at once", at + 1))
            ++refused;
        EXPECT_EQ(refused, c.refused) << c.file << ": " << printed;
    }
    EXPECT_EQ(videos.back()->GetClip(), nullptr);
    // A clip that goes gives its pixels back.
    videos[20]->Destroy();
    // After this frame the first big clip has returned its 2097152 pixels, just enough for another
    // of the same size, and the count is back at four.
    Frame(40);
    testing::internal::CaptureStdout();
    CVideoObject* again = Place(R"(video="video/big.ogg" opaque="1")");
    testing::internal::GetCapturedStdout();
    EXPECT_NE(again->GetClip(), nullptr);
    EXPECT_EQ(engine->videoManager.ClipCount(), 4u);
}

} // namespace
