/*
 * Decodes the Theora stream of an Ogg file into RGB pictures. Open reads the headers and allocates
 * the decoder; each DecodeFrame then pulls packets, fetching pages through ReadPage when they run
 * out, until it has a picture to convert. Rewind and CountFrames restart from the first byte by
 * tearing down the library state and reading the headers again. The source is borrowed and must
 * outlive its use here.
 */
#include "Engine/video/TheoraReader.h"

#include "Engine/video/DataSource.h"
#include "Engine/video/YuvToRgb.h"

#include <cstdlib>

namespace Xal {

namespace {

// Bytes handed to the Ogg page reader per read of the source.
constexpr int kReadChunk = 16384;
// A stream that states no usable rate plays at this one.
constexpr double kDefaultFps = 25.0;

} // namespace

CTheoraReader::~CTheoraReader() { Close(); }

// The ready flags and null checks record which library objects exist, so this works after a
// failure at any stage and does nothing when repeated. Source and picture size stay, as Rewind
// needs them.
void CTheoraReader::ResetState()
{
    if (decoder) th_decode_free(decoder);
    decoder = nullptr;
    pictureDecoded = false;
    // Still set only if reading the headers stopped before the decoder was allocated.
    if (setup) th_setup_free(setup);
    setup = nullptr;
    if (streamReady) ogg_stream_clear(&stream);
    streamReady = false;
    if (infoReady) {
        th_info_clear(&info);
        th_comment_clear(&comment);
    }
    infoReady = false;
    if (syncReady) ogg_sync_clear(&sync);
    syncReady = false;
}

void CTheoraReader::Close()
{
    ResetState();
    source = nullptr;
    width = height = 0;
}

// Feeds chunks until libogg has a whole page; skipped bytes also lead to another read. The page
// points into the sync buffer, so it must be used before the next call. False means the source has
// ended or no buffer was available.
bool CTheoraReader::ReadPage(ogg_page& page)
{
    while (ogg_sync_pageout(&sync, &page) != 1) {
        char* buffer = ogg_sync_buffer(&sync, kReadChunk);
        if (!buffer) return false;
        const int got = source->read(buffer, kReadChunk);
        if (got <= 0) return false;
        ogg_sync_wrote(&sync, got);
    }
    return true;
}

// Finds the first Theora stream and takes its three headers, using up packets already queued
// before reading another page. On failure the decoder stays null, and the next ResetState frees
// what was set up.
bool CTheoraReader::ReadHeaders(const Admit* admit)
{
    source->seek(0);
    ogg_sync_init(&sync);
    syncReady = true;
    th_info_init(&info);
    th_comment_init(&comment);
    infoReady = true;

    int headers = 0;
    ogg_page page;
    while (headers < 3) {
        if (streamReady) {
            ogg_packet packet;
            // Peeking leaves the packet queued until the decoder has accepted it as a header.
            const int got = ogg_stream_packetpeek(&stream, &packet);
            if (got < 0) return false; // a hole inside the headers
            if (got > 0) {
                // Zero here would be a picture packet before the headers are complete.
                if (th_decode_headerin(&info, &comment, &setup, &packet) <= 0) return false;
                ogg_stream_packetout(&stream, &packet);
                ++headers;
                continue;
            }
        }
        if (!ReadPage(page)) return false;
        if (!ogg_page_bos(&page)) {
            if (streamReady) ogg_stream_pagein(&stream, &page); // pages of other streams are refused
            continue;
        }
        if (streamReady) continue; // a second stream starts: not ours
        // Each starting stream is tried in a state of its own, so that audio or other streams can
        // be dropped without touching the chosen one.
        ogg_stream_state candidate;
        ogg_stream_init(&candidate, ogg_page_serialno(&page));
        ogg_stream_pagein(&candidate, &page);
        ogg_packet packet;
        if (ogg_stream_packetpeek(&candidate, &packet) == 1 &&
            th_decode_headerin(&info, &comment, &setup, &packet) > 0) {
            ogg_stream_packetout(&candidate, &packet);
            // From here the buffers belong to stream; clearing candidate as well would free them
            // twice.
            stream = candidate; // the state moves over with its buffers
            streamReady = true;
            serial = ogg_page_serialno(&page);
            headers = 1;
        } else {
            ogg_stream_clear(&candidate);
        }
    }
    // Checked before the decoder is allocated, since its memory grows with the frame size. The
    // visible picture must be non-empty and lie inside the frame.
    if (info.frame_width == 0 || info.frame_height == 0 || info.frame_width > ogg_uint32_t(kMaxSide) ||
        info.frame_height > ogg_uint32_t(kMaxSide) || info.pic_width == 0 || info.pic_height == 0 ||
        info.pic_x + info.pic_width > info.frame_width || info.pic_y + info.pic_height > info.frame_height)
        return false;
    // The caller judges the full frame size, not the smaller visible picture. Rewind passes null
    // because Open has already asked.
    if (admit && *admit && !(*admit)(int(info.frame_width), int(info.frame_height))) return false;
    decoder = th_decode_alloc(&info, setup);
    th_setup_free(setup);
    setup = nullptr;
    return decoder != nullptr;
}

bool CTheoraReader::Open(TheoraDataSource& from, const Admit& admit)
{
    Close();
    source = &from;
    if (!ReadHeaders(&admit)) {
        Close();
        return false;
    }
    width = int(info.pic_width);
    height = int(info.pic_height);
    fps = info.fps_denominator ? double(info.fps_numerator) / double(info.fps_denominator) : 0.0;
    // A zero denominator arrives here as 0 and gets the default; 30000/1001 stays at about 29.97.
    if (!(fps >= 0.5 && fps <= 1000.0)) fps = kDefaultFps;
    return true;
}

// Width, height and rate are kept from Open. If the headers cannot be read again, DecodeFrame
// returns false because there is no decoder.
bool CTheoraReader::Rewind()
{
    if (!source) return false;
    ResetState();
    return ReadHeaders(nullptr);
}

// Checks that the planes hold each sample the conversion will read. With chroma halved and a right
// edge of 321, the last column is 320 >> 1 = 160, so 161 columns are needed.
bool CTheoraReader::CoversPicture(const th_ycbcr_buffer& yuv) const
{
    const int right = int(info.pic_x) + width, bottom = int(info.pic_y) + height;
    // Bit 0 of the pixel format means full horizontal chroma and bit 1 full vertical: 4:2:0 halves
    // both, 4:2:2 only the width, 4:4:4 neither.
    const int shiftX = (info.pixel_fmt & 1) ? 0 : 1;
    const int shiftY = (info.pixel_fmt & 2) ? 0 : 1;
    for (int plane = 0; plane < 3; ++plane) {
        const int sx = plane ? shiftX : 0, sy = plane ? shiftY : 0;
        if (!yuv[plane].data || yuv[plane].width < ((right - 1) >> sx) + 1 ||
            yuv[plane].height < ((bottom - 1) >> sy) + 1 || std::abs(yuv[plane].stride) < yuv[plane].width)
            return false;
    }
    return true;
}

bool CTheoraReader::DecodeFrame(std::vector<uint8_t>& rgb)
{
    if (!decoder) return false;
    for (;;) {
        ogg_packet packet;
        const int got = ogg_stream_packetout(&stream, &packet);
        if (got < 0) continue; // lost data: go on with the next whole packet
        if (got == 0) {
            ogg_page page;
            if (!ReadPage(page)) return false;
            // A page of another stream is refused by its serial number, and the loop simply reads
            // on.
            ogg_stream_pagein(&stream, &page);
            continue;
        }
        ogg_int64_t granule = -1;
        // A damaged packet leaves the last picture; before the first good one there is none,
        // and the decoder would hand out planes it never filled.
        const int decoded = th_decode_packetin(decoder, &packet, &granule);
        if (decoded == 0) pictureDecoded = true;
        // A packet that repeats the last frame returns a positive code, not 0. Once a picture
        // exists it still yields one, so repeated frames keep their place in time.
        if (!pictureDecoded) continue;
        th_ycbcr_buffer yuv;
        if (th_decode_ycbcr_out(decoder, yuv) != 0 || !CoversPicture(yuv)) continue;
        const SYuvPlane planes[3] = {{yuv[0].data, yuv[0].stride}, {yuv[1].data, yuv[1].stride},
                                     {yuv[2].data, yuv[2].stride}};
        // Rows are packed at three bytes per pixel without padding.
        rgb.resize(size_t(width) * size_t(height) * 3);
        const int shiftX = (info.pixel_fmt & 1) ? 0 : 1;
        const int shiftY = (info.pixel_fmt & 2) ? 0 : 1;
        YuvToRgb(planes, shiftX, shiftY, int(info.pic_x), int(info.pic_y), width, height, rgb.data());
        return true;
    }
}

// Reads the rest of the source for the highest granule position of this stream, then rewinds, so
// the next DecodeFrame starts again at the first picture.
int CTheoraReader::CountFrames()
{
    if (!decoder) return 0;
    ogg_int64_t last = -1;
    ogg_page page;
    while (ReadPage(page))
        if (ogg_page_serialno(&page) == serial && ogg_page_granulepos(&page) > last) last = ogg_page_granulepos(&page);
    ogg_int64_t frames = 0;
    // The library numbers frames from 0, so a last index of 249 means 250 frames. This must
    // precede Rewind, which frees the decoder used here.
    if (last >= 0) frames = th_granule_frame(decoder, last) + 1;
    Rewind();
    // A count outside this range is reported as 0, which also keeps the conversion to int exact.
    if (frames < 0 || frames > (1 << 30)) frames = 0;
    return int(frames);
}

} // namespace Xal
