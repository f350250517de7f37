/*
 * Checks the menus' view of the player profiles, both right after a change and after loading again
 * from the same folder. Each Start of the profile folder gives a new set of players, and
 * CSavedProfiles works on it through a plain pointer, so the set must outlive the view. A view
 * without players has to answer every call with an empty result.
 */
#include "Game/menu/SavedProfiles.h"

#include "tests/support/ProfileFolder.h"

#include <gtest/gtest.h>

namespace {

using XalTest::CProfileFolder;

TEST(SavedProfilesTest, PlayerAndModeChosenInTheMenusComeBackAtTheNextStart)
{
    CProfileFolder folder;
    {
        // The block ends the first session before the second begins, so the values checked below
        // come from what was saved.
        auto players = folder.Start();
        game::CSavedProfiles profiles(players.get());
        ASSERT_EQ(profiles.Count(), 1);
        profiles.AddPlayer(u"Ilse");
        profiles.SetMode(velkar::E_GAME_MODE_MULTICLICK);
        profiles.SetFirstStart(false);
        // Set before the stars, so that a later save of the profile can take it along.
        profiles.SetMusicVolume(35);
        CProfileFolder::Player(*players, 1).SetLevelStars(1, 2);
        CProfileFolder::Player(*players, 1).SetLevelStars(2, 3);
    }
    auto players = folder.Start();
    game::CSavedProfiles profiles(players.get());
    ASSERT_EQ(profiles.Count(), 2);
    EXPECT_EQ(profiles.CurrentSlot(), 1);
    EXPECT_EQ(profiles.Name(0), u"Player");
    EXPECT_EQ(profiles.Name(1), u"Ilse");
    EXPECT_EQ(profiles.Mode(), velkar::E_GAME_MODE_MULTICLICK);
    EXPECT_FALSE(profiles.IsFirstStart());
    EXPECT_EQ(profiles.MusicVolume(), 35) << "saved with the next save of the profile";
    EXPECT_EQ(profiles.Stars(2), 3);
    EXPECT_EQ(profiles.LastPlayedLevel(), 2);
    EXPECT_TRUE(profiles.NameExists(u"ILSE", false));

    // Stars are kept per mode: the other modes have none yet.
    profiles.SetMode(velkar::E_GAME_MODE_NORMAL);
    EXPECT_EQ(profiles.Stars(2), 0);
    profiles.SelectSlot(0);
    profiles.RenameCurrent(u"Olaf");
    // Loaded while the earlier players still exist, so the selection and the new name must already
    // have been saved.
    auto again = folder.Start();
    EXPECT_EQ(again->current, 0);
    EXPECT_EQ(again->slots[0]->name, u"Olaf");
}

TEST(SavedProfilesTest, DeletingKeepsTheLastProfileAndMovesTheOthersDown)
{
    CProfileFolder folder;
    auto players = folder.Start();
    game::CSavedProfiles profiles(players.get());
    profiles.AddPlayer(u"Ana");
    profiles.AddPlayer(u"Ben");
    // Removes Ana, and Ben moves from slot 2 to slot 1.
    profiles.DeletePlayer(1);
    ASSERT_EQ(profiles.Count(), 2);
    EXPECT_EQ(profiles.Name(1), u"Ben");
    // The first call removes the default player and leaves Ben in slot 0; the second is refused
    // because he is the last.
    profiles.DeletePlayer(0);
    profiles.DeletePlayer(0);
    ASSERT_EQ(profiles.Count(), 1);
    EXPECT_EQ(profiles.Name(0), u"Ben");
    // The temporary players live until the end of the whole expression, long enough for Count.
    EXPECT_EQ(game::CSavedProfiles(folder.Start().get()).Count(), 1);
}

TEST(SavedProfilesTest, WithoutProfilesEverythingAnswersEmpty)
{
    game::CSavedProfiles profiles; // no engine in this test
    EXPECT_EQ(profiles.Count(), 0);
    EXPECT_EQ(profiles.CurrentSlot(), -1);
    EXPECT_EQ(profiles.Name(0), u"");
    profiles.AddPlayer(u"Nobody");
    profiles.SetMode(1);
    profiles.ProgressTrophy("trophy_1", 1);
    EXPECT_FALSE(profiles.HasTrophy("trophy_1"));
    EXPECT_EQ(profiles.Stars(1), 0);
}

} // namespace
