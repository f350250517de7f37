/*
 * Checks the two helpers of a level: the bonuses that are paid from a bar filling with play time,
 * and the boosters that the profile wears. The fixture writes the configuration and installs its
 * own profile, a test may overwrite these or put boosters on, and LoadObjects then loads the level
 * that reads them. So everything the level reads at its start has to be set before that call.
 * Afterwards the tests step one manager with Advance or the whole scene with Run, and click
 * through the managers. Trophy progress in the profile and the printed text serve as further
 * evidence.
 */
#include "Engine/scene/ButtonObject.h"
#include "Engine/scene/GraphicsObject.h"
#include "Game/level/bonuses/BonusManager.h"
#include "Game/level/bonuses/BoosterManager.h"
#include "Game/level/houses/BaseHouseObject.h"
#include "tests/unit/level/objects/ObjectTestSupport.h"

#include <array>
#include <set>

namespace {

using velkar::CGameBonusManager;
using velkar::CGameBoosterManager;

// The test HUD with the bonus bar and four booster buttons.
std::string BoostHud()
{
    // Each bonus button gets two child images, "icon" and "icon_nr", of which the manager shows
    // one at a time depending on whether the bonus can be used.
    std::string bar = R"(<object type="slider" id="bonus_time_slider" static="1" width="300" height="20"/>)";
    for (int i = 0; i < 3; ++i)
        bar += "<object type=\"button\" id=\"bonus_" + std::to_string(i) +
               R"(" width="40" height="40"><object type="image" id="icon" width="10" height="10"/>)"
               R"(<object type="image" id="icon_nr" width="10" height="10"/></object>)" +
               "<object type=\"particle\" id=\"level_up_b" + std::to_string(i) + "\"/>";
    for (int k = 1; k <= 3; ++k) bar += "<object type=\"particle\" id=\"level_up_" + std::to_string(k) + "\"/>";
    // Only these names have a button in the HUD. Others that the tests list, such as "belt",
    // "shoulder_bag" and "zeta", have none. The buttons start at x = 900, so a booster found at x
    // = 10 must have been moved there.
    for (const char* name : {"alpha", "beta", "gamma", "medal", "ring", "bracelet", "necklace", "brooch", "sandals"})
        bar += std::string("<object type=\"button\" id=\"booster_") + name +
               R"(" width="40" height="40" x="900"><object type="image" id="filler" width="40" height="40"/>)"
               R"(<object type="image" id="icon" width="10" height="10"/><object type="image" id="icon_nr" width="10" height="10"/></object>)";
    // The extra elements go in front of the last closing tag, which is 6 characters long and is
    // put back behind them.
    std::string hud = testsupport::kTestHud;
    return hud.replace(hud.rfind("</hud>"), 6, bar + "</hud>");
}

// The bar is full at 10, so the shares 0.3, 0.6 and 0.9 lie at 3, 6 and 9. The first effect halves
// walking time, the second doubles work and the third stops the clocks. They last 2, 2 and 3
// seconds.
constexpr const char* kThreeBonuses = R"(<bonuses>
  <element id="bonuses_fill_time" type="float" value="10"/>
  <element id="bonus_0_work_time" type="float" value="2"/><element id="bonus_0_percent" type="float" value="0.3"/>
  <element id="bonus_0_effect" type="float" value="0.5"/>
  <element id="bonus_1_work_time" type="float" value="2"/><element id="bonus_1_percent" type="float" value="0.6"/>
  <element id="bonus_1_effect" type="float" value="2"/>
  <element id="bonus_2_work_time" type="float" value="3"/><element id="bonus_2_percent" type="float" value="0.9"/>
  <element id="bonus_2_effect" type="float" value="1"/>
</bonuses>)";

struct SBoosterRow {
    const char* name;
    const char* place;
    float effect, effectTime, cooldown;
    // The level from which the booster counts as obtained. A row that leaves it out gets 0 and is
    // therefore obtained in level 7, which these tests play.
    int firstLevel = 0;
};

