#pragma once

#include "Game/level/common/LevelParts.h"

namespace velkar {

// The windows a level opens over itself: the win window and the pause window, each at
// most once at a time, and its cut scenes.
class CLevelWindows : public ILevelWindows {
public:
    void ShowWinWindow(CSceneVelkar& scene) override;
    void OpenPauseMenu(CSceneVelkar& scene) override;
    void ShowNewBooster(CSceneVelkar& scene, const std::string& name) override;
    void OpenCraftWindow(CSceneVelkar& scene) override;
    void OpenCharacterPage(CSceneVelkar& scene) override;
    void ShowNewCraft(CSceneVelkar& scene, int profession) override;
    bool IsDialogRunning(const CSceneVelkar& scene) const override;
    // The cut scene "Cutscene" over the whole level, which waits under it; atEnd runs once
    // it has faded out.
    void PlayCutscene(CSceneVelkar& scene, const std::string& file, std::function<void()> atEnd) override;
};

// Installs the level windows into LevelParts() and lets profiles announce trophies.
void InstallLevelWindows();

} // namespace velkar
