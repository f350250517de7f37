#include "Engine/core/PlayerManager.h"

#include "Engine/core/Config.h"
#include "Engine/core/Log.h"
#include "Engine/core/ProfileFiles.h"
#include "Engine/core/Utf.h"
#include "Engine/core/WideCase.h"
#include "Engine/files/FileSystem.h"

#include <pugixml.hpp>

#include <algorithm>
#include <optional>
#include <sstream>
#include <vector>

namespace Xal {

namespace {

// The user's data folder may not exist yet on a fresh account: it is made with its parents.
void MakeFolderWithParents(IFileSystem& files, const std::string& path)
{
    // The search starts at 1 to skip a leading slash: "/home/u/data" makes "/home", then
    // "/home/u", and the call after the loop makes the full path.
    for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1))
        files.CreateFolder(path.substr(0, slash));
    files.CreateFolder(path);
}

std::string ToText(const pugi::xml_document& document)
{
    std::ostringstream out;
    document.save(out);
    return out.str();
}

// The first slot whose file exists but cannot be read as a file, or -1.
int BlockedSlot(IFileSystem* files, const std::string& folder, int count)
{
    if (!files || folder.empty()) return -1;
    for (int i = 0; i < count; ++i)
        if (ProfileFiles::SlotFileBlocked(*files, ProfileFiles::SlotPath(folder, i))) return i;
    return -1;
}

// Adding or deleting moves profiles between slots; with a slot file that cannot be read in
// the way, a move could land on it or shift its neighbours' only copies.
bool RefusedForBlockedSlot(IFileSystem* files, const std::string& folder, int count, const char* change)
{
    const int blocked = BlockedSlot(files, folder, count);
    if (blocked < 0) return false;
    Info("Players cannot be %s while %s cannot be read as a file", change,
         ProfileFiles::SlotPath(folder, blocked).c_str());
    return true;
}

// A damaged profile keeps what could be read of its name, or a default one; either may be
// another player's name, and two players of one name cannot be told apart in the list.
void MakeDamagedNamesUnique(std::vector<std::unique_ptr<CBasePlayer>>& slots)
{
    const auto taken = [&slots](const CBasePlayer& by, const std::u16string& name) {
        const std::u16string wanted = ToLowerWide(name);
        return std::any_of(slots.begin(), slots.end(), [&](const std::unique_ptr<CBasePlayer>& other) {
            return other.get() != &by && other->created && ToLowerWide(other->name) == wanted;
        });
    };
    for (const auto& slot : slots) {
        if (!slot->created || !slot->corrupted || !taken(*slot, slot->name)) continue;
        const std::u16string base = slot->name;
        for (int n = 2; taken(*slot, slot->name); ++n) slot->name = base + u" " + Utf8ToUtf16(std::to_string(n));
    }
}

// A start cut short while closing a gap leaves a profile twice: in the slot it was moved to
// and, byte for byte the same, in the slot it was moving from. The later copy is dropped so
// that closing the gap can finish; its profile is safe in the earlier slot.
void DropInterruptedMoves(CPlayerManager& players, IFileSystem& files)
{
    std::vector<std::optional<std::vector<uint8_t>>> bytes;
    for (int i = 0; i < players.count; ++i)
        bytes.push_back(players.slots[size_t(i)]->created && !players.slots[size_t(i)]->corrupted
                            ? ProfileFiles::ReadWhole(files, ProfileFiles::SlotPath(players.folder, i))
                            : std::nullopt);
    for (int later = 1; later < players.count; ++later) {
        if (!bytes[size_t(later)]) continue;
        for (int earlier = 0; earlier < later; ++earlier) {
            if (bytes[size_t(earlier)] != bytes[size_t(later)]) continue;
            Info("Profile file %s repeats %s (a move cut short); the copy is dropped",
                 ProfileFiles::SlotPath(players.folder, later).c_str(),
                 ProfileFiles::SlotPath(players.folder, earlier).c_str());
            files.DeleteFile(ProfileFiles::SlotPath(players.folder, later));
            players.slots[size_t(later)]->created = false;
            if (players.current == later) players.current = earlier;
            bytes[size_t(later)].reset();
            break;
        }
    }
}

} // namespace

void CPlayerManager::Connect(IFileSystem* fileSystem, const CConfig* configuration, SettingsApplier applier)
{
    files = fileSystem;
    config = configuration;
    applySettings = std::move(applier);
}