// Without a count the true number of rows is written. A test can pass another text to make the
// count disagree with the rows, as the bad lists do with "-3" and "2000000000".
std::string BoosterList(const std::vector<SBoosterRow>& rows, const std::string& count = "")
{
    std::string xml = "<boosters><element id=\"boosters_count\" type=\"int\" value=\"" +
                      (count.empty() ? std::to_string(rows.size()) : count) + "\"/>";
    for (size_t n = 0; n < rows.size(); ++n) {
        const std::string key = "booster_" + std::to_string(n);
        // The ids join the row number and the suffix: the recharge time of the first row is
        // written as "booster_0_cooldown".
        const auto element = [&](const char* suffix, const char* type, const std::string& value) {
            xml += "<element id=\"" + key + suffix + "\" type=\"" + type + "\" value=\"" + value + "\"/>";
        };
        element("_id", "string", rows[n].name);
        element("_type", "string", rows[n].place);
        // The position equals the row number, so the order of the rows passed in also fixes the
        // numbers by which boosters are found.
        element("_position", "int", std::to_string(n));
        element("_first_level", "int", std::to_string(rows[n].firstLevel));
        element("_effect", "float", std::to_string(rows[n].effect));
        element("_effect_time", "float", std::to_string(rows[n].effectTime));
        element("_cooldown", "float", std::to_string(rows[n].cooldown));
    }
    return xml + "</boosters>";
}

// A profile that wears boosters of the test's choice.
class CWearingProfile : public testsupport::CTestProfile {
public:
    // The place is used as an index without a check, so it has to be from 0 to 5.
    std::string WornBooster(int place) const override { return worn[size_t(place)]; }
    std::array<std::string, 6> worn;
};

// Level 7 with the bonus set "t", the booster list the test writes and the real level economy.
class BonusesTest : public testing::Test, protected testsupport::ObjectLevelFixture {
protected:
    using testsupport::ObjectLevelFixture::Run;
    BonusesTest()
    {
        // With null here the level is lent no economy from outside and works with its own.
        lentEconomy = nullptr;
        WriteText(velkar::CSceneVelkar::kHudScreen, BoostHud());
        WriteText(CGameBonusManager::kLevelsFile, R"(<levels><level id="7" type="t"/></levels>)");
        WriteText("xml/config/bonuses_t.xml", kThreeBonuses);
        WriteText(CGameBoosterManager::kFile, BoosterList({}));
        // Replaces the profile that the base fixture installed, which is destroyed by the
        // assignment below. Both raw pointers are therefore set to the new object. LevelParts owns
        // it, so neither pointer may be deleted.
        auto owned = std::make_unique<CWearingProfile>();
        wearing = owned.get();
        profile = owned.get();
        velkar::LevelParts().profile = std::move(owned);
    }
    CGameBonusManager& Bonuses() { return *scene->Bonuses(); }
    CGameBoosterManager& Boosters() { return *scene->Boosters(); }
    std::vector<int> States()
    {
        std::vector<int> states;
        for (int i = 0; i < 3; ++i) states.push_back(Bonuses().Bonus(i).state);
        return states;
    }
    // The result of Find is dereferenced unchecked, so the name has to be in the booster list of
    // the loaded level.
    const CGameBoosterManager::SBooster& Booster(const std::string& name) { return *Boosters().Find(name); }
    // Changes only what the profile reports, so the tests call it before LoadObjects. A change
    // during the level goes through WearBooster or UnwearBooster of the manager instead.
    void Wear(const char* name, int place = 0) { wearing->worn[size_t(place)] = name; }

    CWearingProfile* wearing = nullptr;
};

// Short names that keep the tables of expected states readable.
constexpr int kC = CGameBonusManager::kCharging, kA = CGameBonusManager::kAvailable, kX = CGameBonusManager::kActive;

