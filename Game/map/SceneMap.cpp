/*
 * Runs the scrolling level map from its opening to the switch to another scene. OnShow loads the
 * screen, finds the containers, locks or opens the level buttons from the player's progress and
 * scrolls to the current level. Drag, wheel, flick and screen edge all move the map through
 * SetMapX, which clamps, and then call UpdateVisibility to hide what is out of view. Leaving goes
 * through FadeOutThen, which sets the leaving flag so that later clicks are ignored while the
 * screen darkens. The object pointers are looked up by OnShow and may be null when the screen
 * lacks a part.
 */
#include "Game/map/SceneMap.h"

#include "Engine/core/Engine.h"
#include "Engine/core/Log.h"
#include "Engine/scene/Clip.h"
#include "Game/map/MapLevelMarker.h"
#include "Game/map/MapScrolling.h"
#include "Game/menu/ProfileAccess.h"
#include "Game/menu/SceneFlow.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace game {

namespace {

CSceneMap* g_map = nullptr;

constexpr int kMaxStars = 3;

float Now() { return float(Xal::GetEngine().totalTime); }

bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// Level number of a sender named "level_<n>", 0 for anything else.
int LevelOf(const std::string& name)
{
    // The 6 below is the length of "level_". "level_12" gives 12, while "level_x" and "level_46"
    // give 0, which DispatchEvent takes as no level.
    if (!StartsWith(name, "level_")) return 0;
    const int level = std::atoi(name.c_str() + 6);
    return level >= 1 && level <= CSceneMap::kLevels ? level : 0;
}

// Visible exactly when its horizontal extent overlaps the window [left, left + width].
void ShowIfInside(Xal::CBaseObject& object, float left)
{
    // The position counts as the object's centre. With left at 300, an object at 280 that is 60
    // wide reaches 310 and stays visible.
    const float x = object.GetPosition().x;
    const float half = object.GetSize().x * 0.5f;
    object.SetVisible(x + half >= left && x - half <= left + mapscroll::kVisibleWidth);
}

} // namespace

CSceneMap::CSceneMap(std::string name) : CBaseScene(std::move(name)) { g_map = this; }

CSceneMap::~CSceneMap()
{
    // Another map scene may have registered itself since; its pointer must survive this one's end.
    if (g_map == this) g_map = nullptr;
}

CSceneMap* CSceneMap::Current() { return g_map; }

void CSceneMap::OnShow()
{
    g_map = this;
    LoadFromFile(kScreen);
    game::PlayMusic("music_map");
    map = GetChild("map", false);
    buttons = map ? map->GetChild("container_level_buttons", false) : nullptr;
    labels = map ? map->GetChild("container_label", false) : nullptr;
    dark = GetChild("dark", false);
    if (!map || !buttons || !labels) Xal::Info("Map screen %s lacks map, its level buttons or labels", kScreen);
    leaving = false;
    dragging = false;
    velocity = 0.0f;

    if (buttons) {
        auto clip = std::make_unique<Xal::CClip>("clip");
        clip->Load(kLightClip, "light");
        clip->SetAnimType(Xal::ForwardLoop);
        clip->Play(true);
        clip->SetAnchor(Xal::HS_ML);
        // The raw pointer is taken before ownership moves to the container.
        light = clip.get();
        buttons->AddChild(std::move(clip));
    }

    IProfileAccess& profile = Profiles();
    // After level 7 the open level is 8; after 45 it stays 45, since there is no next one.
    const int open = std::clamp(profile.LastPlayedLevel() + 1, 1, kLevels);
    currentLevel = open;
    int playable = 0;
    for (int n = 1; n <= kLevels; ++n) {
        const std::string id = "level_" + std::to_string(n);
        auto* marker = buttons ? dynamic_cast<CMapLevelMarker*>(buttons->GetChild(id, false)) : nullptr;
        // Slot 0 stays unused so that the level number is the index. A child of another type
        // counts as missing.
        markers[size_t(n)] = marker;
        levelButtons[size_t(n)] = marker ? marker->Button() : nullptr;
        if (!marker) {
            Xal::Info("Map marker %s is missing", id.c_str());
            continue;
        }
        marker->Attach(labels);
        // A level already won stays open even beyond a gap in the stars.
        const int stars = profile.Stars(n);
        // Missing markers are not counted. With level 8 open and stars on level 11, nine levels
        // are playable.
        playable += n <= open || stars > 0 ? 1 : 0;
        if (n > open && stars == 0) {
            if (levelButtons[size_t(n)]) levelButtons[size_t(n)]->SetDisabled(true);
        } else if (stars > 0) {
            marker->SetStars(std::min(stars, kMaxStars));
        }
    }
    if (playable >= kExplorerLevels) profile.ProgressTrophy("trophy_32", 1);
    if (light) light->SetScale({kLightScale, kLightScale, 1.0f});
    // Needs the markers and buttons collected by the loop above.
    PlaceLight();
    // The level before the open one stays in view at the margin, so that the way from the
    // last level won to the next one shows whole.
    const CMapLevelMarker* anchor = Marker(currentLevel - 1) ? Marker(currentLevel - 1) : Marker(currentLevel);
    // Level 1 has no marker before it, so its own serves as the anchor.
    SetMapX(mapscroll::ScrollForLevel(currentLevel, anchor ? anchor->GetPosition().x : 0.0f));

    if (dark) {
        dark->SetVisible(true);
        dark->SetColor(Xal::Color(255, 0, 0, 0), true);
        Xal::GetEngine().tweens.FadeTo(dark, 0.0f, kFadeInSeconds, 0.0f);
    }
    // Comes after the scroll, because it depends on the map's x.
    UpdateVisibility();
}

