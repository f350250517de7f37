#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace XalTest {

// Builds archives byte by byte, including damaged ones no writer would make.
struct SRawEntry {
    std::string storedName; // written as is (no extra character added), zero-padded
    uint32_t size = 0;
    uint32_t offset = 0;
    bool fillName = false;  // true: all 256 name bytes non-zero (no terminator)
};

inline void PutU32(std::vector<uint8_t>& out, uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

// Magic, version, directory (size as given or 264 per entry), listing, then contents.
// Entry offsets of 0 are filled with the place of the matching contents.
inline std::vector<uint8_t> RawPack(std::vector<SRawEntry> entries, const std::string& listing,
                                    const std::vector<std::string>& contents = {}, uint32_t version = 1,
                                    const char* magic = "XALPACK")
{
    std::vector<uint8_t> out(8, 0);
    std::memcpy(out.data(), magic, std::min<size_t>(8, std::strlen(magic)));
    PutU32(out, version);
    PutU32(out, static_cast<uint32_t>(entries.size() * 264));
    uint32_t at = static_cast<uint32_t>(16 + entries.size() * 264 + 4 + listing.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        if (i < contents.size() && entries[i].offset == 0) {
            entries[i].offset = at;
            entries[i].size = static_cast<uint32_t>(contents[i].size());
        }
        if (i < contents.size()) at += static_cast<uint32_t>(contents[i].size());
    }
    for (const SRawEntry& entry : entries) {
        char name[256] = {};
        if (entry.fillName) std::memset(name, 'n', sizeof name);
        else std::memcpy(name, entry.storedName.data(), std::min<size_t>(255, entry.storedName.size()));
        out.insert(out.end(), name, name + sizeof name);
        PutU32(out, entry.size);
        PutU32(out, entry.offset);
    }
    PutU32(out, static_cast<uint32_t>(listing.size()));
    out.insert(out.end(), listing.begin(), listing.end());
    for (const std::string& text : contents) out.insert(out.end(), text.begin(), text.end());
    return out;
}

inline void SetU32(std::vector<uint8_t>& bytes, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

} // namespace XalTest