// The bar rising past each share and falling back below it: a bonus is available exactly
// while the bar holds its share, and its button and icons say so.
TEST_F(BonusesTest, ABonusIsAvailableExactlyWhileTheBarHoldsItsShare)
{
    LoadObjects("");
    struct SStep {
        float fill;
        std::vector<int> states;
    };
    // With the shares at 3, 6 and 9, a fill of 3.0 is already enough for the first bonus while 2.9
    // is not. The later steps go back down: 8.9 takes the third bonus away again and 0.5 takes the
    // first.
    const std::vector<SStep> steps = {{2.9f, {kC, kC, kC}}, {3.0f, {kA, kC, kC}}, {5.99f, {kA, kC, kC}},
                                      {6.0f, {kA, kA, kC}}, {9.5f, {kA, kA, kA}}, {8.9f, {kA, kA, kC}},
                                      {5.0f, {kA, kC, kC}}, {0.5f, {kC, kC, kC}}};
    for (const SStep& step : steps) {
        Bonuses().SetFill(step.fill);
        // A step of zero seconds lets the states follow the new fill without adding play time to
        // the bar.
        Bonuses().Advance(0.0f);
        EXPECT_EQ(States(), step.states) << step.fill;
        for (int i = 0; i < 3; ++i) {
            const CGameBonusManager::SBonus& bonus = Bonuses().Bonus(i);
            const bool usable = bonus.state == kA;
            EXPECT_EQ(bonus.button->IsDisabled(), !usable) << step.fill << " " << i;
            EXPECT_EQ(bonus.icon->IsVisible(), usable) << step.fill << " " << i;
            EXPECT_EQ(bonus.iconNotReady->IsVisible(), !usable) << step.fill << " " << i;
        }
    }
}

TEST_F(BonusesTest, SpendingTakesItsShareOffTheBarAndBonusesAboveItChargeAgain)
{
    LoadObjects("");
    Bonuses().SetFill(9.5f);
    Bonuses().Advance(0.0f);
    ASSERT_EQ(States(), (std::vector<int>{kA, kA, kA}));
    Bonuses().Click(1);
    // The price is the share of the whole bar: 10 x 0.6 = 6, which leaves 3.5.
    EXPECT_FLOAT_EQ(Bonuses().GetFill(), 9.5f - 10.0f * 0.6f);
    EXPECT_EQ(Bonuses().Bonus(1).state, kX);
    EXPECT_FLOAT_EQ(Bonuses().Bonus(1).remaining, 2.0f);
    Bonuses().Advance(0.0f);
    // With 3.5 left the first bonus still has its 3, the second is running, and the third, which
    // needs 9, charges again.
    EXPECT_EQ(States(), (std::vector<int>{kA, kX, kC}));
    EXPECT_EQ(profile->progress["trophy_41"], 1);
    EXPECT_EQ(profile->progress["trophy_5"], 0);
    // An active bonus cannot be spent again; a click on the first always counts for its trophy.
    Bonuses().Click(1);
    // The second click found the bonus active, so the bar keeps its 3.5.
    EXPECT_FLOAT_EQ(Bonuses().GetFill(), 3.5f);
    Bonuses().Click(0);
    Bonuses().Click(0);
    EXPECT_EQ(profile->progress["trophy_5"], 2);
    EXPECT_FLOAT_EQ(Bonuses().GetFill(), 3.5f - 3.0f);
    // trophy_41 counts bonuses that were really spent. Of the four clicks two were refused, so it
    // stands at 2, while trophy_5 reached 2 with one paid and one refused click on the first
    // bonus.
    EXPECT_EQ(profile->progress["trophy_41"], 2);
}

TEST_F(BonusesTest, EffectsReachWalkingWorkAndTheClockForTheirTimeOnly)
{
    LoadObjects("");
    // A factor of 1 means no effect. Walking is scaled by its time, so a smaller number is faster,
    // while work is scaled by its speed, so a larger number is faster.
    EXPECT_FLOAT_EQ(scene->WalkTimeFactor(), 1.0f);
    EXPECT_FLOAT_EQ(scene->WorkFactor(), 1.0f);
    Bonuses().SetFill(10.0f);
    Bonuses().Advance(0.0f);
    Bonuses().Click(0);
    EXPECT_FLOAT_EQ(scene->WalkTimeFactor(), 0.5f);
    EXPECT_FLOAT_EQ(scene->GetEconomy()->WorkFactor(), 1.0f);
    // The first click took 3 off the bar. Filling it up again gives the second bonus its 6 for
    // certain, and the first goes on running.
    Bonuses().SetFill(10.0f);
    Bonuses().Advance(0.0f);
    Bonuses().Click(1);
    EXPECT_FLOAT_EQ(scene->GetEconomy()->WorkFactor(), 2.0f);
    // Both effects last 2 seconds: at 1.9 the walking effect still holds, and at 2.1 both are
    // over.
    Bonuses().Advance(1.9f);
    EXPECT_FLOAT_EQ(scene->WalkTimeFactor(), 0.5f);
    Bonuses().Advance(0.2f);
    EXPECT_FLOAT_EQ(scene->WalkTimeFactor(), 1.0f);
    EXPECT_FLOAT_EQ(scene->WorkFactor(), 1.0f);
    // An effect that ends leads to charging first, even though 10 - 6 = 4 remained on the bar and
    // this bonus needs only 3. It becomes available in a later step.
    EXPECT_EQ(Bonuses().Bonus(0).state, kC);

    // The third stops the level clocks for its three seconds.
    Bonuses().SetFill(10.0f);
    Bonuses().Advance(0.0f);
    Bonuses().Click(2);
    const float played = velkar::LevelPlayTime();
    const float elapsed = scene->GetElapsedTime();
    // These 2 seconds lie within the 3 of the effect, so the clocks must not move at all.
    Run(2.0f);
    EXPECT_FLOAT_EQ(velkar::LevelPlayTime(), played);
    EXPECT_FLOAT_EQ(scene->GetElapsedTime(), elapsed);
    Run(2.0f);
    // Of the second run one second still belongs to the effect and about one is played. Asking for
    // more than 0.5 leaves room for the length of the frames.
    EXPECT_GT(velkar::LevelPlayTime(), played + 0.5f);
}

