/*
 * Drives the player manager against real files in a temp folder and checks which profiles, which
 * current slot and which messages come out. Most tests follow one path: a first manager fills the
 * folder and is destroyed, the files are damaged, moved or removed by hand, and a second start has
 * to cope with what it finds. Each slot file has a ".size" companion with its length, and
 * players.dat names the current slot. Where the messages matter, or would clutter the log, stdout
 * is captured around the start.
 */
#include "Engine/core/PlayerManager.h"

#include "Engine/core/ProfileFiles.h"
#include "tests/support/ProfileFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

namespace {

using XalTest::CProfileFolder;
using XalTest::ReadBytes;
using XalTest::ReadText;
namespace fs = std::filesystem;

// The companion holds the slot file's length as four bytes, lowest first: 2C 01 00 00 is 0x012C,
// or 300. Any other size, a missing file included, gives UINT32_MAX, which no slot file here is
// long enough to match.
uint32_t CompanionValue(const std::string& slotPath)
{
    const std::vector<uint8_t> bytes = ReadBytes(slotPath + ".size");
    if (bytes.size() != 4) return UINT32_MAX;
    return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
}

// An empty folder with the default player switched on gives a finished profile in slot 0 with the
// starting settings, and saves it at once, without a call to SaveCurrent.
TEST(PlayerManagerTest, FirstStartWithTheDefaultPlayerMakesAndSavesPlayerInSlotZero)
{
    CProfileFolder profiles;
    auto players = profiles.Start();
    ASSERT_EQ(players->current, 0);
    const velkar::CVelkarPlayer& player = CProfileFolder::Player(*players, 0);
    EXPECT_TRUE(player.created);
    EXPECT_EQ(player.name, u"Player");
    EXPECT_TRUE(player.fullscreen);
    EXPECT_EQ(player.soundVolume, 50);
    EXPECT_EQ(player.musicVolume, 50);
    EXPECT_TRUE(player.customCursor);
    EXPECT_EQ(player.GetMode(), velkar::E_GAME_MODE_RELAXED);
    EXPECT_TRUE(player.GetVoices());
    EXPECT_TRUE(player.firstStart);
    // The settings handed on are those of this very object, not of a copy or of the guest.
    EXPECT_EQ(profiles.applied, &player);
    for (int slot = 1; slot < Xal::CPlayerManager::kSlots; ++slot) EXPECT_FALSE(players->slots[size_t(slot)]->created);

    EXPECT_EQ(ReadText(profiles.Path("players.dat")), "<?xml version=\"1.0\"?>\n<config current_player=\"0\" />\n");
    // The companion must match the file's real length, or the next start would take the new
    // profile for damaged.
    EXPECT_EQ(CompanionValue(profiles.SlotPath(0)), fs::file_size(profiles.SlotPath(0)));
    // Slots without a player get no file.
    EXPECT_FALSE(fs::exists(profiles.SlotPath(1)));
}

// With the default player switched off nobody is current (-1) and the guest stands in. The guest
// belongs to no slot, so starting leaves the folder empty, without even a players.dat.
TEST(PlayerManagerTest, FirstStartWithoutTheDefaultPlayerUsesTheGuestAndWritesNothing)
{
    CProfileFolder profiles(false);
    auto players = profiles.Start();
    EXPECT_EQ(players->current, -1);
    EXPECT_EQ(&players->GetCurrentPlayer(), players->guest.get());
    EXPECT_TRUE(players->guest->created);
    EXPECT_EQ(players->guest->name, u"");
    EXPECT_EQ(players->guest->slotIndex, -1);
    EXPECT_TRUE(fs::is_empty(profiles.temp.Path()));
}

// The first manager is gone before the second starts, so everything compared below has passed
// through the files.
TEST(PlayerManagerTest, ProfilesComeBackAtTheNextStart)
{
    CProfileFolder profiles;
    {
        auto players = profiles.Start();
        // The added player becomes the current one, so SaveCurrent below writes slot 1 and the
        // list then names slot 1.
        players->AddPlayer(u"Мария");
        velkar::CVelkarPlayer& maria = CProfileFolder::Player(*players, 1);
        // 12.5 has an exact float value, so it can be compared for equality after the trip through
        // text.
        maria.soundVolume = 12.5f;
        maria.SetMode(velkar::E_GAME_MODE_NORMAL);
        maria.SetLevelStars(3, 2);
        maria.AddAnimal("fox");
        maria.boosters[4] = "booster_boots";
        maria.firstStart = false;
        players->SaveCurrent();
    }
    auto players = profiles.Start();
    EXPECT_EQ(players->current, 1);
    const velkar::CVelkarPlayer& maria = CProfileFolder::Player(*players, 1);
    EXPECT_EQ(maria.name, u"Мария");
    EXPECT_EQ(maria.soundVolume, 12.5f);
    EXPECT_EQ(maria.GetMode(), velkar::E_GAME_MODE_NORMAL);
    EXPECT_EQ(maria.GetLevelStars(3), 2);
    EXPECT_TRUE(maria.HasAnimal("fox"));
    EXPECT_EQ(maria.boosters[4], "booster_boots");
    EXPECT_FALSE(maria.firstStart);
    EXPECT_FALSE(maria.corrupted);
    EXPECT_EQ(CProfileFolder::Player(*players, 0).name, u"Player");
}

// Deleting closes the gap in memory and on disk: Cid goes from slot 2 to slot 1, is renumbered and
// written to the new slot's file, and only the old slot file is removed.
TEST(PlayerManagerTest, DeletingSlotOneOfThreeMovesSlotTwoDown)
{
    CProfileFolder profiles;
    auto players = profiles.Start();
    players->AddPlayer(u"Bea");
    players->AddPlayer(u"Cid");
    ASSERT_EQ(players->current, 2);
    players->DeletePlayer(1);
    EXPECT_EQ(players->CreatedCount(), 2);
    EXPECT_EQ(players->current, 1);
    EXPECT_EQ(players->slots[1]->name, u"Cid");
    EXPECT_EQ(players->slots[1]->slotIndex, 1);
    // The row of slots keeps its length: the far end still holds an empty slot that knows its own
    // number.
    EXPECT_EQ(players->slots[7]->slotIndex, 7);
    EXPECT_FALSE(players->slots[7]->created);
    EXPECT_NE(ReadText(profiles.SlotPath(1)).find("\"Cid\""), std::string::npos);
    EXPECT_FALSE(fs::exists(profiles.SlotPath(2)));
    // The companion of the vacated slot stays behind. Alone it makes no player, as the next start
    // below shows with its count of two.
    EXPECT_TRUE(fs::exists(profiles.SlotPath(2) + ".size"));

    auto again = profiles.Start();
    EXPECT_EQ(again->CreatedCount(), 2);
    EXPECT_EQ(again->slots[1]->name, u"Cid");
}

// A profile deleted below the current one pulls the current slot down by one (2 with 0 deleted
// gives 1), one deleted above it changes nothing. When the current profile itself goes, its slot
// number stays and means the profile that moved in (1 stays 1), unless it was the last, where the
// one before takes over (2 becomes 1).
TEST(PlayerManagerTest, DeletingMovesTheCurrentSlotWithItsProfile)
{
    struct Case {
        int current, deleted, expected;
    };
    for (const Case& c : {Case{0, 1, 0}, Case{2, 1, 1}, Case{1, 1, 1}, Case{2, 2, 1}, Case{0, 0, 0}, Case{2, 0, 1}}) {
        CProfileFolder profiles;
        auto players = profiles.Start();
        players->AddPlayer(u"Bea");
        players->AddPlayer(u"Cid");
        players->current = c.current;
        players->DeletePlayer(c.deleted);
        EXPECT_EQ(players->current, c.expected) << "current " << c.current << ", deleted " << c.deleted;
    }
}

// The values differ from the starting ones (50, 50, true, true), so a new profile that merely took
// the defaults would fail. They are changed only on the object in slot 0, so the new profile takes
// them from memory.
TEST(PlayerManagerTest, AddedProfileTakesTheCurrentSettings)
{
    CProfileFolder profiles;
    auto players = profiles.Start();
    players->slots[0]->soundVolume = 10;
    players->slots[0]->musicVolume = 20;
    players->slots[0]->fullscreen = false;
    players->slots[0]->customCursor = false;
    players->AddPlayer(u"Bea");
    const Xal::CBasePlayer& bea = *players->slots[1];
    EXPECT_EQ(bea.soundVolume, 10);
    EXPECT_EQ(bea.musicVolume, 20);
    EXPECT_FALSE(bea.fullscreen);
    EXPECT_FALSE(bea.customCursor);
    EXPECT_EQ(players->current, 1);
}

// Case is ignored for Latin, accented and Cyrillic letters, but the rest must match in full: a
// space before or after counts, and part of a name is not the name. An empty name matches nobody,
// though most slots are empty.
TEST(PlayerManagerTest, NameExistsIgnoresLetterCaseInEveryScript)
{
    CProfileFolder profiles;
    auto players = profiles.Start();
    players->slots[0]->name = u"Olga";
    players->AddPlayer(u"ЁЖИК Ärger");
    // The last player added is current, so this is the one skipCurrent leaves out: " ZOË" is then
    // free, while "OLGA" in slot 0 is still taken.
    players->AddPlayer(u" Zoë");
    struct Case {
        std::u16string name;
        bool skipCurrent, exists;
    };
    for (const Case& c : {Case{u"olga", false, true}, Case{u"OLGA", true, true}, Case{u"ёжик ärger", false, true},
                          Case{u"ЁЖИК ÄRGER", false, true}, Case{u" zoË", false, true}, Case{u" ZOË", true, false},
                          Case{u"zoë", false, false}, Case{u"olga ", false, false}, Case{u"Ёжик", false, false},
                          Case{u"", false, false}})
        EXPECT_EQ(players->NameExists(c.name, c.skipCurrent), c.exists) << std::string(c.name.begin(), c.name.end());
}

// A trailing space leaves the XML well formed, so only the companion's length, now one short,
// gives the damage away. The name is kept, while progress and settings start anew even though they
// could still be read.
TEST(PlayerManagerTest, AppendedByteGivesTheDamageMessageAndKeepsTheNameAndTheBytes)
{
    CProfileFolder profiles;
    {
        auto players = profiles.Start();
        players->slots[0]->name = u"Ada";
        CProfileFolder::Player(*players, 0).SetLevelStars(2, 3);
        players->AddPlayer(u"Bea");
    }
    const std::string slot0 = profiles.SlotPath(0);
    std::string damaged = ReadText(slot0) + " ";
    profiles.temp.Write("player_0.dat", damaged);

    testing::internal::CaptureStdout();
    auto players = profiles.Start();
    const std::string out = testing::internal::GetCapturedStdout();
    // The message names the companion, not the slot file itself.
    EXPECT_EQ(out, "Info: File is corrupted! " + slot0 + ".size\n");
    const velkar::CVelkarPlayer& ada = CProfileFolder::Player(*players, 0);
    EXPECT_TRUE(ada.corrupted);
    EXPECT_TRUE(ada.created);
    EXPECT_EQ(ada.name, u"Ada");
    EXPECT_EQ(ada.GetLevelStars(2), 0);
    EXPECT_EQ(ada.GetMode(), velkar::E_GAME_MODE_RELAXED);
    // The damaged bytes are kept unchanged beside the slot, as the profile in the slot has been
    // reset.
    EXPECT_EQ(ReadText(slot0 + ".damaged"), damaged);
    EXPECT_FALSE(players->slots[1]->corrupted);
    EXPECT_EQ(players->slots[1]->name, u"Bea");
}

// Every damage of slot 0's file (cut at every byte, noise, deep nesting) follows the one
// rule (message, reset, name kept when it can be read), and slot 1 is never touched.
TEST(PlayerManagerTest, DamagedSlotFilesAllFollowTheDamageRule)
{
    CProfileFolder profiles;
    {
        auto players = profiles.Start();
        players->slots[0]->name = u"Ada";
        players->AddPlayer(u"Bea");
    }
    const std::string good = ReadText(profiles.SlotPath(0));
    const std::string bea = ReadText(profiles.SlotPath(1));
    std::vector<std::string> damages;
    // The cuts run from nothing to one byte short of the whole; the full length is left out
    // because it is no damage.
    for (size_t cut = 0; cut < good.size(); ++cut) damages.push_back(good.substr(0, cut));
    std::string random;
    // A fixed formula gives the same noise in every run. 251 is prime and does not divide 7919, so
    // each stretch of 251 bytes holds every value from 0 to 250 once, zero bytes included.
    for (int i = 0; i < 4000; ++i) random += char((i * 7919 + 13) % 251);
    damages.push_back(random);
    // This and the next case open elements by the hundred thousand and never close them: a reader
    // that calls itself for each level could run out of stack.
    damages.push_back(std::string(200000, '<') + "system>");
    std::string deep;
    for (int i = 0; i < 100000; ++i) deep += "<a>";
    // The name stands before the nesting, so a reader that gives up further on may already have
    // it; "Deep" is therefore among the names accepted below.
    damages.push_back("<system><name value=\"Deep\"/></system>" + deep);
    for (const std::string& damage : damages) {
        profiles.temp.Write("player_0.dat", damage);
        testing::internal::CaptureStdout();
        auto players = profiles.Start();
        const std::string out = testing::internal::GetCapturedStdout();
        // Fatal, so a broken rule stops at the first damage that shows it; the printed size tells
        // which cut it was.
        ASSERT_EQ(out, "Info: File is corrupted! " + profiles.SlotPath(0) + ".size\n") << damage.size();
        const Xal::CBasePlayer& ada = *players->slots[0];
        ASSERT_TRUE(ada.corrupted && ada.created);
        // A cut inside the name keeps what the reader could still see of it.
        ASSERT_TRUE(std::u16string_view(u"Ada").starts_with(ada.name) || ada.name == u"Player" || ada.name == u"Deep")
            << damage.size();
        ASSERT_EQ(players->slots[1]->name, u"Bea");
        ASSERT_FALSE(players->slots[1]->corrupted);
    }
    // Compared as bytes after all the starts, so a rewrite of slot 1 with other contents would
    // show as well.
    EXPECT_EQ(ReadText(profiles.SlotPath(1)), bea);
}

// A byte changed inside the profile keeps the file's length, so the companion cannot see it:
// a file that is no profile any more follows the damage rule all the same.
TEST(PlayerManagerTest, AFlippedByteThatBreaksTheProfileIsDamageNotAnEmptySlot)
{
    // Each pair has the same length, so the companion still agrees and only the contents can give
    // the damage away. The name survives only where its own element and everything around it can
    // still be found: breaking "created" keeps "Ada", while a broken root, name element or XML
    // declaration leaves the default name.
    const struct {
        const char* from;
        const char* to;
        const char16_t* name; // the name kept
    } flips[] = {
        {"<system>", "<systen>", u"Player"},
        {"<name ", "<nane ", u"Player"},
        {"<created ", "<creaued ", u"Ada"},
        {"?>", "!>", u"Player"},
    };
    for (const auto& flip : flips) {
        CProfileFolder profiles;
        {
            auto players = profiles.Start();
            players->slots[0]->name = u"Ada";
            players->AddPlayer(u"Bea");
        }
        std::string text = ReadText(profiles.SlotPath(0));
        const size_t at = text.find(flip.from);
        ASSERT_NE(at, std::string::npos) << flip.from;
        // Only the first match is changed, and the replacement is as long as the original.
        text.replace(at, std::string(flip.from).size(), flip.to);
        profiles.temp.Write("player_0.dat", text);
        testing::internal::CaptureStdout();
        auto players = profiles.Start();
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(out, "Info: File is corrupted! " + profiles.SlotPath(0) + ".size\n") << flip.to;
        EXPECT_TRUE(players->slots[0]->created) << flip.to;
        EXPECT_TRUE(players->slots[0]->corrupted) << flip.to;
        EXPECT_EQ(players->slots[0]->name, flip.name) << flip.to;
        EXPECT_EQ(ReadText(profiles.SlotPath(0) + ".damaged"), text) << flip.to;
        EXPECT_EQ(players->slots[1]->name, u"Bea") << flip.to;
    }
}

// A slot file that exists but cannot be read is nobody's to replace: its neighbours stay
// where they are, and adding or deleting players waits until it is readable again.
TEST(PlayerManagerTest, ASlotFileThatCannotBeReadIsLeftAloneWithItsNeighbours)
{
    // Both kinds exist under the slot's name without being a regular file. The fifo is the harder
    // one: a plain open for reading waits until someone opens it for writing, so a start that
    // tried it would hang here.
    for (const char* kind : {"folder", "fifo"}) {
        CProfileFolder profiles;
        {
            auto players = profiles.Start();
            players->slots[0]->name = u"Ada";
            players->AddPlayer(u"Bea");
            players->AddPlayer(u"Cid");
        }
        const std::string bea = ReadText(profiles.SlotPath(1));
        const std::string cid = ReadText(profiles.SlotPath(2));
        fs::remove(profiles.SlotPath(0));
        if (std::string(kind) == "folder") fs::create_directory(profiles.SlotPath(0));
        else ASSERT_EQ(::mkfifo(profiles.SlotPath(0).c_str(), 0600), 0);
        testing::internal::CaptureStdout();
        {
            auto players = profiles.Start();
            EXPECT_EQ(players->slots[1]->name, u"Bea") << kind;
            EXPECT_EQ(players->slots[2]->name, u"Cid") << kind;
            // Both calls must do nothing. Deleting would move Cid into slot 1, and adding would
            // make a third player, so the count staying at two covers both.
            players->DeletePlayer(1);
            players->AddPlayer(u"Dan");
            EXPECT_EQ(players->CreatedCount(), 2) << kind;
        }
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_NE(out.find(profiles.SlotPath(0) + " cannot be read as a file; it is left as it is"), std::string::npos)
            << out;
        EXPECT_NE(out.find("Players cannot be deleted while"), std::string::npos) << out;
        // The files are compared after the manager is gone, so a late save would show here too.
        EXPECT_EQ(ReadText(profiles.SlotPath(1)), bea) << kind;
        EXPECT_EQ(ReadText(profiles.SlotPath(2)), cid) << kind;
        // No copy is set aside either, since this is not treated as damage.
        EXPECT_FALSE(fs::exists(profiles.SlotPath(0) + ".damaged")) << kind;
    }
}

// With the disk full every write fails: deleting the first of three players must then
// delete no file, or the last slot's player (moved down only in memory) would be gone.
TEST(PlayerManagerTest, AFailedSaveDeletesNoFile)
{
    // All three players are safely on disk before the fault is switched on, so whatever is missing
    // at the end was lost by the delete.
    CProfileFolder profiles;
    {
        auto players = profiles.Start();
        players->slots[0]->name = u"Ada";
        players->AddPlayer(u"Bea");
        players->AddPlayer(u"Cid");
    }
    {
        auto players = profiles.Start();
        profiles.disk.fault = XalTest::CFaultyDisk::EFault::DiskFull;
        // The budget is set to what has been written so far, which leaves nothing for the next
        // write.
        profiles.disk.byteBudget = profiles.disk.bytes;
        testing::internal::CaptureStdout();
        players->DeletePlayer(0);
        testing::internal::GetCapturedStdout();
        // Slot 2's file is the one a successful delete would remove. With the saves failed it is
        // the only place where Cid is still stored.
        EXPECT_TRUE(fs::exists(profiles.SlotPath(2)));
    }
    // The disk works again only after the second manager has ended, so nothing it might still
    // write can repair the files.
    profiles.disk.fault = XalTest::CFaultyDisk::EFault::None;
    auto players = profiles.Start();
    ASSERT_EQ(players->CreatedCount(), 3) << "the deleted player is back, nobody is lost";
    EXPECT_EQ(players->slots[1]->name, u"Bea");
    EXPECT_EQ(players->slots[2]->name, u"Cid");
}

// A damaged profile keeps the readable part of its name, and a name no other player has.
TEST(PlayerManagerTest, ADamagedProfileKeepsTheReadablePartOfItsNameAndAUniqueOne)
{
    CProfileFolder profiles;
    {
        auto players = profiles.Start();
        players->slots[0]->name = u"Борис";
        players->AddPlayer(u"Player");
    }
    std::string text = ReadText(profiles.SlotPath(0));
    // A byte offset into the UTF-8 text, where each of these letters takes two bytes. Adding 7
    // keeps three whole letters and the first byte of the fourth, so "Бор" is left and the half
    // letter is dropped.
    const size_t name = text.find("Борис");
    ASSERT_NE(name, std::string::npos);
    // Cut inside the fourth letter's two bytes.
    profiles.temp.Write("player_0.dat", text.substr(0, name + 7));
    testing::internal::CaptureStdout();
    {
        auto players = profiles.Start();
        // The capture ends before the checks because the test library prints failures to stdout,
        // where they would be swallowed.
        testing::internal::GetCapturedStdout();
        EXPECT_TRUE(players->slots[0]->corrupted);
        EXPECT_EQ(players->slots[0]->name, u"Бор");
    }
    // Cut before the name: the default name, which the other player already has.
    profiles.temp.Write("player_0.dat", text.substr(0, 10));
    testing::internal::CaptureStdout();
    auto players = profiles.Start();
    testing::internal::GetCapturedStdout();
    // Slot 1 is already called "Player", so the fallback name gets a number to stay unique. The
    // cut was made from the text read at the beginning, not from the file that had already been
    // damaged once.
    EXPECT_EQ(players->slots[0]->name, u"Player 2");
    EXPECT_EQ(players->slots[1]->name, u"Player");
}

// Slot 5 is a valid number but holds nobody. The start then picks the first created profile
// instead of the guest.
TEST(PlayerManagerTest, AListNamingAnEmptySlotMakesTheFirstRealProfileCurrent)
{
    CProfileFolder profiles;
    {
        auto players = profiles.Start();
        players->AddPlayer(u"Bea");
    }
    profiles.temp.Write("players.dat", "<config current_player=\"5\"/>");
    auto players = profiles.Start();
    EXPECT_EQ(players->current, 0);
    EXPECT_EQ(&players->GetCurrentPlayer(), players->slots[0].get());
}

// A start killed while it closed a gap (the profile written to its new slot, its old file
// not yet deleted) leaves it twice; the next start finishes the move instead of keeping both.
TEST(PlayerManagerTest, AGapClosingCutShortIsFinishedAtTheNextStart)
{
    CProfileFolder profiles;
    {
        auto players = profiles.Start();
        players->AddPlayer(u"Bea");
        players->AddPlayer(u"Cid");
    }
    // The companion is copied with its file, as a length that did not match would count as damage
    // and hide the case meant here. The folder now holds Bea, Bea, Cid.
    for (const char* suffix : {"", ".size"})
        fs::copy_file(profiles.SlotPath(1) + suffix, profiles.SlotPath(0) + suffix, fs::copy_options::overwrite_existing);
    testing::internal::CaptureStdout();
    {
        auto players = profiles.Start();
        const std::string out = testing::internal::GetCapturedStdout();
        // The second Bea is recognised and dropped, which opens a gap at slot 1, and Cid moves
        // down from slot 2 to fill it.
        EXPECT_NE(out.find("(a move cut short); the copy is dropped"), std::string::npos) << out;
        ASSERT_EQ(players->CreatedCount(), 2);
        EXPECT_EQ(players->slots[0]->name, u"Bea");
        EXPECT_EQ(players->slots[1]->name, u"Cid");
    }
    // One more start has nothing to report, so the move was finished on disk and not just in
    // memory.
    testing::internal::CaptureStdout();
    auto players = profiles.Start();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(players->CreatedCount(), 2);
    EXPECT_FALSE(fs::exists(profiles.SlotPath(2)));
}

// The slot file is left whole in all four cases. A companion that is missing, too short or wrong
// by a single byte is enough to make the profile count as damaged.
TEST(PlayerManagerTest, CompanionDecidesWhetherTheFileIsWhole)
{
    struct Case {
        const char* what;
        int companion; // -1: no companion, -2: three bytes, else the stored length less the real one
        bool corrupted;
    };
    for (const Case& c : {Case{"matching", 0, false}, Case{"missing", -1, true}, Case{"short", -2, true},
                          Case{"one more", 1, true}}) {
        CProfileFolder profiles;
        // The manager is destroyed at once; the call serves only to put a healthy slot 0 on disk.
        profiles.Start();
        const std::string slot = profiles.SlotPath(0);
        // Only the case "one more" stores a wrong number. For "short" the length is right and the
        // companion fails only by having three bytes in place of four.
        const auto length = uint32_t(fs::file_size(slot) + uint32_t(c.companion > 0 ? c.companion : 0));
        fs::remove(slot + ".size");
        if (c.companion >= 0)
            profiles.temp.WriteBytes("player_0.dat.size", {uint8_t(length), uint8_t(length >> 8), uint8_t(length >> 16), 0});
        if (c.companion == -2) profiles.temp.WriteBytes("player_0.dat.size", {uint8_t(length), uint8_t(length >> 8), 0});
        testing::internal::CaptureStdout();
        auto players = profiles.Start();
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(players->slots[0]->corrupted, c.corrupted) << c.what;
    }
}

// A number outside the slots (-2, 8 or one too big for an int) makes nobody current, as -1 does. A
// list without a usable number counts as slot 0. Numbers are read leniently: " +2x" is not thrown
// out as out of range, and ends at slot 0 like any other empty slot.
TEST(PlayerManagerTest, CurrentPlayerOfTheListFile)
{
    struct Case {
        const char* list;
        int current;
    };
    // Only slot 0 holds a profile: a list naming another slot falls back to it.
    for (const Case& c : {Case{"<config current_player=\"1\"/>", 0}, Case{"<config current_player=\"7\"/>", 0},
                          Case{"<config current_player=\"-1\"/>", -1}, Case{"<config current_player=\"8\"/>", -1},
                          Case{"<config current_player=\"-2\"/>", -1}, Case{"<config current_player=\" +2x\"/>", 0},
                          Case{"<config/>", 0}, Case{"not xml", 0}, Case{"<config current_player=\"99999999999\"/>", -1}}) {
        // Each case gets a folder of its own, so no list or profile from an earlier case plays a
        // part.
        CProfileFolder profiles;
        profiles.Start();
        profiles.temp.Write("players.dat", c.list);
        EXPECT_EQ(profiles.Start()->current, c.current) << c.list;
    }
    CProfileFolder profiles;
    profiles.Start();
    // A missing list is not the same as an unreadable one: nobody is current, although slot 0
    // still holds a profile.
    fs::remove(profiles.Path("players.dat"));
    EXPECT_EQ(profiles.Start()->current, -1);
}

// Losing the file of slot 0 must not cost the others their place: Bea moves from 1 to 0 and Cai
// from 2 to 1, with progress, and the old file of slot 2 goes.
TEST(PlayerManagerTest, MissingSlotZeroKeepsTheOtherProfilesAndClosesTheGap)
{
    CProfileFolder profiles;
    {
        auto players = profiles.Start();
        players->AddPlayer(u"Bea");
        players->AddPlayer(u"Cai");
        CProfileFolder::Player(*players, 2).SetLevelStars(4, 3);
    }
    fs::remove(profiles.SlotPath(0));
    {
        auto players = profiles.Start();
        ASSERT_EQ(players->CreatedCount(), 2);
        EXPECT_EQ(players->slots[0]->name, u"Bea");
        EXPECT_EQ(players->slots[1]->name, u"Cai");
        // Cai was added last and was current in slot 2, so the number in the list has to follow
        // the move.
        EXPECT_EQ(players->current, 1) << "the current profile moves with its slot";
        EXPECT_EQ(CProfileFolder::Player(*players, 1).GetLevelStars(4), 3);
        EXPECT_FALSE(fs::exists(profiles.SlotPath(2)));
        // Profiles fill the first slots again, so a new one lands after them.
        players->AddPlayer(u"Dan");
        EXPECT_EQ(players->slots[2]->name, u"Dan");
    }
    // Another start proves that the moved profiles and the new one were all written to their new
    // slots.
    auto players = profiles.Start();
    ASSERT_EQ(players->CreatedCount(), 3);
    EXPECT_EQ(players->slots[0]->name, u"Bea");
    EXPECT_EQ(players->slots[1]->name, u"Cai");
    EXPECT_EQ(players->slots[2]->name, u"Dan");
}

TEST(PlayerManagerTest, FirstStartWritesOverNoOtherSlotFile)
{
    CProfileFolder profiles;
    {
        auto players = profiles.Start();
        for (const char16_t* name : {u"Bea", u"Cai", u"Dan"}) players->AddPlayer(name);
    }
    // Only slots 3 and 5 are left, slot 5 a hand-made copy under another name: neither may
    // be lost. (A copy byte for byte the same would be taken for a move cut short.)
    std::string copy = ReadText(profiles.SlotPath(3));
    // The new name is as long as the old one, so the companion copied from slot 3 still fits. With
    // another length the copy would be read as damaged.
    copy.replace(copy.find("\"Dan\""), 5, "\"Eve\"");
    profiles.temp.Write("player_5.dat", copy);
    fs::copy_file(profiles.SlotPath(3) + ".size", profiles.SlotPath(5) + ".size");
    // With slot 0 and the list gone the folder looks much like a first start, when a default
    // player would be written into slot 0. The profiles found further up must be moved down
    // instead: 3 to 0 and 5 to 1, in their order.
    for (int slot = 0; slot < 3; ++slot) fs::remove(profiles.SlotPath(slot));
    fs::remove(profiles.Path("players.dat"));
    {
        auto players = profiles.Start();
        ASSERT_EQ(players->CreatedCount(), 2);
        EXPECT_EQ(players->slots[0]->name, u"Dan");
        EXPECT_EQ(players->slots[1]->name, u"Eve");
    }
    auto players = profiles.Start();
    EXPECT_EQ(players->CreatedCount(), 2);
    EXPECT_EQ(players->slots[0]->name, u"Dan");
}

// The guest has no slot to be saved to, so SaveCurrent turns to slot 0 and makes it current, even
// though no player has been created there.
TEST(PlayerManagerTest, SaveCurrentWithoutAProfileWritesSlotZero)
{
    CProfileFolder profiles(false);
    auto players = profiles.Start();
    players->SaveCurrent();
    EXPECT_EQ(players->current, 0);
    EXPECT_TRUE(fs::exists(profiles.SlotPath(0)));
    // The file holds no created profile: the next start has none to make current, and plays
    // as the guest rather than as a profile that is never loaded again.
    auto again = profiles.Start();
    EXPECT_EQ(again->current, -1);
    EXPECT_FALSE(again->slots[0]->created);
}

TEST(PlayerManagerTest, NamesOfEveryKindComeBackAsTheyWere)
{
    // Each kind of name is a trap for storing it in an XML attribute. The long one takes 20000
    // bytes in UTF-8. An XML reader turns plain tabs and line ends in attributes into spaces, and
    // XML 1.0 has no way to write the characters 1 and 1F. The emoji is two UTF-16 units but a
    // single four-byte UTF-8 character.
    std::u16string longName(10000, u'ж');
    for (const std::u16string& name : {longName, std::u16string(u"a\tb\nc\r\x01\x1f<&>\"'"), std::u16string(u"  "),
                                       std::u16string(u"日本 😀")}) {
        CProfileFolder profiles;
        {
            auto players = profiles.Start();
            players->slots[0]->name = name;
            players->SaveCurrent();
        }
        testing::internal::CaptureStdout();
        auto players = profiles.Start();
        // Silence means the file was not taken for damaged, which a name that upset the reader
        // would have caused.
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        EXPECT_EQ(players->slots[0]->name, name) << name.size();
        EXPECT_FALSE(players->slots[0]->corrupted);
    }
}

TEST(PlayerManagerTest, UnwritableFolderGivesOneLinePerFileAndKeepsTheOldFiles)
{
    // The folder's mode does not hold root back, so the saves would succeed and the test would
    // fail for no reason.
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    CProfileFolder profiles;
    auto players = profiles.Start();
    const std::string before = ReadText(profiles.SlotPath(0));
    ::chmod(profiles.temp.Path().c_str(), 0500);
    players->slots[0]->name = u"Changed";
    testing::internal::CaptureStdout();
    players->SaveCurrent();
    // Taken before the folder is made writable again, so that what was printed belongs to the
    // failed save alone. The mode has to be put back for the temp folder to be cleared away.
    const std::string out = testing::internal::GetCapturedStdout();
    ::chmod(profiles.temp.Path().c_str(), 0700);
    EXPECT_NE(out.find("Info: Could not save " + profiles.Path("players.dat")), std::string::npos) << out;
    // The failure is met at a ".next" name, so new contents are not written straight over the old
    // files. The slot's save stops at this first failure, which is why it gives one line and not
    // two.
    EXPECT_NE(out.find("Info: Could not save " + profiles.SlotPath(0) + ".size.next"), std::string::npos) << out;
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 2) << out;
    EXPECT_EQ(ReadText(profiles.SlotPath(0)), before);
}