void CPlayerManager::Create(const PlayerMaker& make)
{
    count = kSlots;
    slots.clear();
    for (int i = 0; i < count; ++i) {
        slots.push_back(make());
        slots.back()->created = false;
        slots.back()->slotIndex = i;
        // Profiles hold a plain pointer back to this manager, so it must stay at the same address
        // while they live.
        slots.back()->manager = this;
    }
    // The guest lives outside slots, so SaveAll never writes it; its index of -1 matches no slot.
    guest = make();
    guest->slotIndex = -1;
    guest->created = true;
    guest->manager = this;
    guest->Reset();
    guest->name.clear();
}

void CPlayerManager::SetFolder(const std::string& company, const std::string& product, const std::string& publisher)
{
    // Both paths are cleared first, so that an early return leaves saving switched off instead of
    // pointing at an earlier folder.
    folder.clear();
    listPath.clear();
    if (!files) return;
    if (company.empty() && product.empty()) {
        // Profiles would land loose in the user's data folder itself.
        Info("No profile folder: the configuration names neither \"company_name\" nor \"product_name\"");
        return;
    }
    std::string path = files->GetUserDataFolder();
    MakeFolderWithParents(*files, path);
    if (!publisher.empty()) {
        path += "/" + publisher;
        files->CreateFolder(path);
    }
    path += "/" + company;
    files->CreateFolder(path);
    path += "/" + product;
    files->CreateFolder(path);
    folder = path + "/";
    listPath = folder + "players.dat";
}

void CPlayerManager::LoadAll()
{
    // Without a folder there are no profiles to read, and none whose settings would apply.
    if (folder.empty() || !files) return;
    const std::string slotZero = ProfileFiles::SlotPath(folder, 0);
    const bool slotZeroMissing =
        !ProfileFiles::ReadWhole(*files, slotZero) && !ProfileFiles::SlotFileBlocked(*files, slotZero);
    // Every slot is read even when the first file is gone: the files of other profiles are
    // kept, never replaced by a fresh start.
    for (int i = 0; i < count; ++i) LoadSlot(i);
    MakeDamagedNamesUnique(slots);
    if (slotZeroMissing && CreatedCount() == 0) {
        if (config) config->GetBool("use_default_player", useDefaultPlayer);
        if (useDefaultPlayer) {
            slots[0]->Reset();
            current = 0;
            SaveList();
            SaveSlot(0);
        } else {
            current = -1;
        }
    } else {
        LoadList();
        DropInterruptedMoves(*this, *files);
        CloseGaps();
    }
    if (applySettings) applySettings(GetCurrentPlayer());
}

void CPlayerManager::CloseGaps()
{
    // Adding and deleting assume the profiles fill the first slots; a missing file leaves a gap.
    // Nothing moves while a slot file cannot be read: it may be the only copy of a profile.
    if (BlockedSlot(files, folder, count) >= 0) return;
    bool moved = false;
    int next = 0;
    for (int i = 0; i < count; ++i) {
        if (!slots[size_t(i)]->created) continue;
        if (i != next) {
            std::swap(slots[size_t(next)], slots[size_t(i)]);
            slots[size_t(next)]->slotIndex = next;
            slots[size_t(i)]->slotIndex = i;
            if (current == i) current = next;
            // The old file goes only once the profile is safe in its new slot; after a failed
            // save no later profile moves, or it would be written over this one's only copy.
            if (!SaveSlot(next)) {
                SaveList();
                return;
            }
            files->DeleteFile(ProfileFiles::SlotPath(folder, i));
            moved = true;
        }
        ++next;
    }
    if (moved) SaveList();
}

void CPlayerManager::LoadSlot(int index)
{
    const std::string path = ProfileFiles::SlotPath(folder, index);
    const auto slot = ProfileFiles::ReadSlot(*files, path);
    if (!slot) {
        if (ProfileFiles::SlotFileBlocked(*files, path))
            Info("Profile file %s cannot be read as a file; it is left as it is", path.c_str());
        return;
    }
    if (ProfileFiles::LoadProfile(*slots[size_t(index)], slot->bytes, slot->intact)) return;
    Info("File is corrupted! %s", ProfileFiles::CompanionPath(path).c_str());
    // The damaged bytes are kept beside the slot: the next save replaces the slot file.
    files->WriteFile(path + ".damaged", slot->bytes.data(), uint32_t(slot->bytes.size()));
}

void CPlayerManager::LoadList()
{
    if (!files || listPath.empty()) return;
    const auto bytes = ProfileFiles::ReadWhole(*files, listPath);
    if (!bytes) return;
    pugi::xml_document document;
    document.load_buffer(bytes->data(), bytes->size());
    current = ParseLeadingInt(document.first_child().attribute("current_player").as_string());
    // A slot number from a hand-edited list that names no slot means no profile.
    if (current < -1 || current >= count) current = -1;
    // A list naming an empty slot would play a profile that is never saved: the first real
    // one is current instead.
    if (current >= 0 && !slots[size_t(current)]->created) {
        current = -1;
        for (int i = 0; i < count && current < 0; ++i)
            if (slots[size_t(i)]->created) current = i;
    }
}

