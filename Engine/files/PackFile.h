#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Xal {

// The data archive: a directory of fixed-size entries and an XML folder listing, with
// every file stored byte for byte. The archive comes from outside, so every field is
// checked against the real file size before it is trusted.
//
// Layout (integers 32-bit little-endian): "XALPACK\0", version 1, directorySize, the
// directory (264-byte entries: 256-byte zero-terminated name, size, offset), listingSize,
// the XML folder listing, then the contents anywhere after.
class CPackFile {
public:
    static constexpr char kMagic[] = "XALPACK";
    static constexpr uint32_t kVersion = 1;
    static constexpr uint32_t kNameBytes = 256;
    static constexpr uint32_t kEntryBytes = 264; // name + size + offset
    static constexpr uint32_t kHeaderBytes = 16;  // magic, version, directory size
    // The directory is read this many entries at a time.
    static constexpr uint32_t kEntriesPerPiece = 1024;
    // A folder listing larger than this is not read (the game's is a few kilobytes).
    static constexpr uint32_t kMaxListingBytes = 64u << 20;

    struct SEntry {
        uint32_t size = 0;
        uint32_t offset = 0;
    };

    CPackFile() = default;
    ~CPackFile();
    CPackFile(const CPackFile&) = delete;
    CPackFile& operator=(const CPackFile&) = delete;

    // Opens the first of the names that is a regular file and indexes it; false when
    // none is. A rejected header still counts as open, with nothing indexed.
    bool Open(const std::vector<std::string>& names);
    // Indexes an archive already in memory (the fuzz target and tests use this); entries
    // can then be looked up but not read.
    void IndexBytes(const uint8_t* bytes, size_t size);

    bool IsOpen() const { return open; }
    const std::map<std::string, SEntry>& Entries() const { return entries; }
    const std::map<std::string, std::vector<std::string>>& Folders() const { return folders; }
    // Every fault found while indexing, in the words printed for it; empty for a sound
    // archive. The pack tool's verify reports these.
    const std::vector<std::string>& Problems() const { return problems; }

    const SEntry* Find(const std::string& key) const;
    // Reads an entry's bytes. Safe to call from several threads at once: each read
    // carries its own position, so no thread can move another's seek.
    bool Read(const SEntry& entry, std::vector<uint8_t>& out) const;

    // The key a stored name stands for: the text less its trailing extra character,
    // with backslashes turned into slashes.
    static std::string KeyFromStoredName(const char* stored, size_t length);

private:
    // Reads the directory and listing through a byte source of known total size; false
    // when the header is rejected (nothing indexed).
    template <typename ReadAt>
    bool Index(uint64_t fileSize, ReadAt readAt);
    void ParseListing(const char* text, size_t size);
    void Problem(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void Close();

    bool open = false;
    std::map<std::string, SEntry> entries;
    std::map<std::string, std::vector<std::string>> folders;
    std::vector<std::string> problems;
    int fd = -1;
};

} // namespace Xal
