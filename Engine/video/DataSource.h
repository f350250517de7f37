#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Xal {

// Where a video clip reads its Ogg bytes from. The decoder reads it front to back and
// seeks back to the start when the clip restarts.
class TheoraDataSource {
public:
    virtual ~TheoraDataSource() = default;
    // Copies up to n bytes into buffer; returns how many (0 at the end).
    virtual int read(void* buffer, int n) = 0;
    virtual std::string description() = 0;
    virtual void seek(uint64_t position) = 0;
    virtual uint64_t size() = 0;
    virtual uint64_t tell() = 0;
};

// A whole video file held in memory; the bytes are owned and freed with the source.
class TheoraMemoryDataSource : public TheoraDataSource {
public:
    explicit TheoraMemoryDataSource(std::vector<uint8_t> bytes) : data(std::move(bytes)) {}
    ~TheoraMemoryDataSource() override = default;

    int read(void* buffer, int n) override;
    std::string description() override { return {}; }
    // A position past the end reads as the end.
    void seek(uint64_t p) override { position = p < data.size() ? p : data.size(); }
    uint64_t size() override { return data.size(); }
    uint64_t tell() override { return position; }

private:
    std::vector<uint8_t> data;
    uint64_t position = 0;
};

} // namespace Xal
