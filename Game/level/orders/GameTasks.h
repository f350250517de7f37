#pragma once

#include "Engine/scene/BaseObject.h"
#include "Game/level/common/GoalKinds.h"

#include <optional>
#include <string>
#include <vector>

namespace Xal {
class CGraphicsObject;
class CLabelObject;
} // namespace Xal

namespace velkar {

class CSceneVelkar;

// "GameTasks" ("g_GameTasks"): the level's goals, shown as one row of lines in the goal
// panel; the level ends when the last one is met.
class CGameTasks : public Xal::CBaseObject {
public:
    static constexpr float kLineScale = 0.55f;
    static constexpr float kSeparatorScale = 0.8f;
    static constexpr float kSeparatorGap = 6.0f;
    static constexpr float kMinPanelWidth = 150.0f;
    static constexpr float kPanelMargin = 40.0f;
    static constexpr float kSlideSeconds = 0.4f;
    static constexpr float kSeparatorLag = 0.05f;

    struct STask {
        int kind = 0;
        std::string name; // custom goals only
        int target = 0;
        int progress = 0;
        Xal::CLabelObject* label = nullptr;
        Xal::CGraphicsObject* separator = nullptr;
    };

    // The panel parts are looked up in the scene's HUD; without them goals still count.
    explicit CGameTasks(CSceneVelkar* scene);

    void AddTask(int kind, int target);
    void AddCustomTask(const std::string& name, int target);
    void CompleteTask(int kind, int amount);
    void CompleteCustomTask(const std::string& name, int amount);
    // Whether a goal of that name is open: the inventory credits only those, quietly.
    bool HasCustomTask(const std::string& name) const;

    const std::vector<STask>& Tasks() const { return tasks; }
    int CleanedCount() const { return cleaned; }
    // The width the panel was last measured to.
    float PanelWidth() const { return panelWidth; }

private:
    static bool IsKnownKind(int kind);
    void Append(STask task);
    void BuildLine(STask& task, float x);
    void WriteLine(STask& task);
    void Complete(size_t index);
    void Measure();
    void FinishSlide();
    float LineWidth(const STask& task) const;
    int ObstaclesOnLevel() const;

    CSceneVelkar* scene = nullptr;
    Xal::CBaseObject* panel = nullptr; // parent of the panel parts; lines join it
    std::vector<STask> tasks;
    int cleaned = 0;
    float panelWidth = kMinPanelWidth;
    bool ended = false;
    std::optional<float> rightEdge;          // of the panel, as the HUD placed it
    int slides = 0;                          // slides running
    std::vector<Xal::CBaseObject*> retired;  // lines of met goals, hidden until the slides end
};

} // namespace velkar
