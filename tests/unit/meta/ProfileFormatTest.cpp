/*
 * Pins down the profile file format from both sides. One test compares the written text exactly
 * and reads it back, and the others feed the reader unusual, partial or broken files and check
 * what each field becomes. Parse is the common way in: text becomes a pugixml document, which a
 * new player then loads. A change to the writer's layout, order or number format has to show up in
 * the expected text here.
 */
#include "Game/meta/VelkarPlayer.h"

#include "tests/support/ProfileFolder.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

namespace {

using velkar::CVelkarPlayer;
using XalTest::CProfileFolder;

// Loads a player from text. The parse result is ignored on purpose of the tests with broken input:
// the player then loads whatever document is left, even an empty one. The level count fixes how
// many star entries each mode has.
std::unique_ptr<CVelkarPlayer> Parse(const std::string& text, int levels = 3)
{
    auto player = std::make_unique<CVelkarPlayer>(levels);
    pugi::xml_document document;
    document.load_string(text.c_str());
    player->Load(document);
    return player;
}

TEST(ProfileFormatTest, WrittenProfileHasTheSystemAndTheGameParts)
{
    // Three levels keep the expected text short while still showing one entry per level and mode.
    CVelkarPlayer player(3);
    player.created = true;
    player.name = u"Ola Ж";
    player.soundVolume = 62.5f;
    player.musicVolume = 0;
    player.customCursor = false;
    player.SetMode(velkar::E_GAME_MODE_MULTICLICK);
    player.firstStart = false;
    player.maxTrophies = 44;
    player.stars[1][2] = 3;
    // Trophies are written in text order of their ids, so trophy_10 comes before trophy_9. Index 1
    // is the multiclick mode.
    player.trophies[1]["trophy_9"] = {"trophy_9", 20, 4, false};
    player.trophies[1]["trophy_10"] = {"trophy_10", 1, 1, true};
    player.animals[0]["owl"] = "owl";
    player.boosters[5] = "booster_hat";
    EXPECT_EQ(CProfileFolder::Text(player), R"(<?xml version="1.0"?>
<system>
	<name value="Ola Ж" />
	<created value="true" />
	<fullscreen value="true" />
	<sound_volume value="62.5" />
	<music_volume value="0" />
	<custom_cursor value="false" />
</system>
<velkar>
	<version value="1" />
	<current_mode value="multiclick" />
	<config first_start="false" voices="true" max_trophies="44" />
	<trophies>
		<normal_mode />
		<multiclick_mode>
			<trophy id="trophy_10" count="1" need="1" done="true" />
			<trophy id="trophy_9" count="4" need="20" done="false" />
		</multiclick_mode>
		<relaxed_mode />
	</trophies>
	<animals>
		<normal_mode>
			<animal id="owl" />
		</normal_mode>
		<multiclick_mode />
		<relaxed_mode />
	</animals>
	<normal_mode>
		<level id="0" stars="0" />
		<level id="1" stars="0" />
		<level id="2" stars="0" />
	</normal_mode>
	<multiclick_mode>
		<level id="0" stars="0" />
		<level id="1" stars="0" />
		<level id="2" stars="3" />
	</multiclick_mode>
	<relaxed_mode>
		<level id="0" stars="0" />
		<level id="1" stars="0" />
		<level id="2" stars="0" />
	</relaxed_mode>
	<boosters>
		<booster pos="0" id="" />
		<booster pos="1" id="" />
		<booster pos="2" id="" />
		<booster pos="3" id="" />
		<booster pos="4" id="" />
		<booster pos="5" id="booster_hat" />
	</boosters>
</velkar>
)");
    // Reading the text and writing it again must give the same text, so no written field is lost
    // or altered by the reader.
    const auto again = Parse(CProfileFolder::Text(player));
    EXPECT_EQ(CProfileFolder::Text(*again), CProfileFolder::Text(player));
    EXPECT_EQ(again->maxTrophies, 44);
}

// A file as another writer may lay it out: line ends, spacing and value spellings of its own.
TEST(ProfileFormatTest, ReaderTakesFilesOfTheFormatAsOthersWriteThem)
{
    const auto player = Parse("<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
                                       "<system>\r\n  <name value=\"Eve\"/>\r\n  <created value=\"Yes\"/>\r\n"
                                       "  <fullscreen value=\"0\"/>\r\n  <sound_volume value=\" 40.5\"/>\r\n"
                                       "  <custom_cursor value=\"T\"/>\r\n</system>\r\n"
                                       "<velkar>\r\n  <version value=\"1\"/>\r\n  <current_mode value=\"Relaxed\"/>\r\n"
                                       "  <config first_start=\"no\" voices=\"1\" max_trophies=\" +44\"/>\r\n"
                                       "  <trophies><relaxed_mode><trophy id=\"t\" count=\"2\" need=\"x\" done=\"f\"/>"
                                       "</relaxed_mode></trophies>\r\n"
                                       "  <normal_mode><level id=\"1\" stars=\"2\"/><level id=\"3\" stars=\"3\"/>"
                                       "<level id=\"-1\" stars=\"3\"/><level stars=\"1\"/></normal_mode>\r\n"
                                       "  <boosters><booster pos=\"5\" id=\"a\"/><booster id=\"b\"/><booster id=\"c\"/>"
                                       "<booster id=\"d\"/><booster id=\"e\"/><booster id=\"f\"/><booster id=\"g\"/></boosters>\r\n"
                                       "</velkar>\r\n");
    EXPECT_EQ(player->name, u"Eve");
    EXPECT_TRUE(player->created);
    EXPECT_FALSE(player->fullscreen);
    // The leading space is skipped, as is the one before +44 further down.
    EXPECT_EQ(player->soundVolume, 40.5f);
    // The file has no music volume, which reads as 0 and not as some default loudness.
    EXPECT_EQ(player->musicVolume, 0);
    EXPECT_TRUE(player->customCursor);
    EXPECT_EQ(player->GetMode(), velkar::E_GAME_MODE_NORMAL); // names are exact
    EXPECT_FALSE(player->firstStart);
    EXPECT_TRUE(player->GetVoices());
    EXPECT_EQ(player->maxTrophies, 44);
    // Index 2 is the relaxed mode, where the file puts its only trophy. The need of "x" is no
    // number and reads as 0.
    const velkar::STrophyState& t = player->trophies.at(2).at("t");
    EXPECT_EQ(t.count, 2);
    EXPECT_EQ(t.need, 0);
    EXPECT_FALSE(t.done);
    // With three levels only ids 0 to 2 have a place, so the entries for 3 and -1 are dropped.
    EXPECT_EQ(player->stars.at(0), (std::vector<int>{1, 2, 0})); // level 0 from the entry without an id
    // Boosters are taken in file order and pos is ignored: "a" says 5 but lands first. There are
    // six places, so the seventh, "g", is dropped.
    EXPECT_EQ(player->boosters, (std::vector<std::string>{"a", "b", "c", "d", "e", "f"}));
}

TEST(ProfileFormatTest, MissingPartsReadAsEmptyZeroOrFalse)
{
    // Covers empty text, either part missing, text that is not XML, and an element without its
    // value attribute.
    for (const char* text : {"", "<velkar/>", "<system/>", "garbage", "<system><name/></system>"}) {
        const auto player = Parse(text);
        EXPECT_FALSE(player->created) << text;
        EXPECT_EQ(player->name, u"") << text;
        EXPECT_EQ(player->soundVolume, 0) << text;
        EXPECT_EQ(player->GetMode(), 0) << text;
        EXPECT_EQ(player->version, 0) << text;
    }
}

// Numbers outside 0 to 2 get a fixed name, and unknown names fall back to 0, the normal mode. Case
// and trailing spaces matter, so "RELAXED" and "relaxed " are both unknown.
TEST(ProfileFormatTest, ModeNames)
{
    const std::pair<int, const char*> names[] = {{0, "normal"}, {1, "multiclick"}, {2, "relaxed"}, {3, "undefined mode"},
                                                 {-1, "undefined mode"}};
    for (const auto& [mode, name] : names) EXPECT_EQ(velkar::GameModeName(mode), name);
    for (const char* unknown : {"", "undefined mode", "RELAXED", "relaxed "}) EXPECT_EQ(velkar::GameModeFromName(unknown), 0);
    EXPECT_EQ(velkar::GameModeFromName("relaxed"), 2);
}

} // namespace
