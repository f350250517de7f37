/*
 * Checks the path from Ogg bytes in memory to 16-bit samples. The lowest layer is a set of read,
 * seek, tell and close functions over a memory block, tested alone with a cursor. Above it, the
 * decoder is run both in one call and in pieces, on generated tones and on damaged input. Stereo
 * output takes 4 bytes per frame, which the size checks rely on.
 */
#include "Engine/audio/OggDecoder.h"
#include "tests/support/OggEncoder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

namespace Xal {
namespace {

const std::vector<uint8_t>& Tone()
{
    // Encoded once and shared, so tests that need changed bytes work on a copy.
    static const std::vector<uint8_t> bytes = XalTest::EncodeTone(0.5, 22050, 2);
    return bytes;
}

// Largest positive sample, or 0 for empty data. An odd last byte is ignored, and memcpy is used
// because the bytes need not be aligned for 16-bit access.
int16_t Peak(const std::vector<uint8_t>& pcm)
{
    int16_t peak = 0;
    for (size_t i = 0; i + 1 < pcm.size(); i += 2) {
        int16_t sample;
        std::memcpy(&sample, &pcm[i], 2);
        if (sample > peak) peak = sample;
    }
    return peak;
}

struct SSeekCase {
    size_t start;
    int64_t offset;
    int whence;
    int result;
    size_t cursor;
};

TEST(MemoryStream, SeekMovesOrClampsTheCursor)
{
    // A target inside 0 to 10 returns 0, and the end itself is allowed. Outside, the result is -1
    // and the cursor goes to the nearer end: 5 - 6 gives 0. The INT64 rows would overflow if
    // offset and cursor were simply added. An unknown whence leaves the cursor at 5.
    const SSeekCase cases[] = {
        {5, 3, SEEK_SET, 0, 3},         {5, 3, SEEK_CUR, 0, 8},       {5, -5, SEEK_CUR, 0, 0},
        {5, 0, SEEK_END, 0, 10},        {5, -4, SEEK_END, 0, 6},      {5, 11, SEEK_SET, -1, 10},
        {5, -1, SEEK_SET, -1, 0},       {5, -6, SEEK_CUR, -1, 0},     {5, 1, SEEK_END, -1, 10},
        {5, INT64_MAX, SEEK_CUR, -1, 10}, {5, INT64_MIN, SEEK_END, -1, 0}, {5, 0, 42, -1, 5},
    };
    const uint8_t bytes[10] = {};
    for (const SSeekCase& c : cases) {
        SMemoryStream stream{bytes, sizeof bytes, c.start};
        EXPECT_EQ(MemorySeek(&stream, c.offset, c.whence), c.result) << c.offset << " " << c.whence;
        EXPECT_EQ(stream.cursor, c.cursor) << c.offset << " " << c.whence;
        EXPECT_EQ(MemoryTell(&stream), long(c.cursor));
    }
}

TEST(MemoryStream, ReadCopiesWhatIsLeftAndAdvances)
{
    const uint8_t bytes[5] = {1, 2, 3, 4, 5};
    SMemoryStream stream{bytes, sizeof bytes, 0};
    uint8_t out[8] = {};
    EXPECT_EQ(MemoryRead(out, 1, 3, &stream), 3u);
    EXPECT_EQ(out[2], 3);
    // Three of the five bytes are gone, so only two of the eight asked for are copied.
    EXPECT_EQ(MemoryRead(out, 1, 8, &stream), 2u);
    EXPECT_EQ(out[1], 5);
    EXPECT_EQ(MemoryRead(out, 1, 8, &stream), 0u);
    stream.cursor = 0;
    // Five bytes hold two whole items of two, so the cursor stops at 4 and the fifth byte stays
    // unread.
    EXPECT_EQ(MemoryRead(out, 2, 3, &stream), 2u); // whole items only
    EXPECT_EQ(stream.cursor, 4u);
    // An item size of 0 must give 0 instead of a division by zero.
    EXPECT_EQ(MemoryRead(out, 0, 3, &stream), 0u);
    EXPECT_EQ(MemoryClose(&stream), 0);
}

TEST(OggDecoder, DecodesAToneWhole)
{
    std::optional<SPcm> pcm = DecodeOgg(Tone());
    ASSERT_TRUE(pcm);
    EXPECT_EQ(pcm->channels, 2);
    EXPECT_EQ(pcm->rate, 22050);
    EXPECT_NEAR(double(pcm->bytes.size()) / (22050 * 4), 0.5, 0.01);
    EXPECT_GT(Peak(pcm->bytes), 8000); // amplitude 0.5 of full scale
}

TEST(OggDecoder, StreamsInPiecesAndRewinds)
{
    COggDecoder decoder;
    ASSERT_TRUE(decoder.Open(Tone()));
    EXPECT_NEAR(double(decoder.TotalFrames()) / 22050, 0.5, 0.01);
    std::vector<uint8_t> first(4002); // not a whole number of frames: the tail stays unused
    bool ended = false;
    // 4002 bytes hold 1000 frames of 4 bytes, so 4000 are written.
    EXPECT_EQ(decoder.Read(first.data(), first.size(), ended), 4000u);
    EXPECT_FALSE(ended);
    size_t total = 4000;
    std::vector<uint8_t> piece(10000);
    while (!ended) total += decoder.Read(piece.data(), piece.size(), ended);
    EXPECT_EQ(total, size_t(decoder.TotalFrames()) * 4);
    // The decoder has reached its end here, so this also shows that it can be used again after
    // that.
    ASSERT_TRUE(decoder.Rewind());
    std::vector<uint8_t> again(4000);
    EXPECT_EQ(decoder.Read(again.data(), again.size(), ended), 4000u);
    EXPECT_TRUE(std::equal(again.begin(), again.end(), first.begin()));
}

TEST(OggDecoder, RejectsWhatIsNotVorbisAndSurvivesEveryCut)
{
    const std::vector<uint8_t>& good = Tone();
    EXPECT_FALSE(DecodeOgg({}));
    // Begins with the Ogg page mark, so checking only the first four bytes would not be enough to
    // refuse it.
    const std::string text = "OggS but not really a stream at all";
    EXPECT_FALSE(DecodeOgg(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size())));
    // Every prefix either fails cleanly or decodes no more than the whole.
    const size_t whole = DecodeOgg(good)->bytes.size();
    for (size_t cut = 0; cut < good.size(); cut += 97) {
        std::vector<uint8_t> prefix(good.begin(), good.begin() + cut);
        std::optional<SPcm> pcm = DecodeOgg(prefix);
        if (pcm) {
            EXPECT_LE(pcm->bytes.size(), whole) << cut;
        }
    }
    // Flipped bytes in the audio pages.
    std::vector<uint8_t> damaged = good;
    // Damage starts half way through, leaving the beginning of the stream readable. Both failure
    // and success are accepted; a success may be longer than the original by at most 4096 stereo
    // frames.
    for (size_t i = damaged.size() / 2; i < damaged.size(); i += 13) damaged[i] ^= 0x5A;
    std::optional<SPcm> pcm = DecodeOgg(damaged);
    if (pcm) {
        EXPECT_LE(pcm->bytes.size(), whole + 4096 * 4);
    }
}

TEST(OggDecoder, MoreThanTwoChannelsGiveTheFirstTwo)
{
    const std::vector<uint8_t> surround = XalTest::EncodeTone(0.2, 22050, 3);
    std::optional<SPcm> pcm = DecodeOgg(surround);
    ASSERT_TRUE(pcm);
    EXPECT_EQ(pcm->channels, 2);
    // Counted at 4 bytes per frame. If all three channels came through, the result would be 0.3
    // instead of 0.2.
    EXPECT_NEAR(double(pcm->bytes.size()) / (22050 * 4), 0.2, 0.01);
    EXPECT_GT(Peak(pcm->bytes), 8000);
}

TEST(OggDecoder, OutputIsCappedAtTheLimit)
{
    std::optional<SPcm> pcm = DecodeOgg(Tone(), 1000);
    ASSERT_TRUE(pcm);
    EXPECT_LE(pcm->bytes.size(), 1000u);
    // The limit of 1000 bytes must not split a frame.
    EXPECT_EQ(pcm->bytes.size() % 4, 0u);
}

} // namespace
} // namespace Xal