TEST(PlayerManagerTest, FolderThatIsAFileLeavesTheGameRunning)
{
    CProfileFolder profiles;
    const std::string file = profiles.temp.Write("taken", "a file");
    // The manager is put together by hand because the fixture's own start would use the fixture's
    // folder. Here the folder is a path below a regular file, so nothing can be created in it.
    auto players = std::make_unique<Xal::CPlayerManager>();
    players->Connect(profiles.files.get(), &profiles.config, nullptr);
    velkar::CreatePlayers(*players, 6);
    players->folder = file + "/";
    players->listPath = players->folder + "players.dat";
    testing::internal::CaptureStdout();
    players->LoadAll();
    players->AddPlayer(u"Bea");
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("Could not save"), std::string::npos);
    // The players live on in memory: the default player has slot 0 and Bea has slot 1, though
    // neither could be saved.
    EXPECT_EQ(players->current, 1);
    EXPECT_EQ(ReadText(file), "a file");
}

TEST(PlayerManagerTest, FolderIsMadeUnderTheUserDataFolder)
{
    XalTest::CTempFolder home;
    const char* before = std::getenv("XDG_DATA_HOME");
    // Copied into a string, because the pointer from getenv may no longer be valid after setenv
    // changes the variable.
    const std::string saved = before ? before : "";
    ::setenv("XDG_DATA_HOME", home.Path().c_str(), 1);
    Xal::CFileSystem files(home.Path() + "/Resources/", nullptr, home.Path());
    Xal::CPlayerManager players;
    players.Connect(&files, nullptr, nullptr);
    players.SetFolder("Company", "Product", "Publisher");
    // The publisher is passed last but comes first in the path.
    EXPECT_EQ(players.folder, home.Path() + "/Publisher/Company/Product/");
    EXPECT_EQ(players.listPath, players.folder + "players.dat");
    EXPECT_TRUE(fs::is_directory(players.folder));
    // An empty publisher is left out along with its slash, so the path has no empty part.
    players.SetFolder("Company", "Product", "");
    EXPECT_EQ(players.folder, home.Path() + "/Company/Product/");
    // The environment belongs to the whole process, so later tests must find it as it was. A
    // variable that was not set is removed, not set to an empty text.
    if (before) ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else ::unsetenv("XDG_DATA_HOME");
}

} // namespace
