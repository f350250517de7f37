// xal-sfx: synthesises a sound from a short text description and writes it as OGG
// Vorbis, the only sound format the engine plays.
#include "tools/content/common/Text.h"
#include "tools/content/sfx/Synth.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vorbis/vorbisenc.h>

namespace {

// A fixed stream serial number keeps the output identical from build to build.
constexpr int kSerial = 0x58414c53;

// Serves both --help and a wrong argument count. The defaults and ranges in this text are copies
// of those in Synth.cpp, with nothing tying them together, so change both at once.
void PrintUsage()
{
    std::printf(
        "usage: xal-sfx DESCRIPTION.sfx OUTPUT.ogg\n"
        "\n"
        "A description holds one directive a line; '#' starts a comment; times in seconds.\n"
        "  rate 44100          sample rate (default 44100)\n"
        "  channels 1          1 = mono, 2 = stereo (default 1)\n"
        "  length 0.3          total length (default: the end of the last event)\n"
        "  fade 0.004          raised-cosine fade at both ends, at least 0.002 (no clicks)\n"
        "  peak 0.8            scale so the loudest sample is this (default: only keep\n"
        "                      the loudest sample below 0.98)\n"
        "  quality 0.5         Vorbis quality -0.1..1 (default 0.5); long music can take less\n"
        "  loop                the sound is a seamless loop: events running past the end\n"
        "                      continue at the start, the reverb tail too; no end fades\n"
        "  reverb [mix=0.25] [room=0.5] [damp=0.3]   a small room over the whole sound\n"
        "  tone  at=0 dur=0.1 freq=880 [to=440] [wave=sine|square|triangle|saw] [amp=0.5]\n"
        "        [attack=0.005] [release=0.05] [pan=-1..1] [vibrato=0.01 vibrato_rate=6]\n"
        "        a tone gliding from freq to `to` (exponentially) under an attack/release\n"
        "        envelope\n"
        "  noise at=0 dur=0.05 [cutoff=3000] [amp] [attack] [release] [pan] [seed=1]\n"
        "        white noise through a one-pole low-pass at `cutoff` Hz (0 = none)\n"
        "  notes at=0 step=0.15 seq=\"C5 E5 G5:2 - C6\" [wave] [amp] [attack] [release] [pan]\n"
        "        a melody: note names (A4 = 440 Hz, # and b allowed), ':N' = N steps,\n"
        "        '-' = a rest of one step\n"
        "Events are summed. The output is deterministic: the same description gives the same\n"
        "bytes.\n");
}

// Builds the whole Ogg stream in memory and writes the file as the last step, so a format the
// encoder refuses leaves an existing output untouched. Expects interleaved samples, with quality
// on the encoder's own -0.1..1 scale.
bool Encode(const content::SSound& sound, const std::string& path, std::string& error)
{
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, sound.channels, sound.rate, float(sound.quality)) != 0) {
        vorbis_info_clear(&vi);
        error = "the Vorbis encoder refused the format";
        return false;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, kSerial);

    std::string bytes;
    ogg_page page;
    // A page points into memory owned by the stream, which later calls reuse, so its bytes are
    // copied out at once.
    auto append = [&](const ogg_page& p) {
        bytes.append(reinterpret_cast<const char*>(p.header), size_t(p.header_len));
        bytes.append(reinterpret_cast<const char*>(p.body), size_t(p.body_len));
    };
    ogg_packet header, comments, codebooks;
    // A Vorbis stream must open with these three packets in this order, since a decoder needs them
    // before any audio. The flush afterwards forces them onto pages of their own, so audio starts
    // on a fresh page.
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &codebooks);
    while (ogg_stream_flush(&os, &page) != 0) append(page);

    const size_t frames = sound.Frames();
    constexpr size_t kChunk = 4096;
    size_t done = 0;
    bool end = false;
    while (!end) {
        // Frames per round: 13230 frames go in as three rounds of 4096 and one of 942, then a
        // round with n = 0 ends the stream.
        const size_t n = std::min(kChunk, frames - done);
        if (n > 0) {
            // The encoder wants one array per channel, so the interleaved samples are split up
            // here.
            float** buffer = vorbis_analysis_buffer(&vd, int(n));
            for (size_t i = 0; i < n; ++i)
                for (int c = 0; c < sound.channels; ++c)
                    buffer[c][i] = sound.samples[(done + i) * size_t(sound.channels) + size_t(c)];
            vorbis_analysis_wrote(&vd, int(n));
            done += n;
        } else {
            // Zero frames tells the encoder that the input is over; it then drains its last blocks
            // and marks the final packet as the end of the stream.
            vorbis_analysis_wrote(&vd, 0);
        }
        // The encoder works on overlapping blocks, so a round may yield none, or several.
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            // No packet is asked for here, because packets come out of the bitrate manager below.
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&vd, &packet) == 1) {
                ogg_stream_packetin(&os, &packet);
                // Gives a page once enough data has gathered, or at the end of the stream; until
                // then packets wait in `os`.
                while (ogg_stream_pageout(&os, &page) != 0) {
                    append(page);
                    if (ogg_page_eos(&page)) end = true;
                }
            }
        }
        // Makes sure the loop stops even if no page carried the end mark, since no further input
        // can follow.
        if (n == 0 && !end) {
            // Everything was submitted; flush whatever the stream still holds.
            while (ogg_stream_flush(&os, &page) != 0) append(page);
            end = true;
        }
    }
    // Torn down in reverse order of setup: the block and encoder state refer to `vi`, so it goes
    // last.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    if (!content::WriteFile(path, bytes)) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

} // namespace

// Exits with 0 on success or help, 1 when reading, synthesis or writing fails, and 2 on a wrong
// argument count.
int main(int argc, char** argv)
{
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        PrintUsage();
        return 0;
    }
    if (argc != 3) {
        PrintUsage();
        return 2;
    }
    std::string text, error;
    if (!content::ReadTextFile(argv[1], text)) {
        std::fprintf(stderr, "xal-sfx: cannot read %s\n", argv[1]);
        return 1;
    }
    std::vector<content::SDirective> description;
    content::SSound sound;
    if (!content::ParseDirectives(text, description, error) || !content::Synthesize(description, sound, error) ||
        !Encode(sound, argv[2], error)) {
        std::fprintf(stderr, "xal-sfx: %s: %s\n", argv[1], error.c_str());
        return 1;
    }
    return 0;
}
