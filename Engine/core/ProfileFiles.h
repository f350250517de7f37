#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Xal {

class CBasePlayer;
class IFileSystem;

// The files of one profile slot: "player_<n>.dat" and its ".size" companion, which holds
// the profile file's length as four little-endian bytes and so tells a complete file from
// a truncated or hand-edited one.
namespace ProfileFiles {

// Reads stop here: no profile comes near it, and a larger file counts as damaged.
constexpr uint32_t kMaxProfileBytes = 64u << 20;

std::string SlotPath(const std::string& folder, int slot);
std::string CompanionPath(const std::string& slotPath);

// The whole file (at most kMaxProfileBytes of it; cut tells whether it was longer), or
// nothing when it cannot be opened as a regular file.
std::optional<std::vector<uint8_t>> ReadWhole(IFileSystem& files, const std::string& path, bool* cut = nullptr);

struct SSlotRead {
    std::vector<uint8_t> bytes;
    bool intact = false; // the companion holds the file's length
};
// The slot file with the verdict of its companion; nothing when the file cannot be opened.
// A save cut short between the profile file and its companion is completed here.
std::optional<SSlotRead> ReadSlot(IFileSystem& files, const std::string& slotPath);

// Fills a slot's profile from its file's bytes. An intact file that holds a profile is read
// whole; a damaged one (cut, or not a profile) resets the profile, flags it corrupted and
// keeps only its name, when that can be read. False for damage.
bool LoadProfile(CBasePlayer& player, const std::vector<uint8_t>& bytes, bool intact);

// Something stands at the slot file's name that cannot be read as a file (a folder, a FIFO,
// a file without read permission): it is nobody's to overwrite or delete.
bool SlotFileBlocked(IFileSystem& files, const std::string& slotPath);

// Writes the profile file, then its companion, each replacing the old one whole. The
// length goes to a pending companion first, so that a crash between the two files still
// leaves a pair that reads as intact. False when the profile file kept its old bytes.
bool WriteSlot(IFileSystem& files, const std::string& slotPath, const std::string& bytes);

} // namespace ProfileFiles
} // namespace Xal
