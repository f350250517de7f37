#include "Game/level/objects/PathObjectFactory.h"
#include "Game/level/houses/BaseHouseObject.h"
#include "Game/level/scene/PathObjectCatalogue.h"
#include "tests/support/BuiltGame.h"

#include <gtest/gtest.h>

namespace {

// The highest level each kind of house is drawn at (scripts may raise a house that far).
struct SReach {
    const char* type;
    // Inclusive, with levels counted from 0: a top of 4 means five pictures in each climate.
    int top;
};
constexpr SReach kReach[] = {
    {"game_house_main", 4},     {"game_house_bakery", 3},     {"game_house_sawmill", 3},
    {"game_house_stonemine", 3}, {"game_house_ironmine", 3},   {"game_house_goldmine", 3},
    {"game_house_market", 3},   {"game_house_tax_house", 2},  {"game_house_taxer", 3},
    {"game_house_barracks", 2}, {"game_house_blacksmith", 2}, {"game_house_guardsman", 1},
    {"game_house_elevator", 1}, {"game_house_tavern", 1},
};

// Every picture a house asks for, at every level it can reach and in both climates, is in
// the built data, and so are the markers, faces, figures and the elevator's parts.
TEST(HouseArt, EveryHouseHasItsPictureAtEveryLevelInBothClimates)
{
    if (!fixtures::GameDataBuilt()) GTEST_SKIP() << "the game data is not built";
    auto engine = fixtures::MakeBuiltGame();
    ASSERT_TRUE(engine->Start());
    auto exists = [&](const std::string& path) {
        return engine->atlases.Find(path) || !engine->files->ReadFile(path, "rb").missing;
    };
    velkar::RegisterPathObjectTypes(velkar::CPathObjectFactory::Instance());
    for (const SReach& reach : kReach) {
        std::unique_ptr<velkar::CBasePathObject> made = velkar::CPathObjectFactory::Instance().Create(reach.type);
        auto* house = dynamic_cast<velkar::CBaseHouseObject*>(made.get());
        ASSERT_NE(house, nullptr) << reach.type;
        for (const char* climate : {"summer", "winter"}) {
            house->SetClimate(climate);
            for (int level = 0; level <= reach.top; ++level)
                EXPECT_TRUE(exists(house->LevelImage(level))) << house->LevelImage(level);
        }
    }
    for (const char* path :
         {velkar::CBaseHouseObject::kReadyArt, velkar::CBaseHouseObject::kUnreadyArt, "images/misc/baker.png",
          "images/misc/wooder.png", "images/misc/wooder/base.png", "images/misc/miner.png", "images/misc/golder.png",
          "images/misc/marketer.png", "images/misc/parachute.png", "images/elements/resources/gold_2.png",
          "images/buildings/elevator/broken.png", "images/buildings/elevator/cabine_back.png",
          "images/buildings/elevator/cabine_front.png", "images/buildings/elevator/cabine_snow.png",
          "images/buildings/faces/face_0.png", "images/buildings/faces/face_3.png", "images/buildings/faces/face_4.png",
          "images/buildings/faces/face_5.png", "images/buildings/faces/face_8.png"})
        EXPECT_TRUE(exists(path)) << path;
    engine->Shutdown();
}

} // namespace
