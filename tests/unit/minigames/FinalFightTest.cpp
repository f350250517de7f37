/*
 * Plays the final fight through its waves with blows chosen by the wave itself. A wave first
 * brings its guards in, then accepts strikes; the tests wait for that moment, then strike at
 * RightStrike or at a guard that is wrong. Right blows advance the step and then the wave, a wrong
 * one restarts the same wave with a new layout, and winning the last wave closes the fight. Other
 * tests cover configs that cannot be won, how waves are read, and the fade that replaces a film.
 */
#include "Game/minigames/final_fight/FightConfig.h"
#include "Game/minigames/final_fight/GuardSymbol.h"
#include "Game/minigames/final_fight/SceneFinalFight.h"
#include "Game/minigames/final_fight/Wave.h"
#include "Game/minigames/frame/Film.h"
#include "tests/unit/minigames/MinigameTestSupport.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

namespace {

using final_fight::CSceneFinalFight;

// Symbols are for guard waves, where they give the order of the blows; the joker wave is written
// without them.
std::string Guards(int count, bool symbols)
{
    std::string xml;
    for (int g = 0; g < count; ++g)
        xml += "<guard id=\"" + std::to_string(g) + "\" stay_path=\"video/s.ogg\" hide_path=\"video/h.ogg\" show_path=\"video/w.ogg\"" +
               (symbols ? " symbol_path=\"images/symbol.png\"" : "") + "/>";
    return xml;
}

// Two guard waves of four and a joker wave of five; no film exists, so short fades stand
// in for every one. Areas are 100-unit squares 150 apart on a row.
std::string Fight(int firstWaveGuards = 4, int symbolPlaces = 4, bool lastWave = true)
{
    // Each argument breaks one rule when changed, which is how the unwinnable configs below are
    // made from a good one.
    std::string xml = "<final_fight><waves>";
    xml += "<wave id=\"0\" type=\"guards\">" + Guards(firstWaveGuards, true) + "</wave>";
    xml += "<wave id=\"1\" type=\"guards\">" + Guards(4, true) + "</wave>";
    if (lastWave) xml += "<wave id=\"2\" type=\"joker\">" + Guards(5, false) + "</wave>";
    xml += "</waves><symbols>";
    for (int s = 0; s < symbolPlaces; ++s) xml += "<pos x=\"" + std::to_string(-225 + 150 * s) + "\" y=\"-300\"/>";
    xml += "</symbols><areas>";
    for (int a = 0; a < 5; ++a) {
        // Area centres are at x = -300, -150, 0, 150 and 300. Each reaches 50 to either side, so
        // area 0 covers -350 to -250 and a gap of 50 follows before area 1.
        const int x = -300 + 150 * a;
        xml += "<area x=\"" + std::to_string(x) + "\" y=\"100\">";
        for (const auto& [dx, dy] : {std::pair{-50, -50}, {50, -50}, {50, 50}, {-50, 50}})
            xml += "<point x=\"" + std::to_string(x + dx) + "\" y=\"" + std::to_string(100 + dy) + "\"/>";
        xml += "</area>";
    }
    return xml + "</areas></final_fight>";
}

struct FinalFightTest : testing::Test, testsupport::MinigameFixture {
    // An empty config writes no file at all, which is how the case of an absent config is set up.
    CSceneFinalFight* OpenFight(const std::string& config = Fight())
    {
        if (!config.empty()) WriteText(CSceneFinalFight::kConfig, config);
        game = Open<CSceneFinalFight>();
        return game;
    }
    // Frames until strikes are taken (or the fight closed), at most seconds.
    bool RunUntilAccepting(float seconds = 15.0f)
    {
        // Returns at once when strikes are already taken. The wave is checked for null first, and
        // a closed fight ends the wait with false.
        for (float spent = 0.0f; spent < seconds && closed == 0; spent += 0.016f) {
            if (game->Wave() && game->Wave()->IsAccepting()) return true;
            Frame(16);
        }
        return false;
    }
    // An area holding a guard other than the one to strike.
    Xal::Vector WrongStrike() const
    {
        // Layout is indexed by area and holds the guard standing there, or a negative number for
        // an empty area. In a guard wave the right guard is the one at the current step of the
        // order; in the joker wave it is guard 0. Needs a current wave.
        const final_fight::CWave& wave = *game->Wave();
        const std::vector<int> layout = wave.Layout();
        const int right = wave.IsJokerWave() ? 0 : wave.Order()[size_t(wave.Step())];
        // The area's index gives its centre back: area 3 is at -300 + 150 * 3 = 150.
        for (size_t a = 0; a < layout.size(); ++a)
            if (layout[a] >= 0 && layout[a] != right) return {-300.0f + 150.0f * float(a), 100.0f, 0.0f};
        // No wrong guard was found. The origin lies above the areas, which span y 50 to 150, so a
        // strike there is refused and the caller's assert fails.
        return {};
    }
    CSceneFinalFight* game = nullptr;
};

// A refused strike returns false and must cost nothing: the wave goes on accepting, where a wrong
// strike would have restarted it.
TEST_F(FinalFightTest, StrikesBeforeTheGuardsHaveComeOrOutsideEveryOutlineAreNotTaken)
{
    OpenFight();
    RunFor(1.0f);
    EXPECT_FALSE(game->Wave()->Strike({-300.0f, 100.0f, 0.0f})) << "the guards are not there yet";
    ASSERT_TRUE(RunUntilAccepting());
    EXPECT_FALSE(game->Wave()->Strike({0.0f, -200.0f, 0.0f})) << "outside every area";
    // x = -225 falls in the gap between -250 and -200.
    EXPECT_FALSE(game->Wave()->Strike({-225.0f, 100.0f, 0.0f})) << "between two areas";
    EXPECT_TRUE(game->Wave()->IsAccepting());
    // The place is kept from before the blow, so that the second strike hits the very same point
    // and is refused only because the wave is busy.
    const Xal::Vector right = *game->Wave()->RightStrike();
    EXPECT_TRUE(game->Wave()->Strike(right));
    EXPECT_FALSE(game->Wave()->Strike(right)) << "nothing is taken while the blow lands";
}

TEST_F(FinalFightTest, AWrongStrikeBringsTheWaveBackFromTheStartWithTheGuardsInNewPlaces)
{
    OpenFight();
    ASSERT_TRUE(RunUntilAccepting());
    // One right blow first: the wave must start over from its first symbol.
    ASSERT_TRUE(game->Wave()->Strike(*game->Wave()->RightStrike()));
    ASSERT_TRUE(RunUntilAccepting());
    ASSERT_EQ(game->Wave()->Step(), 1);
    // Six rounds, because a layout that was merely shuffled could differ by luck once but would
    // hardly do so each time.
    for (int attempt = 0; attempt < 6; ++attempt) {
        SCOPED_TRACE(attempt);
        // Taken before the strike, as the restart replaces the layout.
        const std::vector<int> before = game->Wave()->Layout();
        ASSERT_TRUE(game->Wave()->Strike(WrongStrike()));
        // Long enough for the symbols to vanish, yet before the new round takes strikes.
        RunFor(2.0f);
        int lit = 0;
        for (const final_fight::CGuardSymbol* symbol : game->Wave()->Symbols()) lit += symbol->IsShown() ? 1 : 0;
        EXPECT_EQ(lit, 0) << "every symbol is gone while the joker summons again";
        ASSERT_TRUE(RunUntilAccepting());
        EXPECT_EQ(game->Wave()->Step(), 0);
        EXPECT_EQ(game->WaveIndex(), 0);
        EXPECT_NE(game->Wave()->Layout(), before);
    }
    EXPECT_EQ(closed, 0);
}

TEST_F(FinalFightTest, WinningTheThirdWaveClosesTheFightOnceAndRunsTheCallbackOnce)
{
    OpenFight();
    int blows = 0;
    // The limit of 20 blows keeps the loop from running forever if the fight does not progress.
    // The wait returns false once the fight has closed, which ends the loop normally.
    while (closed == 0 && blows < 20 && RunUntilAccepting()) {
        ASSERT_TRUE(game->Wave()->Strike(*game->Wave()->RightStrike()));
        ++blows;
    }
    // One blow for each guard in the two guard waves, and a single one for the joker.
    EXPECT_EQ(blows, 4 + 4 + 1);
    RunFor(0.5f);
    EXPECT_EQ(closed, 1);
    // Two more seconds would reveal a second closing.
    RunFor(2.0f);
    EXPECT_EQ(closed, 1);
}

TEST_F(FinalFightTest, HelpFollowsTheWave)
{
    OpenFight();
    EXPECT_EQ(game->GetHelpKey(), "minigame_6");
    ASSERT_TRUE(RunUntilAccepting());
    for (int blow = 0; blow < 4; ++blow) {
        ASSERT_TRUE(game->Wave()->Strike(*game->Wave()->RightStrike()));
        // After the fourth blow this also waits through the change to the next wave, so the index
        // below is already 1.
        ASSERT_TRUE(RunUntilAccepting());
    }
    ASSERT_EQ(game->WaveIndex(), 1);
    // The key is read after the help has been shown for the second wave.
    game->ShowHelp();
    EXPECT_EQ(game->GetHelpKey(), "minigame_6_2");
}

struct UnwinnableFight {
    std::string config;
    const char* message;
};

// Takes over the helpers of FinalFightTest without running its tests again; each config becomes
// one test.
struct UnwinnableFightTest : FinalFightTest, testing::WithParamInterface<UnwinnableFight> {};

TEST_P(UnwinnableFightTest, SaysWhyAndClosesWithItsCallback)
{
    OpenFight(GetParam().config);
    // The message is printed while the scene opens, so it is there before the first step.
    EXPECT_NE(printed.find(GetParam().message), std::string::npos) << printed;
    RunFor(0.1f);
    EXPECT_EQ(closed, 1);
}

// The first config has five guards and five areas, yet it is refused: a guard wave may use only
// four of them. The empty text stands for no file.
INSTANTIATE_TEST_SUITE_P(Configs, UnwinnableFightTest,
                         testing::Values(UnwinnableFight{Fight(5), "wave 0 has 5 guards for 4 areas"},
                                         UnwinnableFight{Fight(4, 3), "wave 0 has 4 guards for 3 symbol places"},
                                         UnwinnableFight{Fight(4, 4, false), "has no wave 2"},
                                         UnwinnableFight{Fight(0), "wave 0 has no guards"},
                                         UnwinnableFight{"<final_fight/>", "has no wave 0"},
                                         UnwinnableFight{"", "no such file - xml/minigames/final_fight/config.xml"}));

// The first child counts as a guard whatever its name; after it only guard elements do. Wave 0
// therefore has fighter, guard 7 and guard 2, which become 0, 1 and 2, and the element named other
// is passed over.
TEST(FinalFightConfig, AWaveWhoseFirstChildIsNotAGuardStillCountsItAndIdsFollowTheOrder)
{
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(R"(<final_fight><waves>
        <wave id="0" type="guards"><fighter id="0"/><guard id="7"/><other id="2"/><guard id="2"/></wave>
        <wave id="1" type="guards"><guard/></wave><wave id="2"><guard/></wave></waves>
        <symbols><pos/><pos/><pos/></symbols><areas><area/><area/><area/></areas></final_fight>)"));
    // Three symbol places and three areas are given because wave 0 ends up with three guards;
    // fewer would make the fight unwinnable.
    final_fight::SFightConfig fight;
    testing::internal::CaptureStdout();
    EXPECT_TRUE(final_fight::ReadFight(document.document_element(), "fight.xml", fight));
    const std::string printed = testing::internal::GetCapturedStdout();
    ASSERT_EQ(fight.waves.size(), 3u);
    ASSERT_EQ(fight.waves[0].guards.size(), 3u) << "the first child, then the guards after it";
    EXPECT_EQ(fight.waves[0].guards[1].id, 1);
    EXPECT_NE(printed.find("guard 1 of wave 0 has id 7; it is taken as 1"), std::string::npos) << printed;
    EXPECT_FALSE(fight.waves[0].jokerWave);
    EXPECT_TRUE(fight.waves[2].jokerWave) << "no type makes a joker wave";
}

// The waves rely on a film's end to go on, so a film that cannot play must still end, and only
// once.
TEST_F(FinalFightTest, AFilmThatCannotBePlayedIsStoodInByAShortFadeThatEndsOnce)
{
    auto* film = new velkar::CFilm("film");
    testing::internal::CaptureStdout();
    film->OpenFilm("video/none.ogg", false, false);
    const std::string said = testing::internal::GetCapturedStdout();
    level->AddChild(film);
    EXPECT_TRUE(film->IsStandIn());
    EXPECT_NE(said.find("Film video/none.ogg cannot be played; a short fade stands in for it"), std::string::npos) << said;
    int ends = 0;
    film->Start([&ends] { ++ends; });
    // The checks lie 0.1 s before and 0.1 s after the end of the fade.
    RunFor(velkar::CFilm::kStandInSeconds - 0.1f);
    EXPECT_EQ(ends, 0);
    // The top byte of the colour is alpha; 255 would be fully opaque.
    EXPECT_LT(film->GetColor().argb >> 24, 255u) << "it fades";
    RunFor(0.2f);
    EXPECT_EQ(ends, 1);
    RunFor(1.0f);
    EXPECT_EQ(ends, 1);
}

} // namespace
