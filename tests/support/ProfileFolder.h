#pragma once

// A profile folder on the real disk with the game's profiles: each Start is one start of
// the program (a fresh manager reading what the last one left). Writes go through a
// disk whose faults a test may set; it makes no syncs, so saving is fast.

#include "Engine/core/Config.h"
#include "Engine/core/PlayerManager.h"
#include "Engine/files/CFileSystem.h"
#include "Game/meta/VelkarPlayer.h"
#include "tests/support/FaultyDisk.h"
#include "tests/support/TempFolder.h"

#include <pugixml.hpp>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

namespace XalTest {

class CProfileFolder {
public:
    // parent: where the folder is made (empty: a folder in memory when the system has one,
    // since the disk's own flushes on rename would make tests that save hundreds of times slow).
    explicit CProfileFolder(bool useDefaultPlayer = true, int levels = 6, const std::string& parent = {})
        : temp(parent.empty() ? MemoryFolder() : parent), levelsCount(levels)
    {
        files = std::make_unique<Xal::CFileSystem>(temp.Path() + "/Resources/", nullptr, temp.Path());
        files->SetDiskCalls(disk);
        pugi::xml_document document;
        const std::string text = std::string("<config><element id=\"use_default_player\" type=\"bool\" value=\"") +
                                 (useDefaultPlayer ? "true" : "false") + "\"/></config>";
        document.load_string(text.c_str());
        config.LoadFromNode(document.document_element());
    }

    std::unique_ptr<Xal::CPlayerManager> Start()
    {
        auto players = std::make_unique<Xal::CPlayerManager>();
        players->Connect(files.get(), &config, [this](const Xal::CBasePlayer& player) { applied = &player; });
        velkar::CreatePlayers(*players, levelsCount);
        players->folder = Folder();
        players->listPath = Folder() + "players.dat";
        players->LoadAll();
        return players;
    }

    static std::string MemoryFolder()
    {
        std::error_code error;
        return std::filesystem::is_directory("/dev/shm", error) ? "/dev/shm" : std::string();
    }

    std::string Folder() const { return temp.Path() + "/"; }
    std::string Path(const std::string& name) const { return Folder() + name; }
    std::string SlotPath(int slot) const { return Path("player_" + std::to_string(slot) + ".dat"); }

    static velkar::CVelkarPlayer& Player(Xal::CPlayerManager& players, int slot)
    {
        return static_cast<velkar::CVelkarPlayer&>(*players.slots[size_t(slot)]);
    }
    // The profile as it would be written now.
    static std::string Text(const Xal::CBasePlayer& player)
    {
        pugi::xml_document document;
        player.Save(document);
        std::ostringstream out;
        document.save(out);
        return out.str();
    }

    CTempFolder temp;
    CFaultyDisk disk;
    std::unique_ptr<Xal::CFileSystem> files;
    Xal::CConfig config;
    int levelsCount;
    const Xal::CBasePlayer* applied = nullptr;
};

} // namespace XalTest