TEST_F(BonusesTest, TheBarFillsWithPlayOnlyAndStandsStillWhilePaused)
{
    LoadObjects("");
    Run(1.0f);
    const float filled = Bonuses().GetFill();
    // The bar gains 1 for each second of play. The tolerance allows for the run being cut into
    // frames.
    EXPECT_NEAR(filled, 1.0f, 0.05f);
    scene->SetPaused(true);
    Run(1.0f);
    EXPECT_FLOAT_EQ(Bonuses().GetFill(), filled);
    scene->SetPaused(false);
    // Only about 9 seconds are missing, so 20 would overshoot if the bar did not stop at its fill
    // time.
    Run(20.0f);
    EXPECT_FLOAT_EQ(Bonuses().GetFill(), Bonuses().GetFillTime());
}

struct SBadSet {
    const char* label;
    const char* elements;
    // A part of the message that loading has to print.
    const char* said;
    // The values expected after the set has been corrected, not the ones written in it.
    float fillTime, percent0;
};

class BonusBadSetTest : public BonusesTest, public testing::WithParamInterface<SBadSet> {};

// A set with missing, negative, huge or unreadable values is reported and kept sane: the
// bar fills forwards to a positive end and every share lies on it.
TEST_P(BonusBadSetTest, IsReportedAndTheBarStillFillsForwards)
{
    WriteText("xml/config/bonuses_t.xml", std::string("<bonuses>") + GetParam().elements + "</bonuses>");
    const std::string out = LoadObjects("");
    EXPECT_NE(out.find(GetParam().said), std::string::npos) << out;
    EXPECT_FLOAT_EQ(Bonuses().GetFillTime(), GetParam().fillTime);
    EXPECT_FLOAT_EQ(Bonuses().Bonus(0).percent, GetParam().percent0);
    float last = Bonuses().GetFill();
    // Fifty steps of 0.2 make 10 seconds. That is enough to reach the end of the bar in the cases
    // with fill times of 1 and 10, where the upper limit matters. With the longer times it mainly
    // shows that the bar never falls.
    for (int i = 0; i < 50; ++i) {
        Run(0.2f);
        EXPECT_GE(Bonuses().GetFill(), last);
        EXPECT_LE(Bonuses().GetFill(), Bonuses().GetFillTime());
        last = Bonuses().GetFill();
    }
}

