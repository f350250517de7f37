/*
 * Synthesises a sine wave and passes it through libvorbis and libogg until one byte vector holds a
 * complete stream. Three header packets go first, then samples enter in chunks while the encoder
 * hands back blocks, packets and finally pages, which are copied to the result. A write of zero
 * samples has to close the input, since it makes the encoder release what it holds and mark the
 * last packet.
 */
#pragma once

// Makes small OGG Vorbis files in memory so that tests need no binary fixtures.
// Header-only: test programs, benchmarks and corpus makers include it and link vorbisenc.

#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace XalTest {

// A sine tone of the given length; every channel carries the same tone.
inline std::vector<uint8_t> EncodeTone(double seconds, int rate = 22050, int channels = 1, double frequency = 440.0,
                                       float amplitude = 0.5f)
{
    std::vector<uint8_t> out;
    vorbis_info info;
    vorbis_info_init(&info);
    // Settings the encoder refuses give an empty vector, so a caller can test for failure with
    // empty().
    if (vorbis_encode_init_vbr(&info, channels, rate, 0.1f) != 0) {
        vorbis_info_clear(&info);
        return out;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1234);
    const auto append = [&out](const ogg_page& page) {
        out.insert(out.end(), page.header, page.header + page.header_len);
        out.insert(out.end(), page.body, page.body + page.body_len);
    };

    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    // Flushing here, instead of waiting for a full page, makes the audio start on a page of its
    // own, as Vorbis in Ogg requires.
    ogg_page page;
    while (ogg_stream_flush(&stream, &page) != 0) append(page);

    // The fraction of a sample is dropped. Half a second at 22050 gives 11025 samples: ten chunks
    // of 1024, then one of 785.
    const long total = long(seconds * rate);
    const long chunk = 1024;
    long done = 0;
    bool finished = false;
    while (!finished) {
        const long count = total - done < chunk ? total - done : chunk;
        if (count > 0) {
            float** buffer = vorbis_analysis_buffer(&dsp, int(count));
            for (long i = 0; i < count; ++i) {
                // The phase counts from the start of the tone, not of the chunk, so the wave has
                // no jump where chunks meet.
                const float value =
                    amplitude * float(std::sin(2.0 * M_PI * frequency * double(done + i) / double(rate)));
                for (int c = 0; c < channels; ++c) buffer[c][i] = value;
            }
            vorbis_analysis_wrote(&dsp, int(count));
            done += count;
        } else {
            vorbis_analysis_wrote(&dsp, 0);
        }
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) {
                    append(page);
                    if (ogg_page_eos(&page)) finished = true;
                }
            }
        }
        // Covers an end reached without an end-of-stream page: what is left is flushed and the
        // loop still stops.
        if (count <= 0 && !finished) {
            while (ogg_stream_flush(&stream, &page) != 0) append(page);
            finished = true;
        }
    }
    // The info goes last because the encoder state set up from it still points to it.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

} // namespace XalTest
