// The playtester fetches the goods an obstacle's order costs before it can clear it: planks
// for a pit or a swamp, food for thorns or a rock.
#include "Game/level/objects/BasePathObject.h"
#include "Game/level/objects/LevelEconomy.h"
#include "Game/level/objects/PathObjectFactory.h"
#include "tests/unit/level/LevelTestSupport.h"
#include "tools/autoplay/PlayChooser.h"

#include <pugixml.hpp>

namespace {

using velkar::CBasePathObject;

// A pile the workers carry home; what it gives is the configuration's "<type>_give".
class CPaymentPile : public CBasePathObject {
public:
    int GetOrderKind() const override { return kPickUp; }
    void LoadExtra(const pugi::xml_node&) override
    {
        SetArtSize(40.0f, 40.0f);
        SetClickable(true);
    }
};

// An obstacle of the clean-road goal whose order costs what "<type>_need" says.
class CPaymentObstacle : public CBasePathObject {
public:
    int GetOrderKind() const override { return kBuildOrRepair; }
    void LoadExtra(const pugi::xml_node&) override
    {
        workDuration = 0.5f;
        Economy().AddObstacle();
        SetArtSize(40.0f, 40.0f);
        SetClickable(true);
    }
};

// Home on 0; the pile on its own road 0 - 2, the obstacle on 0 - 1 - 3 (the end point).
std::string Roads(const std::string& startup)
{
    return R"xml(<config startup=")xml" + startup + R"xml("/>
<points>
  <point id="0" x="-200" y="150"/><point id="1" x="-100" y="100"/><point id="2" x="-100" y="220"/>
  <point id="3" x="0" y="100" script_init="g_GameHelper:RegisterEndPoint(g_Point)"/>
</points>
<pairs><pair p1="0" p2="1"/><pair p1="0" p2="2"/><pair p1="1" p2="3"/></pairs>
<objects>
  <object id="Pit" resource_id="game_obstacle_payment_test" point="1" x="-100" y="100"/>
  <object id="Pile" resource_id="payment_test_pile" point="2" x="-100" y="220"/>
</objects>)xml";
}

struct SPaymentCase {
    const char* name;
    const char* pileGives;
    const char* start; // the counters at the start
    const char* chosen; // empty: nothing worth a click
};

class ObstaclePayment : public testing::Test,
                        protected testsupport::LevelFixture,
                        public testing::WithParamInterface<SPaymentCase> {
protected:
    ObstaclePayment()
    {
        auto& factory = velkar::CPathObjectFactory::Instance();
        factory.Register("payment_test_pile", [] { return std::make_unique<CPaymentPile>(); });
        factory.Register("game_obstacle_payment_test", [] { return std::make_unique<CPaymentObstacle>(); });
    }
};

TEST_P(ObstaclePayment, ThePileThatPaysForAWantedObstacleIsWorthTheObstacle)
{
    const SPaymentCase& c = GetParam();
    pugi::xml_document config;
    config.load_string((std::string(R"(<config><element id="game_obstacle_payment_test_need" type="string" value="wood|2"/>
        <element id="payment_test_pile_give" type="string" value=")") + c.pileGives + R"("/></config>)").c_str());
    engine->config.LoadFromNode(config.document_element());
    WriteLevel(8, Roads(std::string("g_GameResources:Init(") + c.start + ")\ng_GameTasks:AddTask(E_TASK_CLEAN_ROAD, 1)"));
    Load(8);
    for (int i = 0; i < 15; ++i) Frame(40); // the opening fade takes clicks for a while
    ClickCatcher();
    Frame(40);
    const std::optional<autoplay::SClickTarget> click = autoplay::ChooseClick(*scene);
    if (*c.chosen == '\0') {
        EXPECT_FALSE(click.has_value()) << click->what;
        return;
    }
    ASSERT_TRUE(click.has_value());
    EXPECT_EQ(click->what, c.chosen);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ObstaclePayment,
    testing::Values(SPaymentCase{"NoPlanksFetchesThePile", "wood|5", "0, 0, 0, 0, 0", "Pile"},
                    SPaymentCase{"EnoughPlanksClearsTheObstacle", "wood|5", "0, 2, 0, 0, 0", "Pit"},
                    // Food pays nothing towards planks, and no goal wants food.
                    SPaymentCase{"APileOfOtherGoodsIsLeftAlone", "food|5", "0, 0, 0, 0, 0", ""}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
