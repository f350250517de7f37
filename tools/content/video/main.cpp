// xal-video: renders a movie description (art pictures with pans, zooms and fades) into
// Theora video in an Ogg file. A movie with alpha is stored in the split layout the engine
// reads: each frame twice as wide, the right half carrying the left half's alpha.
#include "tools/content/common/Image.h"
#include "tools/content/common/Text.h"
#include "tools/content/video/Frames.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <theora/theoraenc.h>

namespace fs = std::filesystem;

namespace {

// A fixed stream serial number keeps the output identical from build to build.
constexpr int kSerial = 0x58414c56;

void PrintUsage()
{
    std::printf(
        "usage: xal-video DESCRIPTION.vid OUTPUT.ogg [--art-dir DIR]\n"
        "\n"
        "A description holds one directive a line ('#' starts a comment):\n"
        "  size 256 256          the visible picture in pixels (even numbers)\n"
        "  fps 15                frames per second (default 15)\n"
        "  alpha opaque|split    split: frames twice as wide, right half = alpha as grey\n"
        "  background R G B A    clear colour, 0..255 (default 0 0 0 255)\n"
        "  quality 48            Theora quality 0..63 (default 48)\n"
        "  length N              frame count (default: the end of the last shot)\n"
        "  shot image=pic.png at=0 frames=30 [x=0 y=0 to_x= to_y=] [zoom=1 to_zoom=]\n"
        "       [alpha=1 to_alpha=] [ease=linear|smooth]\n"
        "       draws pic.png centred at (x, y) pixels from the picture's centre, moving to\n"
        "       (to_x, to_y), scaling from zoom to to_zoom and fading from alpha to to_alpha\n"
        "       over its frames. Shots are drawn in file order, later ones on top.\n"
        "Pictures are read from --art-dir (default: the description's folder).\n"
        "  --preview N FILE.png  also write frame N as stored (split layout included)\n");
}

// Clamping comes before the cast because a uint8_t would wrap: 256.2 becomes 255 here, not 0.
// Values inside the range round to the nearest integer, so 81.481 gives 81.
uint8_t Clamp(double v) { return uint8_t(std::lround(std::clamp(v, 0.0, 255.0))); }

// Studio-range BT.601 Y'CbCr 4:2:0, edges repeated into the padding of the coded frame.
void ToYCbCr(const content::SImage& rgb, int frameW, int frameH, std::vector<uint8_t> planes[3])
{
    // Luma gets one byte a pixel and each chroma plane a quarter of that: a 512x256 frame takes
    // 131072 bytes, then 32768 twice. Both sizes must be even for the halves to fit; main passes
    // multiples of 16.
    planes[0].assign(size_t(frameW) * size_t(frameH), 0);
    planes[1].assign(size_t(frameW / 2) * size_t(frameH / 2), 0);
    planes[2].assign(planes[1].size(), 0);
    // Coordinates past the picture fall back to its last column or row. With a 500 pixel picture
    // in a 512 pixel frame, x from 500 to 511 all read column 499, which avoids a hard step at the
    // picture's edge.
    auto px = [&](int x, int y) { return rgb.At(std::min(x, rgb.width - 1), std::min(y, rgb.height - 1)); };
    for (int y = 0; y < frameH; ++y) {
        for (int x = 0; x < frameW; ++x) {
            const uint8_t* p = px(x, y);
            // The three weights add up to 219, so black gives 16, white 235 and pure red 16 +
            // 65.481, stored as 81.
            planes[0][size_t(y) * size_t(frameW) + size_t(x)] =
                Clamp(16 + (65.481 * p[0] + 128.553 * p[1] + 24.966 * p[2]) / 255.0);
        }
    }
    for (int y = 0; y < frameH / 2; ++y) {
        for (int x = 0; x < frameW / 2; ++x) {
            // Each chroma sample is the mean of a 2x2 block of RGB pixels, read through px so that
            // blocks in the padding work too.
            double r = 0, g = 0, b = 0;
            for (int j = 0; j < 2; ++j) {
                for (int i = 0; i < 2; ++i) {
                    const uint8_t* p = px(2 * x + i, 2 * y + j);
                    r += p[0] / 4.0, g += p[1] / 4.0, b += p[2] / 4.0;
                }
            }
            const size_t at = size_t(y) * size_t(frameW / 2) + size_t(x);
            // The weights of each chroma row cancel out, so any grey gives exactly 128 in both
            // planes; the alpha half of a split frame therefore carries no colour. Pure blue
            // reaches the top of the range, 128 + 112 = 240.
            planes[1][at] = Clamp(128 + (-37.797 * r - 74.203 * g + 112.0 * b) / 255.0);
            planes[2][at] = Clamp(128 + (112.0 * r - 93.786 * g - 18.214 * b) / 255.0);
        }
    }
}

} // namespace

