#include "Engine/render/image/JpegDecoder.h"

#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>
#include <jerror.h>

namespace Xal {

namespace {

// A progressive file can ask for any number of scans over a large image; real files
// use a dozen or so. Past this many the file is treated as damaged.
constexpr int kMaxScans = 256;

struct SJpegErrors {
    jpeg_error_mgr base;
    jmp_buf jump;
};

struct SJpegProgress {
    jpeg_progress_mgr base;
    jmp_buf* jump;
};

// Memory the library may use for its own work (whole-image coefficient buffers of
// progressive files) before any of the image data has been seen; enough for a 4096 x 4096
// progressive picture.
constexpr long kWorkMemoryBudget = 128L << 20;

// No C++ object with a destructor may live in these callbacks: they jump out.
void OnError(j_common_ptr info) { std::longjmp(reinterpret_cast<SJpegErrors*>(info->err)->jump, 1); }
void OnMessage(j_common_ptr) {}

// Any warning of damaged data (data that ends early, a scan cut short by a marker, bad
// codes) refuses the file like a truncated PNG: the library would otherwise pad the missing
// part with grey and report success.
void OnEmitMessage(j_common_ptr info, int level)
{
    if (level < 0) OnError(info);
}

// Huffman-coded data spends at least one bit on every 8 x 8 block of a scan, so a file
// carries at most 512 pixels a byte; twice that is allowed. A header promising more than
// the file can carry is a lie, refused before any row is made.
constexpr unsigned long long kMaxPixelsPerByte = 1024;

void OnProgress(j_common_ptr info)
{
    if (!info->is_decompressor) return;
    auto* decoder = reinterpret_cast<j_decompress_ptr>(info);
    if (decoder->input_scan_number > kMaxScans) std::longjmp(reinterpret_cast<SJpegErrors*>(info->err)->jump, 1);
}

} // namespace

bool LooksLikeJpeg(std::span<const uint8_t> bytes)
{
    return bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

EDecodeResult DecodeJpeg(std::span<const uint8_t> bytes, SImage& image)
{
    image = {};
    if (!LooksLikeJpeg(bytes)) return EDecodeResult::Invalid;
    jpeg_decompress_struct decoder = {};
    SJpegErrors errors = {};
    SJpegProgress progress = {};
    decoder.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = OnError;
    errors.base.output_message = OnMessage;
    errors.base.emit_message = OnEmitMessage;
    // Between here and the end only C calls and calls on image (declared outside) run, so
    // the jump back from the error handler skips no destructor.
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&decoder);
        image = {};
        return EDecodeResult::Invalid;
    }
    jpeg_create_decompress(&decoder);
    decoder.mem->max_memory_to_use = kWorkMemoryBudget;
    progress.base.progress_monitor = OnProgress;
    progress.jump = &errors.jump;
    decoder.progress = &progress.base;
    jpeg_mem_src(&decoder, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&decoder, TRUE);
    if (decoder.image_width > JDIMENSION(kMaxImageSide) || decoder.image_height > JDIMENSION(kMaxImageSide)) {
        image.width = int(decoder.image_width);
        image.height = int(decoder.image_height);
        jpeg_destroy_decompress(&decoder);
        return EDecodeResult::TooLarge;
    }
    if (!decoder.arith_code &&
        static_cast<unsigned long long>(decoder.image_width) * decoder.image_height > bytes.size() * kMaxPixelsPerByte) {
        jpeg_destroy_decompress(&decoder);
        return EDecodeResult::Invalid;
    }
    decoder.out_color_space = JCS_EXT_BGRA;
    jpeg_start_decompress(&decoder);
    const JDIMENSION width = decoder.output_width;
    const JDIMENSION height = decoder.output_height;
    if (width == 0 || height == 0 || decoder.output_components != 4) {
        jpeg_destroy_decompress(&decoder);
        return EDecodeResult::Invalid;
    }
    const size_t stride = size_t(width) * 4;
    // Grown row by row, so a header that lies about the size costs only what arrives.
    while (decoder.output_scanline < height) {
        image.bgra.resize(stride * (decoder.output_scanline + 1));
        JSAMPROW row = image.bgra.data() + stride * decoder.output_scanline;
        if (jpeg_read_scanlines(&decoder, &row, 1) != 1) break;
    }
    const bool complete = decoder.output_scanline == height;
    if (complete) jpeg_finish_decompress(&decoder);
    jpeg_destroy_decompress(&decoder);
    if (!complete) {
        image = {};
        return EDecodeResult::Invalid;
    }
    image.width = int(width);
    image.height = int(height);
    return EDecodeResult::Ok;
}

} // namespace Xal
