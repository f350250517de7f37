#include "tests/e2e/ImageSupport.h"
#include "tests/e2e/ProcessSupport.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <regex>

namespace {

using testsupport::Image;
using testsupport::PixelAt;
using testsupport::Process;
using testsupport::ReadPng;
using testsupport::Scratch;
using testsupport::SRgb;

using testsupport::kAutoplay;

struct SDecorCase {
    int level;
    bool winter;
    int animalX, animalY; // window pixels of a hidden animal
    int treeX, treeY;     // and of a tree away from the roads
    int minRiverChange;   // pixels of the river band that differ between the two shots
};

// Pixels that differ between the two shots in a window rectangle.
int Changed(const Image& a, const Image& b, int left, int top, int right, int bottom)
{
    int changed = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            const SRgb p = PixelAt(a, x, y), q = PixelAt(b, x, y);
            changed += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 12 ? 1 : 0;
        }
    return changed;
}

// The level as an edited level of the player's (read before the pack's) without its start-up
// script: no story dialog or lesson stands between the start and the decor these tests watch.
void WriteLevelWithoutStory(const Scratch& scratch, int level)
{
    std::ifstream source(std::string(XAL_TEST_FIXTURES) + "/../data/xml/levels/" + std::to_string(level) + "/path.xml");
    const std::string text{std::istreambuf_iterator<char>(source), {}};
    const auto folder = scratch.folder / "data" / "Velkar Games" / "Valdor Roads" / "levels" / std::to_string(level);
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "path.xml") << std::regex_replace(text, std::regex("startup=\"[^\"]*\""), "startup=\"\"");
}

class LevelDecor : public testing::TestWithParam<SDecorCase> {};

// The level starts, the mouse rests in a corner, and two shots a fifth of a second apart show
// the decor moving: the river's water, a swaying tree and an idling animal.
TEST_P(LevelDecor, TheRiverPlantsAndAnimalsMoveInTheLevelsClimate)
{
    const SDecorCase& c = GetParam();
    Scratch scratch;
    WriteLevelWithoutStory(scratch, c.level);
    const auto input = scratch.folder / "input.txt";
    std::ofstream(input) << "39 move 0 120\n40 down 0\n41 up 0\n45 move -500 370\n";
    const std::string first = (scratch.folder / "a.png").string(), second = (scratch.folder / "b.png").string();
    Process run({kAutoplay, "--run-dir", XAL_RUN_DIR, "--frames", "110", "--scene", "scene_game", "--event",
                 "load_level:" + std::to_string(c.level), "--script", input.string(), "--shot", "90:" + first, "--shot",
                 "102:" + second},
                ".", scratch.folder / "out.txt");
    ASSERT_EQ(run.Wait(), 0) << run.Output();
    const std::string out = run.Output();
    EXPECT_EQ(out.find("no such file"), std::string::npos) << out;
    EXPECT_EQ(out.find("placeholder"), std::string::npos) << out;
    EXPECT_EQ(out.find("not registered"), std::string::npos) << out;

    const Image a = ReadPng(first), b = ReadPng(second);
    ASSERT_EQ(a.width, 1024);
    ASSERT_EQ(b.width, 1024);
    EXPECT_GT(Changed(a, b, 0, 200, 700, 240), c.minRiverChange) << "the river stands still";
    EXPECT_GT(Changed(a, b, c.animalX - 30, c.animalY - 40, c.animalX + 30, c.animalY + 30), 50) << "the animal stands still";
    EXPECT_GT(Changed(a, b, c.treeX - 45, c.treeY - 65, c.treeX + 45, c.treeY + 50), 20) << "the tree stands still";

    // The meadow between the river and the field: snow in winter, grass in summer.
    const SRgb ground = PixelAt(a, 520, 256);
    const SRgb water = PixelAt(a, 400, 222);
    if (c.winter) {
        EXPECT_GT(ground.b, 200);
        EXPECT_GT(ground.r, 190);
        EXPECT_GT(water.b, 190); // ice, not open water
        EXPECT_GT(water.r, 150);
    } else {
        EXPECT_GT(ground.g, ground.r);
        EXPECT_GT(ground.g, ground.b);
        EXPECT_GT(water.b, water.r + 60);
    }
}

INSTANTIATE_TEST_SUITE_P(SummerAndWinter, LevelDecor,
                         testing::Values(SDecorCase{5, false, 453, 651, 731, 330, 3000}, SDecorCase{4, true, 283, 664, 923, 438, 800}),
                         [](const testing::TestParamInfo<SDecorCase>& info) {
                             return "Level" + std::to_string(info.param.level);
                         });

struct SAnimalCase {
    int level;
    const char* id;
    int x, y; // the animal's place in the level's art file
};

// Whether the child of the decor object shows, from the state dump's tree.
bool ChildShown(const std::string& state, const std::string& decor, const std::string& child)
{
    const size_t at = state.find("\"id\":\"" + decor + "\"");
    const size_t part = at == std::string::npos ? at : state.find("\"id\":\"" + child + "\"", at);
    const size_t flag = part == std::string::npos ? part : state.find("\"visible\":", part);
    return flag != std::string::npos && state.compare(flag + 10, 4, "true") == 0;
}

class HiddenAnimal : public testing::TestWithParam<SAnimalCase> {};

// The player finds every hidden animal of levels 1-5: the mouse comes over it and a click
// makes it greet.
TEST_P(HiddenAnimal, GreetsWhenThePlayerClicksIt)
{
    const SAnimalCase& c = GetParam();
    Scratch scratch;
    WriteLevelWithoutStory(scratch, c.level);
    const auto input = scratch.folder / "input.txt";
    std::ofstream(input) << "39 move 0 120\n40 down 0\n41 up 0\n" << "59 move " << c.x << " " << c.y - 4 << "\n60 move " << c.x
                         << " " << c.y - 5 << "\n61 down 0\n62 up 0\n63 move -300 370\n";
    const auto state = scratch.folder / "state.json";
    Process run({kAutoplay, "--run-dir", XAL_RUN_DIR, "--frames", "66", "--scene", "scene_game", "--event",
                 "load_level:" + std::to_string(c.level), "--script", input.string(), "--state", state.string()},
                ".", scratch.folder / "out.txt");
    ASSERT_EQ(run.Wait(), 0) << run.Output();
    const std::string dump = testsupport::ReadText(state);
    ASSERT_NE(dump.find(std::string("\"id\":\"") + c.id + "\""), std::string::npos) << c.id << " is not in level " << c.level;
    EXPECT_TRUE(ChildShown(dump, c.id, "Hello"));
    EXPECT_FALSE(ChildShown(dump, c.id, "Stay"));
}

INSTANTIATE_TEST_SUITE_P(Levels1To5, HiddenAnimal,
                         testing::Values(SAnimalCase{1, "animal_rabbit", -42, 191},
                                         SAnimalCase{1, "animal_jerboa", -122, 170},
                                         SAnimalCase{2, "animal_rabbit", -404, 263},
                                         SAnimalCase{2, "animal_snake", -134, 294},
                                         SAnimalCase{3, "animal_owl", 171, 261},
                                         SAnimalCase{3, "animal_jerboa", -215, 282},
                                         SAnimalCase{4, "animal_penguin", -229, 280},
                                         SAnimalCase{4, "animal_owl", 293, 279},
                                         SAnimalCase{5, "animal_crab", -59, 267},
                                         SAnimalCase{5, "animal_scorpion", 246, 276}),
                         [](const testing::TestParamInfo<SAnimalCase>& info) {
                             return "Level" + std::to_string(info.param.level) + "_" + info.param.id;
                         });

} // namespace
