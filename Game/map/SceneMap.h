#pragma once

#include "Engine/scene/BaseScene.h"

#include <array>

namespace Xal {
class CClip;
}

namespace game {

class CMapLevelMarker;

// The world map of 45 levels: the open levels' markers, the light over the chosen one,
// scrolling by drag, flick and the screen edges, and the start of a level.
class CSceneMap : public Xal::CBaseScene {
public:
    static constexpr int kLevels = 45;
    static constexpr const char* kScreen = "xml/screens/map/map_valdors.xml";
    static constexpr const char* kLightClip = "animations/map_button_light.xml";
    static constexpr float kLightScale = 0.75f;
    static constexpr float kFadeInSeconds = 0.4f;
    static constexpr float kFadeOutSeconds = 0.5f;
    // One notch of the mouse wheel (as the input reports it) moves the map this far.
    static constexpr float kWheelNotch = 120.0f;
    static constexpr float kWheelStep = 100.0f;
    // Keys that work when the configuration allows cheats.
    static constexpr int kKeyOpenAll = 83;      // S
    static constexpr int kKeyAllTrophies = 80;  // P
    // The trophies "trophy_1" to this one are the ones the cheat completes.
    static constexpr int kCheatTrophies = 43;
    // Levels open on the map that earn "trophy_32".
    static constexpr int kExplorerLevels = 10;

    explicit CSceneMap(std::string name = "scene_map");
    ~CSceneMap() override;

    void OnShow() override;
    void DispatchEvent(Xal::Event event, Xal::CBaseObject* sender) override;
    int OnMouseDown(int button) override;
    int OnMouseMove() override;
    int OnMouseUp(int button) override;
    int OnKeyUp(int key) override;
    int Update() override;

    // The map scene now shown, or none.
    static CSceneMap* Current();

    int CurrentLevel() const { return currentLevel; }
    int ChosenLevel() const { return chosenLevel; }
    bool IsLeaving() const { return leaving; }
    float Velocity() const { return velocity; }
    float MapX() const;
    CMapLevelMarker* Marker(int level) const;
    Xal::CBaseObject* LevelButton(int level) const;
    Xal::CClip* Light() const { return light; }
    Xal::CBaseObject* LabelsContainer() const { return labels; }

    // Hides what lies outside the visible part of the map.
    void UpdateVisibility();

private:
    void SetMapX(float x);
    float MapWidth() const;
    void PlaceLight();
    void ChooseLevel(int level);
    void StartLevel();
    // Fades "dark" in, then runs next.
    void FadeOutThen(void (*next)(CSceneMap&));

    Xal::CBaseObject* map = nullptr;
    Xal::CBaseObject* buttons = nullptr;
    Xal::CBaseObject* labels = nullptr;
    Xal::CBaseObject* dark = nullptr;
    Xal::CClip* light = nullptr;
    std::array<CMapLevelMarker*, kLevels + 1> markers{};
    std::array<Xal::CBaseObject*, kLevels + 1> levelButtons{};
    int currentLevel = 1;
    int chosenLevel = 1;
    bool leaving = false;
    bool dragging = false;
    float velocity = 0.0f;
    Xal::Vector dragStartMouse;
    Xal::Vector dragStartMap;
    float dragStartTime = 0.0f;
};

} // namespace game