float CSceneMap::MapX() const { return map ? map->GetPosition().x : 0.0f; }

float CSceneMap::MapWidth() const { return map ? map->GetSize().x : mapscroll::kVisibleWidth; }

void CSceneMap::SetMapX(float x)
{
    if (!map) return;
    const Xal::Vector position = map->GetPosition();
    map->SetPosition({mapscroll::Clamp(x, MapWidth()), position.y, position.z});
}

// Out-of-range levels give null, which OnShow relies on when it asks for level 0.
CMapLevelMarker* CSceneMap::Marker(int level) const
{
    return level >= 1 && level <= kLevels ? markers[size_t(level)] : nullptr;
}

Xal::CBaseObject* CSceneMap::LevelButton(int level) const
{
    return level >= 1 && level <= kLevels ? levelButtons[size_t(level)] : nullptr;
}

void CSceneMap::PlaceLight()
{
    CMapLevelMarker* marker = Marker(currentLevel);
    Xal::CBaseObject* button = LevelButton(currentLevel);
    if (!light || !marker || !button) return;
    const Xal::Vector at = marker->GetPosition();
    const Xal::Vector half = button->GetSize();
    // Despite its name, half holds the full button size; the halving happens here. An 80 by 80
    // button shifts the light by 30 each way. Light and markers share a container, so the
    // positions match.
    light->SetPosition({at.x - half.x * 0.5f * kLightScale, at.y - half.y * 0.5f * kLightScale, 0.0f});
}

void CSceneMap::UpdateVisibility()
{
    if (!map) return;
    // The map moves left as it scrolls, so x = -300 shows the map from 300 to 1324.
    const float left = std::fabs(MapX());
    for (size_t i = 0; i < map->ChildCount(); ++i) {
        Xal::CBaseObject& child = *map->ChildAt(i);
        const std::string& id = child.GetId();
        if (StartsWith(id, "video")) continue;
        // A container is not hidden itself; its children are tested one by one.
        if (!StartsWith(id, "container")) {
            ShowIfInside(child, left);
            continue;
        }
        for (size_t j = 0; j < child.ChildCount(); ++j) {
            Xal::CBaseObject& inner = *child.ChildAt(j);
            // Leaves out the light, which OnShow named "clip".
            if (inner.GetId() != "clip") ShowIfInside(inner, left);
        }
    }
}

void CSceneMap::DispatchEvent(Xal::Event event, Xal::CBaseObject* sender)
{
    if (leaving || !sender || event.type != Xal::Event::MouseUp || sender->IsDisabled()) return;
    const std::string& id = sender->GetId();
    if (id == "title_btn") {
        FadeOutThen([](CSceneMap&) { SwitchScene(kSceneMap, kSceneTitle); });
    } else if (const int level = LevelOf(id)) {
        ChooseLevel(level);
    } else if (id == "play_btn") {
        chosenLevel = currentLevel;
        StartLevel();
    }
}

// The first click on a level moves the light there, and a second one starts it. With 8 current,
// clicking 5 selects it and clicking 5 again plays it.
void CSceneMap::ChooseLevel(int level)
{
    if (level == currentLevel) {
        chosenLevel = level;
        StartLevel();
        return;
    }
    currentLevel = level;
    PlaceLight();
}