// Values outside the range move to its edge: a fill time of -5 becomes 1 and 1e30 becomes 3600,
// and a share of 7 becomes 1. Missing keys get defaults instead, 60 for the fill time and 1 for
// the share. The share "nan" ends up as 0.01, so a comparison with the bar still works.
INSTANTIATE_TEST_SUITE_P(
    Sets, BonusBadSetTest,
    testing::Values(
        SBadSet{"NegativeFillTime",
                R"(<element id="bonuses_fill_time" type="float" value="-5"/><element id="bonus_0_work_time" type="float" value="2"/>
                   <element id="bonus_0_percent" type="float" value="0.5"/><element id="bonus_0_effect" type="float" value="0.5"/>)",
                "\"bonuses_fill_time\" is -5, outside", 1.0f, 0.5f},
        SBadSet{"HugeFillTimeAndShare",
                R"(<element id="bonuses_fill_time" type="float" value="1e30"/><element id="bonus_0_work_time" type="float" value="2"/>
                   <element id="bonus_0_percent" type="float" value="7"/><element id="bonus_0_effect" type="float" value="0.5"/>)",
                "\"bonus_0_percent\" is 7, outside", 3600.0f, 1.0f},
        SBadSet{"MissingKeys", R"(<element id="bonus_0_work_time" type="float" value="2"/>)",
                "no \"bonuses_fill_time\"", 60.0f, 1.0f},
        SBadSet{"UnreadableShare",
                R"(<element id="bonuses_fill_time" type="float" value="10"/><element id="bonus_0_work_time" type="float" value="2"/>
                   <element id="bonus_0_percent" type="float" value="nan"/><element id="bonus_0_effect" type="float" value="0.5"/>)",
                "bonus_0_percent", 10.0f, 0.01f}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(BonusesTest, ALevelWithoutASetShowsNoBar)
{
    // The level played is 7, and only level 3 is given a set here. That is a normal case and not a
    // broken set, so nothing about a bonuses file may be printed.
    WriteText(CGameBonusManager::kLevelsFile, R"(<levels><level id="3" type="t"/></levels>)");
    const std::string out = LoadObjects("");
    EXPECT_EQ(out.find("bonuses_"), std::string::npos) << out;
    EXPECT_EQ(States(), (std::vector<int>{0, 0, 0}));
    EXPECT_FALSE(scene->GetChild("bonus_time_slider", true)->IsVisible());
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(Bonuses().Bonus(i).button->IsVisible());
}

// Worn boosters with a recharge line up from x = 10 leftwards in name order, disabled and
// charging from 0; the rest wait out of sight.
TEST_F(BonusesTest, WornBoostersLineUpInNameOrderAndStartCharging)
{
    // Rows, wear places and names each have a different order, so only sorting by name gives the
    // expected line. "ring" is listed but not worn.
    WriteText(CGameBoosterManager::kFile, BoosterList({{"gamma", "head", 1, 3, 5}, {"alpha", "leg", 1, 0, 5},
                                                       {"beta", "chest", 1, 999, 5}, {"ring", "right_hand", 1, 999, 5}}));
    Wear("gamma", 1);
    Wear("alpha", 3);
    Wear("beta", 0);
    LoadObjects("");
    // Neighbours are 60 apart: 10, 10 - 60 = -50 and -50 - 60 = -110.
    const std::vector<std::pair<const char*, float>> slots = {{"alpha", 10.0f}, {"beta", -50.0f}, {"gamma", -110.0f}};
    for (const auto& [name, x] : slots) {
        const CGameBoosterManager::SBooster& booster = Booster(name);
        EXPECT_FLOAT_EQ(booster.button->GetPosition().x, x) << name;
        EXPECT_TRUE(booster.button->IsVisible()) << name;
        EXPECT_TRUE(booster.button->IsDisabled()) << name;
        EXPECT_EQ(booster.state, CGameBoosterManager::kCharging) << name;
    }
    EXPECT_FALSE(Booster("ring").button->IsVisible());
    EXPECT_FLOAT_EQ(Booster("ring").button->GetPosition().x, CGameBoosterManager::kParkedX);
    // The recharge takes 5 seconds, so 4.9 is too early and 5.1 is enough.
    Boosters().Advance(4.9f);
    EXPECT_TRUE(Booster("alpha").button->IsDisabled());
    Boosters().Advance(0.2f);
    EXPECT_EQ(Booster("alpha").state, CGameBoosterManager::kReady);
    EXPECT_FALSE(Booster("alpha").button->IsDisabled());
    EXPECT_EQ(CGameBoosterManager::WearSlotIndex("right_hand"), 5);
    // A made-up place name gives 3 instead of an index that would be out of range.
    EXPECT_EQ(CGameBoosterManager::WearSlotIndex("tail"), 3);
    // The number is the position from the list, where "beta" is row 2, and not its place on the
    // bar, where it comes second after "alpha". A number nobody has gives null.
    EXPECT_EQ(Boosters().FindBoosterByNumber(2)->name, "beta");
    EXPECT_EQ(Boosters().FindBoosterByNumber(9), nullptr);
}

