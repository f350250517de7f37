#pragma once

#include "Game/level/common/LevelParts.h"
#include "Game/level/scene/SceneVelkar.h"
#include "tests/unit/scene/SceneTestSupport.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace testsupport {

// A small HUD with every element the level scene looks up.
constexpr const char* kTestHud = R"(<hud>
  <object type="container" id="game_container"/>
  <object type="container" id="description_container"/>
  <object type="label" id="level_label"/>
  <object type="label" id="level_time_label" text="--:--"/>
  <object type="slider" id="time_slider" static="1" width="200" height="20">
    <object type="image" id="back" width="200" height="20"/>
    <object type="image" id="fill" width="200" height="20" anchor="HS_ML" hot_spot="HS_ML"/>
  </object>
  <object type="button" id="craft" width="40" height="40"/>
  <object type="image" id="click_catcher" width="1024" height="768" clickable="1"/>
  <object type="container" id="start_label"><object type="image" id="banner" width="10" height="10"/></object>
  <object type="image" id="overlay" width="1024" height="768"/>
</hud>)";

// A line of points 0 - 1 - 2 with the end point on 2.
constexpr const char* kLineRoads = R"xml(<config startup=""/>
<points>
  <point id="0" x="-100" y="0" script_step="" script_init=""/>
  <point id="1" x="0" y="0" script_step="" script_init=""/>
  <point id="2" x="100" y="0" script_step="" script_init="g_GameHelper:RegisterEndPoint(g_Point)"/>
</points>
<pairs><pair id="0" p1="0" p2="1" type="0"/><pair id="1" p1="1" p2="2" type="0"/></pairs>
<objects/>)xml";

// A profile whose game mode and trophies tests choose.
class CTestProfile : public velkar::ILevelProfile {
public:
    int GetGameMode() const override { return mode; }
    void ProgressTrophy(const std::string& trophy, int amount) override { progress[trophy] += amount; }
    void ResetTrophyProgress(const std::string& trophy) override { progress[trophy] = 0; }
    void AddAnimal(const std::string& id) override { animals.push_back(id); }
    int mode = velkar::kModeNormal;
    std::map<std::string, int> progress;
    std::vector<std::string> animals; // every AddAnimal call, in order
};

// A started headless engine with the level scene registered, the test HUD in place and
// levels written on demand.
struct LevelFixture : SceneFixture {
    LevelFixture()
    {
        engine->scenes.RegisterScene<velkar::CSceneVelkar>("scene_game");
        engine->scenes.RegisterScene<Xal::CBaseScene>("scene_map");
        WriteText(velkar::CSceneVelkar::kHudScreen, kTestHud);
        auto owned = std::make_unique<CTestProfile>();
        profile = owned.get();
        velkar::LevelParts().profile = std::move(owned);
    }
    ~LevelFixture() { velkar::LevelParts().profile = std::make_unique<velkar::ILevelProfile>(); }

    void WriteLevel(int level, const std::string& roads = kLineRoads,
                    const std::string& art = R"(<scene><object type="container" id="sortable"/></scene>)")
    {
        const std::string folder = "xml/levels/" + std::to_string(level);
        WriteText(folder + "/path.xml", roads);
        WriteText(folder + "/scene.xml", art);
    }
    // Opens the level scene and loads a level the way the map does; what was printed.
    std::string Load(int level)
    {
        testing::internal::CaptureStdout();
        scene = dynamic_cast<velkar::CSceneVelkar*>(engine->scenes.OpenScene("scene_game"));
        if (scene) scene->LendServices(lentEconomy, nullptr);
        int number = level;
        if (scene) scene->DispatchEvent(Xal::Event("load_level", &number), nullptr);
        Frame(0);
        return testing::internal::GetCapturedStdout();
    }
    void ClickCatcher() { scene->DispatchEvent(Xal::Event(Xal::Event::MouseUp), scene->GetChild("click_catcher", true)); }

    velkar::CSceneVelkar* scene = nullptr;
    CTestProfile* profile = nullptr;
    // An economy of the test's own that Load hands to the level in place of the level's.
    velkar::ILevelEconomy* lentEconomy = nullptr;
};

} // namespace testsupport
