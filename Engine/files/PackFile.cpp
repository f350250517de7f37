#include "Engine/files/PackFile.h"

#include "Engine/core/Log.h"

#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <pugixml.hpp>
#include <sys/stat.h>
#include <unistd.h>

namespace Xal {

namespace {

uint32_t ReadU32(const uint8_t* p)
{
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

bool PreadAll(int fd, uint8_t* out, size_t size, uint64_t offset)
{
    size_t done = 0;
    while (done < size) {
        const ssize_t got = ::pread(fd, out + done, size - done, static_cast<off_t>(offset + done));
        if (got <= 0) return false;
        done += static_cast<size_t>(got);
    }
    return true;
}

} // namespace

CPackFile::~CPackFile()
{
    if (fd >= 0) ::close(fd);
}

std::string CPackFile::KeyFromStoredName(const char* stored, size_t length)
{
    std::string key(stored, length);
    if (!key.empty()) key.pop_back();
    std::replace(key.begin(), key.end(), '\\', '/');
    return key;
}

bool CPackFile::Open(const std::vector<std::string>& names)
{
    for (const std::string& name : names) {
        fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd >= 0) break;
    }
    if (fd < 0) return false;
    struct stat info {};
    const uint64_t fileSize = ::fstat(fd, &info) == 0 ? static_cast<uint64_t>(info.st_size) : 0;
    Index(fileSize, [this](uint8_t* out, size_t size, uint64_t offset) { return PreadAll(fd, out, size, offset); });
    return true;
}

void CPackFile::IndexBytes(const uint8_t* bytes, size_t size)
{
    Index(size, [bytes, size](uint8_t* out, size_t count, uint64_t offset) {
        if (offset > size || count > size - offset) return false;
        std::memcpy(out, bytes + offset, count);
        return true;
    });
}

template <typename ReadAt>
void CPackFile::Index(uint64_t fileSize, ReadAt readAt)
{
    open = true;
    entries.clear();
    folders.clear();

    uint8_t header[kHeaderBytes] = {};
    if (fileSize < 8 || !readAt(header, 8, 0)) {
        Info("This is dont XAL Game Pack!");
        return;
    }
    // The magic counts when the first 8 bytes, read as zero-terminated text, contain it.
    const std::string magicText(reinterpret_cast<const char*>(header), strnlen(reinterpret_cast<const char*>(header), 8));
    if (magicText.find(kMagic) == std::string::npos) {
        Info("This is dont XAL Game Pack!");
        return;
    }
    if (fileSize < kHeaderBytes || !readAt(header + 8, 8, 8)) {
        Info("Pack is truncated: the header ends after %llu bytes", static_cast<unsigned long long>(fileSize));
        return;
    }
    if (ReadU32(header + 8) != kVersion) {
        Info("Pack version isn't 1!");
        return;
    }
    uint32_t directorySize = ReadU32(header + 12);
    if (directorySize > fileSize - kHeaderBytes) {
        Info("Pack directory of %u bytes does not fit in a file of %llu bytes; no entries read",
             directorySize, static_cast<unsigned long long>(fileSize));
        return;
    }
    if (directorySize % kEntryBytes != 0) {
        Info("Pack directory size %u is not a multiple of %u; the last %u bytes are ignored",
             directorySize, kEntryBytes, directorySize % kEntryBytes);
    }
    const uint32_t count = directorySize / kEntryBytes;
    std::vector<uint8_t> directory(size_t(count) * kEntryBytes);
    if (!directory.empty() && !readAt(directory.data(), directory.size(), kHeaderBytes)) {
        Info("Pack directory could not be read; no entries read");
        return;
    }
    for (uint32_t i = 0; i < count; ++i) {
        const uint8_t* raw = directory.data() + size_t(i) * kEntryBytes;
        const char* name = reinterpret_cast<const char*>(raw);
        const size_t length = strnlen(name, kNameBytes);
        if (length == kNameBytes) {
            Info("Pack entry %u has a name without a terminating zero; entry skipped", i);
            continue;
        }
        const SEntry entry{ReadU32(raw + kNameBytes), ReadU32(raw + kNameBytes + 4)};
        const std::string key = KeyFromStoredName(name, length);
        if (uint64_t(entry.offset) + entry.size > fileSize) {
            Info("Pack entry %s lies beyond the end of the file; it is read from disk", key.c_str());
            continue;
        }
        entries[key] = entry;
    }

    const uint64_t listingAt = uint64_t(kHeaderBytes) + directorySize;
    uint8_t sizeBytes[4] = {};
    if (listingAt + 4 > fileSize || !readAt(sizeBytes, 4, listingAt)) {
        Info("Pack has no folder listing");
        return;
    }
    const uint32_t listingSize = ReadU32(sizeBytes);
    if (listingSize > fileSize - listingAt - 4) {
        Info("Pack folder listing of %u bytes runs past the end of the file; no folders read", listingSize);
        return;
    }
    std::vector<char> listing(listingSize);
    if (listingSize > 0 && !readAt(reinterpret_cast<uint8_t*>(listing.data()), listingSize, listingAt + 4)) {
        Info("Pack folder listing could not be read");
        return;
    }
    ParseListing(listing.data(), listing.size());
}

void CPackFile::ParseListing(const char* text, size_t size)
{
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer(text, size);
    if (!parsed) {
        Info("Pack folder listing is not valid XML (%s); no folders read", parsed.description());
        return;
    }
    for (pugi::xml_node directory : document.document_element().children("directory")) {
        std::vector<std::string>& files = folders[directory.attribute("name").as_string()];
        for (pugi::xml_node file : directory.children("file")) {
            std::string name = file.attribute("name").as_string();
            std::replace(name.begin(), name.end(), '\\', '/');
            files.push_back(std::move(name));
        }
    }
}

const CPackFile::SEntry* CPackFile::Find(const std::string& key) const
{
    auto it = entries.find(key);
    return it == entries.end() ? nullptr : &it->second;
}

bool CPackFile::Read(const SEntry& entry, std::vector<uint8_t>& out) const
{
    out.resize(entry.size);
    // pread carries its own position, so threads never interleave a seek and a read.
    return fd >= 0 && PreadAll(fd, out.data(), out.size(), entry.offset);
}

} // namespace Xal