// Reads the options, the description and its pictures, then encodes frame by frame: DrawFrame,
// StoredFrame, ToYCbCr, the Theora encoder, Ogg pages. The pages gather in memory and reach the
// disk only after the whole movie has succeeded. Wrong arguments return 2, other failures 1.
int main(int argc, char** argv)
{
    std::string artDir, previewPath;
    // Frames count from 0, so -1 matches none and means that no preview was asked for.
    int previewFrame = -1;
    std::vector<std::string> positional;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option that lacks its values fails the length test in its own branch and ends up as
        // an unknown option, so a trailing --art-dir exits with 2.
        if (arg == "--help" || arg == "-h") {
            PrintUsage();
            return 0;
        } else if (arg == "--art-dir" && i + 1 < argc) {
            artDir = argv[++i];
        } else if (arg == "--preview" && i + 2 < argc) {
            previewFrame = std::atoi(argv[++i]);
            previewPath = argv[++i];
        } else if (!arg.empty() && arg[0] == '-') {
            std::fprintf(stderr, "xal-video: unknown option %s\n", arg.c_str());
            return 2;
        } else {
            positional.push_back(arg);
        }
    }
    if (positional.size() != 2) {
        PrintUsage();
        return 2;
    }
    const std::string source = positional[0], output = positional[1];
    // A bare file name has an empty parent path; pictures are then looked up relative to the
    // working directory.
    if (artDir.empty()) artDir = fs::path(source).parent_path().string();
    std::string text, error;
    std::vector<content::SDirective> description;
    content::SMovie movie;
    if (!content::ReadTextFile(source, text)) {
        std::fprintf(stderr, "xal-video: cannot read %s\n", source.c_str());
        return 1;
    }
    // The order matters: ReadMovie needs the parsed directives, and the short circuit keeps the
    // parser's message from being overwritten.
    if (!content::ParseDirectives(text, description, error) || !content::ReadMovie(description, movie, error)) {
        std::fprintf(stderr, "xal-video: %s: %s\n", source.c_str(), error.c_str());
        return 1;
    }
    std::map<std::string, content::SImage> images;
    for (const auto& shot : movie.shots) {
        // Several shots may share a picture, which is decoded once. The test has to come first,
        // since images[...] below creates the entry.
        if (images.count(shot.image)) continue;
        if (!content::ReadPng((fs::path(artDir) / shot.image).string(), images[shot.image], error)) {
            std::fprintf(stderr, "xal-video: %s\n", error.c_str());
            return 1;
        }
    }

    // This width must agree with what StoredFrame returns, because the header announces it and
    // ToYCbCr pads from it.
    const int storedW = movie.splitAlpha ? movie.width * 2 : movie.width;
    // Theora codes whole 16x16 macroblocks, so both sizes round up: 500 gives 515 & ~15 = 512, and
    // 512 stays 512.
    const int frameW = (storedW + 15) & ~15, frameH = (movie.height + 15) & ~15;
    th_info info;
    th_info_init(&info);
    info.frame_width = ogg_uint32_t(frameW);
    info.frame_height = ogg_uint32_t(frameH);
    info.pic_width = ogg_uint32_t(storedW);
    info.pic_height = ogg_uint32_t(movie.height);
    // The picture sits in the top left corner, matching ToYCbCr, which pads on the right and at
    // the bottom.
    info.pic_x = info.pic_y = 0;
    info.fps_numerator = ogg_uint32_t(movie.fps);
    info.fps_denominator = 1;
    info.aspect_numerator = info.aspect_denominator = 1;
    info.colorspace = TH_CS_ITU_REC_470BG;
    info.pixel_fmt = TH_PF_420;
    // A zero bitrate makes the encoder work to the constant quality set below.
    info.target_bitrate = 0;
    info.quality = movie.quality;
    th_enc_ctx* encoder = th_encode_alloc(&info);
    // The encoder keeps its own copy of the settings, so info can go whether or not the allocation
    // worked.
    th_info_clear(&info);
    if (!encoder) {
        std::fprintf(stderr, "xal-video: the Theora encoder refused the format\n");
        return 1;
    }
    ogg_stream_state os;
    ogg_stream_init(&os, kSerial);
    std::string bytes;
    ogg_page page;
    // A page only points into the stream's buffers, so its bytes are copied before the next call
    // on the stream.
    auto append = [&](const ogg_page& p) {
        bytes.append(reinterpret_cast<const char*>(p.header), size_t(p.header_len));
        bytes.append(reinterpret_cast<const char*>(p.body), size_t(p.body_len));
    };
    th_comment comment;
    th_comment_init(&comment);
    ogg_packet packet;
    bool first = true;
    // All header packets must be drained before the first frame goes in. The flush after this loop
    // ends their last page, so that video data starts on a fresh one.
    while (th_encode_flushheader(encoder, &comment, &packet) > 0) {
        ogg_stream_packetin(&os, &packet);
        // The identification header must sit alone on the first page.
        if (first) while (ogg_stream_flush(&os, &page) != 0) append(page);
        first = false;
    }
    while (ogg_stream_flush(&os, &page) != 0) append(page);
    th_comment_clear(&comment);

    // Failures inside the loop clear this and break instead of returning, so the stream and the
    // encoder are still released below.
    bool ok = true;
    std::vector<uint8_t> planes[3];
    for (int f = 0; f < movie.frames && ok; ++f) {
        const content::SImage stored = content::StoredFrame(movie, content::DrawFrame(movie, images, f));
        if (f == previewFrame && !content::WritePng(previewPath, stored, error)) {
            std::fprintf(stderr, "xal-video: %s\n", error.c_str());
            ok = false;
            break;
        }
        ToYCbCr(stored, frameW, frameH, planes);
        th_ycbcr_buffer buffer;
        // Each plane is described as width, height, stride and data. The rows are packed, so
        // stride equals width; the pointers borrow from planes, which must not be resized before
        // the encoder has taken the frame.
        buffer[0] = {frameW, frameH, frameW, planes[0].data()};
        buffer[1] = {frameW / 2, frameH / 2, frameW / 2, planes[1].data()};
        buffer[2] = {frameW / 2, frameH / 2, frameW / 2, planes[2].data()};
        if (th_encode_ycbcr_in(encoder, buffer) != 0) {
            ok = false;
            break;
        }
        // Tells the encoder to mark the final packet as end of stream: with 30 frames, only f = 29
        // passes 1.
        const int last = f + 1 == movie.frames ? 1 : 0;
        // Packets are drained after every frame. pageout hands over a page only once enough data
        // has gathered; the flush after the loop collects the rest.
        while (th_encode_packetout(encoder, last, &packet) > 0) {
            ogg_stream_packetin(&os, &packet);
            while (ogg_stream_pageout(&os, &page) != 0) append(page);
        }
    }
    while (ogg_stream_flush(&os, &page) != 0) append(page);
    ogg_stream_clear(&os);
    th_encode_free(encoder);
    if (!ok) {
        std::fprintf(stderr, "xal-video: the Theora encoder failed\n");
        return 1;
    }
    if (!content::WriteFile(output, bytes)) {
        std::fprintf(stderr, "xal-video: cannot write %s\n", output.c_str());
        return 1;
    }
    return 0;
}