void CPlayerManager::SaveList()
{
    if (!files || listPath.empty()) return;
    pugi::xml_document document;
    document.append_child("config").append_attribute("current_player") = current;
    const std::string text = ToText(document);
    if (!files->WriteFile(listPath, text.data(), uint32_t(text.size()))) ReportSaveFailure();
}

bool CPlayerManager::SaveSlot(int index)
{
    if (!files || folder.empty()) return false;
    pugi::xml_document document;
    slots[size_t(index)]->Save(document);
    if (ProfileFiles::WriteSlot(*files, ProfileFiles::SlotPath(folder, index), ToText(document))) return true;
    ReportSaveFailure();
    return false;
}

void CPlayerManager::ReportSaveFailure()
{
    if (saveFailureTold || !saveFailureNotice || !files) return;
    saveFailureTold = true;
    saveFailureNotice(files->LastWriteError());
}

void CPlayerManager::SaveAll()
{
    SaveList();
    if (!files || folder.empty()) return;
    // Every profile is written before any file goes, and a failed write stops the rest: a
    // slot's file may be the last copy of a profile that the failed write was moving.
    for (int i = 0; i < count; ++i)
        if (slots[size_t(i)]->created && !SaveSlot(i)) return;
    for (int i = 0; i < count; ++i)
        if (!slots[size_t(i)]->created && !ProfileFiles::SlotFileBlocked(*files, ProfileFiles::SlotPath(folder, i)))
            files->DeleteFile(ProfileFiles::SlotPath(folder, i));
}

void CPlayerManager::SaveCurrent()
{
    // -1 stands for the guest and cannot index slots, so slot 0 becomes current and is the one
    // saved.
    if (current == -1) current = 0;
    SaveList();
    SaveSlot(current);
}

int CPlayerManager::CreatedCount() const
{
    int created = 0;
    for (const auto& slot : slots) created += slot->created ? 1 : 0;
    return created;
}

CBasePlayer* CPlayerManager::Slot(int index) const
{
    return index >= 0 && index < int(slots.size()) ? slots[size_t(index)].get() : nullptr;
}

void CPlayerManager::AddPlayer(const std::u16string& playerName)
{
    const int k = CreatedCount();
    if (k >= count || RefusedForBlockedSlot(files, folder, count, "added")) return;
    CBasePlayer& added = *slots[size_t(k)];
    added.Reset();
    added.name = playerName;
    if (current != -1) {
        const CBasePlayer& from = GetCurrentPlayer();
        added.soundVolume = from.soundVolume;
        added.musicVolume = from.musicVolume;
        added.fullscreen = from.fullscreen;
        added.customCursor = from.customCursor;
    }
    current = k;
    SaveAll();
}

void CPlayerManager::DeletePlayer(int index)
{
    if (index < 0 || index >= count || RefusedForBlockedSlot(files, folder, count, "deleted")) return;
    slots[size_t(index)]->created = false;
    for (int i = index; i + 1 < count; ++i) {
        std::swap(slots[size_t(i)], slots[size_t(i + 1)]);
        slots[size_t(i)]->slotIndex = i;
        slots[size_t(i + 1)]->slotIndex = i + 1;
    }
    if (index < current) --current;
    if (current >= CreatedCount()) --current;
    if (current < 0) current = 0;
    SaveAll();
}

bool CPlayerManager::NameExists(const std::u16string& playerName, bool skipCurrent) const
{
    const std::u16string wanted = ToLowerWide(playerName);
    // -2 matches no slot, so nothing is skipped. The guest's -1 matches none either.
    const int skipped = skipCurrent ? GetCurrentPlayer().slotIndex : -2;
    for (const auto& slot : slots)
        if (slot->created && slot->slotIndex != skipped && ToLowerWide(slot->name) == wanted) return true;
    return false;
}

CBasePlayer& CPlayerManager::GetCurrentPlayer()
{
    return current >= 0 && current < int(slots.size()) ? *slots[size_t(current)] : *guest;
}

const CBasePlayer& CPlayerManager::GetCurrentPlayer() const
{
    return current >= 0 && current < int(slots.size()) ? *slots[size_t(current)] : *guest;
}

void CPlayerManager::NotifyProfilesLoaded()
{
    // Empty slots are told too; the guest is not.
    for (const auto& slot : slots) slot->OnProfilesLoaded();
}

} // namespace Xal
