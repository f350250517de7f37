#pragma once

#include <cstdint>
#include <functional>
#include <ogg/ogg.h>
#include <theora/theoradec.h>
#include <vector>

namespace Xal {

class TheoraDataSource;

// Reads the first Theora stream of an Ogg file from a data source and decodes its frames
// into R, G, B rows of the picture's width. Other streams in the file are skipped.
class CTheoraReader {
public:
    // Frames larger than this on either side are refused: such headers come from damaged
    // or hostile files, and the decoder would allocate for them before seeing any picture.
    static constexpr int kMaxSide = 4096;

    CTheoraReader() = default;
    ~CTheoraReader();
    CTheoraReader(const CTheoraReader&) = delete;
    CTheoraReader& operator=(const CTheoraReader&) = delete;

    // Asked with the frame size once the headers are read, before the decoder allocates for
    // it; false refuses the clip.
    using Admit = std::function<bool(int frameWidth, int frameHeight)>;

    // Reads the headers from the start of source (kept by reference, it must outlive the
    // reader). False, with the reader closed, for data that is not Theora, is cut before
    // the headers end, has an absurd picture size or is not admitted.
    bool Open(TheoraDataSource& source, const Admit& admit = {});
    // The next frame into rgb (resized to Width() x Height() x 3). False at the end of
    // the data; a damaged packet repeats the last good picture so timing stays whole.
    bool DecodeFrame(std::vector<uint8_t>& rgb);
    // Back to the first frame.
    bool Rewind();
    // Frames in the stream, from the highest granule position of its pages; leaves the
    // reader at the first frame.
    int CountFrames();
    void Close();

    bool IsOpen() const { return decoder != nullptr; }
    int Width() const { return width; }
    int Height() const { return height; }
    double FramesPerSecond() const { return fps; }

private:
    bool ReadPage(ogg_page& page);
    bool ReadHeaders(const Admit* admit);
    void ResetState();
    bool CoversPicture(const th_ycbcr_buffer& yuv) const;

    TheoraDataSource* source = nullptr;
    ogg_sync_state sync{};
    ogg_stream_state stream{};
    th_info info{};
    th_comment comment{};
    th_setup_info* setup = nullptr;
    th_dec_ctx* decoder = nullptr;
    bool pictureDecoded = false; // the decoder's buffers hold no picture before its first frame
    bool syncReady = false;
    bool streamReady = false;
    bool infoReady = false;
    int serial = 0;
    int width = 0;
    int height = 0;
    double fps = 25.0;
};

} // namespace Xal
