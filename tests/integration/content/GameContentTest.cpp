// The game's own content sources, run through the tools into a scratch folder: the names
// the code and the screens ask for must come out of them.
#include "tests/integration/content/ContentTools.h"

#include "Engine/render/Atlas.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <map>
#include <set>

using namespace content_test;

namespace {

namespace fs = std::filesystem;

// Renders data/atlases/<atlas> like the build does and loads the result as the game does;
// names gets each source picture's path without its extension.
Xal::CAtlasTable BuildAtlas(CScratch& s, const std::string& atlas, std::vector<fs::path>* names = nullptr)
{
    // The tools run in the order of the build: xal-art turns each drawing into a PNG under work/,
    // keeping its subfolder, then xal-atlas packs the whole of work/. A picture that fails to
    // render is reported but the rest go on, so one run names every bad drawing.
    const fs::path source = SourceDir() + "/data/atlases/" + atlas;
    for (const auto& entry : fs::recursive_directory_iterator(source)) {
        if (entry.path().extension() != ".svg") continue;
        fs::path rel = fs::relative(entry.path(), source);
        rel.replace_extension(".png");
        // An empty file stands at the output path before the tool runs, so the tool needn't make
        // the subfolder itself.
        s.Write("work/" + rel.string(), "");
        EXPECT_EQ(RunTool("xal-art", {entry.path().string(), s.Path("work/" + rel.string())}).exitCode, 0) << rel;
        // This changes rel in place, so it must stay after the uses of rel as the PNG's path.
        // "images/cursor.png" is kept as "images/cursor".
        if (names) names->push_back(rel.replace_extension());
    }
    EXPECT_EQ(RunTool("xal-atlas", {s.Path("work"), s.Path("atlases/" + atlas + "_0")}).exitCode, 0);
    Xal::CAtlasTable atlases;
    // The folder is relative because the scratch's file system takes the scratch folder as the
    // game's data folder.
    atlases.LoadAtlases("atlases", s.Files(), s.Resources());
    return atlases;
}

// The length is compared first: the sizes are unsigned, so for a shorter s the subtraction would
// wrap and compare would throw.
bool EndsWith(const std::string& s, const std::string& suffix)
{
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// A source picture ending in _normal is what marks a button here; its other frames are then looked
// up in the packed atlas, not among the sources.
TEST(GameContent, EveryButtonAndCheckBoxHasAllItsStateFrames)
{
    CScratch s;
    std::vector<fs::path> names;
    const Xal::CAtlasTable atlases = BuildAtlas(s, "ui", &names);
    int buttons = 0;
    for (const fs::path& name : names) {
        const std::string id = name.string();
        if (!EndsWith(id, "_normal")) continue;
        EXPECT_TRUE(name.parent_path().empty()) << "a button texture with '/' means a folder: " << id;
        // Seven is the length of "_normal": "play_normal" has 11 letters and leaves "play".
        const std::string base = id.substr(0, id.size() - 7);
        // _normal is looked up too, since so far it is only known as a source drawing and may not
        // have reached the atlas.
        for (const char* state : {"_normal", "_over", "_clicked", "_disabled"})
            EXPECT_NE(atlases.Find(base + state), nullptr) << base << state;
        // rfind from position 0 matches only at the start, so this holds for names that begin with
        // "checkbox". These need a fifth frame.
        if (base.rfind("checkbox", 0) == 0) {
            EXPECT_NE(atlases.Find(base + "_clicked_over"), nullptr) << base;
        }
        ++buttons;
    }
    // Without a lower bound the test would pass on an empty folder or after a change of suffix, as
    // the loop would check nothing.
    EXPECT_GE(buttons, 2);
}

TEST(GameContent, TexturesNamedByScreensAndConfigExist)
{
    CScratch s;
    const Xal::CAtlasTable atlases = BuildAtlas(s, "ui");
    // A texture may come from the atlas, where names have no extension, or from a drawing of its
    // own: "images/cursor.png" is looked for as data/art/images/cursor.svg. The second way needs
    // the ".png" ending, so "images/cursor" counts only if the atlas has it.
    auto exists = [&](const std::string& path) {
        if (atlases.Find(path)) return true;
        fs::path art = SourceDir() + "/data/art/" + path;
        art.replace_extension(".svg");
        return EndsWith(path, ".png") && fs::exists(art);
    };
    pugi::xml_document screen;
    // Fatal, because a document that did not load has no objects and the loop below would check
    // nothing.
    ASSERT_TRUE(screen.load_file((SourceDir() + "/data/xml/screens/showcase/sprites.xml").c_str()));
    int images = 0;
    for (pugi::xml_node object : screen.document_element().children("object")) {
        EXPECT_TRUE(exists(object.attribute("texture").value())) << object.attribute("texture").value();
        ++images;
    }
    EXPECT_GE(images, 3);
    EXPECT_TRUE(exists("images/cursor.png"));
    EXPECT_TRUE(exists("images/left_side.png"));

    pugi::xml_document config;
    ASSERT_TRUE(config.load_file((SourceDir() + "/data/xml/config.xml").c_str()));
    int starKeys = 0;
    for (pugi::xml_node e : config.document_element().children("element")) {
        const std::string id = e.attribute("id").value();
        if (id == "map_marker_star_path") {
            EXPECT_TRUE(exists(e.attribute("value").value()));
        }
        // The key "map_marker_star_path" is not counted, as it has "_" where this prefix has its
        // last "s".
        if (id.rfind("map_marker_stars_", 0) == 0) ++starKeys;
    }
    EXPECT_EQ(starKeys, 18);
}

TEST(GameContent, SoundListsNameSynthesisedSounds)
{
    // The set is shared by the three lists, so a name used in two files is caught like one used
    // twice in the same file.
    std::set<std::string> names;
    for (const char* file : {"sounds_1.xml", "sounds_2.xml", "sounds_3.xml"}) {
        pugi::xml_document list;
        ASSERT_TRUE(list.load_file((SourceDir() + "/data/xml/" + file).c_str())) << file;
        for (pugi::xml_node sound : list.document_element().children("sound")) {
            EXPECT_TRUE(names.insert(sound.attribute("name").value()).second) << sound.attribute("name").value();
            std::string path = sound.attribute("path").value();
            ASSERT_TRUE(EndsWith(path, ".ogg")) << path;
            // The lists name the built .ogg, but its source is the .sfx beside it, so only the
            // last four letters are swapped. The assertion above makes sure there are four to
            // swap.
            path.replace(path.size() - 4, 4, ".sfx");
            EXPECT_TRUE(fs::exists(SourceDir() + "/data/" + path)) << path;
        }
    }
    EXPECT_TRUE(names.count("button_click"));
    EXPECT_TRUE(names.count("button_disabled_click"));
}

// Every level of the climate table has music and ambience that exist, streamed and looped
// in the groups the volume settings act on.
TEST(GameContent, EveryLevelHasStreamedLoopedMusicAndAmbience)
{
    // The nodes are handles into list, so that document must stay loaded and unchanged as long as
    // the map is read.
    std::map<std::string, pugi::xml_node> sounds;
    pugi::xml_document list, music, climate;
    ASSERT_TRUE(list.load_file((SourceDir() + "/data/xml/sounds_3.xml").c_str()));
    ASSERT_TRUE(music.load_file((SourceDir() + "/data/xml/config/music_levels.xml").c_str()));
    ASSERT_TRUE(climate.load_file((SourceDir() + "/data/xml/config/climate.xml").c_str()));
    for (pugi::xml_node sound : list.document_element().children("sound")) sounds[sound.attribute("name").value()] = sound;
    int levels = 0;
    for (pugi::xml_node level : climate.document_element().children("level")) {
        const std::string id = level.attribute("id").value();
        // A level without an entry gives a null node, which the assertion below sees as false.
        const pugi::xml_node entry = music.document_element().find_child_by_attribute("level", "id", id.c_str());
        ASSERT_TRUE(entry) << "level " << id;
        for (const char* group : {"music", "ambience"}) {
            // Each group word serves twice: as the attribute of the level's entry that names the
            // sound, and as the group the sound must be in.
            const auto sound = sounds.find(entry.attribute(group).value());
            ASSERT_NE(sound, sounds.end()) << "level " << id << " " << group;
            EXPECT_STREQ(sound->second.attribute("group").value(), group) << sound->first;
            // A missing attribute reads as false, so a sound has to say outright that it is
            // streamed and looped.
            EXPECT_TRUE(sound->second.attribute("streamed").as_bool()) << sound->first;
            EXPECT_TRUE(sound->second.attribute("looped").as_bool()) << sound->first;
        }
        ++levels;
    }
    EXPECT_GE(levels, 5);
}

// Every tune the game starts by name (the title, the map, the minigames and each level's
// entry) is a streamed, looped sound of the music group with its note data.
TEST(GameContent, EveryTuneTheGamePlaysExists)
{
    std::map<std::string, pugi::xml_node> sounds;
    pugi::xml_document list, music;
    ASSERT_TRUE(list.load_file((SourceDir() + "/data/xml/sounds_3.xml").c_str()));
    ASSERT_TRUE(music.load_file((SourceDir() + "/data/xml/config/music_levels.xml").c_str()));
    for (pugi::xml_node sound : list.document_element().children("sound")) sounds[sound.attribute("name").value()] = sound;
    std::set<std::string> played = {"title", "music_map", "music_minigame"};
    for (pugi::xml_node level : music.document_element().children("level")) played.insert(level.attribute("music").value());
    // Three names are fixed and repeats fall together in the set, so six means the levels name at
    // least three further tunes.
    EXPECT_GE(played.size(), size_t(6));
    for (const std::string& name : played) {
        const auto sound = sounds.find(name);
        ASSERT_NE(sound, sounds.end()) << name;
        EXPECT_STREQ(sound->second.attribute("group").value(), "music") << name;
        EXPECT_TRUE(sound->second.attribute("streamed").as_bool()) << name;
        EXPECT_TRUE(sound->second.attribute("looped").as_bool()) << name;
        // The note data is found by the sound's name, not by its path attribute, so the file must
        // be called like the sound.
        EXPECT_TRUE(fs::exists(SourceDir() + "/data/sounds/music/" + name + ".sfx")) << name;
    }
}

TEST(GameContent, ShowcaseVideosRenderFromTheirArt)
{
    CScratch s;
    const fs::path video = SourceDir() + "/data/video";
    // The art is rendered first because xal-video takes its pictures from the --art-dir folder.
    // The pictures lie flat there under their file stems.
    for (const auto& entry : fs::directory_iterator(video / "art")) {
        const std::string out = s.Path("art/" + entry.path().stem().string() + ".png");
        s.Write("art/" + entry.path().stem().string() + ".png", "");
        ASSERT_EQ(RunTool("xal-art", {entry.path().string(), out}).exitCode, 0);
    }
    int movies = 0;
    for (const auto& entry : fs::recursive_directory_iterator(video)) {
        // The walk also goes through the art folder; its drawings drop out here.
        if (entry.path().extension() != ".vid") continue;
        const SRun run = RunTool("xal-video", {entry.path().string(), s.Path("m.ogg"), "--art-dir", s.Path("art")});
        EXPECT_EQ(run.exitCode, 0) << entry.path() << run.output;
        EXPECT_GT(ReadFile(s.Path("m.ogg")).size(), size_t(1000));
        ++movies;
    }
    EXPECT_GE(movies, 1);
}

} // namespace

namespace {

// Help is a success and must open with the tool's own name. A call without arguments ends with 2,
// which keeps misuse apart from the 1 that xal-sfx gives for a bad description.
TEST(ContentTools, EveryToolDocumentsItselfAndRefusesNoArguments)
{
    for (const char* tool : {"xal-art", "xal-atlas", "xal-fontbake", "xal-sfx", "xal-video", "xal-strings", "xal-trophies"}) {
        const SRun help = RunTool(tool, {"--help"});
        EXPECT_EQ(help.exitCode, 0) << tool;
        EXPECT_EQ(help.output.rfind(std::string("usage: ") + tool, 0), size_t(0)) << tool << ": " << help.output;
        EXPECT_EQ(RunTool(tool, {}).exitCode, 2) << tool;
    }
}

} // namespace
