#include "Engine/files/PackFile.h"

#include "Engine/core/Log.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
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
    Close();
}

void CPackFile::Close()
{
    if (fd >= 0) ::close(fd);
    fd = -1;
}

std::string CPackFile::KeyFromStoredName(const char* stored, size_t length)
{
    std::string key(stored, length);
    if (!key.empty()) key.pop_back();
    std::replace(key.begin(), key.end(), '\\', '/');
    return key;
}

void CPackFile::Problem(const char* format, ...)
{
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    problems.emplace_back(text);
    Info("%s", text);
}

bool CPackFile::Open(const std::vector<std::string>& names)
{
    Close();
    uint64_t fileSize = 0;
    for (const std::string& name : names) {
        const int candidate = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
        if (candidate < 0) continue;
        struct stat info {};
        // A folder of that name opens on Linux but cannot be read: it is not an archive.
        if (::fstat(candidate, &info) != 0 || !S_ISREG(info.st_mode)) {
            ::close(candidate);
            continue;
        }
        fd = candidate;
        fileSize = static_cast<uint64_t>(info.st_size);
        break;
    }
    if (fd < 0) return false;
    // A rejected header leaves nothing to read: the file is closed at once.
    if (!Index(fileSize, [this](uint8_t* out, size_t size, uint64_t offset) { return PreadAll(fd, out, size, offset); }))
        Close();
    return true;
}

void CPackFile::IndexBytes(const uint8_t* bytes, size_t size)
{
    Close();
    Index(size, [bytes, size](uint8_t* out, size_t count, uint64_t offset) {
        if (offset > size || count > size - offset) return false;
        if (count > 0) std::memcpy(out, bytes + offset, count);
        return true;
    });
}

template <typename ReadAt>
bool CPackFile::Index(uint64_t fileSize, ReadAt readAt)
{
    open = true;
    entries.clear();
    folders.clear();
    problems.clear();

    // Faults of the header make the whole file untrustworthy: nothing is indexed and
    // every lookup goes to disk. Faults of one entry or of the listing lose only that.
    uint8_t header[kHeaderBytes] = {};
    if (fileSize < 8 || !readAt(header, 8, 0)) {
        Problem("This is dont XAL Game Pack!");
        return false;
    }
    // The magic counts when the first 8 bytes, read as zero-terminated text, contain it.
    const std::string magicText(reinterpret_cast<const char*>(header), strnlen(reinterpret_cast<const char*>(header), 8));
    if (magicText.find(kMagic) == std::string::npos) {
        Problem("This is dont XAL Game Pack!");
        return false;
    }
    if (fileSize < kHeaderBytes || !readAt(header + 8, 8, 8)) {
        Problem("Pack header is truncated: the file has only %llu bytes; the archive is ignored",
                static_cast<unsigned long long>(fileSize));
        return false;
    }
    if (ReadU32(header + 8) != kVersion) {
        Problem("Pack version isn't 1!");
        return false;
    }
    const uint32_t directorySize = ReadU32(header + 12);
    if (directorySize > fileSize - kHeaderBytes) {
        Problem("Pack directory of %u bytes does not fit in a file of %llu bytes; the archive is ignored",
                directorySize, static_cast<unsigned long long>(fileSize));
        return false;
    }
    if (directorySize % kEntryBytes != 0) {
        Problem("Pack directory size %u is not a multiple of %u; the archive is ignored", directorySize, kEntryBytes);
        return false;
    }
    const uint32_t count = directorySize / kEntryBytes;
    // Read in bounded pieces: the size is only known to fit in the file, and a sparse file
    // can be as large as it claims without holding anything.
    std::vector<uint8_t> piece;
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t inPiece = i % kEntriesPerPiece;
        if (inPiece == 0) {
            piece.resize(size_t(std::min(kEntriesPerPiece, count - i)) * kEntryBytes);
            if (!readAt(piece.data(), piece.size(), kHeaderBytes + uint64_t(i) * kEntryBytes)) {
                entries.clear();
                Problem("Pack directory could not be read; the archive is ignored");
                return false;
            }
        }
        const uint8_t* raw = piece.data() + size_t(inPiece) * kEntryBytes;
        const char* name = reinterpret_cast<const char*>(raw);
        const size_t length = strnlen(name, kNameBytes);
        if (length == kNameBytes) {
            Problem("Pack entry %u has a name without a terminating zero; entry skipped", i);
            continue;
        }
        const SEntry entry{ReadU32(raw + kNameBytes), ReadU32(raw + kNameBytes + 4)};
        const std::string key = KeyFromStoredName(name, length);
        if (uint64_t(entry.offset) + entry.size > fileSize) {
            // A repeated key keeps the last record; when that record is bad the disk serves.
            entries.erase(key);
            Problem("Pack entry %s lies beyond the end of the file; it is read from disk", key.c_str());
            continue;
        }
        entries[key] = entry;
    }

    const uint64_t listingAt = uint64_t(kHeaderBytes) + directorySize;
    uint8_t sizeBytes[4] = {};
    if (listingAt + 4 > fileSize || !readAt(sizeBytes, 4, listingAt)) {
        Problem("Pack has no folder listing after its directory; no folders read");
        return true;
    }
    const uint32_t listingSize = ReadU32(sizeBytes);
    if (listingSize > fileSize - listingAt - 4) {
        Problem("Pack folder listing of %u bytes runs past the end of the file; no folders read", listingSize);
        return true;
    }
    if (listingSize > kMaxListingBytes) {
        Problem("Pack folder listing of %u bytes is larger than %u; no folders read", listingSize, kMaxListingBytes);
        return true;
    }
    std::vector<char> listing(listingSize);
    if (listingSize > 0 && !readAt(reinterpret_cast<uint8_t*>(listing.data()), listingSize, listingAt + 4)) {
        Problem("Pack folder listing could not be read; no folders read");
        return true;
    }
    ParseListing(listing.data(), listing.size());
    return true;
}

void CPackFile::ParseListing(const char* text, size_t size)
{
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer(text, size);
    if (!parsed) {
        Problem("Pack folder listing is not valid XML (%s at byte %lld); no folders read", parsed.description(),
                static_cast<long long>(parsed.offset));
        return;
    }
    // Folder names are kept exactly as written; only file names get forward slashes.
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
