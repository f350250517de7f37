#pragma once

// What a level needs from the parts of the game built around it (player profiles,
// windows, dialogs, cut scenes). Each seam is a small interface with
// a neutral stand-in, so that a level loads and runs before those parts exist; they
// install their own implementations into LevelParts() at start-up.

#include <functional>
#include <memory>
#include <string>

namespace velkar {

class CSceneVelkar;

// Game modes a profile plays in; stars, trophies and animals are kept per mode.
enum GameMode { kModeNormal = 0, kModeMulticlick = 1, kModeRelaxed = 2 };

// The current player's profile as a level sees it. Stand-in: normal mode, no trophy earned,
// progress and animals kept nowhere.
class ILevelProfile {
public:
    virtual ~ILevelProfile() = default;
    virtual int GetGameMode() const { return kModeNormal; }
    virtual bool HasTrophy(const std::string&) const { return false; }
    virtual void ResetTrophyProgress(const std::string&) {}
    virtual void ProgressTrophy(const std::string&, int) {}
    // Keeps a level's star result when it is better than the stored one.
    virtual void SetLevelStars(int, int) {}
    // The stars kept for a level in the current mode (0 for one not finished).
    virtual int LevelStars(int) const { return 0; }
    // The name of the booster worn at a wear place (0 to 5), "" for none.
    virtual std::string WornBooster(int) const { return {}; }
    // An animal of the level decor found (clicked); the profile keeps each id once a mode.
    virtual void AddAnimal(const std::string&) {}
};

// Windows and scenes opened over the level. Stand-in: nothing opens; a cut scene ends at once.
class ILevelWindows {
public:
    virtual ~ILevelWindows() = default;
    virtual void ShowWinWindow(CSceneVelkar&) {}
    virtual void OpenPauseMenu(CSceneVelkar&) {}
    virtual void OpenCraftWindow(CSceneVelkar&) {}
    // The craft window on its character page (after a new booster), or showing a profession.
    virtual void OpenCharacterPage(CSceneVelkar& scene) { OpenCraftWindow(scene); }
    virtual void ShowNewCraft(CSceneVelkar& scene, int) { OpenCraftWindow(scene); }
    // Announces a booster the player has just received.
    virtual void ShowNewBooster(CSceneVelkar&, const std::string&) {}
    virtual void PlayCutscene(CSceneVelkar&, const std::string&, std::function<void()> atEnd)
    {
        if (atEnd) atEnd();
    }
    // Whether a dialog (the intro of a level) is running; the start label waits for it.
    virtual bool IsDialogRunning(const CSceneVelkar&) const { return false; }
};

struct SLevelParts {
    std::unique_ptr<ILevelProfile> profile = std::make_unique<ILevelProfile>();
    std::unique_ptr<ILevelWindows> windows = std::make_unique<ILevelWindows>();
};

// The process's seams, stand-ins until replaced.
SLevelParts& LevelParts();

} // namespace velkar
