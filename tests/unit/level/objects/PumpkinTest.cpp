#include "Game/level/objects/BasePathObject.h"
#include "Game/level/orders/GameResourcesManager.h"
#include "Game/level/orders/GameTasks.h"
#include "tests/unit/level/LevelTestSupport.h"
#include "tools/autoplay/PlayChooser.h"

#include <pugixml.hpp>

namespace {

using velkar::CBasePathObject;

// A pumpkin field at the end of the line 0 - 1 - 2; the workers live on point 0.
constexpr const char* kField = R"xml(<config startup="g_GameResources:Init(0, 0, 0, 0, 0)&#10;g_GameTasks:AddTask(E_TASK_FOOD, 20)"/>
<points>
  <point id="0" x="-200" y="150"/><point id="1" x="-100" y="150"/>
  <point id="2" x="0" y="150" script_init="g_GameHelper:RegisterEndPoint(g_Point)"/>
</points>
<pairs><pair p1="0" p2="1"/><pair p1="1" p2="2"/></pairs>
<objects><object id="Pumpkin" resource_id="game_resource_pumpkin" point="2" x="0" y="150"/></objects>)xml";

// Short clips: the pull takes half a second, the new pumpkin grows in one.
constexpr const char* kClips = R"xml(<clips>
  <Idle time="1"><part name="body" texture="images/elements/resources/pumpkin.png" order="0"><key time="0" x="0" y="0" alpha="1"/><key time="1" x="0" y="0" alpha="1"/></part></Idle>
  <Carry time="0.5"><part name="body" texture="images/elements/resources/pumpkin.png" order="0"><key time="0" x="0" y="0" alpha="1"/><key time="1" x="0" y="-20" alpha="0"/></part></Carry>
  <Grow time="1"><part name="body" texture="images/elements/resources/pumpkin.png" order="0"><key time="0" x="0" y="0" alpha="0"/><key time="1" x="0" y="0" alpha="1"/></part></Grow>
</clips>)xml";

class PumpkinTest : public testing::Test, protected testsupport::LevelFixture {
protected:
    PumpkinTest()
    {
        pugi::xml_document config;
        config.load_string(R"(<config><element id="game_resource_pumpkin_give" type="string" value="food|3"/></config>)");
        engine->config.LoadFromNode(config.document_element());
        WriteImage("images/elements/resources/pumpkin.png", 70, 60);
        WriteText("animations/pumpkin.xml", kClips);
        WriteLevel(8, kField);
        Load(8);
        ClickCatcher();
        for (int i = 0; i < 15; ++i) Frame(40); // the opening fade takes clicks for a while
    }
    CBasePathObject& Pumpkin() { return *scene->Objects().at(0); }
    bool Orderable() { return Pumpkin().IsClickable() && !Pumpkin().IsTaken() && !Pumpkin().IsDisabled(); }
    void Click()
    {
        engine->input.mouse = autoplay::PictureCentre(Pumpkin());
        scene->OnMouseMove();
        scene->OnMouseMove();
        scene->OnMouseDown(0);
        scene->OnMouseUp(0);
    }
    int Food() { return scene->GetResources()->Get(velkar::kFood); }
    // Frames of 40 ms until the condition holds; false when 20 s passed without.
    template <class F> bool RunUntil(F condition)
    {
        for (int i = 0; i < 500; ++i) {
            if (condition()) return true;
            Frame(40);
        }
        return condition();
    }
};

TEST_F(PumpkinTest, APickedPumpkinGrowsBackAndCanBePickedAgain)
{
    ASSERT_EQ(scene->Objects().size(), 1u);
    ASSERT_TRUE(Orderable());
    Click();
    ASSERT_TRUE(RunUntil([&] { return Food() == 3; }));
    // Gone from the vine while the new one grows ...
    EXPECT_FALSE(Orderable());
    // ... and ripe again within the pull and the growth.
    ASSERT_TRUE(RunUntil([&] { return Orderable(); }));
    EXPECT_FALSE(Pumpkin().IsBeingTaken());
    EXPECT_EQ(Food(), 3);
    Click();
    ASSERT_TRUE(RunUntil([&] { return Food() == 6; }));
    EXPECT_EQ(scene->GetGameTasks()->Tasks()[0].progress, 6);
}

} // namespace