struct SEffectKind {
    const char* label;
    float effectTime;
    // The state, the effect and the button's visibility are read directly after the click, before
    // any time passes.
    int stateAfterClick;
    bool inEffect;
    bool shown;
};

class BoosterEffectKindTest : public BonusesTest, public testing::WithParamInterface<SEffectKind> {};

// A click on a ready booster by its effect time: 0 recharges, 999 leaves the bar for the
// level, any other runs a timed effect that ends in a new charge.
TEST_P(BoosterEffectKindTest, AClickOnAReadyBoosterFollowsItsEffectTime)
{
    WriteText(CGameBoosterManager::kFile, BoosterList({{"alpha", "leg", 1, GetParam().effectTime, 4}}));
    Wear("alpha", 3);
    LoadObjects("");
    // Exactly the recharge time of 4 seconds is enough to be ready.
    Boosters().Advance(4.0f);
    ASSERT_EQ(Booster("alpha").state, CGameBoosterManager::kReady);
    EXPECT_FALSE(Boosters().IsBoosterActive("alpha"));
    Boosters().Click("alpha");
    EXPECT_EQ(Booster("alpha").state, GetParam().stateAfterClick);
    EXPECT_EQ(Boosters().IsBoosterActive("alpha"), GetParam().inEffect);
    EXPECT_EQ(Booster("alpha").button->IsVisible(), GetParam().shown);
    EXPECT_EQ(Boosters().Uses(), 1);
    EXPECT_EQ(profile->progress["trophy_41"], 1);
    // The timed effect of 3 seconds is over after 3.1 and a new charge has begun. The one-off
    // booster has charged for 3.1 of its 4 seconds, so it is not ready either. The booster for
    // once per level never charges again, which is why it is left out of the last check.
    Boosters().Advance(3.1f);
    EXPECT_FALSE(Boosters().IsBoosterActive("alpha"));
    if (GetParam().effectTime != CGameBoosterManager::kOncePerLevel) {
        EXPECT_EQ(Booster("alpha").state, CGameBoosterManager::kCharging);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, BoosterEffectKindTest,
                         testing::Values(SEffectKind{"OneOff", 0.0f, CGameBoosterManager::kCharging, false, true},
                                         SEffectKind{"OncePerLevel", 999.0f, CGameBoosterManager::kUsedUp, false, false},
                                         SEffectKind{"Timed", 3.0f, CGameBoosterManager::kEffectRunning, true, true}),
                         [](const auto& info) { return std::string(info.param.label); });

struct SActionCase {
    const char* label;
    const char* booster;
    const char* objects;
    // Whether the click should use the booster up, given the objects placed in the level.
    bool spent;
};

class BoosterActionTest : public BonusesTest, public testing::WithParamInterface<SActionCase> {};

// A booster whose action finds nothing to act on is not spent; with a target it is.
TEST_P(BoosterActionTest, IsSpentOnlyWhenItsActionFindsSomethingToDo)
{
    // A production time of 30 seconds keeps a bakery's cycle from ending by itself, so the medal
    // has something to finish.
    Configure(R"(<element id="building_production_time" type="float" value="30"/>)");
    // The effect time is 0, so a spent booster goes straight back to charging, while a refused one
    // stays ready for another try.
    WriteText(CGameBoosterManager::kFile, BoosterList({{GetParam().booster, "head", 1, 0, 2}}));
    Wear(GetParam().booster, 1);
    LoadObjects(GetParam().objects);
    Boosters().Advance(2.0f);
    ASSERT_EQ(Booster(GetParam().booster).state, CGameBoosterManager::kReady);
    Boosters().Click(GetParam().booster);
    EXPECT_EQ(Boosters().Uses(), GetParam().spent ? 1 : 0);
    EXPECT_EQ(Booster(GetParam().booster).state,
              GetParam().spent ? CGameBoosterManager::kCharging : CGameBoosterManager::kReady);
}

// The bakery and the main house stand on different points, so a test can place both in one level.
constexpr const char* kBakery1 = R"(<object id="Bakery" resource_id="game_house_bakery" point="2" x="0" y="0" level="1"/>)";
// At level 0 the house is a ruin, which neither the medal nor the necklace accepts as a target.
constexpr const char* kBakery0 = R"(<object id="Bakery" resource_id="game_house_bakery" point="2" x="0" y="0" level="0"/>)";
constexpr const char* kMain1 = R"(<object id="Main" resource_id="game_house_main" point="3" x="0" y="0" level="1"/>)";
// Level 4 is the highest for the main house, so the ring finds nothing to raise.
constexpr const char* kMain4 = R"(<object id="Main" resource_id="game_house_main" point="3" x="0" y="0" level="4"/>)";

// The brooch needs no target and the sandals have no action that could fail, so both are spent in
// a level without objects. The others come with and without a usable target.
INSTANTIATE_TEST_SUITE_P(
    Actions, BoosterActionTest,
    testing::Values(SActionCase{"MedalWithoutHouses", "medal", "", false},
                    SActionCase{"MedalWithABakeryAtWork", "medal", kBakery1, true},
                    SActionCase{"MedalWithARuin", "medal", kBakery0, false},
                    SActionCase{"RingBelowTheTop", "ring", kMain1, true},
                    SActionCase{"RingAtTheTop", "ring", kMain4, false},
                    SActionCase{"BraceletWithABakery", "bracelet", kBakery1, true},
                    SActionCase{"BraceletWithoutHouses", "bracelet", "", false},
                    SActionCase{"NecklaceWithARuin", "necklace", kBakery0, false},
                    SActionCase{"NecklaceWithABakery", "necklace", kBakery1, true},
                    SActionCase{"BroochAlways", "brooch", "", true},
                    SActionCase{"SandalsHaveNoAction", "sandals", "", true}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(BonusesTest, TheMedalFinishesRunningCyclesAndTheRingRaisesHouses)
{
    Configure(R"(<element id="building_production_time" type="float" value="30"/>)");
    // Both recharge in 1 second, so a single Advance makes them ready. The ring has an effect time
    // of 999 and can be used once in the level.
    WriteText(CGameBoosterManager::kFile, BoosterList({{"medal", "head", 1, 0, 1}, {"ring", "leg", 1, 999, 1}}));
    Wear("medal", 1);
    Wear("ring", 3);
    LoadObjects(std::string(kBakery1) + kMain1);
    auto& bakery = Get<velkar::CBaseHouseObject>("Bakery");
    auto& main = Get<velkar::CBaseHouseObject>("Main");
    // The medal is only tested if a cycle is running, so the test stops here when there is none.
    ASSERT_TRUE(bakery.IsCycleRunning());
    Boosters().Advance(1.0f);
    Boosters().Click("medal");
    EXPECT_FALSE(bakery.IsCycleRunning());
    EXPECT_NE(bakery.GetProduct(), nullptr) << "the finished cycle leaves its goods";
    Boosters().Click("ring");
    // The main house was placed at level 1, so the ring raised it by one.
    EXPECT_EQ(main.GetLevel(), 2);
}

// Passive boosters are in effect while worn and obtained; putting one on during the level
// re-reads the costs of the objects it changes.
TEST_F(BonusesTest, PassiveBoostersActWhileWornAndObtainedAndChangeCostsAtOnce)
{
    // The boulder has two prices in the configuration: 5 stones normally and 2 while the shoulder
    // bag is in effect.
    Configure(R"(<element id="game_obstacle_boulder_need" type="string" value="stone|5"/>
                 <element id="game_obstacle_boulder_booster_need" type="string" value="stone|2"/>)");
    // The belt is obtained from level 8, one above the level played, so wearing it is not enough.
    // The belt and the bag have a recharge time of 0 and are never clicked, while the sandals have
    // a timed effect.
    WriteText(CGameBoosterManager::kFile, BoosterList({{"shoulder_bag", "chest", 1, 0, 0}, {"belt", "body", 1, 0, 0, 8},
                                                       {"sandals", "leg", 0.6f, 5, 1}}));
    Wear("belt", 4);
    Wear("sandals", 3);
    LoadObjects(R"(<object id="Boulder" resource_id="game_obstacle_boulder" point="2" x="0" y="0"/>)");
    EXPECT_FALSE(Boosters().IsBoosterActive("belt")) << "not obtained before level 8";
    EXPECT_FALSE(Boosters().IsBoosterActive("shoulder_bag")) << "not worn";
    // A name that is not in the list is answered with false and not treated as an error.
    EXPECT_FALSE(Boosters().IsBoosterActive("nothing"));
    auto& boulder = Get("Boulder");
    // The checks below read the first entry, so the test ends here if the list has another size.
    ASSERT_EQ(boulder.GetNeed().size(), 1u);
    EXPECT_EQ(boulder.GetNeed()[0].count, 5);
    Boosters().WearBooster("shoulder_bag");
    EXPECT_TRUE(Boosters().IsBoosterActive("shoulder_bag"));
    EXPECT_EQ(boulder.GetNeed()[0].count, 2);
    Boosters().UnwearBooster("shoulder_bag");
    EXPECT_EQ(boulder.GetNeed()[0].count, 5);
    // Makes the belt count as obtained in spite of its first level. It has been worn at place 4
    // since the start, so it takes effect at once.
    Boosters().ActivateBooster("belt");
    EXPECT_TRUE(Boosters().IsBoosterActive("belt"));

    // The sandals' timed effect multiplies walking time with the first bonus.
    Boosters().Advance(1.0f);
    Boosters().Click("sandals");
    EXPECT_FLOAT_EQ(scene->WalkTimeFactor(), 0.6f);
    Bonuses().SetFill(10.0f);
    Bonuses().Advance(0.0f);
    Bonuses().Click(0);
    // The sandals' 0.6 times the 0.5 of the first bonus gives 0.3. Neither effect replaces the
    // other.
    EXPECT_FLOAT_EQ(scene->WalkTimeFactor(), 0.3f);
}

struct SBadList {
    const char* label;
    std::string list;
    const char* said;
    // How many boosters remain in the manager once the list has been read.
    size_t kept;
};

class BoosterBadListTest : public BonusesTest, public testing::WithParamInterface<SBadList> {};

TEST_P(BoosterBadListTest, IsReportedAndTheLevelPlaysOn)
{
    WriteText(CGameBoosterManager::kFile, GetParam().list);
    // No list here contains "ghost", so a worn name without an entry is met in every case, in
    // addition to the fault the case is about.
    Wear("ghost", 2);
    Wear("alpha", 3);
    const std::string out = LoadObjects("");
    EXPECT_NE(out.find(GetParam().said), std::string::npos) << out;
    EXPECT_EQ(Boosters().Boosters().size(), GetParam().kept);
    Run(1.0f);
    // A broken number must not survive in a booster that was kept, because the timers go on
    // calculating with it. The recharge time of -7 is such a case and has to come out as 0 or
    // more.
    for (const auto& [name, booster] : Boosters().Boosters()) {
        EXPECT_TRUE(std::isfinite(booster.effect)) << name;
        EXPECT_GE(booster.cooldown, 0.0f) << name;
        EXPECT_GE(booster.timer, 0.0f) << name;
    }
}

// A count of -3 leaves no boosters, while 2000000000 for a list of one row leaves that one row. A
// name listed twice is kept once. "zeta" has no button in the HUD and still stays in the list, and
// the message in that case is about "alpha", which is worn but not listed.
INSTANTIATE_TEST_SUITE_P(
    Lists, BoosterBadListTest,
    testing::Values(SBadList{"NegativeCount", BoosterList({{"alpha", "leg", 1, 0, 5}}, "-3"), "\"boosters_count\" is -3", 0},
                    SBadList{"HugeCount", BoosterList({{"alpha", "leg", 1, 0, 5}}, "2000000000"), "is 2000000000; 64", 1},
                    SBadList{"NamedTwice", BoosterList({{"alpha", "leg", 1, 0, 5}, {"alpha", "head", 1, 3, 2}}),
                             "\"alpha\" is listed twice", 1},
                    SBadList{"WornButNotListed", BoosterList({{"alpha", "leg", 1, 0, 5}}), "wears \"ghost\"", 1},
                    SBadList{"NegativeCooldown", BoosterList({{"alpha", "leg", 1, 0, -7}}), "cooldown\" is -7", 1},
                    SBadList{"NoButton", BoosterList({{"zeta", "leg", 1, 3, 5}}), "wears \"alpha\"", 1}),
    [](const auto& info) { return std::string(info.param.label); });

} // namespace
