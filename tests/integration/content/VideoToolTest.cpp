/*
 * Encodes small shot descriptions with xal-video and decodes the movies again with libtheora to
 * see what was really drawn. WriteWhiteSquare supplies the picture for the shots, Decode returns
 * the size, rate and luma of the movie, and Luma picks single pixels out of it. The brightness
 * limits are wide because the codec is lossy. Other tests compare the bytes of two runs, or the
 * exit code and message for bad descriptions.
 */
#include "tests/integration/content/ContentTools.h"

#include <cstring>
#include <gtest/gtest.h>
#include <theora/theoradec.h>

using namespace content_test;

namespace {

// ok becomes true only when three headers were read and no packet failed. Frames decoded before a
// failure stay in luma, so ok has to be checked first.
struct SMovieRead {
    bool ok = false;
    int picWidth = 0, picHeight = 0, fps = 0;
    std::vector<std::vector<uint8_t>> luma; // one picture-sized luma plane per frame
};

// Goes from file bytes to Ogg pages, from pages to packets and from packets to frames. The first
// three packets are the Theora headers, and each later one adds one entry to luma.
SMovieRead Decode(const std::string& path)
{
    SMovieRead m;
    const std::string bytes = ReadFile(path);
    ogg_sync_state sync;
    ogg_sync_init(&sync);
    // The memory belongs to the sync state, which learns from ogg_sync_wrote how much was filled
    // in. The whole file goes in at once, so the page loop never has to ask for more.
    char* buffer = ogg_sync_buffer(&sync, long(bytes.size()));
    std::memcpy(buffer, bytes.data(), bytes.size());
    ogg_sync_wrote(&sync, long(bytes.size()));
    th_info info;
    th_comment comment;
    // Both start as null because the cleanup at the end runs however far the decoding came. They
    // are declared up here since goto may not jump over an initialisation.
    th_setup_info* setup = nullptr;
    th_dec_ctx* decoder = nullptr;
    th_info_init(&info);
    th_comment_init(&comment);
    ogg_stream_state stream;
    bool streamReady = false;
    int headers = 0;
    ogg_page page;
    std::vector<uint8_t> last;
    while (ogg_sync_pageout(&sync, &page) == 1) {
        if (!streamReady) {
            // The stream takes its serial number from the first page, and pages with another
            // number are not accepted into it.
            ogg_stream_init(&stream, ogg_page_serialno(&page));
            streamReady = true;
        }
        ogg_stream_pagein(&stream, &page);
        ogg_packet packet;
        while (ogg_stream_packetout(&stream, &packet) == 1) {
            if (headers < 3) {
                // A positive result means a header was read. Zero would be picture data and a
                // negative value an error, and both come too early here.
                if (th_decode_headerin(&info, &comment, &setup, &packet) <= 0) goto done;
                // The decoder needs the setup data, which is complete only after the third header.
                if (++headers == 3) {
                    decoder = th_decode_alloc(&info, setup);
                    m.picWidth = int(info.pic_width);
                    m.picHeight = int(info.pic_height);
                    // The rate is rounded down, so 30000/1001 becomes 29. The max keeps a zero
                    // denominator from dividing.
                    m.fps = int(info.fps_numerator / std::max(info.fps_denominator, 1u));
                }
                continue;
            }
            ogg_int64_t granule = 0;
            const int rc = th_decode_packetin(decoder, &packet, &granule);
            if (rc == 0) {
                th_ycbcr_buffer frame;
                th_decode_ycbcr_out(decoder, frame);
                // The decoder's planes cover whole blocks of 16 pixels and their rows may be
                // further apart than the picture is wide. So the visible part is copied row by
                // row, starting at pic_x and pic_y. The copy is needed because the planes belong
                // to the decoder.
                last.assign(size_t(m.picWidth) * size_t(m.picHeight), 0);
                for (int y = 0; y < m.picHeight; ++y)
                    std::memcpy(&last[size_t(y) * size_t(m.picWidth)],
                                frame[0].data + (y + int(info.pic_y)) * frame[0].stride + int(info.pic_x),
                                size_t(m.picWidth));
            } else if (rc != TH_DUPFRAME) {
                goto done;
            }
            // A duplicate frame carries no new picture, so the last one is added again and the
            // index in luma stays equal to the frame number.
            m.luma.push_back(last);
        }
    }
    // The goto skips this line, so a decoding error leaves ok false.
    m.ok = headers == 3;
done:
    if (decoder) th_decode_free(decoder);
    th_setup_free(setup);
    th_comment_clear(&comment);
    th_info_clear(&info);
    if (streamReady) ogg_stream_clear(&stream);
    ogg_sync_clear(&sync);
    return m;
}

// Rows follow each other without padding: with a width of 128, pixel (96, 24) is at 24 * 128 + 96
// = 3168. Nothing is checked here, so callers test the frame count first.
int Luma(const SMovieRead& m, size_t frame, int x, int y) { return m.luma[frame][size_t(y) * size_t(m.picWidth) + size_t(x)]; }

void WriteWhiteSquare(const CScratch& s)
{
    // The empty write comes first so that the art folder exists. The real picture, opaque white,
    // then replaces it.
    s.Write("art/square.png", "");
    WritePng(s.Path("art/square.png"), 32, 32, std::vector<uint8_t>(32 * 32 * 4, 255));
}

TEST(VideoTool, SplitAlphaMovieIsTwiceAsWideWithAlphaOnTheRight)
{
    CScratch s;
    WriteWhiteSquare(s);
    s.Write("fade.vid", "size 64 48\nfps 12\nalpha split\nbackground 0 0 0 0\n"
                        "shot image=square.png at=0 frames=10 alpha=0 to_alpha=1\n");
    const SRun run = RunTool("xal-video", {s.Path("fade.vid"), s.Path("fade.ogg"), "--art-dir", s.Path("art")});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const SMovieRead m = Decode(s.Path("fade.ogg"));
    ASSERT_TRUE(m.ok);
    EXPECT_EQ(m.picWidth, 128);
    EXPECT_EQ(m.picHeight, 48);
    EXPECT_EQ(m.fps, 12);
    ASSERT_EQ(m.luma.size(), size_t(10));
    // Right half: the alpha as grey. Transparent corner, square faded in at the end.
    EXPECT_LT(Luma(m, 9, 64 + 3, 3), 30);
    // The alpha half begins at x = 64. A square of 32 in the middle of 64 by 48 covers x 16 to 47
    // and y 8 to 39, so (32, 24) lies in it and (3, 3) does not.
    EXPECT_GT(Luma(m, 9, 64 + 32, 24), 220);
    EXPECT_LT(Luma(m, 0, 64 + 32, 24), 30);
    // Left half: the colour (white) where the square is.
    EXPECT_GT(Luma(m, 9, 32, 24), 220);
}

TEST(VideoTool, OpaqueMovieKeepsItsSizeAndPans)
{
    CScratch s;
    WriteWhiteSquare(s);
    // x is measured from the middle, at 48: the square's centre goes from 48 - 30 = 18 to 48 + 30
    // = 78. These are the two columns read below, in the first and the last frame.
    s.Write("pan.vid", "size 96 48\nbackground 0 0 0 255\nshot image=square.png at=0 frames=8 x=-30 to_x=30 zoom=0.5 to_zoom=1\n");
    ASSERT_EQ(RunTool("xal-video", {s.Path("pan.vid"), s.Path("pan.ogg"), "--art-dir", s.Path("art")}).exitCode, 0);
    const SMovieRead m = Decode(s.Path("pan.ogg"));
    ASSERT_TRUE(m.ok);
    EXPECT_EQ(m.picWidth, 96);
    EXPECT_EQ(m.picHeight, 48);
    ASSERT_EQ(m.luma.size(), size_t(8));
    EXPECT_GT(Luma(m, 0, 18, 24), 200);  // starts left of centre
    EXPECT_LT(Luma(m, 0, 78, 24), 40);
    EXPECT_GT(Luma(m, 7, 78, 24), 200);  // ends right of centre
    EXPECT_LT(Luma(m, 7, 18, 24), 40);
}

TEST(VideoTool, SameDescriptionGivesSameBytes)
{
    CScratch s;
    WriteWhiteSquare(s);
    s.Write("art/a.vid", "size 32 32\nalpha split\nshot image=square.png at=0 frames=4 zoom=0.5 to_zoom=2\n");
    // No --art-dir is passed here, and the picture lies beside the description.
    ASSERT_EQ(RunTool("xal-video", {s.Path("art/a.vid"), s.Path("1.ogg")}).exitCode, 0);
    ASSERT_EQ(RunTool("xal-video", {s.Path("art/a.vid"), s.Path("2.ogg")}).exitCode, 0);
    EXPECT_EQ(ReadFile(s.Path("1.ogg")), ReadFile(s.Path("2.ogg")));
}

TEST(VideoTool, BadDescriptionsFailWithAMessage)
{
    CScratch s;
    WriteWhiteSquare(s);
    // The words nan and 1e30 can be read as floating-point numbers, so it is not enough that a
    // number parses: its value must be usable as well.
    const std::vector<std::string> cases = {
        "size 64 48\n",                                         // no shot
        "size 63 48\nshot image=square.png frames=2\n",         // odd size
        "size 64 48\nshot image=missing.png frames=2\n",        // missing picture
        "size 64 48\nshot image=square.png frames=0\n",         // no frames
        "size 64 48\nalpha maybe\nshot image=square.png frames=2\n",
        "size 64 48\nshot image=square.png frames=2 zoom=abc\n",
        "size 64\nshot image=square.png frames=2\n",
        "size 64 48\nmusic loud\n",
        "size nan 48\nshot image=square.png frames=2\n",
        "size 64 48\nshot image=square.png frames=1e30\n",
    };
    for (const auto& text : cases) {
        s.Write("art/bad.vid", text);
        const SRun run = RunTool("xal-video", {s.Path("art/bad.vid"), s.Path("bad.ogg")});
        EXPECT_EQ(run.exitCode, 1) << text;
        EXPECT_NE(run.output.find("xal-video:"), std::string::npos) << run.output;
    }
}

} // namespace
