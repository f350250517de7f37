#include "Engine/core/ProfileFiles.h"

#include "Engine/core/BasePlayer.h"
#include "Engine/core/Utf.h"
#include "Engine/files/FileSystem.h"

#include <pugixml.hpp>

#include <algorithm>
#include <array>
#include <cstdio>
#include <sys/stat.h>

namespace Xal::ProfileFiles {

namespace {

std::string PendingPath(const std::string& slotPath) { return CompanionPath(slotPath) + ".next"; }

std::array<uint8_t, 4> EncodeLength(uint32_t length)
{
    // Lowest byte first: a length of 1000, 0x3E8, is stored as E8 03 00 00.
    return {uint8_t(length), uint8_t(length >> 8), uint8_t(length >> 16), uint8_t(length >> 24)};
}

// The stored length, or nothing when the companion is missing or shorter than four bytes.
std::optional<uint32_t> StoredLength(IFileSystem& files, const std::string& path)
{
    const auto bytes = ReadWhole(files, path);
    if (!bytes || bytes->size() < 4) return std::nullopt;
    const auto& b = *bytes;
    return uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
}

} // namespace

std::string SlotPath(const std::string& folder, int slot) { return folder + "player_" + std::to_string(slot) + ".dat"; }

std::string CompanionPath(const std::string& slotPath) { return slotPath + ".size"; }

std::optional<std::vector<uint8_t>> ReadWhole(IFileSystem& files, const std::string& path, bool* cut)
{
    std::FILE* file = files.OpenFile(path, "rb");
    if (!file) return std::nullopt;
    std::optional<std::vector<uint8_t>> result;
    struct stat info {};
    // fopen can succeed on a folder, so the opened file's type is checked before its size is
    // believed.
    if (::fstat(::fileno(file), &info) == 0 && S_ISREG(info.st_mode) && info.st_size >= 0) {
        const bool longer = uint64_t(info.st_size) > kMaxProfileBytes;
        if (cut) *cut = longer;
        std::vector<uint8_t> bytes(longer ? size_t(kMaxProfileBytes) : size_t(info.st_size));
        // A short read shrinks the result to what arrived, so its size no longer fits the stored
        // length.
        bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
        result = std::move(bytes);
    }
    std::fclose(file);
    return result;
}

std::optional<SSlotRead> ReadSlot(IFileSystem& files, const std::string& slotPath)
{
    bool cut = false;
    auto bytes = ReadWhole(files, slotPath, &cut);
    if (!bytes) return std::nullopt;
    SSlotRead slot;
    slot.bytes = std::move(*bytes);
    // A file over the limit stays marked as not intact, whatever its companion says.
    if (cut) return slot;
    const auto length = uint32_t(slot.bytes.size());
    const std::string companion = CompanionPath(slotPath);
    const std::string pending = PendingPath(slotPath);
    // A missing companion counts as 0, which matches only an empty file.
    slot.intact = StoredLength(files, companion).value_or(0) == length;
    // Say a save of 1200 bytes replaced one of 1000 and stopped: the companion still says 1000,
    // but file and pending companion agree on 1200.
    if (!slot.intact && StoredLength(files, pending) == length) {
        // The last save stopped after the profile file: finish it.
        const auto encoded = EncodeLength(length);
        slot.intact = true;
        if (files.WriteFile(companion, encoded.data(), uint32_t(encoded.size()))) files.DeleteFile(pending);
    } else if (slot.intact && StoredLength(files, pending)) {
        // Here the save stopped before the profile was replaced, or only the clean-up failed; the
        // pending length is no longer needed.
        files.DeleteFile(pending);
    }
    return slot;
}

bool LoadProfile(CBasePlayer& player, const std::vector<uint8_t>& bytes, bool intact)
{
    pugi::xml_document document;
    const bool parsed = document.load_buffer(bytes.data(), bytes.size());
    // A file of the right length can still be damaged (a flipped byte): one that does not
    // parse, or lacks a profile's name or its created mark, is no profile.
    const pugi::xml_node system = document.child("system");
    const bool whole = parsed && system.child("name").attribute("value") && system.child("created").attribute("value");
    if (intact && whole) {
        player.Load(document);
        return true;
    }
    player.Reset();
    player.corrupted = true;
    const pugi::xml_attribute name = document.child("system").child("name").attribute("value");
    if (name) {
        // A cut inside the name leaves a broken character: the part before it is the name.
        std::u16string readable = Utf8ToUtf16(name.value());
        readable.erase(std::find(readable.begin(), readable.end(), u'\uFFFD'), readable.end());
        if (!readable.empty()) player.name = readable;
    }
    return false;
}

bool SlotFileBlocked(IFileSystem& files, const std::string& slotPath)
{
    struct stat info {};
    if (::lstat(slotPath.c_str(), &info) != 0) return false;
    std::FILE* file = files.OpenFile(slotPath, "rb");
    if (!file) return true;
    std::fclose(file);
    return false;
}

bool WriteSlot(IFileSystem& files, const std::string& slotPath, const std::string& bytes)
{
    const auto encoded = EncodeLength(uint32_t(bytes.size()));
    const std::string pending = PendingPath(slotPath);
    if (!files.WriteFile(pending, encoded.data(), uint32_t(encoded.size()))) return false;
    if (!files.WriteFile(slotPath, bytes.data(), uint32_t(bytes.size()))) {
        // The old profile and companion still match, so the new length must not stay behind.
        files.DeleteFile(pending);
        return false;
    }
    // When the companion cannot be replaced the pending one stays and keeps the pair intact.
    if (files.WriteFile(CompanionPath(slotPath), encoded.data(), uint32_t(encoded.size()))) files.DeleteFile(pending);
    return true;
}

} // namespace Xal::ProfileFiles
