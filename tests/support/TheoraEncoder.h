/*
 * Turns pictures drawn by a callback into a Theora stream in an Ogg container, returned as bytes.
 * Each frame is painted as RGB, converted to one full-size and two half-size planes, and given to
 * the encoder, whose packets are gathered into pages. The headers must be written before the first
 * frame, and the last frame must be announced as such so that the stream is closed.
 */
#pragma once

// Makes small Theora clips in memory so that video tests need no binary fixtures.
// Header-only: test programs, benchmarks and corpus makers include it and link theoraenc.

#include <theora/theoraenc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

namespace XalTest {

struct SRgb {
    uint8_t r = 0, g = 0, b = 0;
};

// The colour of pixel (x, y) of frame f.
using FramePainter = std::function<SRgb(int f, int x, int y)>;

// A width x height clip (4:2:0) of frames pictures at fps, drawn by paint.
inline std::vector<uint8_t> EncodeClip(int width, int height, int frames, int fps, const FramePainter& paint,
                                       int quality = 40)
{
    std::vector<uint8_t> out;
    // Theora codes whole 16 x 16 blocks, so the coded size is rounded up: a width of 100 becomes
    // 115 & ~15 = 112. The picture size below keeps the 100 that players show.
    const int frameW = (width + 15) & ~15, frameH = (height + 15) & ~15;
    th_info info;
    th_info_init(&info);
    info.frame_width = ogg_uint32_t(frameW);
    info.frame_height = ogg_uint32_t(frameH);
    info.pic_width = ogg_uint32_t(width);
    info.pic_height = ogg_uint32_t(height);
    info.fps_numerator = ogg_uint32_t(fps);
    info.fps_denominator = 1;
    info.colorspace = TH_CS_ITU_REC_470BG;
    info.pixel_fmt = TH_PF_420;
    info.quality = quality;
    info.keyframe_granule_shift = 6;
    th_enc_ctx* encoder = th_encode_alloc(&info);
    th_info_clear(&info);
    // Parameters the encoder does not accept end here with an empty vector.
    if (!encoder) return out;
    ogg_stream_state stream;
    ogg_stream_init(&stream, 0x5445);
    const auto append = [&out](const ogg_page& page) {
        out.insert(out.end(), page.header, page.header + page.header_len);
        out.insert(out.end(), page.body, page.body + page.body_len);
    };
    th_comment comment;
    th_comment_init(&comment);
    ogg_packet packet;
    ogg_page page;
    bool first = true;
    while (th_encode_flushheader(encoder, &comment, &packet) > 0) {
        ogg_stream_packetin(&stream, &packet);
        // The identification header has to be alone on the first page, so it is flushed at once;
        // the other headers share the pages flushed after the loop.
        if (first)
            while (ogg_stream_flush(&stream, &page) != 0) append(page);
        first = false;
    }
    while (ogg_stream_flush(&stream, &page) != 0) append(page);
    th_comment_clear(&comment);

    const auto clamp = [](double v) { return uint8_t(std::lround(std::clamp(v, 0.0, 255.0))); };
    std::vector<uint8_t> planes[3];
    std::vector<SRgb> rgb(size_t(frameW) * size_t(frameH));
    for (int f = 0; f < frames; ++f) {
        // The padding repeats the picture's last column and row, so paint is never asked for a
        // pixel outside the clip. At width 100, columns 100 to 111 are painted as column 99.
        for (int y = 0; y < frameH; ++y)
            for (int x = 0; x < frameW; ++x)
                rgb[size_t(y) * size_t(frameW) + size_t(x)] = paint(f, std::min(x, width - 1), std::min(y, height - 1));
        planes[0].assign(size_t(frameW) * size_t(frameH), 0);
        planes[1].assign(size_t(frameW / 2) * size_t(frameH / 2), 0);
        planes[2].assign(planes[1].size(), 0);
        // Luma uses the video range: the weights add up to 219, so black gives 16 and white 16 +
        // 219 = 235.
        for (size_t i = 0; i < rgb.size(); ++i)
            planes[0][i] = clamp(16 + (65.481 * rgb[i].r + 128.553 * rgb[i].g + 24.966 * rgb[i].b) / 255.0);
        for (int y = 0; y < frameH / 2; ++y)
            for (int x = 0; x < frameW / 2; ++x) {
                // Chroma is taken from the top left pixel of each 2 x 2 group, not averaged, so
                // colour detail one pixel wide can be lost. For grey the weights cancel out and
                // both planes hold 128.
                const SRgb& p = rgb[size_t(2 * y) * size_t(frameW) + size_t(2 * x)];
                const size_t at = size_t(y) * size_t(frameW / 2) + size_t(x);
                planes[1][at] = clamp(128 + (-37.797 * p.r - 74.203 * p.g + 112.0 * p.b) / 255.0);
                planes[2][at] = clamp(128 + (112.0 * p.r - 93.786 * p.g - 18.214 * p.b) / 255.0);
            }
        th_ycbcr_buffer buffer;
        buffer[0] = {frameW, frameH, frameW, planes[0].data()};
        buffer[1] = {frameW / 2, frameH / 2, frameW / 2, planes[1].data()};
        buffer[2] = {frameW / 2, frameH / 2, frameW / 2, planes[2].data()};
        // A refused frame ends the encoding; pages made so far are still returned.
        if (th_encode_ycbcr_in(encoder, buffer) != 0) break;
        // The flag is 1 just for the last frame, which marks its packet as the end of the stream.
        while (th_encode_packetout(encoder, f + 1 == frames ? 1 : 0, &packet) > 0) {
            ogg_stream_packetin(&stream, &packet);
            while (ogg_stream_pageout(&stream, &page) != 0) append(page);
        }
    }
    while (ogg_stream_flush(&stream, &page) != 0) append(page);
    ogg_stream_clear(&stream);
    th_encode_free(encoder);
    return out;
}

// A clip whose frame f is one flat grey of level 20 + 10 * f (so frames tell apart).
inline std::vector<uint8_t> EncodeCountingClip(int width, int height, int frames, int fps = 25)
{
    return EncodeClip(width, height, frames, fps, [](int f, int, int) {
        // The cap is reached at frame 23 (20 + 230 = 250). Later frames look the same, so only the
        // first 24 can be told apart.
        const uint8_t level = uint8_t(std::min(20 + 10 * f, 250));
        return SRgb{level, level, level};
    });
}

} // namespace XalTest