void CSceneMap::StartLevel()
{
    // Captures nothing, because FadeOutThen takes a plain function pointer.
    FadeOutThen([](CSceneMap& scene) {
        // Copied before the switch: closing the map starts its deletion.
        int level = scene.chosenLevel;
        SwitchScene(kSceneMap, kSceneGame);
        Xal::CBaseScene* game = Xal::GetEngine().scenes.GetScene(kSceneGame);
        if (!game) return;
        // The event carries the address of a local, so the receiver has to read the level during
        // this call.
        game->DispatchEvent(Xal::Event("load_level", &level), &scene);
    });
}

// The callback keeps a pointer to this scene, so the scene must outlive the fade. Without the dark
// cover the switch happens at once.
void CSceneMap::FadeOutThen(void (*next)(CSceneMap&))
{
    leaving = true;
    const auto run = [this, next](void*) { next(*this); };
    if (!dark) {
        run(nullptr);
        return;
    }
    dark->SetVisible(true);
    Xal::GetEngine().tweens.FadeTo(dark, 255.0f, kFadeOutSeconds, 0.0f, run);
}

int CSceneMap::OnMouseDown(int button)
{
    const int result = CBaseScene::OnMouseDown(button);
    if (leaving || !visible || disabled) return result;
    dragging = true;
    // A press stops a map that is still gliding.
    velocity = 0.0f;
    dragStartMouse = Xal::GetEngine().input.mouse;
    dragStartMap = map ? map->GetPosition() : Xal::Vector();
    dragStartTime = Now();
    return result;
}

int CSceneMap::OnMouseMove()
{
    const int result = CBaseScene::OnMouseMove();
    if (dragging) {
        // Measured from the press, not from the last move, so pushing past an end adds no drift:
        // from x = -300, a mouse 50 to the left gives -350.
        SetMapX(dragStartMap.x + (Xal::GetEngine().input.mouse.x - dragStartMouse.x));
        UpdateVisibility();
    }
    return result;
}

int CSceneMap::OnMouseUp(int button)
{
    if (dragging) {
        dragging = false;
        const float distance = Xal::GetEngine().input.mouse.x - dragStartMouse.x;
        // A short drag gives 0, so a plain click does not set the map gliding.
        velocity = mapscroll::FlickVelocity(distance, Now() - dragStartTime);
    }
    return CBaseScene::OnMouseUp(button);
}

int CSceneMap::OnKeyUp(int key)
{
    const int result = CBaseScene::OnKeyUp(key);
    bool cheats = false;
    Xal::GetEngine().config.GetBool("cheats", cheats);
    if (!cheats) return result;
    if (key == kKeyOpenAll) {
        // Only enables the buttons; the stars and the current level stay as they are.
        for (Xal::CBaseObject* button : levelButtons)
            if (button) button->SetDisabled(false);
    } else if (key == kKeyAllTrophies) {
        for (int i = 1; i <= kCheatTrophies; ++i) Profiles().ProgressTrophy("trophy_" + std::to_string(i), 1000);
    }
    return result;
}

int CSceneMap::Update()
{
    const int result = CBaseScene::Update();
    // During a drag the mouse alone sets the position.
    if (dragging || !map) return result;
    Xal::CEngine& engine = Xal::GetEngine();
    if (const float wheel = engine.input.wheel; wheel != 0.0f && !leaving) {
        // The wheel moves the map a step a notch: away from the player, toward the first levels.
        engine.input.wheel = 0.0f;
        velocity = 0.0f;
        // A wheel value of 120 moves the map by 100, and -240 by -200.
        SetMapX(MapX() + wheel / kWheelNotch * kWheelStep);
        UpdateVisibility();
        return result;
    }
    velocity = mapscroll::EdgeVelocity(Xal::GetEngine().input.mouse.x, velocity);
    if (leaving || velocity == 0.0f) return result;
    const float dt = float(Xal::GetEngine().frameDelta);
    velocity = mapscroll::Decay(velocity, dt);
    const float wanted = MapX() + velocity * dt;
    SetMapX(wanted);
    // A differing x means the clamp stopped the map at an end, so the glide ends too.
    if (MapX() != wanted) velocity = 0.0f;
    UpdateVisibility();
    return result;
}

} // namespace game
